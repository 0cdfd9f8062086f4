/*
 * Draws a text button as a filled rounded box with a brighter outline, and its text centred beside
 * a small down-pointing triangle. Both drawing methods treat a button as disabled when it or its
 * direct parent is disabled. A disabled button loses the outline and has its text alpha halved.
 * Inside a frozen plugin widget, the text colour also moves half-way round the hue circle.
 */
#include "product/editor/ArrowTextButtonLookAndFeel.h"
#include "framework/gui/widgets/FendlePluginWidget.h"

namespace
{
    // Only one level up is checked, so a disabled grandparent does not count.
    bool isEnabledWithParent (const juce::Component& c)
    {
        auto* parent = c.getParentComponent();
        return c.isEnabled() && (parent == nullptr || parent->isEnabled());
    }
}

void ArrowTextButtonLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                       bool highlighted, bool down)
{
    const auto area = button.getLocalBounds().toFloat();
    const auto colour = button.findColour (juce::TextButton::buttonColourId);

    g.setColour (colour);
    g.fillRoundedRectangle (area, 4.0f);

    // Pressed or disabled buttons keep only the fill, with no outline.
    if (down || ! isEnabledWithParent (button))
        return;

    g.setColour (colour.brighter (highlighted ? 0.2f : 0.4f));
    drawRoundedOutline (g, area, 4.0f);
}

void ArrowTextButtonLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down)
{
    // A toggled or pressed button uses the on colour; otherwise a hovered one uses the over
    // colour, and anything else uses the off colour.
    const int colourId = (button.getToggleState() || down) ? (int) juce::TextButton::textColourOnId
                                                           : (highlighted ? (int) buttonTextOverColourId
                                                                          : (int) juce::TextButton::textColourOffId);
    auto colour = button.findColour (colourId);
    const float k = isEnabledWithParent (button) ? 1.0f : 0.5f;

    if (auto* widget = button.findParentComponentOfClass<fendle::PluginWidget>())
        if (widget->isFrozen())
            colour = juce::Colour ((float) std::fmod (colour.getHue() + 0.5f, 1.0f), colour.getSaturation(),
                                   colour.getBrightness(), colour.getFloatAlpha() * k);

    // k scales the alpha. Example: an alpha of 200 with k = 0.5 becomes 100. The clamp keeps the
    // result within 255.
    colour = colour.withAlpha ((juce::uint8) juce::jmin (255, juce::roundToInt (colour.getAlpha() * k)));

    const float w = (float) button.getWidth(), h = (float) button.getHeight();
    const float f = 0.88f * h;
    const juce::Font font (f);
    const float a = 0.6f * f, b = 0.5f * a;
    const float t = font.getStringWidthFloat (button.getButtonText());
    // The arrow starts where the text ends when centred in the full width, half the text width
    // right of the centre. Example: h = 20 gives f = 17.6, a = 10.56 and b = 5.28.
    const float x0 = (t + w) / 2.0f, y0 = h / 2.0f - 0.3f * b;

    juce::Path arrow;
    arrow.addTriangle (x0, y0, x0 + a, y0, x0 + a / 2.0f, y0 + b);

    g.setColour (colour);
    g.fillPath (arrow);
    g.setFont (font);
    // The text box is shifted left by b, half the arrow's width, which moves the text and arrow
    // pair towards the centre.
    g.drawFittedText (button.getButtonText(), juce::Rectangle<float> (-b, 0.0f, w, h).toNearestInt(),
                      juce::Justification::centred, 1);
}
