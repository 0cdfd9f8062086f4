#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "framework/gui/colourids/FendleButtonsListBoxColourIds.h"
#include "framework/gui/lists/FendleButtonsListBoxModel.h"
#include "framework/gui/lookandfeel/methods/FendleButtonsListBoxLookAndFeelMethods.h"

namespace fendle
{

/** A list whose rows are toggle buttons, with single or multiple selection. Listeners hear the
    first selected item and the whole selection after every change, on the message thread. */
class ButtonsListBox : public juce::Component,
                       public juce::ChangeListener,
                       public ButtonsListBoxColourIds
{
public:
    using FendleLookAndFeelMethods = ButtonsListBoxLookAndFeelMethods;

    class Listener
    {
    public:
        virtual ~Listener() = default;
        /** row is the first selected row, -1 when none; itemText is empty when row is not an item. */
        virtual void buttonsListBoxItemSelected (ButtonsListBox* box, const juce::String& itemText, int row) = 0;
        virtual void buttonsListBoxSelectionChanged (ButtonsListBox* box, const juce::StringArray& items,
                                                     juce::Array<bool> selection) = 0;
    };

    ButtonsListBox();
    ~ButtonsListBox() override;

    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    void addItem (const juce::String& text);
    /** Copies the items into the model and refreshes the rows. */
    void updateItems();

    void selectRow (int row);
    void deselectRow (int row);

    /** Keeps position and width; height = rowHeight x the number of items. */
    void setHeightForRows (int rowHeight);

    /** Sets both the box's flag and the embedded list's. */
    void setMultipleSelection (bool shouldAllowMultiple);
    bool isMultipleSelection() const noexcept { return multipleSelection; }

    int getRowHeight() const noexcept { return rowHeight; }
    void setRowHeight (int newRowHeight) noexcept { rowHeight = newRowHeight; }

    juce::StringArray& getItems() noexcept { return items; }
    juce::ListBox& getList() noexcept { return list; }
    ButtonsListBoxModel& getModel() noexcept { return model; }

    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void resized() override;
    void colourChanged() override;
    void paint (juce::Graphics&) override;

private:
    juce::Array<Listener*> listeners;
    juce::ListBox list;
    ButtonsListBoxModel model { this };
    juce::StringArray items;
    bool multipleSelection = false;
    int rowHeight = 20;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ButtonsListBox)
};

} // namespace fendle
