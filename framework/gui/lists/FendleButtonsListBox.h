#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "framework/gui/colourids/FendleButtonsListBoxColourIds.h"
#include "framework/gui/lookandfeel/methods/FendleButtonsListBoxLookAndFeelMethods.h"

namespace fendle
{

/** A list whose rows are buttons.

    So far only the row-height setting that the look-and-feel reports back; the list itself is
    still to come.
*/
class ButtonsListBox : public juce::Component,
                       public ButtonsListBoxColourIds
{
public:
    using FendleLookAndFeelMethods = ButtonsListBoxLookAndFeelMethods;

    int getRowHeight() const noexcept { return rowHeight; }
    void setRowHeight (int newRowHeight) noexcept { rowHeight = newRowHeight; }

private:
    int rowHeight = 20;
};

} // namespace fendle
