/*
 * Sends every JUCE log message to standard error and turns each logged assertion into a failure of
 * the running test. An assertion is not a failure when a live ScopedExpectedJuceAssertions names
 * its source file; that scope counts it instead. Scopes add and remove themselves in a shared list
 * under a mutex, and the logger searches that list for each assertion message.
 */
#include "support/AssertionLogger.h"

#include <gtest/gtest.h>

#include <iostream>
#include <mutex>
#include <vector>

namespace ombrel::test
{

namespace
{
    std::mutex expectedLock;
    std::vector<ScopedExpectedJuceAssertions*> expected;
}

ScopedExpectedJuceAssertions::ScopedExpectedJuceAssertions (juce::String juceSourceFileName)
    : fileName (std::move (juceSourceFileName))
{
    jassert (fileName.startsWith ("juce_"));
    const std::lock_guard<std::mutex> lock (expectedLock);
    expected.push_back (this);
}

ScopedExpectedJuceAssertions::~ScopedExpectedJuceAssertions()
{
    const std::lock_guard<std::mutex> lock (expectedLock);
    expected.erase (std::find (expected.begin(), expected.end(), this));
}

bool AssertionLogger::assertionsAreLogged() noexcept
{
    return JUCE_LOG_ASSERTIONS != 0;
}

void AssertionLogger::logMessage (const juce::String& message)
{
    std::cerr << message << std::endl;

    const juce::String prefix ("JUCE Assertion failure in ");

    if (! message.startsWith (prefix))
        return;

    // The file is the text between the prefix and the first colon, so "JUCE Assertion failure in
    // juce_XmlElement.cpp:" followed by a number yields "juce_XmlElement.cpp". It must equal a
    // scope's name exactly.
    const auto file = message.substring (prefix.length()).upToFirstOccurrenceOf (":", false, false);

    {
        const std::lock_guard<std::mutex> lock (expectedLock);

        for (auto* scope : expected)
        {
            if (scope->fileName == file)
            {
                // Only the first matching scope is counted.
                ++scope->count;
                return;
            }
        }
    }

    // gtest records failures from any thread into the test that is running.
    ADD_FAILURE() << message;
}

} // namespace ombrel::test
