/*
 * Declares PresetsBrowserTabbedComponentListener, which is told of tab changes, and the browser
 * itself, which listens to a preset file manager, to its recent table and to its search controls.
 * The browser's state lives in arrays that share one index (bankPages, roots, tabNames,
 * pageBanks), with tab indices stored apart and recomputed when tabs move.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "framework/core/presets/FendlePresetFileManagerListener.h"
#include "framework/editor/FendleMessageThreadCalls.h"
#include "framework/editor/browser/FendlePresetsBrowserComponent.h"
#include "framework/editor/browser/FendleRecentPresetsTableComponent.h"
#include "framework/gui/animation/FendleAnimatedTabbedComponent.h"
#include "framework/gui/colourids/FendlePresetsBrowserTabbedComponentColourIds.h"
#include "framework/gui/lookandfeel/methods/FendlePresetsBrowserTabbedComponentLookAndFeelMethods.h"

#include <optional>

namespace fendle
{

class PresetsBrowserTabbedComponent;

// Implemented by code that must react when the browser's current tab changes.
class PresetsBrowserTabbedComponentListener
{
public:
    virtual ~PresetsBrowserTabbedComponentListener() = default;
    // Receives the browser, the index of the new current tab and that tab's name.
    virtual void browserTabChanged (PresetsBrowserTabbedComponent* browser, int newTabIndex, const juce::String& newTabName) = 0;
};

/** The presets browser: one tab per bank that holds presets, then a "recent" tab, with a search
    box that filters every table at once. It follows one preset file manager: a bank gets its tab
    when it first holds presets, the page of a bank whose files changed reloads, and a load
    anywhere switches to the loaded preset's bank and selects it. */
