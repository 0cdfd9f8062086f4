/*
 * Tests FendleLookAndFeel's pixel lines and outlines under a 2x transform for both hiResDisplay
 * settings, and its base-colour rule and tick shape. It also covers font heights that follow
 * referenceHeight or the enclosing editor's height, popup menu item sizes, font fitting, and
 * lookup through ancestors. Row height and folder images are covered too. Most cases build a fresh
 * look-and-feel, so fields such as hiResDisplay and referenceHeight do not carry over. The
 * editor-size test wraps a test processor in a real PluginEditor, so the height walk sees a
 * genuine editor ancestor.
 */
#include <gtest/gtest.h>

#include "support/TestProcessor.h"
#include "framework/editor/FendlePluginEditor.h"
#include "framework/gui/GuiTestSupport.h"
#include "framework/gui/lists/FendleButtonsListBox.h"
#include "framework/gui/lookandfeel/FendleLookAndFeel.h"

namespace
{

using fendle::FendleLookAndFeel;
using fendle::test::makeCanvas;

//==============================================================================
// Lines: painted white on black at twice the size, so each image row is half a pixel.
struct LineCase
{
    bool hiRes;
    bool noShift;
    std::vector<int> litRows; // at y = 3, doubled
};

TEST (FendleLookAndFeelLines, HorizontalLineRowsAndThickness)
{
    // At low resolution the line fills logical row 3, which is image rows 6 and 7, whatever
    // noShift says. At high resolution it is half as thick: row 7 by default, row 6 with noShift.
    const LineCase cases[] = {
        { false, false, { 6, 7 } },
        { false, true, { 6, 7 } },
        { true, false, { 7 } },
        { true, true, { 6 } },
    };

    for (const auto& c : cases)
    {
        // A fresh instance per case keeps one case's hiResDisplay from leaking into the next.
        FendleLookAndFeel lf;
        lf.hiResDisplay = c.hiRes;

        auto image = makeCanvas (40, 20, juce::Colours::black);
        {
            juce::Graphics g (image);
            // Doubling the scale makes one logical pixel two image rows, so half-pixel thickness
            // and placement can be seen.
            g.addTransform (juce::AffineTransform::scale (2.0f));
            g.setColour (juce::Colours::white);
            // The line runs at y 3 from x 2 to 12, which is image columns 4 to 23; column 10 lies
            // well inside it.
            lf.drawHorizontalLine (g, 3.0f, 2.0f, 12.0f, c.noShift);
        }

        for (int row = 0; row < image.getHeight(); ++row)
        {
            // Every row is checked, so any stray lit row outside litRows fails, not just a missing
            // one.
            const auto lit = std::find (c.litRows.begin(), c.litRows.end(), row) != c.litRows.end();
            EXPECT_EQ (image.getPixelAt (10, row), lit ? juce::Colours::white : juce::Colours::black)
                << "hiRes " << c.hiRes << " noShift " << c.noShift << " row " << row;
        }

        // Image column 3 lies just left of 2 * 2, so the line must not start early.
        EXPECT_EQ (image.getPixelAt (3, c.litRows.front()), juce::Colours::black) << "starts at left";
        // Image column 24 is 2 * 12, the first column past the right end.
        EXPECT_EQ (image.getPixelAt (24, c.litRows.front()), juce::Colours::black) << "ends at right";
    }
}

TEST (FendleLookAndFeelLines, VerticalLineAndEmptySpans)
{
    for (auto hiRes : { false, true })
    {
        FendleLookAndFeel lf;
        lf.hiResDisplay = hiRes;

        auto image = makeCanvas (20, 40, juce::Colours::black);
        {
            juce::Graphics g (image);
            g.addTransform (juce::AffineTransform::scale (2.0f));
            g.setColour (juce::Colours::white);
            // This line runs at x 4 from y 2 to 12, which is image column 8 (plus 9 at low
            // resolution) over rows 4 to 23.
            lf.drawVerticalLine (g, 4.0f, 2.0f, 12.0f);
            // A span of zero length (5 to 5) is expected to paint nothing.
            lf.drawVerticalLine (g, 8.0f, 5.0f, 5.0f);
            // A span whose end (2) is before its start (6) is also expected to paint nothing.
            lf.drawHorizontalLine (g, 15.0f, 6.0f, 2.0f);
        }

        EXPECT_EQ (image.getPixelAt (8, 10), juce::Colours::white);
        EXPECT_EQ (image.getPixelAt (9, 10), hiRes ? juce::Colours::black : juce::Colours::white);
        EXPECT_EQ (image.getPixelAt (10, 10), juce::Colours::black);
        // The bounds equal just the first line's, proving the other two calls added no pixels.
        EXPECT_EQ (fendle::test::paintedBounds (image, juce::Colours::black), juce::Rectangle<int> (8, 4, hiRes ? 1 : 2, 20));
    }
}

TEST (FendleLookAndFeelLines, OutlinesAreHalfAsThickInHiRes)
{
    for (auto hiRes : { false, true })
    {
        FendleLookAndFeel lf;
        lf.hiResDisplay = hiRes;

        auto image = makeCanvas (40, 40, juce::Colours::black);
        {
            juce::Graphics g (image);
            g.addTransform (juce::AffineTransform::scale (2.0f));
            g.setColour (juce::Colours::white);
            // The top edge sits at logical y 2, image row 4. The outline covers rows 4 and 5 at
            // low resolution and only row 4 at high resolution.
            lf.drawRectOutline (g, { 2.0f, 2.0f, 10.0f, 10.0f });
        }

        // The outline lies inside the rectangle: one or two image rows at the top edge.
        EXPECT_EQ (image.getPixelAt (12, 4), juce::Colours::white);
        EXPECT_EQ (image.getPixelAt (12, 5), hiRes ? juce::Colours::black : juce::Colours::white);
        EXPECT_EQ (image.getPixelAt (12, 3), juce::Colours::black);
    }
}

TEST (FendleLookAndFeelLines, BaseColour)
{
    const juce::Colour c (0xff6080a0);
    // Without flags the saturation is scaled by 0.9; the first flag makes it 1.3. The second flag
    // adds contrasting (0.1), which becomes 0.2 when the third flag is also set.
    EXPECT_EQ (FendleLookAndFeel::createBaseColour (c, false, false, false), c.withMultipliedSaturation (0.9f));
    EXPECT_EQ (FendleLookAndFeel::createBaseColour (c, true, false, false), c.withMultipliedSaturation (1.3f));
    EXPECT_EQ (FendleLookAndFeel::createBaseColour (c, false, true, false), c.withMultipliedSaturation (0.9f).contrasting (0.1f));
    EXPECT_EQ (FendleLookAndFeel::createBaseColour (c, false, true, true), c.withMultipliedSaturation (0.9f).contrasting (0.2f));
}

//==============================================================================
TEST (FendleLookAndFeelShapes, TickFillsItsBox)
{
    FendleLookAndFeel lf;

    for (auto h : { 1.0f, 10.0f, 37.0f })
    {
        // For h = 10 the tick spans (1, 1.5, 8, 7); the tolerance is 0.1 % of h, so it scales with
        // the size.
        const auto bounds = lf.getTickShape (h).getBounds();
        EXPECT_NEAR (bounds.getX(), 0.1f * h, 1.0e-3f * h);
        EXPECT_NEAR (bounds.getY(), 0.15f * h, 1.0e-3f * h);
        EXPECT_NEAR (bounds.getWidth(), 0.8f * h, 1.0e-3f * h);
        EXPECT_NEAR (bounds.getHeight(), 0.7f * h, 1.0e-3f * h);
    }
}

//==============================================================================
TEST (FendleLookAndFeelFonts, PopupMenuAndSliderFontsFollowTheEditorHeight)
{
    // The cases match referenceHeight / 35, never below 11: 385 / 35 = 11, 700 / 35 = 20, 1050 /
    // 35 = 30, while 100 is held at 11.
    const struct { int referenceHeight; float fontHeight; } cases[] = {
        { 100, 11.0f }, { 385, 11.0f }, { 700, 20.0f }, { 1050, 30.0f },
    };

    for (const auto& c : cases)
    {
        FendleLookAndFeel lf;
        lf.referenceHeight = c.referenceHeight;
        juce::Slider slider;

        // The popup menu uses the regular typeface and the slider pop-up uses the mono one, at the
        // same height.
        EXPECT_FLOAT_EQ (lf.getPopupMenuFont().getHeight(), c.fontHeight) << c.referenceHeight;
        EXPECT_EQ (lf.getPopupMenuFont().getTypefaceName(), lf.regularFont.getTypefaceName());
        EXPECT_FLOAT_EQ (lf.getSliderPopupFont (slider).getHeight(), c.fontHeight);
        EXPECT_EQ (lf.getSliderPopupFont (slider).getTypefaceName(), lf.monoFont.getTypefaceName());
    }
}

TEST (FendleLookAndFeelFonts, IdealPopupMenuItemSizes)
{
    FendleLookAndFeel lf;
    int w = 0, h = 0;

    // For separators the height is 10 with no standard height and 12 with 24, and the width stays
    // 50.
    lf.getIdealPopupMenuItemSize ("x", true, 0, w, h);
    EXPECT_EQ (w, 50);
    EXPECT_EQ (h, 10);
    lf.getIdealPopupMenuItemSize ("x", true, 24, w, h);
    EXPECT_EQ (w, 50);
    EXPECT_EQ (h, 12);

    const juce::String text ("Load preset");

    // Two reference heights: fonts of 11 and 20.
    for (auto [referenceHeight, fontHeight] : { std::pair (100, 11.0f), std::pair (700, 20.0f) })
    {
        lf.referenceHeight = referenceHeight;
        // With no standard height the item is round (1.1 * font) tall: 12 for a font of 11 and 22
        // for 20. Its width is the text width rounded up.
        lf.getIdealPopupMenuItemSize (text, false, 0, w, h);
        EXPECT_EQ (h, juce::roundToInt (1.1f * fontHeight));
        EXPECT_EQ (w, (int) std::ceil (lf.regularFont.withHeight (fontHeight).getStringWidthFloat (text)));
        EXPECT_GT (w, 0);
    }

    // A font taller than 26 / 1.3 is measured at 20.
    lf.referenceHeight = 1400;
    // The rule above would give a font of 40; with a standard height of 26 the item is 26 tall and
    // 65 wider than the text.
    lf.getIdealPopupMenuItemSize (text, false, 26, w, h);
    EXPECT_EQ (h, 26);
    EXPECT_EQ (w, (int) std::ceil (lf.regularFont.withHeight (20.0f).getStringWidthFloat (text)) + 65);
}

TEST (FendleLookAndFeelFonts, TextButtonAndLabelFonts)
{
    FendleLookAndFeel lf;
    juce::TextButton button;

    // A button 20 tall gets a 12 px font, and one 40 tall gets 15 px.
    EXPECT_FLOAT_EQ (lf.getTextButtonFont (button, 20).getHeight(), 12.0f);
    EXPECT_FLOAT_EQ (lf.getTextButtonFont (button, 40).getHeight(), 15.0f);

    juce::Label plain, bold, boldInSlider;
    plain.setFont (juce::Font (17.0f));
    bold.setFont (juce::Font (13.0f));
    bold.getProperties().set ("bold", true);
    boldInSlider.getProperties().set ("bold", true);

    juce::Slider slider;
    juce::Component inSlider;
    slider.addAndMakeVisible (inSlider);
    // boldInSlider sits two levels below the slider, so the slider rule must look past the direct
    // parent.
    inSlider.addAndMakeVisible (boldInSlider);

    EXPECT_EQ (lf.getLabelFont (plain).getTypefaceName(), lf.regularFont.getTypefaceName());
    EXPECT_FALSE (lf.getLabelFont (plain).isBold());
    EXPECT_FLOAT_EQ (lf.getLabelFont (plain).getHeight(), 17.0f);
    EXPECT_TRUE (lf.getLabelFont (bold).isBold());
    EXPECT_FLOAT_EQ (lf.getLabelFont (bold).getHeight(), 13.0f);
    // A label anywhere under a slider gets the mono typeface even when marked bold.
    EXPECT_EQ (lf.getLabelFont (boldInSlider).getTypefaceName(), lf.monoFont.getTypefaceName());
}

TEST (FendleLookAndFeelFonts, FontFittingShrinksOnlyTooWideText)
{
    FendleLookAndFeel lf;
    const juce::String text ("Some preset name");
    const auto width = (int) std::ceil (lf.regularFont.withHeight (20.0f).getStringWidthFloat (text));

    // An exact fit keeps 20, and twice the room still gives 20, so the height never grows past the
    // maximum.
    EXPECT_EQ (fendle::getFontHeightToFitWidth (lf.regularFont, width, 20, text), 20);
    EXPECT_EQ (fendle::getFontHeightToFitWidth (lf.regularFont, width * 2, 20, text), 20);
    // Half the room scales the height in proportion and truncates: with width 160, 20 * 80 / 160
    // gives 10.
    EXPECT_EQ (fendle::getFontHeightToFitWidth (lf.regularFont, width / 2, 20, text), (int) (20.0f * (float) (width / 2) / (float) width));
    // Halving the horizontal scale narrows the text, so it fits at the full 20.
    EXPECT_EQ (fendle::getFontHeightToFitWidth (lf.regularFont.withHorizontalScale (0.5f), width, 20, text), 20);
}

//==============================================================================
// The bubble class comes later; the font rule only looks at the target.
fendle::PopupBubbleComponent& anyBubble()
{
    alignas (std::max_align_t) static char storage[16] {};
    return *reinterpret_cast<fendle::PopupBubbleComponent*> (storage);
}

TEST (FendleLookAndFeelEditorSize, BubbleFontAndRelativeHeights)
{
    FendleLookAndFeel lf;
    juce::Component loose;
    // A component with no editor above it, or a null one, gets the last argument, 7, back.
    EXPECT_FLOAT_EQ (FendleLookAndFeel::getHeightRelativeToEditor (&loose, 0.5f, 3.0f, 7.0f), 7.0f);
    EXPECT_FLOAT_EQ (FendleLookAndFeel::getHeightRelativeToEditor (nullptr, 0.5f, 3.0f, 7.0f), 7.0f);
    // A target with no editor above it gets a 20 px bubble font.
    EXPECT_FLOAT_EQ (lf.getPopupBubbleFont (anyBubble(), loose).getHeight(), 20.0f);

    auto processor = ombrel::test::makeTestProcessor();
    fendle::PluginEditor editor (*processor);
    juce::Component panel, target;
    editor.addAndMakeVisible (panel);
    // The target is two levels below the editor, so the height walk must climb past the panel.
    panel.addAndMakeVisible (target);

    // These follow the same height / 35 rule with a floor of 11: 200 gives 11, 700 gives 20, 1050
    // gives 30.
    const struct { int editorHeight; float fontHeight; } cases[] = { { 200, 11.0f }, { 700, 20.0f }, { 1050, 30.0f } };

    for (const auto& c : cases)
    {
        editor.setSize (500, c.editorHeight);
        const auto font = lf.getPopupBubbleFont (anyBubble(), target);
        EXPECT_FLOAT_EQ (font.getHeight(), c.fontHeight) << c.editorHeight;
        EXPECT_EQ (font.getTypefaceName(), lf.monoFont.getTypefaceName());
    }

    // The walk starts at the parent: the editor itself is not its own editor.
    EXPECT_FLOAT_EQ (FendleLookAndFeel::getHeightRelativeToEditor (&editor, 1.0f, 0.0f, -1.0f), -1.0f);
}

TEST (FendleLookAndFeelScheme, FoundThroughAncestorsAndDefaultButNotUnderV4)
{
    juce::Component outer, inner, leaf;
    outer.addAndMakeVisible (inner);
    inner.addAndMakeVisible (leaf);

    juce::LookAndFeel_V4 v4;
    FendleLookAndFeel lf;

    outer.setLookAndFeel (&v4);
    // A look-and-feel that is not Fendle, when it is the nearest one set, hides any Fendle one.
    EXPECT_EQ (FendleLookAndFeel::findFor (leaf), nullptr);

    outer.setLookAndFeel (&lf);
    EXPECT_EQ (FendleLookAndFeel::findFor (leaf), &lf);

    inner.setLookAndFeel (&v4);
    // The nearest ancestor's look-and-feel wins, so the inner V4 masks lf set on the outer
    // component.
    EXPECT_EQ (FendleLookAndFeel::findFor (leaf), nullptr);

    inner.setLookAndFeel (nullptr);
    outer.setLookAndFeel (nullptr);
    {
        const fendle::test::ScopedDefaultLookAndFeel asDefault (lf);
        EXPECT_EQ (FendleLookAndFeel::findFor (leaf), &lf);
    }
    // Once the guard ends, lf is no longer the default and nothing is found.
    EXPECT_EQ (FendleLookAndFeel::findFor (leaf), nullptr);
}

TEST (FendleLookAndFeelScheme, RowHeightOfAButtonsListIsItsOwn)
{
    FendleLookAndFeel lf;
    fendle::ButtonsListBox list;
    // The row height is 20 by default and then follows setRowHeight on the list itself.
    EXPECT_EQ (lf.getButtonsListBoxRowHeight (list), 20);
    list.setRowHeight (33);
    EXPECT_EQ (lf.getButtonsListBoxRowHeight (list), 33);
}

TEST (FendleLookAndFeelScheme, FolderImagesByStyle)
{
    FendleLookAndFeel lf;

    for (int style = -1; style <= 5; ++style)
    {
        const auto image = lf.getFolderImage (style);
        EXPECT_EQ (image.getBounds(), juce::Rectangle<int> (0, 0, 64, 64));
        // Only styles 1 to 3 have their own image; every other style, including -1, 4 and 5,
        // matches style 0. Each image is 64 x 64.
        const auto expected = (style >= 1 && style <= 3) ? style : 0;
        EXPECT_TRUE (fendle::test::imagesEqual (image, lf.getFolderImage (expected))) << style;
    }

    // The six pairs among styles 0 to 3 must all differ.
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b)
            EXPECT_FALSE (fendle::test::imagesEqual (lf.getFolderImage (a), lf.getFolderImage (b))) << a << " " << b;
}

} // namespace
