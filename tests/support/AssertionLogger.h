#pragma once

#include <juce_core/juce_core.h>

namespace ombrel::test
{

/** Turns every JUCE assertion logged while a test runs into a failure of that test. Debug builds
    log assertions through juce::Logger (JUCE_LOG_ASSERTIONS); other messages pass through to
    standard error as they would without a logger. */
class AssertionLogger : public juce::Logger
{
public:
    static bool assertionsAreLogged() noexcept;

protected:
    void logMessage (const juce::String& message) override;
};

} // namespace ombrel::test
