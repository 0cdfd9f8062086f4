/*
 * Checks the tips panel and the read-only text display it holds: the exact built-in tips and their
 * bulleted text, adding tips at either end with or without a rebuild, the font taken from the
 * panel's height, and the display's editor set-up, layout, colours and painting. The helper
 * `bulleted` builds the expected text the way the panel must join its tips, so each text check
 * compares against a string made outside the panel.
 */
#include <gtest/gtest.h>

#include "framework/gui/GuiTestSupport.h"
#include "framework/gui/lookandfeel/FendleLookAndFeel.h"
#include "framework/gui/windows/FendleDisplayTextComponent.h"
#include "framework/gui/windows/FendleTipsComponent.h"

namespace
{

// One-character string put in front of every tip in the expected text.
const juce::String bullet = juce::String::charToString ((juce::juce_wchar) 0x2022);

// Each tip becomes the bullet, two spaces, the tip and a blank line, so {"A","B"} gives bullet+"
// A\n\n"+bullet+"  B\n\n"; the text ends with two newlines and an empty array gives an empty
// string.
juce::String bulleted (const juce::StringArray& tips)
{
    juce::String s;

    for (auto& t : tips)
        s << bullet << "  " << t << "\n\n";

    return s;
}

TEST (TipsComponent, BuiltInTipsAreExact)
{
    fendle::TipsComponent tips;

    const juce::StringArray expected {
        "The interface is fully resizable (drag the bottom-right corner)",
        "If you need more precision while dragging a knob, press ctrl (win) or cmd (osx)",
        "Double-click a knob to reset it to its default factory value",
        "Right-click on the preset name to copy/paste the current state using the system clipboard",
        "If you want to lock a parameter so that it does not change when you load a preset, check it in the 'freezer' which is accessible through the 'presets' menu",
        "In the presets browser : right click on a preset to show a contextual menu with some options (rename, show, set as default...) renaming is only available for user's presets. Double-clicking on a user's preset name also turns on renaming. press enter to validate the new name or click anywhere to cancel.",
    };

    // The tip list, its joined text and the text the display's editor shows must all agree.
    EXPECT_EQ (tips.getTips(), expected);
    EXPECT_EQ (tips.getText(), bulleted (expected));
    EXPECT_EQ (tips.getDisplay().getTextEditor().getText(), tips.getText());
    EXPECT_TRUE (tips.getText().endsWith ("cancel.\n\n"));
}

TEST (TipsComponent, AddTipFrontBackEmptyAndRebuild)
{
    fendle::TipsComponent tips;
    const auto builtIn = tips.getTips();

    // An empty tip is dropped even when it asks for the front and a rebuild.
    tips.addTip ({}, true, true);
    EXPECT_EQ (tips.getTips(), builtIn) << "an empty tip is ignored";

    // "B" joins the back of the list (it appears in the expected list below), but without a
    // rebuild the shown text keeps only the built-in tips.
    tips.addTip ("B", false, false);
    EXPECT_EQ (tips.getText(), bulleted (builtIn)) << "no rebuild, no new text";

    // "A" goes to the front, and this rebuild also brings the earlier "B" into the text.
    tips.addTip ("A", true, true);
    auto expected = builtIn;
    expected.insert (0, "A");
    expected.add ("B");
    EXPECT_EQ (tips.getTips(), expected);
    EXPECT_EQ (tips.getText(), bulleted (expected));
    EXPECT_TRUE (tips.getText().startsWith (bullet + "  A\n\n" + bullet + "  The interface"));
}

TEST (TipsComponent, FontFollowsHeightOnlyWithAFactor)
{
    fendle::FendleLookAndFeel lf;
    fendle::TipsComponent tips;
    tips.setLookAndFeel (&lf);
    auto& editor = tips.getDisplay().getTextEditor();

    // With no height factor set, the font stays 12 px arial whatever the height, and the display
    // always fills the panel.
    for (auto h : { 50, 500, 900 })
    {
        tips.setSize (300, h);
        EXPECT_EQ (editor.getFont().getTypefaceName(), "arial");
        EXPECT_FLOAT_EQ (editor.getFont().getHeight(), 12.0f);
        EXPECT_EQ (tips.getDisplay().getBounds(), tips.getLocalBounds());
    }

    // With a factor the height is derived and rounded: 510 * 0.06 = 30.6 gives 31, not 30, and the
    // typeface becomes the default sans-serif.
    tips.fontHeightFactor = 0.06f;
    tips.setSize (300, 510);
    EXPECT_FLOAT_EQ (editor.getFont().getHeight(), 31.0f);
    EXPECT_EQ (editor.getFont().getTypefaceName(), juce::Font::getDefaultSansSerifFontName());
    tips.setLookAndFeel (nullptr);
}

TEST (DisplayTextComponent, EditorSetUpBoundsAndColours)
{
    fendle::DisplayTextComponent display;
    auto& editor = display.getTextEditor();

    EXPECT_TRUE (editor.isReadOnly());
    EXPECT_TRUE (editor.isMultiLine());
    EXPECT_FALSE (editor.isCaretVisible());
    EXPECT_EQ (editor.findColour (juce::TextEditor::outlineColourId), juce::Colours::transparentBlack);
    EXPECT_FALSE (display.isOpaque());

    // The editor is inset one pixel on each side: 200x100 gives (1,1,198,98), while 1x1 and 0x0
    // clamp its size at zero.
    for (auto size : { juce::Point<int> (200, 100), juce::Point<int> (1, 1), juce::Point<int> (0, 0) })
    {
        display.setSize (size.x, size.y);
        EXPECT_EQ (editor.getBounds(), juce::Rectangle<int> (1, 1, juce::jmax (0, size.x - 2), juce::jmax (0, size.y - 2)));
    }

    // Colours set on the display reach its editor under the editor's own colour IDs.
    display.setColour (fendle::DisplayTextComponent::backgroundColourId, juce::Colours::orange);
    display.setColour (fendle::DisplayTextComponent::textColourId, juce::Colours::navy);
    EXPECT_EQ (editor.findColour (juce::TextEditor::backgroundColourId), juce::Colours::orange);
    EXPECT_EQ (editor.findColour (juce::TextEditor::textColourId), juce::Colours::navy);
}

TEST (DisplayTextComponent, PaintsBackgroundAndOutlineWithAnyLookAndFeel)
{
    fendle::FendleLookAndFeel fendleLf;
    juce::LookAndFeel_V4 otherLf;

    // Background and outline must be painted the same under the project's look and feel and a
    // stock JUCE one.
    for (auto* lf : { static_cast<juce::LookAndFeel*> (&fendleLf), static_cast<juce::LookAndFeel*> (&otherLf) })
    {
        fendle::DisplayTextComponent display;
        display.setLookAndFeel (lf);
        display.setColour (fendle::DisplayTextComponent::backgroundColourId, juce::Colours::red);
        display.setColour (juce::TextEditor::outlineColourId, juce::Colours::blue);
        display.setSize (80, 40);

        auto image = fendle::test::makeCanvas (80, 40);
        {
            // The Graphics context is scoped so it ends before any pixel is read.
            juce::Graphics g (image);
            display.paintEntireComponent (g, true);
        }

        // The edge pixels carry the outline and the centre the background, matching the editor's
        // one-pixel inset.
        EXPECT_EQ (image.getPixelAt (40, 0), juce::Colours::blue) << "outline along the top";
        EXPECT_EQ (image.getPixelAt (0, 20), juce::Colours::blue) << "outline along the left";
        EXPECT_EQ (image.getPixelAt (40, 20), juce::Colours::red) << "background inside";
        display.setLookAndFeel (nullptr);
    }
}

} // namespace
