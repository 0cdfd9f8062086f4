#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace fendle
{

class ButtonsListBox;

/** What the buttons list box asks of the framework look-and-feel: the component lays out and paints nothing
    itself. The component aliases this as its FendleLookAndFeelMethods; children it lacks are
    passed as null and skipped.
*/
class ButtonsListBoxLookAndFeelMethods
{
public:
    virtual ~ButtonsListBoxLookAndFeelMethods() = default;

    virtual int getButtonsListBoxRowHeight (ButtonsListBox& box) = 0;
};

} // namespace fendle
