/*
 * Checks the secondary look-and-feels in two ways: by reading their colour tables, and by painting
 * single widgets onto small images and sampling pixels. accentColoursFor lists the colour ids
 * expected to track the accent, some of them brightened or darkened, and expectColours compares a
 * look-and-feel against such a list. Each look-and-feel is built on its own with no component
 * tree, so findColour reads that look-and-feel's own table. The painting tests treat white as the
 * colour of an untouched canvas from makeCanvas, so any pixel that differs from white was painted.
 */
#include <gtest/gtest.h>

#include "framework/gui/GuiTestSupport.h"
#include "framework/gui/animation/FendleFilledPathButton.h"
#include "framework/gui/colourids/FendlePluginFooterComponentColourIds.h"
#include "framework/gui/colourids/FendlePresetsTableColourIds.h"
#include "framework/gui/lookandfeel/FendleAboutAndPrefsLookAndFeel.h"
#include "framework/gui/lookandfeel/FendlePluginHeaderLookAndFeel.h"
#include "framework/gui/lookandfeel/FendlePluginWindowsLookAndFeel.h"
#include "framework/gui/lookandfeel/FendleTooltipBubbleLookAndFeel.h"
#include "framework/gui/tooltips/FendlePopupBubbleComponent.h"

namespace
{

using fendle::FendleLookAndFeel;

/** Every colour that the window look-and-feels take from the accent, as the accent gives it. */
std::vector<std::pair<int, juce::Colour>> accentColoursFor (juce::Colour accent)
{
    // The selected cell is the accent brightened by 0.3 and the filled-path button's on colour is
    // the accent darkened by 0.4, so a look-and-feel that copies the plain accent into those two
    // ids fails here.
    return {
        { juce::TextEditor::focusedOutlineColourId, accent },
        { juce::TextEditor::highlightColourId, accent },
        { juce::TreeView::selectedItemBackgroundColourId, accent },
        { juce::DirectoryContentsDisplayComponent::highlightColourId, accent },
        { fendle::PresetsTableColourIds::selectedCellColourId, accent.brighter (0.3f) },
        { fendle::PresetsTableColourIds::selectedRowColourId, accent },
        { juce::PopupMenu::highlightedBackgroundColourId, accent },
        { fendle::FilledPathButton::onPathColourId, accent.darker (0.4f) },
    };
}

// Every id is checked, not just up to the first mismatch, and each failure prints the caller's
// label and the id in hex, so it names both the stage and the table entry.
void expectColours (juce::LookAndFeel& lf, const std::vector<std::pair<int, juce::Colour>>& expected, const char* what)
{
    for (const auto& [id, colour] : expected)
        EXPECT_EQ (lf.findColour (id), colour) << what << " id 0x" << std::hex << id;
}

TEST (FendleSecondaryLookAndFeels, AccentDerivedColoursFollowSetAccentColour)
{
    // flatAccent is the accent both look-and-feels are expected to hold right after construction;
    // newAccent only has to differ from it.
    const juce::Colour flatAccent (0xff94b3d4), newAccent (0xffb88d00);

    fendle::PluginWindowsLookAndFeel windows;
    fendle::AboutAndPrefsLookAndFeel aboutAndPrefs;

    // Both look-and-feels go through the same three checks through a FendleLookAndFeel pointer, so
    // setAccentColour is reached through the base type.
    for (auto* lf : std::initializer_list<FendleLookAndFeel*> { &windows, &aboutAndPrefs })
    {
        expectColours (*lf, accentColoursFor (flatAccent), "constructed");

        // Through the base class, as the editor's theme code holds it.
        lf->setAccentColour (newAccent);
        expectColours (*lf, accentColoursFor (newAccent), "after setAccentColour");

        // Unlike the derived entries in accentColoursFor, these ids must take the new accent
        // unchanged, the popup menu's highlighted text among them.
        for (auto id : { (int) juce::PopupMenu::highlightedTextColourId, (int) FendleLookAndFeel::accentColourId,
                         (int) juce::TextButton::textColourOnId, (int) FendleLookAndFeel::iconButtonDownColourId,
                         (int) fendle::PluginFooterComponentColourIds::activeButtonTextColourId })
            EXPECT_EQ (lf->findColour (id), newAccent) << std::hex << id;
    }

    // The window look-and-feel's own table over the flat one.
    expectColours (windows, { { juce::Label::textColourId, juce::Colours::black },
                              { juce::TextButton::buttonColourId, juce::Colours::darkgrey.darker (0.4f) },
                              { juce::TextEditor::backgroundColourId, juce::Colours::lightgrey.brighter (0.5f) },
                              { juce::ListBox::backgroundColourId, juce::Colours::transparentWhite },
                              { juce::PopupMenu::textColourId, juce::Colours::darkgrey.darker (1.0f) },
                              { juce::HyperlinkButton::textColourId, juce::Colours::blue },
                              { fendle::FendleFlatLookAndFeel::trackColourId, juce::Colour (0xff1a1a1a) } },
                   "windows table");
}

TEST (FendleSecondaryLookAndFeels, HeaderMenusFollowTheEditorHeight)
{
    fendle::PluginHeaderLookAndFeel header;

    EXPECT_FLOAT_EQ (header.getPopupMenuFont().getHeight(), 11.0f) << "reference height 100";
    // The popup font keeps the header's regularFont typeface, so only its height depends on
    // referenceHeight.
    EXPECT_EQ (header.getPopupMenuFont().getTypefaceName(), header.regularFont.getTypefaceName());

    // 11 acts as a floor: reference heights 100, 300 and 330 all give 11, and only 600 goes above
    // it, to 20.
    const struct { int referenceHeight; float height; } cases[] = { { 300, 11.0f }, { 330, 11.0f }, { 600, 20.0f } };

    for (const auto& c : cases)
    {
        // referenceHeight is a plain field, and the font is read back after each assignment, so
        // getPopupMenuFont has to use the current value on every call.
        header.referenceHeight = c.referenceHeight;
        EXPECT_FLOAT_EQ (header.getPopupMenuFont().getHeight(), c.height) << c.referenceHeight;
    }

    // These popup colours are fixed values, and this test does not tie them to any accent.
    EXPECT_EQ (header.findColour (juce::PopupMenu::backgroundColourId), juce::Colour (0xff191919));
    EXPECT_EQ (header.findColour (juce::PopupMenu::textColourId), juce::Colour (0xffaeaeae));
    EXPECT_EQ (header.findColour (FendleLookAndFeel::popupMenuSectionHeaderColourId), juce::Colour (0xffaaaaaa));
}

TEST (FendleSecondaryLookAndFeels, TextEditorOutlineOnlyWhenEnabled)
{
    fendle::PluginWindowsLookAndFeel lf;
    juce::TextEditor editor;
    editor.setSize (40, 20);
    // Distinct plain and focused outline colours let a single pixel show which outline was drawn;
    // the editor never gets focus here, so red is the expected one.
    editor.setColour (juce::TextEditor::outlineColourId, juce::Colours::red);
    editor.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::blue);

