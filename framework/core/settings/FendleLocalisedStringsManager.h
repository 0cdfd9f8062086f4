#pragma once

#include <juce_core/juce_core.h>

namespace fendle
{

class SettingsFile;

/** Chooses the interface language (English, French, Spanish or Portuguese), installs the
    framework's embedded translations as the process-wide mappings and remembers the choice
    under the setting "language".

    The constructor does not pick a language: the owner calls initialiseLanguage() once the most
    derived manager is complete, so that a product's loadAdditionalTranslations takes part in the
    first installation.
*/
class LocalisedStringsManager
{
public:
    explicit LocalisedStringsManager (SettingsFile* settingsFile);
    virtual ~LocalisedStringsManager();

    /** Installs "en", "fr", "es" or "pt" (compared with case); any other code changes nothing and
        gives false. */
    bool setLanguage (const juce::String& code);

    /** Installs the stored language, else the system's; false when the system's language is none
        of the four (English is installed then). */
    bool initialiseLanguage();

    juce::String getLanguage() const { return currentLanguage; }

    /** The product's hook: adds its own texts for this code to the mappings being built. They are
        installed together with the framework's texts, so no instance ever translates with a
        half-built set. */
    virtual void loadAdditionalTranslations (const juce::String& code, juce::LocalisedStrings& mappings);

    /** The system's interface language as a code ("fr" for "fr_FR.UTF-8"), from LANGUAGE, LC_ALL,
        LC_MESSAGES, then LANG; empty when none is set. Reads the environment only: the process
        locale of a host is never changed. */
    static juce::String getSystemLanguage();

    /** The language part of a locale name: "fr_FR.UTF-8" and "fr-CA" give "fr"; "" stays "". */
    static juce::String languageOfLocaleName (const juce::String& localeName);

private:
    SettingsFile* settings = nullptr;
    juce::String currentLanguage;

    JUCE_DECLARE_NON_COPYABLE (LocalisedStringsManager)
};

} // namespace fendle
