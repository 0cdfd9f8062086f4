#pragma once

#include <juce_core/juce_core.h>

namespace ombrel::test
{

/** Switches the whole process to the French locale for one scope, as a host that calls
    setlocale (LC_ALL, "") does for a French user: the C library then reads and writes numbers
    with a decimal comma. Where the system has no such locale it is compiled with localedef (from
    Debian's locales package) into this test process's temporary folder, which LOCPATH names.
    The previous locale and LOCPATH come back when the object goes. */
class ScopedCommaLocale
{
public:
    ScopedCommaLocale();
    ~ScopedCommaLocale();

    /** True once the process reads numbers with a decimal comma. */
    bool isActive() const noexcept { return active; }

    /** Why the locale could not be set, for the failure message. */
    const juce::String& getFailure() const noexcept { return failure; }

    static constexpr const char* localeName = "fr_FR.UTF-8";

private:
    bool trySet();

    std::string previousLocale;
    juce::String previousLocPath;
    bool hadLocPath = false;
    bool active = false;
    juce::String failure;

    JUCE_DECLARE_NON_COPYABLE (ScopedCommaLocale)
};

} // namespace ombrel::test
