/*
 * Builds one bank page of the presets browser: the bank folder tree, a draggable split, and a
 * right-hand column stacking the presets table over the info panel. Selecting a folder stores its
 * path in currentFolder and reloads presetList, which the table reads through a pointer. The list
 * holds every valid preset found below the folder by a depth-first walk. Preset manager events
 * pass through messageThreadCalls and then reload the list or rescan the tree. Table selection and
 * hovering fill the info panel, which falls back to the loaded preset on mouse exit.
 */
#include "framework/editor/browser/FendlePresetsBrowserComponent.h"

#include "framework/core/presets/FendlePresetFileManager.h"
#include "framework/core/platform/FendleBankFolders.h"

#include <set>
#include <unordered_set>

namespace fendle
{

namespace
{
    // Sorts directory entries by path in natural order, so "Pad 2" comes before "Pad 10". The
    // false argument keeps folders mixed among files instead of putting them first.
    struct EntryComparator
    {
        juce::File::NaturalFileComparator files { false };
        int compareElements (const BankFolderEntry& a, const BankFolderEntry& b) const { return files.compareElements (a.file, b.file); }
    };

    // One depth-first walk below a folder. Each folder's entries are sorted, files passing isValid
    // are appended to result in that order, and each subfolder is walked at the place it sorts to.
    struct Walk
    {
        const PresetFileManager& manager;
        juce::String resolvedRoot;
        // Holds the resolved paths of folders already walked, so a folder reached twice, directly
        // or through a link, is walked only once.
        std::set<juce::String> visited;
        // Files the manager's own scans found valid need not be parsed again: a bank of
        // thousands of presets would otherwise be read in full on every reload.
        std::unordered_set<juce::String> knownValid;
        juce::StringArray& result;

        bool isValid (const juce::File& file) const
        {
            // The cheap extension test comes first, so files of other types are never opened.
            if (! file.getFileExtension().equalsIgnoreCase (manager.getExtension()))
                return false;

            // A path found in the manager's lists is accepted without reading the file; any other
            // file is checked by the manager.
            return knownValid.count (file.getFullPathName()) > 0 || manager.isValidPresetFile (file);
        }

