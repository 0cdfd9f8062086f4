/*
 * Draws the tooltip bubble as a filled rounded box with a one-pixel outline, taking both colours
 * from the bubble itself and ignoring the tip point.
 */
#include "framework/gui/lookandfeel/FendleTooltipBubbleLookAndFeel.h"

namespace fendle
{

TooltipBubbleLookAndFeel::TooltipBubbleLookAndFeel() = default;
TooltipBubbleLookAndFeel::~TooltipBubbleLookAndFeel() = default;

void TooltipBubbleLookAndFeel::drawBubble (juce::Graphics& g, juce::BubbleComponent& bubble, const juce::Point<float>&,
                                           const juce::Rectangle<float>& body)
{
    g.setColour (bubble.findColour (juce::BubbleComponent::backgroundColourId));
    g.fillRoundedRectangle (body, 3.0f);

    g.setColour (bubble.findColour (juce::BubbleComponent::outlineColourId));
    // The half-pixel inset keeps the one-pixel stroke inside the body; jmax stops a body narrower
    // than one pixel from giving a negative size.
    g.drawRoundedRectangle (body.getX() + 0.5f, body.getY() + 0.5f, juce::jmax (0.0f, body.getWidth() - 1.0f),
                            juce::jmax (0.0f, body.getHeight() - 1.0f), 3.0f, 1.0f);
}

} // namespace fendle
