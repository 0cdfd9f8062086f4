/*
 * Builds and runs the tabbed presets browser: one page per bank root, a recent-presets page kept
 * last, and a search box whose text filters every table. The constructor adds bank tabs for the
 * bits in tabBits whose roots already hold presets, and later scan notifications add the rest.
 * Manager notifications go through messageThreadCalls, so page reloads, tab creation, root changes
 * and load tracking run later in lambdas, while recent-list changes are coalesced through the
 * async updater. The arrays roots, tabNames, bankPages and pageBanks share one index, and the
 * stored tab indices are recomputed whenever tabs move.
 */
#include "framework/editor/browser/FendlePresetsBrowserTabbedComponent.h"

#include "framework/core/common/FendleListeners.h"
#include "framework/core/presets/FendlePresetFileManager.h"
#include "framework/gui/artwork/FendleIconPaths.h"
#include "framework/gui/lookandfeel/FendleColourLookup.h"
#include "framework/gui/lookandfeel/FendleLookAndFeel.h"

namespace fendle
{

namespace
{
    // Moves each colour channel toward 255 and keeps alpha: the gap to white is scaled down and
    // then taken from 255. For channel 128 the gap 127 becomes (int) 90.71 = 90, which gives 165.
    juce::Colour lightened (juce::Colour c)
    {
        auto channel = [] (juce::uint8 v) { return (juce::uint8) (255 - (int) ((255 - v) * 0.71428573f)); };
        return juce::Colour (channel (c.getRed()), channel (c.getGreen()), channel (c.getBlue()), c.getAlpha());
    }

    std::unique_ptr<juce::DrawablePath> makeCrossImage (juce::Colour colour)
    {
        auto image = std::make_unique<juce::DrawablePath>();
        image->setPath (IconPaths::createCrossPath());
        image->setFill (colour);
        return image;
    }

