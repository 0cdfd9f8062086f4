/*
 * Draws a rounded background and frame around a read-only, multi-line text editor with no caret,
 * inset by one pixel. The background and text colours come from the framework look-and-feel when
 * it specifies them.
 */
#include "framework/gui/windows/FendleDisplayTextComponent.h"

#include "framework/gui/lookandfeel/FendleColourLookup.h"
#include "framework/gui/lookandfeel/FendleLookAndFeel.h"

namespace fendle
{

DisplayTextComponent::DisplayTextComponent()
{
    textEditor.setReadOnly (true);
    textEditor.setMultiLine (true);
    textEditor.setCaretVisible (false);
    textEditor.setFont (juce::Font ("arial", 12.0f, juce::Font::plain));
    // The editor's own outline is hidden because paint draws the frame.
    textEditor.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    addAndMakeVisible (textEditor);

    setOpaque (false);
    colourChanged();
}

void DisplayTextComponent::colourChanged()
{
    // Without the framework look-and-feel (not yet given, or taken away) the editor keeps its colours.
    if (const auto background = findSpecifiedColour (*this, backgroundColourId))
        textEditor.setColour (juce::TextEditor::backgroundColourId, *background);

    if (const auto text = findSpecifiedColour (*this, textColourId))
        textEditor.setColour (juce::TextEditor::textColourId, *text);
}

void DisplayTextComponent::resized()
{
    // jmax keeps the size at zero for a component narrower or shorter than 2 pixels.
    textEditor.setBounds (1, 1, juce::jmax (0, getWidth() - 2), juce::jmax (0, getHeight() - 2));
}

void DisplayTextComponent::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    g.setColour (findSpecifiedColour (*this, backgroundColourId).value_or (juce::Colours::black));
    // The fill is inset by half a pixel so it lines up with the 1-pixel outline drawn on the same
    // rectangle.
    g.fillRoundedRectangle (0.5f, 0.5f, juce::jmax (0.0f, w - 1.0f), juce::jmax (0.0f, h - 1.0f), 2.0f);

    g.setColour (findColour (juce::TextEditor::outlineColourId));

    // The framework look-and-feel draws the outline over the full bounds; without it, a 1-pixel
    // stroke is drawn here.
    if (auto* lf = FendleLookAndFeel::findFor (*this))
        lf->drawRoundedOutline (g, { 0.0f, 0.0f, w, h }, 2.0f);
    else
        g.drawRoundedRectangle (0.5f, 0.5f, w - 1.0f, h - 1.0f, 2.0f, 1.0f);
}

} // namespace fendle
