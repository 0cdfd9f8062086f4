#include "product/editor/OmbrelLocalisedStringsManager.h"
#include "resources/EmbeddedTranslations.h"

void OmbrelLocalisedStringsManager::loadAdditionalTranslations (const juce::String& code,
                                                                juce::LocalisedStrings& mappings)
{
    if (code != "en" && code != "fr" && code != "es" && code != "pt")
        return;

    const auto text = EmbeddedTranslations::find (("ombrel_" + code).toRawUTF8());

    // A key the framework also carries takes the product's value; new keys are appended.
    mappings.addStrings (juce::LocalisedStrings (juce::String::fromUTF8 (text.data, (int) text.size), false));
}
