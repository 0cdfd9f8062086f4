#include "framework/core/presets/FendlePresetFileManagerHelpers.h"
#include "framework/core/settings/FendleSettingsFile.h"

namespace fendle
{

using namespace presetfiles;

// The recent list changes on whichever thread loads a preset (a host restoring its session
// among them) and the browser reads it on the message thread: every access takes the lock.
juce::StringArray PresetFileManager::getRecentFiles() const
{
    const juce::ScopedLock sl (sharedStateLock);
    return recentPresets;
}

void PresetFileManager::addToRecent (const juce::String& path)
{
    const juce::ScopedLock sl (sharedStateLock);
    recentPresets.removeString (path);
    recentPresets.insert (0, path);
    recentPresets.removeRange (maxRecentFiles, recentPresets.size());
}

void PresetFileManager::removeFromRecent (const juce::String& path)
{
    const juce::ScopedLock sl (sharedStateLock);
    recentPresets.removeString (path);
}

void PresetFileManager::setRecentFiles (const juce::String& text)
{
    // The text comes from the settings file: keep only absolute paths of this kind of file,
    // each once.
    juce::StringArray paths;

    for (auto& line : juce::StringArray::fromLines (text))
        if (line.startsWithChar ('/') && isPlainRelativePath (line.substring (1))
            && juce::File (line).getFileExtension().equalsIgnoreCase (extension))
            paths.addIfNotAlreadyThere (line);

    {
        const juce::ScopedLock sl (sharedStateLock);
        recentPresets = paths;
        recentPresets.removeRange (maxRecentFiles, recentPresets.size());
    }

    saveRecentFiles();
}

void PresetFileManager::resetMaxRecentFiles()
{
    const juce::ScopedLock sl (sharedStateLock);
    maxRecentFiles = 10;
    recentPresets.removeRange (maxRecentFiles, recentPresets.size());
}

void PresetFileManager::saveRecentFiles()
{
    const auto key = getFirstManagerName();
    const auto recent = getRecentFiles();

    if (settings != nullptr && key.isNotEmpty())
        settings->setRecentFiles (key, recent.joinIntoString ("\n"));

    callListeners ([&] (PresetFileManagerListener& l) { l.recentPresetsChanged (this, recent); });
}

void PresetFileManager::setDefaultPresetFile (const juce::File& file)
{
    const auto key = getFirstManagerName();

    if (settings != nullptr && key.isNotEmpty())
        settings->setDefaultPreset (key, file.getFullPathName());
}

void PresetFileManager::loadDefaultPresetFile()
{
    const auto key = getFirstManagerName();

    if (settings == nullptr || key.isEmpty())
        return;

    // The stored path is untrusted like the rest of the settings file: it must name a preset
    // inside one of the banks.
    const auto path = settings->getDefaultPreset (key);

    if (! path.startsWithChar ('/') || ! isPlainRelativePath (path.substring (1)))
        return;

    juce::String relative;
    const int rootIndex = getReferenceFor (juce::File (path), relative);
    const auto file = rootIndex >= 0 ? resolveReference (rootIndex, relative) : juce::File();

    if (file == juce::File() || (file.getFullPathName() == currentPreset && ! dirty))
        return;

    if (auto xml = readPresetElement (file))
    {
        if (loadStateFromXml (*xml, file) && getCurrentPresetFile() == file.getFullPathName())
        {
            defaultPresetLoaded = file;
            managersAtDefaultLoad = stateManagers.size();
        }
    }
}

void PresetFileManager::completeDefaultPresetLoad()
{
    const auto file = std::exchange (defaultPresetLoaded, juce::File());

    // Nothing may have replaced the default preset or changed the state since it was loaded.
    if (file == juce::File() || file.getFullPathName() != getCurrentPresetFile() || dirty)
        return;

    auto xml = readPresetElement (file);

    if (xml == nullptr)
        return;

    bool loaded = false;

    for (int i = managersAtDefaultLoad; i < stateManagers.size(); ++i)
        if (auto* manager = stateManagers[i].get())
            loaded = manager->loadFromXml (*xml) || loaded;

    // The state is still the file's own.
    if (loaded)
    {
        dirtyFromOtherThread.store (false);

        if (dirty)
            markDirty (false);
    }
}

//==============================================================================
void PresetFileManager::stepPreset (int delta)
{
    // Presets are added, removed and rewritten on disk while the plug-in runs (by the user, or
    // by another instance saving). A list whose folders changed since its scan is scanned again,
    // looking only into the folders that changed; its listeners hear of it only when the list
    // itself changed. The host's programs number the same lists, as they do after a save.
    for (int index = 0; index < numLists; ++index)
        if (hasChangedOnDisk (scans[index]))
            rescanList (index, true, true);

    // A file rewritten in place leaves its folder's stamp as it was: a target that is no longer
    // valid (or gone since) sends its list to be scanned again, once per list, and the step is
    // taken again from the current preset.
    const juce::StringArray* lists[] = { &userPresets, &factoryPresets, &designersPresets };
    bool rescanned[numLists] = {};

    for (;;)
    {
        const auto path = findStepTarget (delta);

        if (path.isEmpty())
            return;

        const juce::File file (path);
        int index = 0;

        while (index < numLists - 1 && ! lists[index]->contains (path))
            ++index;

        if (scans[index].validity.isValidPresetFile (*this, file))
        {
            loadPresetFile (file, undoManager);
            return;
        }

        if (std::exchange (rescanned[index], true))
            return;

        rescanList (index, true, false);
    }
}

juce::String PresetFileManager::findStepTarget (int delta) const
{
    const juce::StringArray* lists[] = { &userPresets, &factoryPresets, &designersPresets };

    if (userPresets.isEmpty() && factoryPresets.isEmpty() && designersPresets.isEmpty())
        return {};

    const auto current = getCurrentFile();
    const int listIndex = isUnder (current, factoryRoot)   ? factoryList
                        : isUnder (current, designersRoot) ? designersList
                                                           : userList;
    const auto& list = *lists[listIndex];
    const int found = list.indexOf (currentPreset);

    if (list.isEmpty() || found < 0)
        return getFirstPresetFile();

    const int index = found + delta;

    if (index < 0)
    {
        int ring = listIndex;

        do { ring = (ring + numLists - 1) % numLists; } while (lists[ring]->isEmpty());

        return (*lists[ring])[lists[ring]->size() - 1];
    }

    if (index >= list.size())
    {
        int ring = listIndex;

        do { ring = (ring + 1) % numLists; } while (lists[ring]->isEmpty());

        return (*lists[ring])[0];
    }

    return list[index];
}

} // namespace fendle
