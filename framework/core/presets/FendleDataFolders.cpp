/*
 * Resolves per-maker and per-plug-in data folders in the freedesktop layout, machine-wide from
 * XDG_DATA_DIRS and per-user from XDG_CONFIG_HOME or ~/.config, and creates each folder it
 * returns. The machine-wide getters search every root for a folder that already exists before
 * settling on the first root. The user getters build on one another, so asking for the presets
 * folder also creates the plug-in and maker folders above it.
 */
#include "framework/core/presets/FendleDataFolders.h"

namespace fendle
{

namespace
{
    // The machine-wide data folders in the freedesktop order; relative entries are ignored.
    juce::Array<juce::File> machineWideDataRoots()
    {
        juce::Array<juce::File> roots;

        // Each colon-separated entry is trimmed and kept only if it is absolute; for example,
        // "/opt/share:data:/usr/share" keeps /opt/share and /usr/share and drops "data".
        for (auto& entry : juce::StringArray::fromTokens (juce::SystemStats::getEnvironmentVariable ("XDG_DATA_DIRS", {}), ":", {}))
            if (juce::File::isAbsolutePath (entry.trim()))
                roots.add (juce::File (entry.trim()));

        // An unset variable, or one with only relative entries, falls back to the standard default
        // pair, so the list is never empty.
        if (roots.isEmpty())
            roots.addArray ({ juce::File ("/usr/local/share"), juce::File ("/usr/share") });

        return roots;
    }

    // The first root that already holds the folder, so that an installation is found whichever
    // entry the desktop session puts first; else the first root, where a new one is made.
    juce::File machineWideFolder (const juce::String& relativePath)
    {
        const auto roots = machineWideDataRoots();

        for (auto& root : roots)
            if (root.getChildFile (relativePath).isDirectory())
                return root.getChildFile (relativePath);

        // No root holds the folder yet; thanks to the fallback above, getFirst always returns a
        // real root here.
        return roots.getFirst().getChildFile (relativePath);
    }

    juce::File userDataRoot()
    {
        auto config = juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {});

        // An empty or relative XDG_CONFIG_HOME is ignored in favour of ~/.config.
        if (config.isNotEmpty() && juce::File::isAbsolutePath (config))
            return juce::File (config);

        return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".config");
    }
}

void createFolderIfMissing (const juce::File& folder)
{
    // The default File with an empty path is skipped; the result of createDirectory is ignored, so
    // a failure leaves the folder missing and the caller still gets its path.
    if (folder != juce::File() && ! folder.isDirectory())
        folder.createDirectory();
}

juce::File getCommonAppDataFolder (const juce::String& makerName)
{
    auto folder = machineWideFolder (makerName);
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
    // The joined path makes the search look for maker/plugin under each root, not for the maker
    // folder alone.
    auto folder = machineWideFolder (makerName + "/" + pluginName);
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
