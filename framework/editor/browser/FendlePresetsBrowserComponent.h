#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "framework/core/presets/FendlePresetFileManagerListener.h"
#include "framework/editor/FendleMessageThreadCalls.h"
#include "framework/editor/browser/FendlePresetInfoComponent.h"
#include "framework/editor/browser/FendlePresetsBanksTreeComponent.h"
#include "framework/editor/browser/FendlePresetsTable.h"

namespace fendle
{

/** One bank page of the presets browser: the folder tree on the left; on the right the presets
    found below the selected folder over the information of the selected or hovered preset. */
class PresetsBrowserComponent : public juce::Component,
                                public PresetsBanksTreeComponent::Listener,
                                public PresetFileManagerListener,
                                public PresetsTableListener
{
public:
    /** The right-hand column: a top and a bottom component split by a horizontal bar. */
    class SmallVerticalCompHolder : public juce::Component
    {
    public:
        SmallVerticalCompHolder (juce::Component& top, juce::Component& bottom);
        void resized() override;

    private:
        juce::Component& top;
        juce::Component& bottom;
        juce::StretchableLayoutManager layout;
        std::unique_ptr<juce::StretchableLayoutResizerBar> resizerBar;
    };

    PresetsBrowserComponent (PresetFileManager* manager, int folderIconStyle);
    ~PresetsBrowserComponent() override;

    void setRootFolder (const juce::File& folder)      { banksTree->setRootFolder (folder); }
    bool selectFolder (const juce::File& folder)       { return banksTree->selectFolder (folder); }
    juce::File getSelectedFolder() const               { return banksTree->getSelectedFolder(); }
    void setFilterText (const juce::String& text)      { table.setFilterText (text); }

    void reloadPresetList();
    void refreshBanks();
    /** Lists and selects a preset, selecting its folder first when needed; false when it
        cannot be shown. */
    bool showPresetFile (const juce::File& file);
    void showPresetInfo (const juce::File& file);

    PresetsBanksTreeComponent& getBanksTree() noexcept    { return *banksTree; }
    PresetsTable& getTable() noexcept                     { return table; }
    PresetInfoComponent& getPresetInfo() noexcept         { return presetInfo; }
    const juce::StringArray& getPresetList() const noexcept { return presetList; }
    const juce::String& getCurrentFolder() const noexcept { return currentFolder; }
    const juce::String& getCurrentPreset() const noexcept { return currentPreset; }

    /** Every valid preset file below the folder, in natural order of full paths, folders walked
        where they fall. Links never lead out of the bank root or round a loop. */
    static void collectPresetFiles (const PresetFileManager& manager, const juce::File& folder,
                                    const juce::File& bankRoot, juce::StringArray& result);

    //==============================================================================
    void bankFolderSelected (PresetsBanksTreeComponent*) override;

    void presetFileSaved (PresetFileManager*, const juce::File&, const juce::String&) override;
    void presetFileLoaded (PresetFileManager*, const juce::File&, const juce::String&) override;
    void factoryFolderChanged (PresetFileManager*, const juce::File&) override {}
    void designersFolderChanged (PresetFileManager*, const juce::File&) override {}
    void userFolderChanged (PresetFileManager*, const juce::File&) override {}
    void factoryPresetsScanned (PresetFileManager*) override {}
    void designersPresetsScanned (PresetFileManager*) override {}
    void userPresetsScanned (PresetFileManager*) override {}
    void presetFileRenamed (PresetFileManager*, const juce::File&, const juce::File&) override;
    void presetFileRemoved (PresetFileManager*, const juce::File&) override;
    void presetFileDeleted (PresetFileManager*, const juce::File&, const juce::String&) override;
    void recentPresetsChanged (PresetFileManager*, const juce::StringArray&) override {}
    void reservedNotification (PresetFileManager*) override {}
    void presetFolderCreated (PresetFileManager*, const juce::File&) override;
    void currentPresetDirtyChanged (PresetFileManager*, const juce::File&, bool) override {}

    void presetDoubleClicked (const juce::MouseEvent&, PresetsTable*, const juce::String&) override {}
    void presetClicked (const juce::MouseEvent&, PresetsTable*, const juce::String&) override {}
    void presetReturnKeyPressed (PresetsTable*, const juce::String&) override {}
    void selectedPresetChanged (PresetsTable*, const juce::String& path) override;
    void presetRenamed (PresetsTable*, const juce::String&, const juce::String&) override {}
    void presetMouseEnter (const juce::MouseEvent&, PresetsTable*, const juce::String& path) override;
    void presetMouseExit (const juce::MouseEvent&, PresetsTable*, const juce::String&) override;

    void resized() override;

private:
    PresetFileManager* manager = nullptr;
    std::unique_ptr<PresetsBanksTreeComponent> banksTree;
    juce::String currentFolder, currentPreset;
    juce::StringArray presetList;
    PresetsTable table;
    PresetInfoComponent presetInfo;
    std::unique_ptr<SmallVerticalCompHolder> rightColumn;
    juce::StretchableLayoutManager layout;
    std::unique_ptr<juce::StretchableLayoutResizerBar> resizerBar;
    // Manager events can come from a host thread during a state load.
    MessageThreadCalls messageThreadCalls;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetsBrowserComponent)
};

} // namespace fendle