class PresetsBrowserTabbedComponent : public AnimatedTabbedComponent,
                                      public juce::Button::Listener,
                                      public juce::TextEditor::Listener,
                                      public PresetFileManagerListener,
                                      public PresetsTableListener,
                                      public PresetsBrowserTabbedComponentColourIds,
                                      private juce::AsyncUpdater
{
public:
    using FendleLookAndFeelMethods = PresetsBrowserTabbedComponentLookAndFeelMethods;

    // Flags OR-ed into tabBits to choose which tabs may appear. Each bank bit also picks that
    // bank's root and is stored in pageBanks, and recentTabBit adds the recent tab.
    enum TabBits
    {
        factoryTabBit = 1,
        designersTabBit = 2,
        userTabBit = 4,
        recentTabBit = 8
    };

    // The manager may be null and is not owned. folderIconStyle is handed to every bank page.
    PresetsBrowserTabbedComponent (PresetFileManager* manager, int folderIconStyle, int tabBits);
    ~PresetsBrowserTabbedComponent() override;

    /** Adds a bank page for a root; -1 when that root already has one. */
    int addBrowserTab (const juce::String& rootPath, const juce::String& tabName, juce::Colour colour);
    // Filters the recent table and every bank page; the text in the search box is not changed.
    void setSearchText (const juce::String& text);
    /** Rescans and reloads every page whose root holds the file. */
    void reloadBankOf (const juce::File& file);

    void addListener (PresetsBrowserTabbedComponentListener* listener);
    void removeListener (PresetsBrowserTabbedComponentListener* listener);

    // Each index is -1 while that tab does not exist.
    int getFactoryTabIndex() const noexcept   { return factoryTabIndex; }
    int getDesignersTabIndex() const noexcept { return designersTabIndex; }
    int getUserTabIndex() const noexcept      { return userTabIndex; }
    int getRecentTabIndex() const noexcept    { return recentTabIndex; }
    int getNumBankPages() const noexcept      { return bankPages.size(); }
    // The index follows page order. An index out of range gives nullptr, as OwnedArray's
    // operator[] does.
    PresetsBrowserComponent* getBankPage (int index) const noexcept { return bankPages[index]; }
    RecentPresetsTableComponent& getRecentPage() noexcept { return recentPage; }
    juce::TextEditor& getSearchBox() noexcept            { return searchBox; }
    juce::DrawableButton& getClearButton() noexcept      { return clearButton; }
    juce::DrawablePath& getSearchIcon() noexcept         { return searchIcon; }
    // Same order as the bank pages. A bank's root is replaced when the manager reports a new
    // folder for it.
    const juce::StringArray& getRoots() const noexcept   { return roots; }
    // Full path of the last file loaded through the manager; it stays empty until one is loaded.
    const juce::String& getLoadedPreset() const noexcept { return loadedPreset; }

    //==============================================================================
    void buttonClicked (juce::Button*) override;
    void textEditorTextChanged (juce::TextEditor&) override;

    void presetFileSaved (PresetFileManager*, const juce::File&, const juce::String&) override;
    void presetFileLoaded (PresetFileManager*, const juce::File&, const juce::String&) override;
    void factoryFolderChanged (PresetFileManager*, const juce::File&) override;
    void designersFolderChanged (PresetFileManager*, const juce::File&) override;
    void userFolderChanged (PresetFileManager*, const juce::File&) override;
    void factoryPresetsScanned (PresetFileManager*) override;
    void designersPresetsScanned (PresetFileManager*) override;
    void userPresetsScanned (PresetFileManager*) override;
    void presetFileRenamed (PresetFileManager*, const juce::File&, const juce::File&) override;
    void presetFileRemoved (PresetFileManager*, const juce::File&) override;
    void presetFileDeleted (PresetFileManager*, const juce::File&, const juce::String&) override;
    void recentPresetsChanged (PresetFileManager*, const juce::StringArray&) override;
    // Manager events the browser does not use.
    void reservedNotification (PresetFileManager*) override {}
    void presetFolderCreated (PresetFileManager*, const juce::File&) override {}
    void currentPresetDirtyChanged (PresetFileManager*, const juce::File&, bool) override {}

    // Table events the browser does not use.
    void presetDoubleClicked (const juce::MouseEvent&, PresetsTable*, const juce::String&) override {}
    void presetClicked (const juce::MouseEvent&, PresetsTable*, const juce::String&) override {}
    void presetReturnKeyPressed (PresetsTable*, const juce::String&) override {}
    void selectedPresetChanged (PresetsTable*, const juce::String& path) override;
    void presetRenamed (PresetsTable*, const juce::String&, const juce::String&) override {}
    void presetMouseEnter (const juce::MouseEvent&, PresetsTable*, const juce::String& path) override;
    void presetMouseExit (const juce::MouseEvent&, PresetsTable*, const juce::String&) override;

    void lookAndFeelChanged() override;
    // Nothing is drawn here; the tabs and pages draw themselves.
    void paint (juce::Graphics&) override {}
    void resized() override;
    void colourChanged() override;
    void currentTabChanged (int newCurrentTabIndex, const juce::String& newCurrentTabName) override;

private:
    // Runs on the message thread after triggerAsyncUpdate, once for any number of triggers in
    // between.
    void handleAsyncUpdate() override;

    void addBankTabIfNeeded (int bit);
    void folderChanged (int bit, const juce::File& folder);
    void updateTabIndices();
    int getTabIndexOf (juce::Component* content) const;
    int getPageIndexOfBank (int bit) const;
    std::optional<juce::Colour> getTabColourFor (int bit) const;
    void showRecentInfo (const juce::File& file);
    void handlePresetLoaded (const juce::File& file);

    // Not owned; a listener must remove itself before it is destroyed.
    juce::Array<PresetsBrowserTabbedComponentListener*> listeners;
    // Owned bank pages, which are also handed to the tab bar as tab contents.
    juce::OwnedArray<PresetsBrowserComponent> bankPages;
    juce::DrawableButton clearButton { "clearSearch", juce::DrawableButton::ImageOnButtonBackground };
    juce::TextEditor searchBox;
    juce::DrawablePath searchIcon;
    // Indexed like bankPages; tabNames is only ever appended to.
    juce::StringArray roots, tabNames;
    juce::String loadedPreset;
    PresetFileManager* manager = nullptr;
    // Built from the constructor's manager argument. It is both a tab page and a source of table
    // events.
    RecentPresetsTableComponent recentPage;
    int tabBits = 0;
    // Kept up to date by updateTabIndices.
    int factoryTabIndex = -1, designersTabIndex = -1, userTabIndex = -1, recentTabIndex = -1;
    int folderIconStyle = 0;
    // The bank bit of each page (0 for a page added for another root), same order as the pages.
    juce::Array<int> pageBanks;
    // Manager events can come from a host thread during a state load.
    MessageThreadCalls messageThreadCalls;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetsBrowserTabbedComponent)
};

} // namespace fendle
