#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace fendle
{

class DraggableComponent;

/** What the draggable items asks of the framework look-and-feel: the component lays out and paints nothing
    itself. The component aliases this as its FendleLookAndFeelMethods; children it lacks are
    passed as null and skipped.
*/
class DraggableComponentLookAndFeelMethods
{
public:
    virtual ~DraggableComponentLookAndFeelMethods() = default;

    virtual juce::Rectangle<int> getDraggableContentArea (DraggableComponent& item) = 0;

    virtual void drawDraggableComponentForeground (juce::Graphics& g,
                                                   DraggableComponent& item,
                                                   const juce::Rectangle<int>& contentArea) = 0;

    virtual void drawDraggableComponentBackground (juce::Graphics& g,
                                                   DraggableComponent& item,
                                                   const juce::Rectangle<int>& contentArea) = 0;
};

} // namespace fendle
