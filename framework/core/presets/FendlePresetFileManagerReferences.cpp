/*
 * Turns a preset file into a reference of a root index and a path relative to that root, and turns
 * such a reference back into a file only after checking it, so that saved state can name the
 * current preset. saveStateToXml writes the state managers first and then appends one reference
 * record, and findOwnReferenceRecord depends on that order. loadStateFromXml reads the reference
 * from the newer record or from an older tag holding an absolute path. It loads the referenced
 * preset under the resolvingReference guard, then lays the saved state managers' values over it,
 * then restores the recorded dirty flag.
 */
#include "framework/core/presets/FendlePresetFileManagerHelpers.h"
#include "framework/core/presets/FendleDataFolders.h"
#include "framework/core/platform/FendleFileSystem.h"
#include "framework/core/processor/FendlePluginProcessor.h"

namespace fendle
{

using namespace presetfiles;

// Root indexes are fixed as 0 factory, 1 user and 2 designers, and loadStateFromXml and
// saveStateToXml share this order through rootNames. The first root that contains the file wins,
// so a file under two nested roots takes the lower index.
int PresetFileManager::getReferenceFor (const juce::File& file, juce::String& relativePath) const
{
    const juce::File* roots[] = { &factoryRoot, &userRoot, &designersRoot };

    for (int i = 0; i < 3; ++i)
    {
        if (isUnder (file, *roots[i]))
        {
            // Paths keep their own separators: on this platform a backslash is part of a name.
            relativePath = file.getRelativePathFrom (*roots[i]);
            return i;
        }
    }

    // Cleared so that a caller reusing the string never sees a path left over from an earlier
    // call.
    relativePath.clear();
    return -1;
}

// Every failure returns a default juce::File, and loadStateFromXml treats that as having no
// reference.
juce::File PresetFileManager::resolveReference (int rootIndex, const juce::String& relativePath) const
{
    const juce::File* roots[] = { &factoryRoot, &userRoot, &designersRoot };

    // The -1 that loadStateFromXml keeps for an unknown root name is turned away here.
    if (! juce::isPositiveAndBelow (rootIndex, 3) || ! isPlainRelativePath (relativePath))
        return {};

    const auto& root = *roots[rootIndex];

    // The MIDI presets manager is built with an empty designers root, so index 2 resolves to
    // nothing for it.
    if (root.getFullPathName().isEmpty())
        return {};

    const auto file = root.getChildFile (relativePath);

    // The child check runs again after getChildFile, so a path that leads out of the root is
    // rejected.
    if (! file.isAChildOf (root) || ! isRegularFile (file))
        return {};

    // Under another name a file is a preset only by what it holds.
    if (! hasOwnExtension (file) && ! isValidPresetFile (file))
        return {};

    return file;
}

// Example: with state managers named "PARAMS" and "X", the children "prefs, PARAMS, X, record"
// give the record. With "PARAMS, prefs, record", the search stops at "prefs" and returns null.
const juce::XmlElement* PresetFileManager::findOwnReferenceRecord (const juce::XmlElement& element) const
{
    // Both managers write "lastPreset" into one state element; each record follows its own
    // manager's children, so only a record after this manager's first child, with nothing
    // but this manager's children in between, is ours.
    const auto firstName = getFirstManagerName();

    if (firstName.isEmpty())
        return nullptr;

    bool seenOwnChild = false;

    for (auto* child : element.getChildIterator())
    {
        const auto& tag = child->getTagName();

        if (! seenOwnChild)
        {
            // Tags before the first own child are skipped, whatever their names.
            seenOwnChild = tag.equalsIgnoreCase (firstName);
            continue;
        }

        if (tag.equalsIgnoreCase (referenceTag))
            return child;

        bool ownChild = false;

        for (auto& ref : stateManagers)
            if (auto* manager = ref.get())
                ownChild = ownChild || tag.equalsIgnoreCase (manager->getName());

        // The first foreign tag ends the search, so a record that another manager wrote later on
        // is never taken.
        if (! ownChild)
            return nullptr;
    }

    return nullptr;
}

// recordedDirty is written as soon as the tag matches, even if the path is then rejected. Only the
// first matching child is looked at.
juce::File PresetFileManager::findOlderReference (const juce::XmlElement& element, bool& recordedDirty) const
{
    const auto tag = getFirstManagerName() + olderReferenceSuffix;

    for (auto* child : element.getChildIterator())
    {
        if (! child->getTagName().equalsIgnoreCase (tag))
            continue;

        const auto path = child->getStringAttribute ("preset", currentPreset);
        recordedDirty = child->getBoolAttribute ("dirty", false);

        // The two macOS data-folder prefixes map onto this platform's data folders.
        const auto maker = processor.getMakerName();
        const auto commonPrefix = "/Library/Application Support/" + maker + "/";
        const auto userPrefix = "~/Library/Application Support/" + maker + "/";
        juce::File candidate;

        // Example: with maker "M", "~/Library/Application Support/M/P/presets/a" leaves
        // "P/presets/a", which is resolved under this platform's user data folder for "M".
        if (path.startsWith (commonPrefix) || path.startsWith (userPrefix))
        {
            const bool common = path.startsWith (commonPrefix);
            const auto rest = path.substring (common ? commonPrefix.length() : userPrefix.length());

            if (! isPlainRelativePath (rest))
                return {};

            candidate = (common ? getCommonAppDataFolder (maker) : getUserAppDataFolder (maker)).getChildFile (rest);
        }
        else
        {
            if (! path.startsWithChar ('/') || ! isPlainRelativePath (path.substring (1)))
                return {};

            candidate = juce::File (path);
        }

        juce::String relative;
        // The candidate must fall under one of the roots again and then goes through
        // resolveReference, so it faces the same checks as a newer record.
        const int rootIndex = getReferenceFor (candidate, relative);
        return rootIndex >= 0 ? resolveReference (rootIndex, relative) : juce::File();
    }

    return {};
}

bool PresetFileManager::loadStateFromXml (const juce::XmlElement& element, const juce::File& file)
{
    if (preLoadCallback)
        preLoadCallback (element, file);

    juce::File reference;
    bool recordedDirty = false;

    // While resolvingReference is set, no reference is looked up, so a reference found here cannot
    // lead to another one.
    if (! resolvingReference)
    {
        if (auto* record = findOwnReferenceRecord (element))
        {
            const auto rootName = record->getStringAttribute ("root");
            int rootIndex = -1;

            // A root name that matches none of the three leaves the index at -1, and
            // resolveReference rejects it.
            for (int i = 0; i < 3; ++i)
                if (rootName == rootNames[i])
                    rootIndex = i;

            reference = resolveReference (rootIndex, record->getStringAttribute ("path"));
            recordedDirty = record->getBoolAttribute ("dirty", false);
        }
        else
        {
            reference = findOlderReference (element, recordedDirty);
        }
    }

    bool result = false;

    // The preset file is loaded first, and the managers' saved values then go on top of it. Edits
    // made after the preset was loaded therefore survive, and the recorded dirty flag describes
    // them.
    if (reference != juce::File())
    {
        {
            const juce::ScopedValueSetter<bool> guard (resolvingReference, true);
            loadPresetFile (reference, nullptr);
        }

        const auto current = getCurrentFile();
        callListeners ([&] (PresetFileManagerListener& l) { l.presetFileLoaded (this, current, current.getFileNameWithoutExtension()); });

        // The managers' results are ignored on this branch: once the reference has loaded, the
        // call succeeds.
        for (auto& ref : stateManagers)
            if (auto* manager = ref.get())
                manager->loadFromXml (element);

        {
            const juce::ScopedLock sl (sharedStateLock);
            dirty = recordedDirty;
        }

        // Any dirty mark pending from another thread is dropped, so the recorded flag stands.
        dirtyFromOtherThread.store (false);
        callListeners ([&] (PresetFileManagerListener& l) { l.currentPresetDirtyChanged (this, current, recordedDirty); });
        result = true;
    }
    else
    {
        // The call comes before the ||, so every manager loads even after one has succeeded. The
        // result is true if any of them loaded.
        for (auto& ref : stateManagers)
            if (auto* manager = ref.get())
                result = manager->loadFromXml (element) || result;

        if (! result)
            return false;
    }

    description = getDescriptionFromXml (element);
    author = getAuthorFromXml (element);

    // setStateInformation passes an empty file, so a host restore never touches the recent list. A
    // program load does pass its file.
    if (file.getFullPathName().isNotEmpty() && isValidPresetFile (file))
    {
        // The path and its clean flag change together for a host thread saving the state.
        setCurrentPreset (file.getFullPathName(), dirty);
        addToRecent (currentPreset);
        callListeners ([&] (PresetFileManagerListener& l) { l.presetFileLoaded (this, file, file.getFileNameWithoutExtension()); });
        saveRecentFiles();
        // The preset is first set with the current dirty flag and only then marked clean, after
        // the recent list and listeners have been updated.
        setCurrentPreset (file.getFullPathName(), false);
        dirtyFromOtherThread.store (false);
        callListeners ([&] (PresetFileManagerListener& l) { l.currentPresetDirtyChanged (this, file, false); });
    }

    return result;
}

void PresetFileManager::saveStatesToXml (juce::XmlElement& element)
{
    for (auto& ref : stateManagers)
        if (auto* manager = ref.get())
            manager->saveToXml (element);
}

void PresetFileManager::saveStateToXml (juce::XmlElement& element)
{
    // The managers are written before the record, and findOwnReferenceRecord looks for the record
    // after them.
    saveStatesToXml (element);

    // Often a host thread: the path, its flag and the roots are read as one snapshot.
    juce::String relative;
    int rootIndex = -1;
    bool wasDirty = false;

    {
        const juce::ScopedLock sl (sharedStateLock);

        // The managers' children are still saved even when there is no current preset.
        if (currentPreset.isEmpty())
            return;

        // A current preset under none of the roots (a file dropped from elsewhere) gets no record.
        rootIndex = getReferenceFor (juce::File (currentPreset), relative);
        wasDirty = dirty;
    }

    if (rootIndex < 0)
        return;

    // addChildElement gives ownership of the record to element.
    auto* record = new juce::XmlElement (referenceTag);
    record->setAttribute ("root", rootNames[rootIndex]);
    record->setAttribute ("path", relative);
    record->setAttribute ("dirty", wasDirty ? "1" : "0");
    element.addChildElement (record);
}

} // namespace fendle