    // Each call paints onto a fresh canvas, so the disabled image carries nothing over from the
    // enabled one.
    auto paint = [&]
    {
        auto image = fendle::test::makeCanvas (40, 20);
        juce::Graphics g (image);
        lf.drawTextEditorOutline (g, 40, 20, editor);
        return image;
    };

    // Pixel (20, 0) is the middle of the top edge of the 40 by 20 outline.
    EXPECT_EQ (paint().getPixelAt (20, 0), juce::Colours::red) << "unfocused: the plain outline";

    editor.setEnabled (false);
    // When the editor is disabled, not one pixel differs from the white canvas: the outline is
    // left out entirely, not just faded.
    EXPECT_EQ (fendle::test::countPixelsUnlike (paint(), juce::Colours::white), 0);
}

TEST (FendleSecondaryLookAndFeels, TickBoxShowsTheTickByReleaseProgress)
{
    fendle::PluginWindowsLookAndFeel lf;
    juce::ToggleButton box;
    box.setSize (40, 40);

    // Only exactly black pixels are counted, so a grey or translucent tick counts as zero.
    auto blackPixels = [&] (bool ticked, bool enabled)
    {
        box.setEnabled (enabled);
        auto image = fendle::test::makeCanvas (40, 40);
        juce::Graphics g (image);
        // The last two flags are off, so neither the highlighted nor the pressed look takes part
        // in the result.
        lf.drawTickBox (g, box, 0.0f, 0.0f, 40.0f, 40.0f, ticked, enabled, false, false);

        int count = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                count += image.getPixelAt (x, y) == juce::Colours::black ? 1 : 0;
        return count;
    };

    EXPECT_GT (blackPixels (true, true), 50) << "ticked and at rest: the whole tick";
    EXPECT_EQ (blackPixels (false, true), 0) << "unticked at rest: release progress 1, no tick";
    EXPECT_EQ (blackPixels (true, false), 0) << "disabled: grey tick, half alpha box";
}

