/*
 * Shows the folders below one bank root in a file tree, fed by a directory list that a background
 * thread scans, and reports each user selection to listeners. A folder filter, asked on the scan
 * thread, drops linked folders that would leave the bank or loop back; its root is set from the
 * message thread under a lock. Deeper levels appear only once the scan reaches them, so selecting
 * a folder hands the work to a SelectDeeplyNestedFile timer, which is replaced on each new
 * selection.
 */
#include "framework/editor/browser/FendlePresetsBanksTreeComponent.h"

#include "framework/core/common/FendleListeners.h"
#include "framework/core/platform/FendleBankFolders.h"
#include "framework/gui/lookandfeel/FendleLookAndFeel.h"

namespace fendle
{

// An empty file pattern with "*" for folders lets every folder through the wildcard test.
PresetsBanksTreeComponent::BankFolderFilter::BankFolderFilter()
    : juce::WildcardFileFilter ({}, "*", "folders only")
{
}

void PresetsBanksTreeComponent::BankFolderFilter::setRoot (const juce::File& root)
{
    // The path is resolved before taking the lock, so the scan thread is held up only for the
    // copy.
    const auto resolved = getResolvedPath (root);
    const juce::ScopedLock sl (lock);
    canonicalRoot = resolved;
}

bool PresetsBanksTreeComponent::BankFolderFilter::isDirectorySuitable (const juce::File& folder) const
{
    if (! juce::WildcardFileFilter::isDirectorySuitable (folder))
        return false;

    if (! folder.isSymbolicLink())
        return true;

    juce::String root;

    {
        const juce::ScopedLock sl (lock);
        // Copied under the lock so the scan thread never reads the string while setRoot writes it.
        root = canonicalRoot;
    }

    // A link is listed only when it leads to a folder inside the bank that does not hold it.
    const auto target = getResolvedPath (folder);
    const auto parent = getResolvedPath (folder.getParentDirectory());
    // Example with root /bank: a link /bank/a/x leading to /bank/b is listed. A link leading to
    // /bank is not, since its holder /bank/a lies inside /bank. A link leading outside /bank fails
    // the first test.
    return isResolvedPathInside (target, root) && ! isResolvedPathInside (parent, target);
}

//==============================================================================
PresetsBanksTreeComponent::PresetsBanksTreeComponent (const juce::String& root, int folderIconStyle)
{
    // Started before any folder is set, since folderList does its scanning on this thread.
    scanThread.startThread();

    fileTree = std::make_unique<juce::FileTreeComponent> (folderList);
    fileTree->setRootItemVisible (true);
    // Items open by default, so each level shows its subfolders as soon as they are scanned.
    fileTree->setDefaultOpenness (true);
    fileTree->setIndentSize (10);
    fileTree->setOpenCloseButtonsVisible (true);
    fileTree->setMultiSelectEnabled (false);
    fileTree->addListener (this);
    fileTree->getProperties().set ("iconFolderStyle", folderIconStyle);
    addAndMakeVisible (*fileTree);

    // A relative or empty path gives an empty File, which both setRootFolder and selectFolder
    // ignore.
    const juce::File rootFolder (root.isNotEmpty() && juce::File::isAbsolutePath (root) ? juce::File (root) : juce::File());
    setRootFolder (rootFolder);
    selectFolder (rootFolder);
    updateOpacity();
}

PresetsBanksTreeComponent::~PresetsBanksTreeComponent()
{
    // Stopped first, waiting up to 1000 ms, so no scan of folderList runs while the tree and
    // selector are torn down.
    scanThread.stopThread (1000);
    fileTree->removeListener (this);
    // The selector goes before the tree it points at.
    nestedSelector.reset();
    fileTree.reset();
}

void PresetsBanksTreeComponent::addListener (Listener* listener)
{
    if (listener != nullptr)
        listeners.addIfNotAlreadyThere (listener);
}

void PresetsBanksTreeComponent::removeListener (Listener* listener)
{
    listeners.removeFirstMatchingValue (listener);
}

//==============================================================================
void PresetsBanksTreeComponent::setRootFolder (const juce::File& folder)
{
    if (folder.getFullPathName().isEmpty() || ! folder.exists())
        return;

    rootPath = folder.getFullPathName();
    folderFilter.setRoot (folder);
    // Folders are included and plain files are left out.
    folderList.setDirectory (folder, true, false);
    folderList.refresh();
    fileTree->refresh();
    selectFolder (folder);
}

bool PresetsBanksTreeComponent::selectFolder (const juce::File& folder)
{
    if (folder.getFullPathName().isEmpty() || ! folder.exists() || rootPath.isEmpty()
        || ! folder.isAChildOf (juce::File (rootPath)))
        return false;

    // When the list does not hold the folder, both the list and the tree are rescanned before the
    // timed selection starts.
    if (! folder.getFullPathName().equalsIgnoreCase (rootPath) && ! folderList.contains (folder))
    {
        folderList.refresh();
        fileTree->refresh();
    }

    selectedFolder = folder;
    // Replacing the pointer destroys any earlier selector, so only the newest target is pursued.
    nestedSelector = std::make_unique<FileTreeFileSelector::SelectDeeplyNestedFile> (*fileTree, folder);
    return true;
}

void PresetsBanksTreeComponent::refreshTree (bool reselect)
{
    folderList.refresh();
    fileTree->refresh();

    // An empty selectedFolder means nothing has been selected yet, so nothing is reselected.
    if (reselect && selectedFolder != juce::File())
        nestedSelector = std::make_unique<FileTreeFileSelector::SelectDeeplyNestedFile> (*fileTree, selectedFolder);
}

juce::File PresetsBanksTreeComponent::getSelectedFolder() const
{
    // Reads the tree's live selection, which can lag behind selectedFolder while a selector is
    // still working.
    return fileTree->getSelectedFile (0);
}

void PresetsBanksTreeComponent::selectionChanged()
{
    const auto folder = fileTree->getSelectedFile (0);

    // Deselecting gives an empty File, which is ignored so listeners hear only of existing
    // folders.
    if (folder.getFullPathName().isEmpty() || ! folder.exists())
        return;

    selectedFolder = folder;
    callListenersLastToFirst (listeners, [this] (Listener& l) { l.bankFolderSelected (this); });
}

//==============================================================================
void PresetsBanksTreeComponent::paint (juce::Graphics& g)
{
    // The tree covers all but this 1-pixel edge. Opacity is judged by the tree background, so
    // the edge takes it first: the outline colour may be transparent, and an opaque component
    // that leaves a pixel unpainted shows whatever lay under it.
    g.setColour (fileTree->findColour (juce::TreeView::backgroundColourId));
    g.drawRect (getLocalBounds(), 1);

    g.setColour (fileTree->findColour (juce::TreeView::evenItemsColourId));
    g.drawRect (getLocalBounds(), 1);

    if (isOpaque())
    {
        if (auto* lf = FendleLookAndFeel::findFor (*this))
        {
            if (lf->hiResDisplay)
            {
                g.setColour (fileTree->findColour (juce::TreeView::backgroundColourId));
                g.drawRect (getLocalBounds().toFloat(), 0.5f);
            }
        }
    }
}

void PresetsBanksTreeComponent::resized()
{
    // Inset by one pixel on every side, leaving the edge that paint draws. Clamping means a
    // component under 2 pixels gives the tree zero size.
    fileTree->setBounds (1, 1, juce::jmax (0, getWidth() - 2), juce::jmax (0, getHeight() - 2));
}

void PresetsBanksTreeComponent::updateOpacity()
{
    // Opaque only when the tree background is. A background with any transparency leaves the
    // component see-through.
    setOpaque (fileTree->findColour (juce::TreeView::backgroundColourId).isOpaque());
}

void PresetsBanksTreeComponent::colourChanged()
{
    updateOpacity();
}

} // namespace fendle
