/*
 * Tests for FilledPathButton painting and paths. A recording look-and-feel checks that a snapshot
 * paints the background, then the path. It also checks that the face colour follows the button
 * state, that colours set on the button win over the look-and-feel's, and that the highlight flags
 * and path insets are passed through. Under a plain LookAndFeel_V4 nothing is painted. Paths start
 * as the one given and setPaths replaces all three.
 */
#include <gtest/gtest.h>

#include "framework/gui/animation/FendleAnimatedFilledPathButton.h"
#include "framework/gui/lookandfeel/FendleLookAndFeel.h"

namespace
{
using fendle::FilledPathButton;

juce::Path square (float size)
{
    juce::Path p;
    p.addRectangle (0.0f, 0.0f, size, size);
    return p;
}

/** Records what the button hands over and paints the face colour it was given. */
struct RecordingLookAndFeel : fendle::FendleLookAndFeel
{
    // Fills the whole component with the colour it was given, so the snapshot pixel confirms which
    // face colour was handed over.
    void drawButtonBackground (juce::Graphics& g, juce::Button&, const juce::Colour& colour, bool highlighted, bool down) override
    {
        calls.add ("background");
        face = colour;
        backgroundFlags = { highlighted, down };
        g.fillAll (colour);
    }

    // Paints nothing, so the snapshot shows only the background face.
    void drawFilledPathButton (juce::Graphics&, FilledPathButton& button, bool highlighted, bool down,
                               const juce::BorderSize<int>& insets) override
    {
        calls.add ("path");
        pathButton = &button;
        pathFlags = { highlighted, down };
        pathInsets = insets;
    }

    juce::StringArray calls;
    juce::Colour face;
    std::pair<bool, bool> backgroundFlags, pathFlags;
    FilledPathButton* pathButton = nullptr;
    juce::BorderSize<int> pathInsets;
};

TEST (FilledPathButton, FaceColourFollowsTheStateAndPrefersTheButtonsOwn)
{
    RecordingLookAndFeel lf;
    lf.setColour (FilledPathButton::normalColourId, juce::Colour (0xff102030));
    lf.setColour (FilledPathButton::overColourId, juce::Colour (0xff405060));
    lf.setColour (FilledPathButton::downColourId, juce::Colour (0xff708090));

    struct Case { const char* name; juce::Button::ButtonState state; bool ownColour; juce::uint32 face; bool highlighted, down; };
    // Over and down both report highlighted, and only down reports down; 0xffaa0000 set on the
    // button under all three ids wins over the look-and-feel's per-state colours.
    const Case cases[] = {
        { "normal", juce::Button::buttonNormal, false, 0xff102030, false, false },
        { "over", juce::Button::buttonOver, false, 0xff405060, true, false },
        { "down", juce::Button::buttonDown, false, 0xff708090, true, true },
        { "over, own colour", juce::Button::buttonOver, true, 0xffaa0000, true, false },
        { "down, own colour", juce::Button::buttonDown, true, 0xffaa0000, true, true },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        FilledPathButton button ("p", square (10.0f));
        // Each case sets this look-and-feel and resets it to none before the button goes out of
        // scope.
        button.setLookAndFeel (&lf);
        button.setBounds (0, 0, 24, 16);
        button.setPathInsets ({ 1, 2, 3, 4 });

        if (c.ownColour)
            for (auto id : { FilledPathButton::normalColourId, FilledPathButton::overColourId, FilledPathButton::downColourId })
                button.setColour (id, juce::Colour (0xffaa0000));

        button.setState (c.state);
        // Cleared after setup, so only the snapshot's paint calls are recorded.
        lf.calls.clear();
        auto image = button.createComponentSnapshot (button.getLocalBounds());

        EXPECT_EQ (lf.calls.joinIntoString (","), "background,path");
        EXPECT_EQ (lf.face.getARGB(), c.face);
        // (12,8) is the centre of the 24 by 16 bounds, filled by the background painter.
        EXPECT_EQ (image.getPixelAt (12, 8).getARGB(), c.face);
        EXPECT_EQ (lf.backgroundFlags, std::make_pair (c.highlighted, c.down));
        EXPECT_EQ (lf.pathFlags, std::make_pair (c.highlighted, c.down));
        EXPECT_EQ (lf.pathButton, &button);
        EXPECT_EQ (lf.pathInsets, juce::BorderSize<int> (1, 2, 3, 4));
        button.setLookAndFeel (nullptr);
    }
}

TEST (FilledPathButton, PaintsNothingUnderAPlainLookAndFeel)
{
    // LookAndFeel_V4 is not a FendleLookAndFeel; even with a normal colour set, every pixel must
    // stay fully transparent.
    juce::LookAndFeel_V4 plain;
    FilledPathButton button ("p", square (10.0f));
    button.setLookAndFeel (&plain);
    button.setBounds (0, 0, 20, 20);
    button.setColour (FilledPathButton::normalColourId, juce::Colours::red);

    auto image = button.createComponentSnapshot (button.getLocalBounds());

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0) << x << "," << y;

    button.setLookAndFeel (nullptr);
}

TEST (FilledPathButton, PathsStartAsTheOneGivenAndAreReplacedTogether)
{
    FilledPathButton button ("p", square (10.0f));
    EXPECT_EQ (button.getNormalPath(), square (10.0f));
    EXPECT_EQ (button.getOnPath(), square (10.0f));
    EXPECT_EQ (button.getOverPath(), square (10.0f));
    // No insets are set by the constructor.
    EXPECT_EQ (button.getPathInsets(), juce::BorderSize<int> (0));

    button.setPaths (square (1.0f), square (2.0f), square (3.0f));
    EXPECT_EQ (button.getNormalPath(), square (1.0f));
    EXPECT_EQ (button.getOnPath(), square (2.0f));
    EXPECT_EQ (button.getOverPath(), square (3.0f));

    // Handing back the paths it holds keeps them.
    button.setPaths (button.getNormalPath(), button.getOnPath(), square (4.0f));
    // Passing back the held normal and on paths keeps them equal, while the over path is replaced.
    EXPECT_EQ (button.getNormalPath(), square (1.0f));
    EXPECT_EQ (button.getOnPath(), square (2.0f));
    EXPECT_EQ (button.getOverPath(), square (4.0f));
}

} // namespace
