#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <juce_core/juce_core.h>

#include "support/AssertionLogger.h"

#include <thread>

// The test main turns every JUCE assertion of a Debug build into a failure of the running test.
TEST (JuceAssertions, FailTheTestThatRaisesThemOnAnyThread)
{
    if (! ombrel::test::AssertionLogger::assertionsAreLogged())
        GTEST_SKIP() << "assertions are logged in Debug builds only";

    EXPECT_NONFATAL_FAILURE (jassertfalse, "JUCE Assertion failure");
    EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS (std::thread ([] { jassertfalse; }).join(), "JUCE Assertion failure");
}

TEST (JuceAssertions, ExpectedOnesFromTheNamedDependencyFileAreCountedInstead)
{
    if (! ombrel::test::AssertionLogger::assertionsAreLogged())
        GTEST_SKIP() << "assertions are logged in Debug builds only";

    ombrel::test::ScopedExpectedJuceAssertions expected ("juce_XmlElement.cpp");
    juce::XmlElement invalid ("not a name");
    EXPECT_EQ (expected.getCount(), 1);
    EXPECT_NONFATAL_FAILURE (jassertfalse, "JUCE Assertion failure"); // from elsewhere: still a failure
}
