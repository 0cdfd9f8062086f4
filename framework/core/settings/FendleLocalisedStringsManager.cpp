/*
 * Chooses one of four interface languages, builds a juce::LocalisedStrings set from the embedded
 * translation text for it, and installs that set as the process-wide mappings. setLanguage()
 * builds the whole set, lets a derived manager add its texts through loadAdditionalTranslations(),
 * swaps it in, then stores the code in the settings when there are any. initialiseLanguage() tries
 * the stored code first, then a code read from the locale environment variables, and falls back to
 * English.
 */
#include "framework/core/settings/FendleLocalisedStringsManager.h"
#include "framework/core/settings/FendleSettingsFile.h"
#include "resources/EmbeddedTranslations.h"

namespace fendle
{

namespace
{
    constexpr const char* languageKey = "language";

    juce::String embeddedText (const juce::String& name)
    {
        // The text is converted as UTF-8 using the explicit size of what was found, rather than
        // relying on a terminating zero.
        const auto text = EmbeddedTranslations::find (name.toRawUTF8());
        return juce::String::fromUTF8 (text.data, (int) text.size);
    }
}

LocalisedStringsManager::LocalisedStringsManager (SettingsFile* settingsFile)
    : settings (settingsFile)
{
}

LocalisedStringsManager::~LocalisedStringsManager() = default;

void LocalisedStringsManager::loadAdditionalTranslations (const juce::String&, juce::LocalisedStrings&)
{
}

bool LocalisedStringsManager::setLanguage (const juce::String& code)
{
    // The comparison is exact, so "FR" or "fr_FR" is refused; nothing is changed, currentLanguage
    // included.
    if (code != "en" && code != "fr" && code != "es" && code != "pt")
        return false;

    currentLanguage = code;

    const auto text = embeddedText ("fendle_" + code);

    // Other instances may be translating right now: build the whole set, product texts included,
    // and swap it in once under the dependency's lock.
    auto mappings = std::make_unique<juce::LocalisedStrings> (text, false);
    // The fallback is built from the same text but ignores the case of keys, so a lookup that
    // misses only on case still finds its translation; the mappings object owns the fallback.
    mappings->setFallback (new juce::LocalisedStrings (text, true));
    loadAdditionalTranslations (code, *mappings);

    // Ownership passes to JUCE, which deletes the mappings installed before.
    juce::LocalisedStrings::setCurrentMappings (mappings.release());

    // Without a settings file the choice still takes effect but is not remembered.
    if (settings != nullptr)
        settings->setValue (languageKey, code);

    return true;
}

bool LocalisedStringsManager::initialiseLanguage()
{
    juce::String language;

    if (settings != nullptr)
    {
        const auto stored = settings->getValue (languageKey);

        // setLanguage() also rewrites the stored value; a stored code it refuses, such as "de",
        // falls through to the system language.
        if (stored.isNotEmpty() && setLanguage (stored))
            language = stored;
    }

    if (language.isEmpty())
        language = getSystemLanguage();

    // Two- and three-letter codes are accepted; a stored code that was already installed also
    // reaches these checks and gives true.
    if (language == "en" || language == "eng")  return setLanguage ("en");
    if (language == "fr" || language == "fre")  return setLanguage ("fr");
    if (language == "es" || language == "spa")  return setLanguage ("es");
    if (language == "pt" || language == "por")  return setLanguage ("pt");

    // For example "de_DE.UTF-8" gives "de", which matches none of the four; English is installed
    // and false returned. An empty environment takes the same path.
    setLanguage ("en");
    return false;
}

juce::String LocalisedStringsManager::languageOfLocaleName (const juce::String& localeName)
{
    // "fr_FR.UTF-8@euro", "pt-BR" or a LANGUAGE list such as "fr:en": the first language subtag.
    auto name = localeName.upToFirstOccurrenceOf (":", false, false);

    // Each cut keeps the text before the separator, or all of it when the separator is absent.
    // "fr_FR.UTF-8@euro" becomes "fr_FR" at ".", then "fr" at "_"; "pt-BR" is cut only at "-".
    for (auto separator : { ".", "@", "_", "-" })
        name = name.upToFirstOccurrenceOf (separator, false, false);

    return name.trim().toLowerCase();
}

juce::String LocalisedStringsManager::getSystemLanguage()
{
    // The first variable that is set decides, even when its language is unsupported:
    // LANGUAGE="de:fr" gives "de", and French is never reached.
    for (auto* variable : { "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG" })
    {
        const auto value = juce::SystemStats::getEnvironmentVariable (variable, {});

        if (value.isNotEmpty())
            return languageOfLocaleName (value);
    }

    return {};
}

} // namespace fendle
