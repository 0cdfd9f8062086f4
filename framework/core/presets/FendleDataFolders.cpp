#include "framework/core/presets/FendleDataFolders.h"

namespace fendle
{

namespace
{
    juce::File machineWideDataRoot()
    {
        auto dirs = juce::SystemStats::getEnvironmentVariable ("XDG_DATA_DIRS", {});
        auto first = juce::StringArray::fromTokens (dirs, ":", {})[0].trim();

        if (first.isEmpty() || ! juce::File::isAbsolutePath (first))
            first = "/usr/local/share";

        return juce::File (first);
    }

    juce::File userDataRoot()
    {
        auto config = juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {});

        if (config.isNotEmpty() && juce::File::isAbsolutePath (config))
            return juce::File (config);

        return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".config");
    }
}

void createFolderIfMissing (const juce::File& folder)
{
    if (folder != juce::File() && ! folder.isDirectory())
        folder.createDirectory();
}

juce::File getCommonAppDataFolder (const juce::String& makerName)
{
    auto folder = machineWideDataRoot().getChildFile (makerName);
    createFolderIfMissing (folder);
    return folder;
}

juce::File getUserAppDataFolder (const juce::String& makerName)
{
    auto folder = userDataRoot().getChildFile (makerName);
    createFolderIfMissing (folder);
    return folder;
}

juce::File getCommonAppDataSubfolder (const juce::String& makerName, const juce::String& pluginName)
{
    auto folder = getCommonAppDataFolder (makerName).getChildFile (pluginName);
    createFolderIfMissing (folder);
    return folder;
}

juce::File getUserAppDataSubfolder (const juce::String& makerName, const juce::String& pluginName)
{
    auto folder = getUserAppDataFolder (makerName).getChildFile (pluginName);
    createFolderIfMissing (folder);
    return folder;
}

juce::File getUserPresetsFolder (const juce::String& makerName, const juce::String& pluginName)
{
    auto folder = getUserAppDataSubfolder (makerName, pluginName).getChildFile ("presets");
    createFolderIfMissing (folder);
    return folder;
}

} // namespace fendle
