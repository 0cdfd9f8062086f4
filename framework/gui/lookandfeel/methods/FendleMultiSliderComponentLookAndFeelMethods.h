#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace fendle
{

class MultiSliderComponent;

/** What the multi-slider asks of the framework look-and-feel: the component lays out and paints nothing
    itself. The component aliases this as its FendleLookAndFeelMethods; children it lacks are
    passed as null and skipped.
*/
class MultiSliderComponentLookAndFeelMethods
{
public:
    virtual ~MultiSliderComponentLookAndFeelMethods() = default;

    virtual void drawMultiSliderBackground (juce::Graphics& g, MultiSliderComponent& multiSlider) = 0;
    virtual float getMultiSliderHorizontalGap (MultiSliderComponent& multiSlider) = 0;
    virtual float getMultiSliderVerticalGap (MultiSliderComponent& multiSlider) = 0;
    virtual float getMultiSliderOutlineThickness (MultiSliderComponent& multiSlider) = 0;
};

} // namespace fendle
