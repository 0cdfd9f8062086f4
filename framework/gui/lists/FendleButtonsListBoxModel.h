#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace fendle
{

class ButtonsListBox;

/** The rows of a ButtonsListBox: one button per item. Selection changes are broadcast
    asynchronously to the box. */
class ButtonsListBoxModel : public juce::ListBoxModel,
                            public juce::ChangeBroadcaster
{
public:
    explicit ButtonsListBoxModel (ButtonsListBox* owner);

    int getNumRows() override { return items.size(); }
    void paintListBoxItem (int, juce::Graphics&, int, int, bool) override {}
    juce::Component* refreshComponentForRow (int row, bool isSelected, juce::Component* existing) override;
    void selectedRowsChanged (int lastRowSelected) override;

    /** The rows shown: a copy of the box's items. */
    juce::StringArray items;

    /** 0: animated toggle buttons; 1: animated text buttons that toggle on click. */
    int buttonKind = 0;

private:
    juce::Component::SafePointer<ButtonsListBox> owner;
};

} // namespace fendle