        void collect (const juce::File& folder, const juce::String& resolvedFolder)
        {
            auto entries = listBankFolder (folder);
            EntryComparator comparator;
            // The true argument keeps entries that compare equal in their listed order.
            entries.sort (comparator, true);

            for (const auto& entry : entries)
            {
                if (entry.isFolder)
                {
                    // Real folders are entered once; a link only when it stays inside the bank.
                    const auto resolved = entry.isLink ? getResolvedPath (entry.file)
                                                       : resolvedFolder + juce::File::getSeparatorString() + entry.file.getFileName();

                    // insert().second is false for a folder already walked, which stops two links
                    // to one folder, or a link back up, from repeating or looping.
                    if (isResolvedPathInside (resolved, resolvedRoot) && visited.insert (resolved).second)
                        collect (entry.file, resolved);

                    continue;
                }

                // A linked file is kept only when its target lies inside the bank.
                if (entry.isLink && ! isResolvedPathInside (getResolvedPath (entry.file), resolvedRoot))
                    continue;

                if (isValid (entry.file))
                    result.add (entry.file.getFullPathName());
            }
        }
    };
}

//==============================================================================
PresetsBrowserComponent::SmallVerticalCompHolder::SmallVerticalCompHolder (juce::Component& t, juce::Component& b)
    : top (t), bottom (b)
{
    // Negative sizes are proportions. The top takes 20 to 90 per cent of the height, 70 preferred;
    // the bar is a fixed 8 pixels; the bottom takes 10 to 80 per cent, 30 preferred.
    layout.setItemLayout (0, -0.2, -0.9, -0.7);
    layout.setItemLayout (1, 8, 8, 8);
    layout.setItemLayout (2, -0.1, -0.8, -0.3);
    // false makes a horizontal bar, dragged up and down, that moves item 1 between the top and
    // bottom.
    resizerBar = std::make_unique<juce::StretchableLayoutResizerBar> (&layout, 1, false);
    addAndMakeVisible (top);
    addAndMakeVisible (*resizerBar);
    addAndMakeVisible (bottom);
}

void PresetsBrowserComponent::SmallVerticalCompHolder::resized()
{
    juce::Component* components[] = { &top, resizerBar.get(), &bottom };
    // Laid out top to bottom, each item stretched to the full width.
    layout.layOutComponents (components, 3, 0, 0, getWidth(), getHeight(), true, true);
}

//==============================================================================
PresetsBrowserComponent::PresetsBrowserComponent (PresetFileManager* m, int folderIconStyle)
    : manager (m), table (m, &presetList)
{
    // Created with no root, so the tree stays empty until setRootFolder is called.
    banksTree = std::make_unique<PresetsBanksTreeComponent> (juce::String(), folderIconStyle);
    rightColumn = std::make_unique<SmallVerticalCompHolder> (table, presetInfo);

    // The tree column takes 20 to 50 per cent of the width, 25 preferred; the right column takes
    // 50 to 80, 75 preferred, with an 8-pixel bar between them.
    layout.setItemLayout (0, -0.2, -0.5, -0.25);
    layout.setItemLayout (1, 8, 8, 8);
    layout.setItemLayout (2, -0.5, -0.8, -0.75);
    resizerBar = std::make_unique<juce::StretchableLayoutResizerBar> (&layout, 1, true);

    addAndMakeVisible (*banksTree);
    addAndMakeVisible (*resizerBar);
    addAndMakeVisible (*rightColumn);

    // Listeners are registered here and removed in reverse order by the destructor. With a null
    // manager, no preset events arrive and reloadPresetList lists nothing.
    banksTree->addListener (this);

    if (manager != nullptr)
        manager->addListener (this);

    table.addListener (this);
    // The page repaints from a cached image until a child changes.
    setBufferedToImage (true);
}

PresetsBrowserComponent::~PresetsBrowserComponent()
{
    table.removeListener (this);

    if (manager != nullptr)
        manager->removeListener (this);

    banksTree->removeListener (this);
}

//==============================================================================
void PresetsBrowserComponent::collectPresetFiles (const PresetFileManager& manager, const juce::File& folder,
                                                  const juce::File& bankRoot, juce::StringArray& result)
{
    if (folder.getFullPathName().isEmpty() || ! folder.isDirectory())
        return;

    // With no bank root given, the folder itself serves as the root, so links may not lead above
    // it.
    const auto root = bankRoot.getFullPathName().isNotEmpty() ? bankRoot : folder;
    Walk walk { manager, getResolvedPath (root), {}, {}, result };
    const auto resolvedFolder = getResolvedPath (folder);

    // A folder outside the root yields no presets at all.
    if (! isResolvedPathInside (resolvedFolder, walk.resolvedRoot))
        return;

    // Seeds knownValid with every path in the manager's user, factory and designers lists.
    for (auto* list : { &manager.getUserPresets(), &manager.getFactoryPresets(), &manager.getDesignersPresets() })
        for (auto& path : *list)
            walk.knownValid.insert (path);

    // Marking the start folder as visited stops a link back to it from walking it again.
    walk.visited.insert (resolvedFolder);
    walk.collect (folder, resolvedFolder);
}

void PresetsBrowserComponent::reloadPresetList()
{
    // Emptied first, so a missing manager or folder leaves the table empty rather than stale.
    presetList.clearQuick();

    if (manager != nullptr && currentFolder.isNotEmpty())
        collectPresetFiles (*manager, juce::File (currentFolder), juce::File (banksTree->getRootPath()), presetList);

    // The table was given a pointer to presetList, so refresh makes it show the new list.
    table.refresh();

    // The loaded preset stays selected only if the reload still finds it.
    if (currentPreset.isNotEmpty() && presetList.contains (currentPreset))
        table.selectPresetFile (currentPreset);
}

void PresetsBrowserComponent::refreshBanks()
{
    // The tree is rescanned and told to reselect its folder, while the list is rebuilt at once
    // from currentFolder.
    banksTree->refreshTree (true);
    reloadPresetList();
}

bool PresetsBrowserComponent::showPresetFile (const juce::File& file)
{
    const auto path = file.getFullPathName();

    if (path.isEmpty() || ! file.exists())
        return false;

    // Example: a preset already in the list is selected at once. A preset in /bank/b while /bank/a
    // is shown first moves both the tree and the list to /bank/b.
    if (! presetList.contains (path))
    {
        const auto folder = file.getParentDirectory();

        // Fails for a folder outside the bank, or for the root itself, since selectFolder takes
        // only folders below the root.
        if (! banksTree->selectFolder (folder))
            return false;

        // The tree reaches the folder a few ticks later; the list follows it at once.
        currentFolder = folder.getFullPathName();
        reloadPresetList();

        // The file can exist yet not be listed, for example when its extension differs or the
        // manager rejects it.
        if (! presetList.contains (path))
            return false;
    }

    table.selectPresetFile (path);
    return true;
}

void PresetsBrowserComponent::showPresetInfo (const juce::File& file)
{
    // Example: a file Saw.x in the folder Leads shows Saw as the name and Leads as the bank.
    presetInfo.showPresetName (file.getFileNameWithoutExtension());
    presetInfo.showBankName (file.getParentDirectory().getFileName());

    juce::String author, description;

    // Without a manager or a path, the author and description stay empty, so the panel shows "-"
    // and a blank description.
    if (manager != nullptr && file.getFullPathName().isNotEmpty())
    {
        author = manager->getPresetFileAuthor (file);
        description = manager->getPresetFileDescription (file);
    }

    presetInfo.showAuthor (author);
    presetInfo.showDescription (description);
}

//==============================================================================
void PresetsBrowserComponent::bankFolderSelected (PresetsBanksTreeComponent* tree)
{
    // Reads the tree's live selection.
    const auto folder = tree != nullptr ? tree->getSelectedFolder() : juce::File();

    if (folder.getFullPathName().isEmpty() || ! folder.exists())
        return;

    currentFolder = folder.getFullPathName();
    reloadPresetList();
}

void PresetsBrowserComponent::presetFileSaved (PresetFileManager*, const juce::File&, const juce::String&)
{
    // A save may add a preset under the shown folder, so the whole list is rebuilt.
    messageThreadCalls.call ([this] { reloadPresetList(); });
}

void PresetsBrowserComponent::presetFileLoaded (PresetFileManager*, const juce::File& file, const juce::String&)
{
    // file is captured by value, so the lambda still has it if it runs after this call returns.
    messageThreadCalls.call ([this, file]
    {
        // Remembered so the preset stays selected across reloads and comes back in the panel on
        // mouse exit.
        currentPreset = file.getFullPathName();
        showPresetInfo (file);
    });
}

void PresetsBrowserComponent::presetFileRenamed (PresetFileManager*, const juce::File&, const juce::File&)
{
    messageThreadCalls.call ([this] { reloadPresetList(); });
}

void PresetsBrowserComponent::presetFileRemoved (PresetFileManager*, const juce::File&)
{
    messageThreadCalls.call ([this] { reloadPresetList(); });
}

void PresetsBrowserComponent::presetFileDeleted (PresetFileManager*, const juce::File&, const juce::String&)
{
    messageThreadCalls.call ([this] { reloadPresetList(); });
}

void PresetsBrowserComponent::presetFolderCreated (PresetFileManager*, const juce::File&)
{
    // A new folder changes only the tree, which is rescanned with its folder reselected.
    messageThreadCalls.call ([this] { banksTree->refreshTree (true); });
}

void PresetsBrowserComponent::selectedPresetChanged (PresetsTable*, const juce::String& path)
{
    // A relative or empty path becomes an empty File, so the name shows "-" and the manager is not
    // asked for an author or description.
    showPresetInfo (juce::File (path.isNotEmpty() && juce::File::isAbsolutePath (path) ? path : juce::String()));
}

void PresetsBrowserComponent::presetMouseEnter (const juce::MouseEvent&, PresetsTable*, const juce::String& path)
{
    showPresetInfo (juce::File (juce::File::isAbsolutePath (path) ? path : juce::String()));
}

void PresetsBrowserComponent::presetMouseExit (const juce::MouseEvent&, PresetsTable*, const juce::String&)
{
    // Hovering changes the panel only while the mouse is over a row. Leaving brings back the
    // loaded preset, or the defaults once that preset is no longer listed.
    if (currentPreset.isNotEmpty() && presetList.contains (currentPreset))
        showPresetInfo (juce::File (currentPreset));
    else
        presetInfo.showDefaults();
}

void PresetsBrowserComponent::resized()
{
    juce::Component* components[] = { banksTree.get(), resizerBar.get(), rightColumn.get() };
    // Laid out left to right, starting 5 pixels down so a 5-pixel strip stays free at the top. The
    // height is clamped at zero.
    layout.layOutComponents (components, 3, 0, 5, getWidth(), juce::jmax (0, getHeight() - 5), false, true);
}

} // namespace fendle
