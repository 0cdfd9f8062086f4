/*
 * Keeps the factory, designers and user banks as sorted lists of full preset paths and rescans
 * them from disk. Setting a root stores it under sharedStateLock, rescans it in full and then
 * notifies listeners. rescanList pairs each list with its root and ScanRecord; scanRoot builds the
 * new list away from the lock, reuses the entries of folders whose recorded stamps still match,
 * and swaps the result in under the lock. hasChangedOnDisk compares a record's stamps with the
 * disk so a scan can be skipped.
 */
#include "framework/core/presets/FendlePresetFileManagerHelpers.h"
#include "framework/core/platform/FendleFileSystem.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace fendle
{

using namespace presetfiles;

// Listeners hear factoryPresetsScanned from the rescan before factoryFolderChanged, both after the
// lock is released.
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

// Returns whether the list changed, order included. With requireExisting, an empty root path or a
// root that is not a folder yields an empty list; trustUnchangedFolders lets a folder whose
// settled stamp matches the record keep its entries unread.
bool PresetFileManager::scanRoot (const juce::File& root, juce::StringArray& list, ScanRecord& record,
                                  bool requireExisting, bool trustUnchangedFolders)
{
    // Built aside and swapped in whole, so that a host thread copying the lists never sees one
    // half scanned.
    juce::StringArray scanned;
    std::vector<FolderStamp> folders;
    // Read before the root is looked at: a root made afterwards shows as a change.
    FileStamp rootStamp;
    readFileStamp (root, rootStamp);

    // The factory scan passes false, so its walk runs even when the root is missing.
    if (! requireExisting || (root.getFullPathName().isNotEmpty() && rootStamp.isFolder))
    {
        const auto files = findFilesWithExtension (root, extension, false, &folders);

        // A folder whose settled stamp is the one the last scan saw holds the files it held then:
        // they keep the validity they had (stepping passes over one since rewritten in place).
        std::unordered_set<juce::String> unchangedFolders;

        if (trustUnchangedFolders)
        {
            std::unordered_map<juce::String, FileStamp> before;

            for (const auto& folder : record.folders)
                before.emplace (folder.first.getFullPathName(), folder.second);

            for (const auto& folder : folders)
            {
                const auto found = before.find (folder.first.getFullPathName());

                if (found != before.end() && found->second == folder.second && folder.second.isSettled())
                    unchangedFolders.insert (found->first);
            }
        }
        else
        {
            record.validity.beginRound (*this);
        }

        // The list stays sorted: the files listed before keep their order, and only the files
        // new to it are sorted and put in their places. The files of an unchanged folder are not
        // looked at.
        const auto separator = juce::File::getSeparatorString();
        // keep[i] carries old entry i over when its folder is unchanged; every other old entry
        // goes into listedBefore, so the walk can tell a listed file from a new one.
        std::vector<bool> keep ((size_t) list.size());
        std::unordered_set<juce::String> listedBefore;
        juce::String lastFolder;
        bool lastUnchanged = false;

        for (int i = 0; i < list.size(); ++i)
        {
            const auto& path = list.getReference (i);
            // A sorted list holds a folder's files mostly one after another.
            auto folder = path.upToLastOccurrenceOf (separator, false, false);

            // Consecutive entries of one folder cost one set look-up: for "/r/a/x", "/r/a/y",
            // "/r/b/z" the set is searched twice.
            if (folder != lastFolder)
            {
                lastUnchanged = unchangedFolders.count (folder) > 0;
                lastFolder = std::move (folder);
            }

            if (lastUnchanged)
                keep[(size_t) i] = true;
            else
                listedBefore.insert (path);
        }

        std::unordered_set<juce::String> stillListed;
        juce::Array<juce::File> added;

        // The walk gives a folder's files one after another: their stamps take one look-up of
        // the folder, and only files new or changed since they were last read are parsed.
        for (int start = 0, end = 0; start < files.size(); start = end)
        {
            const auto& first = files.getReference (start).getFullPathName();
            const int nameStart = first.lastIndexOf (separator) + separator.length();
            const auto folderPath = first.substring (0, nameStart - separator.length());

            // A run ends at the first path whose last separator sits elsewhere or that lacks
            // folderPath as prefix: from "/r/a/x" (nameStart 5, folderPath "/r/a"), "/r/a/b/y"
            // (nameStart 7) and "/r/c/z" (other prefix) each start a new run.
            for (end = start + 1; end < files.size(); ++end)
            {
                const auto& path = files.getReference (end).getFullPathName();

                if (path.lastIndexOf (separator) + separator.length() != nameStart || ! path.startsWith (folderPath))
                    break;
            }

            if (unchangedFolders.count (folderPath) > 0)
                continue;

            juce::Array<juce::File> group;
            group.addArray (files, start, end - start);
            // stamps[i] belongs to group[i].
            const auto stamps = readFileStamps (juce::File (folderPath), group);

            for (int i = 0; i < group.size(); ++i)
            {
                const auto& file = group.getReference (i);

                // A file that fails validation drops out whether or not it was listed before.
                if (! record.validity.isValidPresetFile (*this, file, stamps[(size_t) i]))
                    continue;

                if (listedBefore.count (file.getFullPathName()) > 0)
                    stillListed.insert (file.getFullPathName());
                else
                    added.add (file);
            }
        }

        // The merge below relies on kept and added both being in compareNaturalPaths order.
        sortNaturallyUnder (added, root);
        const auto before = [] (const juce::String& a, const juce::String& b) { return compareNaturalPaths (a, b) < 0; };
        juce::StringArray kept;

        for (int i = 0; i < list.size(); ++i)
            if (keep[(size_t) i] || stillListed.count (list.getReference (i)) > 0)
                kept.add (list.getReference (i));

        int from = 0;

        for (const auto& file : added)
        {
            const auto& path = file.getFullPathName();
            // The search starts at from, so each kept entry is copied once: kept "/r/a", "/r/c"
            // with added "/r/b" gives to = 1, copies "/r/a", adds "/r/b", and the tail loop adds
            // "/r/c".
            const int to = (int) (std::lower_bound (kept.begin() + from, kept.end(), path, before) - kept.begin());

            for (; from < to; ++from)
                scanned.add (kept[from]);

            scanned.add (path);
        }

        for (; from < kept.size(); ++from)
            scanned.add (kept[from]);
    }

    // With no folder walked, the root's own stamp is recorded, so a root appearing later counts as
    // a change.
    if (folders.empty())
        folders.emplace_back (root, rootStamp);

    // One unsettled folder makes hasChangedOnDisk report a change until a scan finds every folder
    // settled.
    record.settled = std::all_of (folders.begin(), folders.end(), [] (const FolderStamp& f) { return f.second.isSettled(); });
    record.folders = std::move (folders);

    // The lock covers only the comparison and the swap; the old list ends in scanned and is
    // discarded.
    const juce::ScopedLock sl (sharedStateLock);
    const bool changed = scanned != list;
    list.swapWith (scanned);
    return changed;
}

// True for an empty or unsettled record, otherwise at the first folder whose stamp on disk differs
// from the recorded one; it rereads stamps but never scans.
bool PresetFileManager::hasChangedOnDisk (const ScanRecord& record) const
{
    if (! record.settled || record.folders.empty())
        return true;

    for (const auto& folder : record.folders)
    {
        FileStamp now;
        readFileStamp (folder.first, now);

        if (now != folder.second)
            return true;
    }

    return false;
}

// Any index other than factoryList or designersList selects the user list. Listeners hear of the
// scan when the list changed, or always when onlyWhenChanged is false.
bool PresetFileManager::rescanList (int index, bool onlyWhenChanged, bool trustUnchangedFolders)
{
    bool changed = false;

    if (index == factoryList)
    {
        changed = scanRoot (factoryRoot, factoryPresets, scans[factoryList], false, trustUnchangedFolders);

        if (changed || ! onlyWhenChanged)
            callListeners ([&] (PresetFileManagerListener& l) { l.factoryPresetsScanned (this); });
    }
    else if (index == designersList)
    {
        changed = scanRoot (designersRoot, designersPresets, scans[designersList], true, trustUnchangedFolders);

        if (changed || ! onlyWhenChanged)
            callListeners ([&] (PresetFileManagerListener& l) { l.designersPresetsScanned (this); });
    }
    else
    {
        changed = scanRoot (userRoot, userPresets, scans[userList], true, trustUnchangedFolders);

        if (changed || ! onlyWhenChanged)
            callListeners ([&] (PresetFileManagerListener& l) { l.userPresetsScanned (this); });
    }

    return changed;
}

// Full scans that always notify listeners.
void PresetFileManager::rescanFactoryPresets()   { rescanList (factoryList, false, false); }
void PresetFileManager::rescanDesignersPresets() { rescanList (designersList, false, false); }
void PresetFileManager::rescanUserPresets()      { rescanList (userList, false, false); }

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

// An unset root contains nothing.
bool PresetFileManager::isUnder (const juce::File& file, const juce::File& root) const
{
    return root.getFullPathName().isNotEmpty() && file.isAChildOf (root);
}

// With a current preset, the first entry of the bank holding it (a file under neither factory nor
// designers root counts as user), or an empty string when that list is empty. Otherwise the first
// non-empty list in the order factory, designers, user.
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

// Listeners hear presetFolderCreated even when the folder was refused or not made; created is true
// only when the directory exists afterwards.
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

// Rejects empty names, names starting with a dot (covering "." and ".."), any slash or backslash,
// control characters and surrounding whitespace: "Pad " and ".x" fail, "Pad v1" passes.
bool PresetFileManager::isPlainFileName (const juce::String& name) const
{
    return name.isNotEmpty() && name != "." && name != ".." && ! name.startsWithChar ('.')
        && ! name.containsAnyOf ("/\\") && name == withoutControlCharacters (name)
        && name.trim() == name;
}

} // namespace fendle
