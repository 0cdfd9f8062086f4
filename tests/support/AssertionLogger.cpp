#include "support/AssertionLogger.h"

#include <gtest/gtest.h>

#include <iostream>

namespace ombrel::test
{

bool AssertionLogger::assertionsAreLogged() noexcept
{
    return JUCE_LOG_ASSERTIONS != 0;
}

void AssertionLogger::logMessage (const juce::String& message)
{
    std::cerr << message << std::endl;

    // gtest records failures from any thread into the test that is running.
    if (message.startsWith ("JUCE Assertion failure"))
        ADD_FAILURE() << message;
}

} // namespace ombrel::test
