#pragma once

#include "framework/gui/lookandfeel/FendleLookAndFeel.h"

namespace fendle
{

/** The look-and-feel of a parameter widget's tooltip bubble: a plain rounded box without an
    arrow. The widget copies its bubble colours into it. */
class TooltipBubbleLookAndFeel : public FendleLookAndFeel
{
public:
    TooltipBubbleLookAndFeel();
    ~TooltipBubbleLookAndFeel() override;

    void drawBubble (juce::Graphics&, juce::BubbleComponent&, const juce::Point<float>& tip,
                     const juce::Rectangle<float>& body) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TooltipBubbleLookAndFeel)
};

} // namespace fendle