TEST (FendleSecondaryLookAndFeels, ComboBoxDisabledIsHalfAlphaWithFaintArrows)
{
    fendle::PluginWindowsLookAndFeel lf;
    juce::ComboBox box;
    box.setSize (100, 24);
    box.setColour (juce::ComboBox::arrowColourId, juce::Colours::black);

    auto paint = [&]
    {
        // This uses a transparent image rather than a canvas, so the alpha of the painted body can
        // be read directly.
        juce::Image image (juce::Image::ARGB, 100, 24, true);
        juce::Graphics g (image);
        // The button area is the rightmost 24 px, from x 76 to the edge of the 100 px box, and the
        // button is not pressed.
        lf.drawComboBox (g, 100, 24, false, 76, 0, 24, 24, box);
        return image;
    };

    const auto enabled = paint();
    // Pixel (30, 12) lies in the body, left of the button area; it must be fully opaque when
    // enabled and about half (128 ± 1 of 255) when disabled.
    EXPECT_EQ (enabled.getPixelAt (30, 12).getAlpha(), 255);

    box.setEnabled (false);
    const auto disabled = paint();
    EXPECT_NEAR (disabled.getPixelAt (30, 12).getAlpha(), 128, 1);

    // The middle of the up arrow (x 88, y ~ 9): opaque black over the accent, then faint.
    EXPECT_EQ (enabled.getPixelAt (88, 8), juce::Colours::black);
    // When disabled, this arrow pixel has a non-zero red channel, so it is no longer the pure
    // black set as the arrow colour.
    EXPECT_NE (disabled.getPixelAt (88, 8).getRed(), 0);
}

TEST (FendleSecondaryLookAndFeels, TooltipBubbleIsAPlainBoxWithoutArrow)
{
    fendle::TooltipBubbleLookAndFeel lf;
    juce::Component target;
    // The bubble is never shown; drawBubble is called straight on the look-and-feel, with the
    // bubble only as the source of the colours.
    fendle::PopupBubbleComponent bubble (&target);
    bubble.setColour (juce::BubbleComponent::backgroundColourId, juce::Colours::green);
    bubble.setColour (juce::BubbleComponent::outlineColourId, juce::Colours::red);

    auto image = fendle::test::makeCanvas (100, 60);
    {
        juce::Graphics g (image);
        // The tip point (50, 59) lies below the body rectangle, which ends at y 40, so anything
        // drawn towards the tip would fall outside that rectangle.
        lf.drawBubble (g, bubble, { 50.0f, 59.0f }, { 10.0f, 10.0f, 80.0f, 30.0f });
    }

    // (50, 25) is inside the body and must show the fill; (50, 10) on the top edge must show the
    // outline.
    EXPECT_EQ (image.getPixelAt (50, 25), juce::Colours::green);
    EXPECT_EQ (image.getPixelAt (50, 10), juce::Colours::red);
    // The painted area must be exactly the body rectangle, so nothing is drawn between y 40 and
    // the tip.
    EXPECT_EQ (fendle::test::paintedBounds (image, juce::Colours::white), juce::Rectangle<int> (10, 10, 80, 30))
        << "nothing towards the tip";
}

} // namespace
