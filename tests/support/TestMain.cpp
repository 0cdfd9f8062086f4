#include <gtest/gtest.h>

#include <juce_events/juce_events.h>

#include "support/AssertionLogger.h"
#include "support/TestEnvironment.h"

#include <csignal>

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);

    // As hosts do: a peer that closes a socket or the display connection early must not end
    // the test process with SIGPIPE; the write reports the error instead.
    std::signal (SIGPIPE, SIG_IGN);

    // Without this, Xlib would end the process on its first X error under Xvfb.
    juce::JUCEApplicationBase::createInstance = [] () -> juce::JUCEApplicationBase* { return nullptr; };

    // Nothing a test does may reach the real user's folders.
    ombrel::test::isolateUserFolders();

    // Where assertions are logged (Debug builds), one raised by a test fails that test.
    ombrel::test::AssertionLogger assertionLogger;
    juce::Logger::setCurrentLogger (&assertionLogger);

    int result = 0;
    {
        const juce::ScopedJuceInitialiser_GUI juce;
        result = RUN_ALL_TESTS();
    }

    juce::Logger::setCurrentLogger (nullptr);
    return result;
}
