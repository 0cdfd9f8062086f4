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

/** While it lives, assertions raised in the dependency's source file of this name (for example
    "juce_XmlElement.cpp") are counted instead of failing the test: for a test that hands the
    dependency hostile data on purpose, or drives a component the dependency expects on screen
    while it is not. Our own sources are never named here. */
class ScopedExpectedJuceAssertions
{
public:
    explicit ScopedExpectedJuceAssertions (juce::String juceSourceFileName);
    ~ScopedExpectedJuceAssertions();

    /** How many were raised so far (always 0 where assertions are not logged). */
    int getCount() const noexcept { return count.load(); }

private:
    friend class AssertionLogger;
    juce::String fileName;
    std::atomic<int> count { 0 };

    JUCE_DECLARE_NON_COPYABLE (ScopedExpectedJuceAssertions)
};

} // namespace ombrel::test
