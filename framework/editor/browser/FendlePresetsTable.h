#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "framework/editor/browser/FendlePresetsTableListener.h"
#include "framework/editor/browser/FendlePresetsTableModel.h"
#include "framework/gui/colourids/FendlePresetsTableColourIds.h"
#include "framework/gui/lookandfeel/methods/FendlePresetsTableLookAndFeelMethods.h"

namespace fendle
{

class PresetFileManager;

/** The two-column list of preset files shown in every tab of the presets browser: the folder
    that holds each file and its name. A click or the return key loads a preset with one undo
    step, a right click opens the rename / delete / default / reveal menu, a double click on a
    user preset's name renames it in place. */
class PresetsTable : public juce::Component,
                     public PresetsTableListener,
                     public PresetsTableColourIds
{
public:
    using FendleLookAndFeelMethods = PresetsTableLookAndFeelMethods;

    enum MenuItemIds
    {
        renameItemId = 1,
        deleteItemId = 2,
        setDefaultItemId = 3,
        revealItemId = 4
    };

    PresetsTable (PresetFileManager* manager, const juce::StringArray* sourceList);
    ~PresetsTable() override;

    void addListener (PresetsTableListener* listener)    { model->addListener (listener); }
    void removeListener (PresetsTableListener* listener) { model->removeListener (listener); }

    /** Rebuilds the rows, selects the remembered preset again (or nothing) and repaints. */
    void refresh();
    void setFilterText (const juce::String& text);
    /** Selects the row of the path (compared with case); no row when it is absent. */
    void selectPresetFile (const juce::String& path);

    const juce::String& getSelectedPreset() const noexcept { return selectedPreset; }
    PresetsTableModel& getModel() noexcept                  { return *model; }
    juce::TableListBox& getListBox() noexcept               { return listBox; }
    PresetFileManager* getManager() const noexcept          { return manager; }

    /** The right-click menu for a row, as last built. */
    const juce::PopupMenu& getMenu() const noexcept { return menu; }
    /** Builds the menu for a path (the menu shown by a right click). */
    void buildMenu (const juce::String& path);
    /** What a chosen menu item does; 0 (dismissed) does nothing. */
    void menuItemChosen (int result, const juce::String& path);

    //==============================================================================
    void presetDoubleClicked (const juce::MouseEvent&, PresetsTable*, const juce::String&) override {}
    void presetClicked (const juce::MouseEvent&, PresetsTable*, const juce::String& path) override;
    void presetReturnKeyPressed (PresetsTable*, const juce::String& path) override;
    void selectedPresetChanged (PresetsTable*, const juce::String& path) override;
    void presetRenamed (PresetsTable*, const juce::String& path, const juce::String& newName) override;
    void presetMouseEnter (const juce::MouseEvent&, PresetsTable*, const juce::String&) override {}
    void presetMouseExit (const juce::MouseEvent&, PresetsTable*, const juce::String&) override {}

    //==============================================================================
    void lookAndFeelChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void colourChanged() override;

private:
    void updateRows();
    void loadPreset (const juce::String& path);
    void showMenu (const juce::String& path);

    juce::TableListBox listBox;
    juce::PopupMenu menu;
    std::unique_ptr<PresetsTableModel> model;
    PresetFileManager* manager = nullptr;
    const juce::StringArray* sourceList = nullptr;
    juce::String selectedPreset;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetsTable)
};

} // namespace fendle
