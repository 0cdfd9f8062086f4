/*
 * Decides whether a preset file lies outside the factory and designers banks, and adds or removes
 * the modified mark on the name shown for the current preset.
 */
#include "framework/editor/FendleCurrentPresetRules.h"
#include "framework/core/presets/FendlePresetFileManager.h"

namespace fendle
{

bool CurrentPresetRules::isUserPreset (const PresetFileManager& manager, const juce::File& file)
{
    return ! file.isAChildOf (manager.getFactoryFolder()) && ! file.isAChildOf (manager.getDesignersFolder());
}

bool CurrentPresetRules::applyDirty (juce::String& shownText, const juce::String& currentPath,
                                     const juce::File& file, bool dirty)
{
    if (file.getFullPathName() != currentPath)
        return false;

    if (dirty)
    {
        if (! shownText.endsWith ("*") && currentPath.isNotEmpty())
            shownText << " *";
    }
    else if (shownText.endsWith ("*"))
    {
        // E.g. "Lead *" loses the star and then the blank, giving "Lead".
        shownText = shownText.dropLastCharacters (1).trimEnd();
    }

    return true;
}

} // namespace fendle
