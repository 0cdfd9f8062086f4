#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace fendle
{

class DraggableComponentsSlot;

/** What the draggable items slot asks of the framework look-and-feel: the component lays out and paints nothing
    itself. The component aliases this as its FendleLookAndFeelMethods; children it lacks are
    passed as null and skipped.
*/
class DraggableComponentsSlotLookAndFeelMethods
{
public:
    virtual ~DraggableComponentsSlotLookAndFeelMethods() = default;

    virtual void drawDraggableComponentsSlot (juce::Graphics& g, DraggableComponentsSlot& slot) = 0;
};

} // namespace fendle
