#include "framework/core/presets/FendlePresetFileManagerHelpers.h"
#include "framework/core/platform/FendleFileSystem.h"

namespace fendle
{

using namespace presetfiles;

void PresetFileManager::setFactoryFolder (const juce::File& folder)
{
    {
        const juce::ScopedLock sl (sharedStateLock);
        factoryRoot = folder;
    }

    rescanFactoryPresets();
    callListeners ([&] (PresetFileManagerListener& l) { l.factoryFolderChanged (this, factoryRoot); });
}

void PresetFileManager::setDesignersFolder (const juce::File& folder)
{
    {
        const juce::ScopedLock sl (sharedStateLock);
        designersRoot = folder;
    }

    rescanDesignersPresets();
    callListeners ([&] (PresetFileManagerListener& l) { l.designersFolderChanged (this, designersRoot); });
}

void PresetFileManager::setUserFolder (const juce::File& folder)
{
    {
        const juce::ScopedLock sl (sharedStateLock);
        userRoot = folder;
    }

    rescanUserPresets();
    callListeners ([&] (PresetFileManagerListener& l) { l.userFolderChanged (this, userRoot); });
}

void PresetFileManager::scanRoot (const juce::File& root, juce::StringArray& list, bool requireExisting)
{
    // Built aside and swapped in whole, so that a host thread copying the lists never sees one
    // half scanned.
    juce::StringArray scanned;

    if (! requireExisting || (root.getFullPathName().isNotEmpty() && root.isDirectory()))
    {
        auto files = findFilesWithExtension (root, extension);
        NaturalPathComparator comparator;
        files.sort (comparator);

        for (auto& file : files)
            if (isValidPresetFile (file))
                scanned.add (file.getFullPathName());
    }

    const juce::ScopedLock sl (sharedStateLock);
    list.swapWith (scanned);
}

void PresetFileManager::rescanFactoryPresets()
{
    scanRoot (factoryRoot, factoryPresets, false);
    callListeners ([&] (PresetFileManagerListener& l) { l.factoryPresetsScanned (this); });
}

void PresetFileManager::rescanDesignersPresets()
{
    scanRoot (designersRoot, designersPresets, true);
    callListeners ([&] (PresetFileManagerListener& l) { l.designersPresetsScanned (this); });
}

void PresetFileManager::rescanUserPresets()
{
    scanRoot (userRoot, userPresets, true);
    callListeners ([&] (PresetFileManagerListener& l) { l.userPresetsScanned (this); });
}

juce::StringArray PresetFileManager::getAllPresetFiles() const
{
    const juce::ScopedLock sl (sharedStateLock);
    juce::StringArray all (userPresets);
    all.addArray (factoryPresets);
    all.addArray (designersPresets);
    return all;
}

bool PresetFileManager::containsPresetFiles (const juce::File& folder) const
{
    return ! findFilesWithExtension (folder, extension, true).isEmpty();
}

bool PresetFileManager::isUnder (const juce::File& file, const juce::File& root) const
{
    return root.getFullPathName().isNotEmpty() && file.isAChildOf (root);
}

juce::String PresetFileManager::getFirstPresetFile() const
{
    if (currentPreset.isNotEmpty())
    {
        const auto current = getCurrentFile();
        const auto& list = isUnder (current, factoryRoot)     ? factoryPresets
                         : isUnder (current, designersRoot)   ? designersPresets
                                                              : userPresets;
        return list[0];
    }

    for (auto* list : { &factoryPresets, &designersPresets, &userPresets })
        if (! list->isEmpty())
            return (*list)[0];

    return {};
}

juce::File PresetFileManager::getInitPresetFile() const
{
    return factoryRoot.getChildFile ("init" + extension);
}

bool PresetFileManager::createPresetFolder (const juce::File& folder)
{
    // Banks are made only inside the user bank, under a name that scans will see.
    bool created = false;

    if (isUnder (folder, userRoot) && isPlainFileName (folder.getFileName()))
        created = folder.createDirectory().wasOk() && folder.isDirectory();

    callListeners ([&] (PresetFileManagerListener& l) { l.presetFolderCreated (this, folder); });
    return created;
}

//==============================================================================
bool PresetFileManager::hasOwnExtension (const juce::File& file) const
{
    return file.getFileExtension().equalsIgnoreCase (extension);
}

bool PresetFileManager::isPlainFileName (const juce::String& name) const
{
    return name.isNotEmpty() && name != "." && name != ".." && ! name.startsWithChar ('.')
        && ! name.containsAnyOf ("/\\") && name == withoutControlCharacters (name)
        && name.trim() == name;
}

} // namespace fendle
