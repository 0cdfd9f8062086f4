#pragma once

#include "framework/core/settings/FendleLocalisedStringsManager.h"

/** Adds the product's own texts (the curve tip and the tooltips of its controls) to the
    framework's translations of the chosen language. */
class OmbrelLocalisedStringsManager : public fendle::LocalisedStringsManager
{
public:
    using fendle::LocalisedStringsManager::LocalisedStringsManager;
    ~OmbrelLocalisedStringsManager() override = default;

    void loadAdditionalTranslations (const juce::String& code, juce::LocalisedStrings& mappings) override;
};
