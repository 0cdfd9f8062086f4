/*
 * Paints a window title-bar button as a filled square centred in the button, about 65% of its
 * shorter side, with the normal or toggled path scaled into the square's middle 55%. The square is
 * indian red when highlighted (darker while pressed), and otherwise a slightly brighter shade of
 * the enclosing ResizableWindow's background, or grey when there is no such window. The symbol is
 * white when highlighted, and dark grey otherwise, at half alpha when disabled.
 */
#include "framework/gui/lookandfeel/FendleLookAndFeel_DocumentWindowButton.h"

namespace fendle
{

FendleLookAndFeel_DocumentWindowButton::FendleLookAndFeel_DocumentWindowButton (const juce::String& name, juce::Colour c,
                                                                                const juce::Path& normal, const juce::Path& toggled)
    : juce::Button (name), colour (c), normalShape (normal), toggledShape (toggled)
{
}

void FendleLookAndFeel_DocumentWindowButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    auto background = juce::Colours::grey;

    if (auto* window = findParentComponentOfClass<juce::ResizableWindow>())
        background = window->findColour (juce::ResizableWindow::backgroundColourId);

    // A rounded half is doubled so the side is always even: a 30×24 button gives 0.65 × 24 / 2 =
    // 7.8, rounded to 8, so the side is 16 and the square spans x 7–23 and y 4–20, on whole
    // pixels.
    const auto side = (float) (2 * juce::roundToInt (0.65f * (float) juce::jmin (getWidth(), getHeight()) / 2.0f));
    const auto square = juce::Rectangle<float> (side, side).withCentre (getLocalBounds().toFloat().getCentre());

    if (highlighted)
        g.setColour (down ? juce::Colours::indianred.darker (0.2f) : juce::Colours::indianred);
    else
        g.setColour (background.brighter (0.2f));

    g.fillRect (square);

    if (highlighted)
        g.setColour (juce::Colours::white);
    else
        g.setColour (juce::Colours::darkgrey.darker (0.4f).withMultipliedAlpha (isEnabled() ? 1.0f : 0.5f));

    const auto& shape = getToggleState() ? toggledShape : normalShape;
    const auto symbolArea = juce::Rectangle<float> (side * 0.55f, side * 0.55f).withCentre (square.getCentre());
    // Passing true keeps the path's proportions, so a symbol that is not square is centred in
    // symbolArea instead of being stretched.
    g.fillPath (shape, shape.getTransformToScaleToFit (symbolArea, true));
}

} // namespace fendle
