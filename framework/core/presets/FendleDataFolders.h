#pragma once

#include <juce_core/juce_core.h>

namespace fendle
{

/** Machine-wide application data / maker (Linux: the first entry of XDG_DATA_DIRS that holds
    that folder, else the first entry). */
juce::File getCommonAppDataFolder (const juce::String& makerName);
/** The user's application data / maker (Linux: XDG_CONFIG_HOME or ~/.config). */
juce::File getUserAppDataFolder (const juce::String& makerName);
/** Linux: the first entry of XDG_DATA_DIRS that holds maker / plug-in, else the first entry. */
juce::File getCommonAppDataSubfolder (const juce::String& makerName, const juce::String& pluginName);
juce::File getUserAppDataSubfolder (const juce::String& makerName, const juce::String& pluginName);
juce::File getUserPresetsFolder (const juce::String& makerName, const juce::String& pluginName);

/** Creates the folder when it is missing; a folder that cannot be created stays missing. */
void createFolderIfMissing (const juce::File& folder);

} // namespace fendle