    // True only for a non-empty absolute root that the file lies inside. A relative or empty root,
    // such as one given to addBrowserTab, never matches, so its page is never reloaded or selected
    // by file.
    bool isUnder (const juce::File& file, const juce::String& root)
    {
        return root.isNotEmpty() && juce::File::isAbsolutePath (root) && file.isAChildOf (juce::File (root));
    }
}

//==============================================================================
PresetsBrowserTabbedComponent::PresetsBrowserTabbedComponent (PresetFileManager* m, int style, int bits)
    : AnimatedTabbedComponent (juce::TabbedButtonBar::TabsAtTop),
      manager (m), recentPage (m), tabBits (bits), folderIconStyle (style)
{
    // Three cross images for the clear button: grey when normal, darker when hovered, and a
    // lighter grey when pressed, where lightened turns 128 into 165 per channel.
    // DrawableButton::setImages keeps its own copies, so the locals can go when the constructor
    // ends.
    const juce::Colour grey (0xff808080);
    const auto normal = makeCrossImage (grey);
    const auto over = makeCrossImage (juce::Colour (0xff555555));
    const auto down = makeCrossImage (lightened (grey));
    clearButton.setImages (normal.get(), over.get(), down.get());
    clearButton.setButtonText ({});
    clearButton.addListener (this);
    addAndMakeVisible (clearButton);

    searchIcon.setPath (IconPaths::createSearchPath());
    searchIcon.setFill (lightened (findColour (juce::Label::textColourId)));
    addAndMakeVisible (searchIcon);
    addAndMakeVisible (searchBox);
    searchBox.addListener (this);

    // Bank tabs come first, in factory, designers, user order. A bank whose root is unset or holds
    // no presets yet is skipped here and added later by its scan notification.
    for (auto bit : { factoryTabBit, designersTabBit, userTabBit })
        addBankTabIfNeeded (bit);

    // The recent tab is added after the banks, so recentTabIndex is still -1 while the loop above
    // runs and no tab is moved there.
    if ((tabBits & recentTabBit) != 0)
    {
        // Black is used when no framework colour is found; colourChanged at the end of the
        // constructor recolours the tab once one is found.
        addTab (TRANS ("recent"), getTabColourFor (recentTabBit).value_or (juce::Colours::black), &recentPage, false);
        recentTabIndex = getNumTabs() - 1;
    }

    // A null manager is allowed: then no bank tabs are created and no file events arrive.
    if (manager != nullptr)
        manager->addListener (this);

    // Listens to the recent table so that hovering and selecting there update the preset info
    // shown on the recent page.
    recentPage.getTable().addListener (this);
    colourChanged();
}

PresetsBrowserTabbedComponent::~PresetsBrowserTabbedComponent()
{
    // A pending recent-list refresh must not run once the members are gone.
    cancelPendingUpdate();
    clearButton.removeListener (this);
    searchBox.removeListener (this);

    if (manager != nullptr)
        manager->removeListener (this);

    recentPage.getTable().removeListener (this);

    // The tab bar keeps plain pointers to the pages: it lets go of them before they go.
    clearTabs();
    recentPage.setLookAndFeel (nullptr);

    for (auto* page : bankPages)
        page->setLookAndFeel (nullptr);
}

//==============================================================================
int PresetsBrowserTabbedComponent::addBrowserTab (const juce::String& rootPath, const juce::String& tabName, juce::Colour colour)
{
    // A root path that is already present, matched as an exact string, adds nothing and returns
    // -1.
    if (roots.contains (rootPath))
        return -1;

    // The four arrays grow together so that one index addresses them all. The bank bit starts at 0
    // and addBankTabIfNeeded sets it afterwards.
    roots.add (rootPath);
    tabNames.add (tabName);
    auto* page = bankPages.add (new PresetsBrowserComponent (manager, folderIconStyle));
    pageBanks.add (0);

    // A non-absolute path still gets a page and a tab, but no root folder.
    if (juce::File::isAbsolutePath (rootPath))
        page->setRootFolder (juce::File (rootPath));

    if (auto* lf = dynamic_cast<FendleLookAndFeel*> (&getLookAndFeel()))
        page->setLookAndFeel (lf);

    // The new page starts filtered by the current search text. The returned index is the last tab
    // at this point, before any move of the recent tab.
    page->setFilterText (searchBox.getText());
    addTab (tabName, colour, page, false);
    return getNumTabs() - 1;
}

void PresetsBrowserTabbedComponent::addBankTabIfNeeded (int bit)
{
    // Does nothing without a manager, when tabBits does not ask for this bank, or when its page
    // already exists, so repeated scan notifications are harmless.
    if (manager == nullptr || (tabBits & bit) == 0 || getPageIndexOfBank (bit) >= 0)
        return;

    // Any bit other than factory or designers takes the user root.
    const auto& root = bit == factoryTabBit     ? manager->getFactoryRoot()
                     : bit == designersTabBit   ? manager->getDesignersRoot()
                                                : manager->getUserRoot();

    if (root.getFullPathName().isEmpty() || ! manager->containsPresetFiles (root))
        return;

    const auto name = bit == factoryTabBit ? TRANS ("factory") : bit == designersTabBit ? TRANS ("designers") : TRANS ("user");

    // Fails when another page already uses the same root path, e.g. two banks pointing at one
    // folder; then this bank gets no page of its own.
    if (addBrowserTab (root.getFullPathName(), name, getTabColourFor (bit).value_or (juce::Colours::black)) < 0)
        return;

    pageBanks.set (pageBanks.size() - 1, bit);

    // The recent tab stays last.
    if (recentTabIndex >= 0)
        moveTab (getTabIndexOf (&recentPage), getNumTabs() - 1);

    // Moving the recent tab shifts the tab indices, so all stored indices are recomputed.
    updateTabIndices();
}

int PresetsBrowserTabbedComponent::getTabIndexOf (juce::Component* content) const
{
    for (int i = 0; i < getNumTabs(); ++i)
        if (getTabContentComponent (i) == content)
            return i;

    return -1;
}

int PresetsBrowserTabbedComponent::getPageIndexOfBank (int bit) const
{
    return pageBanks.indexOf (bit);
}

// Each bank index is found by going from bank bit to page to tab. recentTabIndex is refreshed only
// when the recent tab exists, so a -1 stays -1.
void PresetsBrowserTabbedComponent::updateTabIndices()
{
    auto indexOfBank = [this] (int bit)
    {
        const int page = getPageIndexOfBank (bit);
        return page >= 0 ? getTabIndexOf (bankPages[page]) : -1;
    };

    factoryTabIndex = indexOfBank (factoryTabBit);
    designersTabIndex = indexOfBank (designersTabBit);
    userTabIndex = indexOfBank (userTabBit);

    if (recentTabIndex >= 0)
        recentTabIndex = getTabIndexOf (&recentPage);
}

// Any bit other than user or recent, designers included, reads factoryTabColourId.
std::optional<juce::Colour> PresetsBrowserTabbedComponent::getTabColourFor (int bit) const
{
    // Empty without the framework look-and-feel: tabs then keep their colours until it is given.
    return findSpecifiedColour (*this, bit == userTabBit ? userTabColourId : bit == recentTabBit ? recentTabColourId : factoryTabColourId);
}

// The search box is left alone, so calling this directly leaves the box showing other text than
// the filter.
void PresetsBrowserTabbedComponent::setSearchText (const juce::String& text)
{
    recentPage.getTable().setFilterText (text);

    for (auto* page : bankPages)
        page->setFilterText (text);
}

// A file inside several roots reloads each matching page. Each page's banks tree is refreshed
// before its preset list is reloaded.
void PresetsBrowserTabbedComponent::reloadBankOf (const juce::File& file)
{
    for (int i = 0; i < roots.size(); ++i)
    {
        if (! isUnder (file, roots[i]))
            continue;

        if (auto* page = bankPages[i])
        {
            page->getBanksTree().refreshTree (true);
            page->reloadPresetList();
        }
    }
}

// Null and duplicate listeners are ignored.
void PresetsBrowserTabbedComponent::addListener (PresetsBrowserTabbedComponentListener* listener)
{
    if (listener != nullptr)
        listeners.addIfNotAlreadyThere (listener);
}

void PresetsBrowserTabbedComponent::removeListener (PresetsBrowserTabbedComponentListener* listener)
{
    listeners.removeFirstMatchingValue (listener);
}

//==============================================================================
void PresetsBrowserTabbedComponent::buttonClicked (juce::Button* button)
{
    // Emptying the box with notification makes textEditorTextChanged clear the filter on every
    // table.
    if (button == &clearButton)
        searchBox.setText ({}, true);
}

void PresetsBrowserTabbedComponent::textEditorTextChanged (juce::TextEditor& editor)
{
    if (&editor == &searchBox)
        setSearchText (searchBox.getText());
}

//==============================================================================
void PresetsBrowserTabbedComponent::presetFileSaved (PresetFileManager*, const juce::File& file, const juce::String&)
{
    messageThreadCalls.call ([this, file] { reloadBankOf (file); });
}

void PresetsBrowserTabbedComponent::presetFileLoaded (PresetFileManager*, const juce::File& file, const juce::String&)
{
    messageThreadCalls.call ([this, file] { handlePresetLoaded (file); });
}

// Remembers the loaded path and shows it on the recent page first. When the recent tab is current,
// the browser stays there and only the info changes.
void PresetsBrowserTabbedComponent::handlePresetLoaded (const juce::File& file)
{
    loadedPreset = file.getFullPathName();
    showRecentInfo (file);

    if (recentTabIndex >= 0 && getCurrentTabIndex() == recentTabIndex)
        return;

    const auto path = file.getFullPathName();

    // Each page whose root holds the file follows the load. With nested roots, the last matching
    // page's tab ends up current.
    for (int i = 0; i < roots.size(); ++i)
    {
        auto* page = bankPages[i];

        if (page == nullptr || ! isUnder (file, roots[i]))
            continue;

        const auto selected = page->getSelectedFolder();

        // The folder changes only when none is selected or the selected one does not contain the
        // file. So a load from the open folder, or from one of its subfolders, keeps the view.
        if (selected.getFullPathName().isEmpty() || ! file.isAChildOf (selected))
            page->selectFolder (file.getParentDirectory());

        // A file that no longer exists still moves the folder, but it selects nothing and keeps
        // the current tab.
        if (file.exists())
        {
            // A row that is already listed is selected directly; otherwise showPresetFile is asked
            // to bring the file into view.
            if (page->getPresetList().contains (path))
                page->getTable().selectPresetFile (path);
            else
                page->showPresetFile (file);

            const int tab = getTabIndexOf (page);

            if (tab >= 0)
                setCurrentTabIndex (tab);
        }
    }
}

// Ignored for a bank without a page yet, or for an empty or missing folder. Otherwise the stored
// root and the page follow the new folder, and the tab keeps its name.
void PresetsBrowserTabbedComponent::folderChanged (int bit, const juce::File& folder)
{
    const int page = getPageIndexOfBank (bit);

    if (page < 0 || folder.getFullPathName().isEmpty() || ! folder.exists())
        return;

    roots.set (page, folder.getFullPathName());
    bankPages[page]->setRootFolder (folder);
}

void PresetsBrowserTabbedComponent::factoryFolderChanged (PresetFileManager*, const juce::File& folder)
{
    messageThreadCalls.call ([this, folder] { folderChanged (factoryTabBit, folder); });
}

void PresetsBrowserTabbedComponent::designersFolderChanged (PresetFileManager*, const juce::File& folder)
{
    messageThreadCalls.call ([this, folder] { folderChanged (designersTabBit, folder); });
}

void PresetsBrowserTabbedComponent::userFolderChanged (PresetFileManager*, const juce::File& folder)
{
    messageThreadCalls.call ([this, folder] { folderChanged (userTabBit, folder); });
}

// A finished scan may be the first moment a bank holds presets, so its tab is added then if
// tabBits asks for it.
void PresetsBrowserTabbedComponent::factoryPresetsScanned (PresetFileManager*)
{
    messageThreadCalls.call ([this] { addBankTabIfNeeded (factoryTabBit); });
}

void PresetsBrowserTabbedComponent::designersPresetsScanned (PresetFileManager*)
{
    messageThreadCalls.call ([this] { addBankTabIfNeeded (designersTabBit); });
}

void PresetsBrowserTabbedComponent::userPresetsScanned (PresetFileManager*)
{
    messageThreadCalls.call ([this] { addBankTabIfNeeded (userTabBit); });
}

void PresetsBrowserTabbedComponent::presetFileRenamed (PresetFileManager*, const juce::File& oldFile, const juce::File&)
{
    // The bank is found by the old path, and then the recent table is rebuilt as well.
    messageThreadCalls.call ([this, oldFile]
    {
        reloadBankOf (oldFile);
        recentPage.refresh();
    });
}

void PresetsBrowserTabbedComponent::presetFileRemoved (PresetFileManager*, const juce::File& file)
{
    messageThreadCalls.call ([this, file]
    {
        reloadBankOf (file);
        recentPage.refresh();
    });
}

void PresetsBrowserTabbedComponent::presetFileDeleted (PresetFileManager*, const juce::File& file, const juce::String&)
{
    messageThreadCalls.call ([this, file]
    {
        reloadBankOf (file);
        recentPage.refresh();
    });
}

void PresetsBrowserTabbedComponent::recentPresetsChanged (PresetFileManager*, const juce::StringArray&)
{
    // Several changes before the message loop runs lead to a single refresh.
    triggerAsyncUpdate();
}

void PresetsBrowserTabbedComponent::handleAsyncUpdate()
{
    auto& table = recentPage.getTable();
    recentPage.refresh();

    // Selects the first row after the rebuild, when there is one.
    if (table.getListBox().getNumRows() > 0)
        table.getListBox().selectRow (0);
}

//==============================================================================
void PresetsBrowserTabbedComponent::showRecentInfo (const juce::File& file)
{
    // Name and bank come from the file's path. Author and description are asked of the manager
    // only for a non-empty path; otherwise they are cleared.
    auto& info = recentPage.getPresetInfo();
    info.showPresetName (file.getFileNameWithoutExtension());
    info.showBankName (file.getParentDirectory().getFileName());

    juce::String author, description;

    if (manager != nullptr && file.getFullPathName().isNotEmpty())
    {
        author = manager->getPresetFileAuthor (file);
        description = manager->getPresetFileDescription (file);
    }

    info.showAuthor (author);
    info.showDescription (description);
}

void PresetsBrowserTabbedComponent::selectedPresetChanged (PresetsTable* table, const juce::String& path)
{
    // Only the recent table's events count here. A non-absolute path, such as an empty one, gives
    // an empty File.
    if (table == &recentPage.getTable())
        showRecentInfo (juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File());
}

void PresetsBrowserTabbedComponent::presetMouseEnter (const juce::MouseEvent&, PresetsTable* table, const juce::String& path)
{
    if (table == &recentPage.getTable())
        showRecentInfo (juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File());
}

void PresetsBrowserTabbedComponent::presetMouseExit (const juce::MouseEvent&, PresetsTable* table, const juce::String&)
{
    if (table != &recentPage.getTable())
        return;

    // Leaving a row brings back the loaded preset's info while that preset is still among the
    // manager's recent files, and shows the defaults otherwise.
    if (manager != nullptr && loadedPreset.isNotEmpty() && manager->getRecentFiles().contains (loadedPreset))
        showRecentInfo (juce::File (loadedPreset));
    else
        recentPage.getPresetInfo().showDefaults();
}

//==============================================================================
void PresetsBrowserTabbedComponent::lookAndFeelChanged()
{
    AnimatedTabbedComponent::lookAndFeelChanged();

    // Only the framework look-and-feel is passed down to the pages. The identity check skips pages
    // that already use it.
    if (auto* lf = dynamic_cast<FendleLookAndFeel*> (&getLookAndFeel()))
    {
        if (&recentPage.getLookAndFeel() != lf)
            recentPage.setLookAndFeel (lf);

        for (auto* page : bankPages)
            if (&page->getLookAndFeel() != lf)
                page->setLookAndFeel (lf);
    }
}

void PresetsBrowserTabbedComponent::resized()
{
    AnimatedTabbedComponent::resized();

    // The search box, clear button, icon and recent page are placed by the look-and-feel. Without
    // the framework one, only the base class's tab layout applies.
    if (auto* lf = FendleLookAndFeel::findFor (*this))
        lf->layoutPresetsBrowserTabbed (*this, &searchBox, &clearButton, &searchIcon, &recentPage);
}

void PresetsBrowserTabbedComponent::colourChanged()
{
    // Pages added through addBrowserTab with bit 0 keep the colour they were given. Designers tabs
    // share the factory colour id through getTabColourFor.
    for (int page = 0; page < bankPages.size(); ++page)
    {
        const int bit = pageBanks[page];
        const int tab = getTabIndexOf (bankPages[page]);

        if (const auto colour = getTabColourFor (bit); bit != 0 && tab >= 0 && colour.has_value())
            setTabBackgroundColour (tab, *colour);
    }

    const int recentTab = getTabIndexOf (&recentPage);

    if (const auto colour = getTabColourFor (recentTabBit); recentTab >= 0 && colour.has_value())
        setTabBackgroundColour (recentTab, *colour);

    repaint();
}

void PresetsBrowserTabbedComponent::currentTabChanged (int index, const juce::String& name)
{
    // Passes the new index and name to the registered listeners through callListenersLastToFirst.
    callListenersLastToFirst (listeners, [&] (PresetsBrowserTabbedComponentListener& l) { l.browserTabChanged (this, index, name); });
}

} // namespace fendle
