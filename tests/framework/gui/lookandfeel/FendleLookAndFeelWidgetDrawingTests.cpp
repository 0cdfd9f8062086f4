/*
 * Tests how FendleLookAndFeel::drawFilledPathButton sizes, colours and fades a FilledPathButton.
 * Each test uses PathButtonFixture, which gives the button three unit-square paths and a
 * look-and-feel of its own with three path colours. drawPath paints only the path onto a
 * transparent image the size of the button. Bounds measured against transparent black are
 * therefore exactly the area the look-and-feel scales the path into.
 */
#include <gtest/gtest.h>

#include "framework/gui/animation/FendleFilledPathButton.h"
#include "framework/gui/lookandfeel/FendleLookAndFeel.h"
#include "tests/framework/gui/GuiTestSupport.h"

using fendle::FendleLookAndFeel;
using fendle::FilledPathButton;

namespace
{
    juce::Path unitSquare()
    {
        juce::Path p;
        p.addRectangle (0.0f, 0.0f, 1.0f, 1.0f);
        return p;
    }

    /** Paints only the path part of the button, onto transparent pixels. */
    juce::Image drawPath (FendleLookAndFeel& lf, FilledPathButton& button, bool highlighted, bool down,
                          juce::BorderSize<int> insets = {})
    {
        // The last argument clears the image, so every non-transparent pixel comes from the
        // drawing call.
        juce::Image image (juce::Image::ARGB, button.getWidth(), button.getHeight(), true);
        juce::Graphics g (image);
        lf.drawFilledPathButton (g, button, highlighted, down, insets);
        return image;
    }

    const juce::Colour normalColour (0xff00ff00), onColour (0xffff0000), overColour (0xff0000ff);

    struct PathButtonFixture
    {
        PathButtonFixture()
        {
            // All three paths are the same unit square, so any change in bounds between states
            // comes from the look-and-feel.
            button.setPaths (unitSquare(), unitSquare(), unitSquare());
            button.setSize (100, 100);
            lf.setColour (FilledPathButton::pathColourId, normalColour);
            lf.setColour (FilledPathButton::onPathColourId, onColour);
            lf.setColour (FilledPathButton::overPathColourId, overColour);
            // The destructor sets the look-and-feel back to null before lf is destroyed.
            button.setLookAndFeel (&lf);
        }

        ~PathButtonFixture() { button.setLookAndFeel (nullptr); }

        // lf is declared before button, so the button is destroyed first and never outlives its
        // look-and-feel.
        FendleLookAndFeel lf;
        FilledPathButton button { "b", unitSquare() };
    };
}

TEST (FendleLookAndFeelPathButton, AreaAndColourByState)
{
    PathButtonFixture f;

    // A quarter of 100 on each side: the path fills (25, 25, 50, 50).
    auto normal = drawPath (f.lf, f.button, false, false);
    EXPECT_EQ (fendle::test::paintedBounds (normal, juce::Colours::transparentBlack), juce::Rectangle<int> (25, 25, 50, 50));
    EXPECT_EQ (normal.getPixelAt (50, 50), normalColour);

    // Highlighted alone gives the over colour, and highlighted while down gives the on colour.
    EXPECT_EQ (drawPath (f.lf, f.button, true, false).getPixelAt (50, 50), overColour);
    EXPECT_EQ (drawPath (f.lf, f.button, true, true).getPixelAt (50, 50), onColour);

    // Toggled on: the on path, 4 % smaller on each side than held down while off.
    const auto down = fendle::test::paintedBounds (drawPath (f.lf, f.button, false, true), juce::Colours::transparentBlack);
    f.button.setToggleState (true, juce::dontSendNotification);
    auto on = drawPath (f.lf, f.button, false, false);
    const auto onBounds = fendle::test::paintedBounds (on, juce::Colours::transparentBlack);
    EXPECT_EQ (on.getPixelAt (50, 50), onColour);
    EXPECT_EQ (down, juce::Rectangle<int> (25, 25, 50, 50));
    // On a 50 px area the 4 % is 2 px a side: 25 becomes 27 and 50 becomes 46.
    EXPECT_EQ (onBounds, juce::Rectangle<int> (27, 27, 46, 46));
}

TEST (FendleLookAndFeelPathButton, DisabledDrawsHalfAlphaAndNeverHighlighted)
{
    PathButtonFixture f;
    juce::Component parent;
    parent.addAndMakeVisible (f.button);
    // The parent is disabled rather than the button, which disables the button through its parent.
    parent.setEnabled (false);

    // Asking for a highlight while disabled still paints the normal green at 128 alpha.
    auto image = drawPath (f.lf, f.button, true, false);
    const auto pixel = image.getPixelAt (50, 50);
    EXPECT_EQ (pixel.getAlpha(), 128);
    EXPECT_GE (pixel.getGreen(), 250); // the normal colour, not the highlight
    EXPECT_EQ (pixel.getBlue(), 0);
    parent.removeChildComponent (&f.button);
}

TEST (FendleLookAndFeelPathButton, InsetsAndSmallSizes)
{
    PathButtonFixture f;
    // BorderSize takes top first, so this is a 10 px top inset. Margins of 25 leave 50 x 40 below
    // it (y 35 to 75), and the square fits as 40 x 40 centred at x 30.
    auto image = drawPath (f.lf, f.button, false, false, juce::BorderSize<int> (10, 0, 0, 0));
    // The area moves down by the top inset and loses it from its height; the square keeps its proportions.
    EXPECT_EQ (fendle::test::paintedBounds (image, juce::Colours::transparentBlack), juce::Rectangle<int> (30, 35, 40, 40));

    // max (W / 4, min (round (0.3 W), 3)): 2 px at 8, 3 px at 12.
    struct Case { int size; juce::Rectangle<int> painted; };
    // At 8: 8 / 4 = 2 and round (2.4) = 2, so 2 px margins leave 4. At 12: 3 and min (4, 3) = 3,
    // so 3 px margins leave 6.
    for (auto c : { Case { 8, { 2, 2, 4, 4 } }, Case { 12, { 3, 3, 6, 6 } } })
    {
        f.button.setSize (c.size, c.size);
        EXPECT_EQ (fendle::test::paintedBounds (drawPath (f.lf, f.button, false, false), juce::Colours::transparentBlack), c.painted);
    }

    // An empty path draws nothing.
    f.button.setSize (100, 100);
    f.button.setPaths ({}, {}, {});
    // With empty paths, not a single pixel may change.
    EXPECT_EQ (fendle::test::countPixelsUnlike (drawPath (f.lf, f.button, false, false), juce::Colours::transparentBlack), 0);
}

TEST (FendleLookAndFeelPathButton, AnImageEffectShrinksTheAreaByTwoPixels)
{
    PathButtonFixture f;
    juce::GlowEffect glow;
    f.button.setComponentEffect (&glow);
    // A component effect takes 2 more pixels a side: the 25 / 50 area becomes 27 / 46.
    EXPECT_EQ (fendle::test::paintedBounds (drawPath (f.lf, f.button, false, false), juce::Colours::transparentBlack),
               juce::Rectangle<int> (27, 27, 46, 46));
    // glow is declared after the fixture and is destroyed first, so it is detached from the button
    // here.
    f.button.setComponentEffect (nullptr);
}
