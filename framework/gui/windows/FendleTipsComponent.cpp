/*
 * Builds a read-only page of tips. Each added tip goes into a list, and rebuildText joins the
 * whole list into one string of bulleted paragraphs that replaces the display's text. Only the
 * last built-in tip asks for a rebuild, so the display is filled once, in the constructor. resized
 * stretches the display over the component and, when fontHeightFactor is set, rescales all its
 * text.
 */
#include "framework/gui/windows/FendleTipsComponent.h"

namespace fendle
{

TipsComponent::TipsComponent()
{
    addAndMakeVisible (display);

    // Zero alpha hides the outline and the background, so whatever the parent paints shows
    // through.
    const juce::Colour transparentWhite (0x00ffffff);
    display.setColour (juce::TextEditor::outlineColourId, transparentWhite);
    display.setColour (DisplayTextComponent::backgroundColourId, transparentWhite);

    addTip (TRANS ("The interface is fully resizable (drag the bottom-right corner)"), false, false);
    addTip (TRANS ("If you need more precision while dragging a knob, press ctrl (win) or cmd (osx)"), false, false);
    addTip (TRANS ("Double-click a knob to reset it to its default factory value"), false, false);
    addTip (TRANS ("Right-click on the preset name to copy/paste the current state using the system clipboard"), false, false);
    addTip (TRANS ("If you want to lock a parameter so that it does not change when you load a preset, check it in the "
                   "'freezer' which is accessible through the 'presets' menu"),
            false, false);
    // Only this last call rebuilds, so the six tips are joined into the display once instead of
    // after each one.
    addTip (TRANS ("In the presets browser : right click on a preset to show a contextual menu with some options "
                   "(rename, show, set as default...) renaming is only available for user's presets. Double-clicking "
                   "on a user's preset name also turns on renaming. press enter to validate the new name or click "
                   "anywhere to cancel."),
            false, true);
}

void TipsComponent::addTip (const juce::String& tip, bool atFront, bool rebuild)
{
    if (tip.isEmpty())
        return;

    // StringArray::insert appends when the index is negative, so -1 adds the tip at the end and 0
    // puts it first.
    tips.insert (atFront ? 0 : -1, tip);

    if (rebuild)
        rebuildText();
}

void TipsComponent::rebuildText()
{
    // The whole text is rebuilt from the list each time, so tips added without rebuild show up at
    // the next rebuild.
    text.clear();

    for (const auto& tip : tips)
        text << bullet << "  " << tip << "\n\n";

    display.getTextEditor().setText (text, false);
}

void TipsComponent::resized()
{
    display.setBounds (getLocalBounds());

    // Example: a height of 200 with a factor of 0.08 gives a 16-pixel font. Passing true also
    // makes it the current font for any text typed later.
    if (fontHeightFactor > 0.0f)
        display.getTextEditor().applyFontToAllText (juce::Font ((float) juce::roundToInt ((float) getHeight() * fontHeightFactor)), true);
}

} // namespace fendle
