/*
 * Tests FendleFlatLookAndFeel by measuring layouts and reading pixels from painted components. It
 * covers slider thumb radius, layout and track thickness, track fills for each slider property,
 * the secondary accent when a parameter is frozen, rotary and tick box animation driven by an
 * animator's timer ticks, button backgrounds and path turning, label fonts, the slider value box,
 * and the colour scheme defaults. TestSlider, BareWidget and FreezableHolder build the components
 * the look-and-feel inspects. coreWidth and paintSlider turn paintings into countable pixels. Each
 * look-and-feel is declared before the components that use it, so it outlives them.
 */
#include <gtest/gtest.h>

#include "framework/core/parameters/FendleParam.h"
#include "framework/gui/GuiTestSupport.h"
#include "framework/gui/animation/FendleAnimatedComponent.h"
#include "framework/gui/animation/FendleFilledPathButton.h"
#include "framework/gui/lookandfeel/FendleFlatLookAndFeel.h"
#include "framework/gui/tooltips/FendleTooltipDisplayComponent.h"
#include "framework/gui/widgets/FendleFreezableParamWidget.h"
#include "framework/gui/widgets/FendlePluginWidget.h"
#include "framework/gui/widgets/FendleTwoValueFader.h"
#include "tests/framework/gui/animation/GuiTestEvents.h"

namespace
{

using fendle::FendleFlatLookAndFeel;
using fendle::FendleLookAndFeel;
using Style = juce::Slider::SliderStyle;
using TextBox = juce::Slider::TextEntryBoxPosition;

// The expected scheme colours; ColourDefaults checks that the look-and-feel returns these same
// values.
const juce::Colour accent (0xff94b3d4), secondaryAccent (0xff0088ee), track (0xff1a1a1a);

/** A slider drawn by a look-and-feel that outlives it. */
struct TestSlider : public juce::Slider
{
    // A 0..1 range makes the thumb's position proportional to the value; the text box is asked for
    // 40 x 16.
    TestSlider (juce::LookAndFeel& lf, Style style, int w, int h, TextBox textBox = juce::Slider::NoTextBox)
    {
        setLookAndFeel (&lf);
        setSliderStyle (style);
        setTextBoxStyle (textBox, false, 40, 16);
        setRange (0.0, 1.0);
        setSize (w, h);
    }

    // Detaches the look-and-feel while the slider is still alive.
    ~TestSlider() override { setLookAndFeel (nullptr); }
};

/** A parameter widget with nothing inside; the frozen flag is its first parameter's. */
struct BareWidget : public fendle::PluginWidget
{
    // PluginWidget gets a null first argument and the two-slot parameter array built by paramsOf.
    explicit BareWidget (fendle::Param* param) : fendle::PluginWidget (nullptr, paramsOf (param)) {}
    void updateFromParams() override {}

    static fendle::Param** paramsOf (fendle::Param* param)
    {
        // Function-static, so the returned pointer stays valid after the call; each call rewrites
        // both slots.
        static fendle::Param* params[2];
        params[0] = param;
        params[1] = nullptr;
        return params;
    }
};

struct FreezableHolder : public juce::Component, public fendle::FreezableParamWidget
{
    std::vector<bool> flags;
    // The look-and-feel reads these flags through FreezableParamWidget; the holder cases show only
    // the first one decides.
    int getNumFrozenFlags() const override { return (int) flags.size(); }
    bool isFrozenFlagSet (int index) const override { return flags[(size_t) index]; }
};

//==============================================================================
struct LayoutCase
{
    Style style;
    int w, h;
    TextBox textBox;
    // Expected thumb radius; the test also checks that it is odd.
    int radius;
    // Expected bounds; textBoxBounds is only checked when the case has a text box.
    juce::Rectangle<int> sliderBounds, textBoxBounds;
};

TEST (FendleFlatLookAndFeelSlider, ThumbRadiusAndLayoutOverStylesSizesAndTextBoxes)
{
    // Linear styles inset the track by the radius at both ends: 40 - 2 x 5 = 30 wide from x 5, or
    // 200 - 30 - 2 x 3 = 164 high from y 33 under a 30 px text box. Bar styles inset by 1 all
    // round, with the text box over the whole slider, and rotary keeps the full bounds.
    const LayoutCase cases[] = {
        // round (4) = 4 is even, so 5.
        { juce::Slider::LinearHorizontal, 40, 20, juce::Slider::NoTextBox, 5, { 5, 0, 30, 20 }, {} },
        { juce::Slider::LinearHorizontal, 200, 30, juce::Slider::TextBoxRight, 7, { 7, 15, 186, 15 }, { 130, 0, 70, 15 } },
        { juce::Slider::LinearHorizontal, 200, 30, juce::Slider::TextBoxLeft, 7, { 7, 15, 186, 15 }, { 0, 0, 70, 15 } },
        { juce::Slider::LinearHorizontal, 200, 30, juce::Slider::TextBoxBelow, 7, { 7, 0, 186, 15 }, { 65, 15, 70, 15 } },
        { juce::Slider::LinearVertical, 30, 200, juce::Slider::TextBoxAbove, 3, { 0, 33, 30, 164 }, { 0, 0, 30, 30 } },
        { juce::Slider::LinearVertical, 30, 200, juce::Slider::NoTextBox, 3, { 0, 3, 30, 194 }, {} },
        { juce::Slider::TwoValueHorizontal, 100, 40, juce::Slider::NoTextBox, 9, { 9, 0, 82, 20 }, {} },
        { juce::Slider::TwoValueVertical, 40, 100, juce::Slider::NoTextBox, 5, { 0, 5, 40, 90 }, {} },
        { juce::Slider::LinearBar, 100, 20, juce::Slider::TextBoxLeft, 5, { 1, 1, 98, 18 }, { 0, 0, 100, 20 } },
        { juce::Slider::LinearBarVertical, 20, 100, juce::Slider::TextBoxBelow, 3, { 1, 1, 18, 98 }, { 0, 0, 20, 100 } },
        { juce::Slider::RotaryHorizontalVerticalDrag, 80, 60, juce::Slider::TextBoxBelow, 13, { 0, 0, 80, 60 }, { 8, 22, 64, 15 } },
        { juce::Slider::Rotary, 80, 60, juce::Slider::NoTextBox, 13, { 0, 0, 80, 60 }, {} },
        // Nothing left for the track: never below zero.
        { juce::Slider::LinearHorizontal, 4, 40, juce::Slider::NoTextBox, 1, { 1, 0, 2, 40 }, {} },
        { juce::Slider::LinearHorizontal, 0, 0, juce::Slider::NoTextBox, 1, { 1, 0, 0, 0 }, {} },
    };

    FendleFlatLookAndFeel lf;

    for (const auto& c : cases)
    {
        TestSlider slider (lf, c.style, c.w, c.h, c.textBox);
        const auto layout = lf.getSliderLayout (slider);
        // Names the failing case by style, size and text box position.
        const auto where = juce::String ((int) c.style) + " " + juce::String (c.w) + "x" + juce::String (c.h) + " box "
                           + juce::String ((int) c.textBox);

        EXPECT_EQ (lf.getSliderThumbRadius (slider), c.radius) << where;
        // Every case, even the zero-size one, must give an odd radius.
        EXPECT_EQ (lf.getSliderThumbRadius (slider) % 2, 1) << where;
        EXPECT_EQ (layout.sliderBounds, c.sliderBounds) << where;

        if (c.textBox != juce::Slider::NoTextBox)
        {
            EXPECT_EQ (layout.textBoxBounds, c.textBoxBounds) << where;
        }
    }
}

TEST (FendleFlatLookAndFeelSlider, RadiusDoublesInsideATwoValueFaderAndTrackIsOdd)
{
    FendleFlatLookAndFeel lf;

    fendle::ParamFloat low ("low", "Low", nullptr, 0.2, 0.0, 1.0, 0.01, {});
    fendle::ParamFloat high ("high", "High", nullptr, 0.8, 0.0, 1.0, 0.01, {});
    fendle::Param* params[2] = { &low, &high };

    fendle::TwoValueFader fader (nullptr, params);
    fader.setLookAndFeel (&lf);
    fader.setSize (40, 40); // the slider takes half the height above the value labels: 40 x 20

    auto& slider = *fader.getSlider();
    slider.setSize (40, 20); // whatever room the fader's own layout gives it
    EXPECT_EQ (lf.getSliderThumbRadius (slider), 9) << "k = 0.4: round (8) raised to 9";

    TestSlider alone (lf, juce::Slider::TwoValueHorizontal, 40, 20);
    // A bare two-value slider of the same 40 x 20 gets 5, so the 9 comes from sitting inside the
    // TwoValueFader.
    EXPECT_EQ (lf.getSliderThumbRadius (alone), 5);

    // int (0.22 r), raised to odd.
    const struct { int w; int thickness; } thicknesses[] = { { 40, 1 }, { 100, 5 }, { 200, 9 } };

    for (const auto& t : thicknesses)
    {
        // Each slider is five times as wide as it is tall; only the height t.w changes between
        // cases.
        TestSlider wide (lf, juce::Slider::LinearHorizontal, t.w * 5, t.w);
        EXPECT_EQ (lf.getSliderTrackThickness (wide), t.thickness) << t.w;
    }

    fader.setLookAndFeel (nullptr);
}

//==============================================================================
struct FillCase
{
    const char* name;
    Style style;
    // Property name set to true on the slider, or null for none.
    const char* property;
    std::vector<std::pair<int, juce::Colour>> samples; // along the track
};

juce::Image paintSlider (juce::Slider& slider)
{
    // Scale 1 keeps image pixels equal to component coordinates, so the sample positions can be
    // used directly.
    return slider.createComponentSnapshot (slider.getLocalBounds(), true, 1.0f);
}

TEST (FendleFlatLookAndFeelSlider, TrackFillsForEachProperty)
{
    // 200 x 20, thumb radius 5, slider area x 5..195: value 0.25 puts the thumb at 52.5; the
    // default of 0.75 sits at 147.5. Samples stay clear of the thumb.
    const FillCase cases[] = {
        { "plain: fill from the left end to the thumb", juce::Slider::LinearHorizontal, nullptr,
          { { 6, accent }, { 30, accent }, { 100, track }, { 194, track } } },
        { "centered: fill between the thumb and the default", juce::Slider::LinearHorizontal, "centered",
          { { 6, track }, { 30, track }, { 100, accent }, { 140, accent }, { 170, track } } },
        { "reversed: fill from the thumb to the right end", juce::Slider::LinearHorizontal, "reversed",
          { { 6, track }, { 30, track }, { 100, accent }, { 194, accent } } },
        { "thumbOnly: no fill", juce::Slider::LinearHorizontal, "thumbOnly",
          { { 6, track }, { 30, track }, { 100, track }, { 194, track } } },
    };

    FendleFlatLookAndFeel lf;

    for (const auto& c : cases)
    {
        TestSlider slider (lf, c.style, 200, 20);
        slider.setValue (0.25, juce::dontSendNotification);
        // The double-click return value is the default the centered fill runs to.
        slider.setDoubleClickReturnValue (true, 0.75);

        if (c.property != nullptr)
            slider.getProperties().set (c.property, true);

        const auto image = paintSlider (slider);

        // The track is one pixel thick on the middle row of an even height: row 9.
        for (const auto& [x, colour] : c.samples)
        {
            EXPECT_EQ (image.getPixelAt (x, 9), colour) << c.name << " at x " << x;
            // A transparent row 8 shows the track is only one pixel thick.
            EXPECT_EQ (image.getPixelAt (x, 8).getAlpha(), 0) << c.name << " above the track at x " << x;
        }
    }
}

TEST (FendleFlatLookAndFeelSlider, VerticalAndTwoValueFills)
{
    FendleFlatLookAndFeel lf;

    // Vertical: track above the thumb, fill below it, whatever the properties say.
    for (auto* property : { "centered", "reversed", "thumbOnly" })
    {
        // At value 0.5 in a 200 px slider, y 40 lies above the thumb and y 160 below it.
        TestSlider slider (lf, juce::Slider::LinearVertical, 20, 200);
        slider.setValue (0.5, juce::dontSendNotification);
        slider.getProperties().set (property, true);

        const auto image = paintSlider (slider);
        EXPECT_EQ (image.getPixelAt (9, 40), track) << property;
        EXPECT_EQ (image.getPixelAt (9, 160), accent) << property;
    }

    // Two values: the fill between the thumbs (at 54.5 and 145.5), the track outside.
    TestSlider twoValue (lf, juce::Slider::TwoValueHorizontal, 200, 40);
    // Both thumbs are set silently, so only the painting is under test.
    twoValue.setMinAndMaxValues (0.25, 0.75, juce::dontSendNotification);
    const auto image = paintSlider (twoValue);

    EXPECT_EQ (image.getPixelAt (20, 9), track);
    EXPECT_EQ (image.getPixelAt (100, 9), accent);
    EXPECT_EQ (image.getPixelAt (180, 9), track);
}

TEST (FendleFlatLookAndFeelSlider, FrozenParameterFillsWithTheSecondaryAccent)
{
    FendleFlatLookAndFeel lf;
    fendle::ParamFloat param ("gain", "Gain", nullptr, 0.0, 0.0, 1.0, 0.01, {});

    // The slider sits inside a widget that holds the parameter, so the look-and-feel finds the
    // frozen flag through its parent.
    BareWidget widget (&param);
    TestSlider slider (lf, juce::Slider::LinearHorizontal, 200, 20);
    slider.setValue (0.5, juce::dontSendNotification);
    widget.addAndMakeVisible (slider);

    // Value 0.5 across 200 px puts the thumb centre at x 100, on track row 9.
    const auto thumbCentre = juce::Point<int> (100, 9);

    // Ends with false to show the secondary accent goes away again once the parameter is unfrozen.
    for (auto frozen : { false, true, false })
    {
        param.setFrozen (frozen);
        const auto image = paintSlider (slider);
        const auto fill = frozen ? secondaryAccent : accent;

        EXPECT_EQ (image.getPixelAt (30, 9), fill) << "value fill, frozen " << frozen;
        EXPECT_EQ (image.getPixelAt (thumbCentre.x, thumbCentre.y), fill) << "thumb core, frozen " << frozen;
        EXPECT_EQ (image.getPixelAt (170, 9), track);
    }

    // Outside a parameter widget, a freezable holder's first flag decides.
    FreezableHolder holder;
    TestSlider held (lf, juce::Slider::LinearHorizontal, 200, 20);
    holder.addAndMakeVisible (held);
    held.setValue (0.5, juce::dontSendNotification);

    // No flags gives the accent; a false first flag wins over a later true one; a true first flag
    // gives the secondary accent.
    const struct { std::vector<bool> flags; juce::Colour fill; } holderCases[] = {
        { {}, accent }, { { false, true }, accent }, { { true }, secondaryAccent } };

    for (const auto& c : holderCases)
    {
        holder.flags = c.flags;
        EXPECT_EQ (paintSlider (held).getPixelAt (30, 9), c.fill) << c.flags.size();
    }
}

TEST (FendleFlatLookAndFeelSlider, RotaryGrowsByAtMostOnePixelUnderTheMouse)
{
    FendleFlatLookAndFeel lf;
    fendle::AnimatedComponent<juce::Slider> slider;
    slider.setLookAndFeel (&lf);
    slider.setSliderStyle (juce::Slider::Rotary);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    slider.setSize (101, 101);
    slider.animator.setComponent (&slider, 120);

    // Draws the rotary straight onto a white canvas and measures the width of everything not
    // white.
    auto paintedWidth = [&]
    {
        auto image = fendle::test::makeCanvas (101, 101, juce::Colours::white);
        juce::Graphics g (image);
        lf.drawRotarySlider (g, 0, 0, 101, 101, 0.0f, -2.5f, 2.5f, slider);
        return fendle::test::paintedBounds (image, juce::Colours::white).getWidth();
    };

    const auto resting = paintedWidth();
    // One mouse enter and three timer ticks run the hover animation forward.
    slider.animator.mouseEnter (ombrel::test::makeMouseEvent (slider));

    for (int i = 0; i < 3; ++i)
        slider.animator.timerCallback();

    const auto hovered = paintedWidth();
    EXPECT_GE (hovered, resting);
    EXPECT_LE (hovered, resting + 2) << "0.9 x one more pixel of size, antialiased";

    slider.setLookAndFeel (nullptr);
}

//==============================================================================
int coreWidth (FendleFlatLookAndFeel& lf, juce::Component& box, bool ticked)
{
    auto image = fendle::test::makeCanvas (80, 80, juce::Colours::white);
    {
        juce::Graphics g (image);
        // Called with highlighted and down both false; only ticked varies.
        lf.drawFlatTickBox (g, box, { 0.0f, 0.0f, 80.0f, 80.0f }, lf, false, ticked, false);
    }

    int count = 0;

    for (int x = 0; x < 80; ++x)
        count += image.getPixelAt (x, 40) == accent ? 1 : 0;

    return count;
}

TEST (FendleFlatLookAndFeelTickBox, CoreFollowsTheReleaseProgress)
{
    FendleFlatLookAndFeel lf;
    fendle::AnimatedComponent<juce::ToggleButton> box;
    box.setSize (80, 80);
    box.animator.setComponent (&box, 120);

    // At rest the release progress is 1: a ticked box shows the whole core (inside 40 wide), an
    // unticked one none.
    EXPECT_NEAR (coreWidth (lf, box, true), 40, 2) << "edges antialiased";
    EXPECT_EQ (coreWidth (lf, box, false), 0);

    // Unticked by a click: the core shrinks with the release phase and is gone past 0.8.
    box.animator.mouseUp (ombrel::test::makeMouseEvent (box));
    // Each tick takes about a third of the 40 px core: 40, 27, 13, 0 when unticked, mirrored when
    // ticked. The tolerance of 2 covers antialiased edges.
    const int expectedUnticked[] = { 40, 27, 13, 0 };
    const int expectedTicked[] = { 0, 13, 27, 40 };

    for (int tick = 0; tick < 4; ++tick)
    {
        EXPECT_NEAR (coreWidth (lf, box, false), expectedUnticked[tick], 2) << "unticked after " << tick << " ticks";
        EXPECT_NEAR (coreWidth (lf, box, true), expectedTicked[tick], 2) << "ticked after " << tick << " ticks";
        box.animator.timerCallback();
    }
}

TEST (FendleFlatLookAndFeelTickBox, RingsAndFrozenCore)
{
    FendleFlatLookAndFeel lf;
    juce::ToggleButton box;
    box.setSize (80, 80);

    // Paints an unticked box, either plain or highlighted.
    auto paint = [&] (bool highlighted)
    {
        auto image = fendle::test::makeCanvas (80, 80, juce::Colours::white);
        juce::Graphics g (image);
        lf.drawFlatTickBox (g, box, { 0.0f, 0.0f, 80.0f, 80.0f }, lf, highlighted, false, false);
        return image;
    };

    // M = 10: track ring from 5, thumb ring from 10, inside from 20.
    auto image = paint (false);
    // x 7 falls in the track ring (5 to 10), x 15 in the thumb ring (10 to 20) and x 40 inside.
    EXPECT_EQ (image.getPixelAt (7, 40), track);
    EXPECT_EQ (image.getPixelAt (15, 40), juce::Colour (0xff333333));
    EXPECT_EQ (image.getPixelAt (40, 40), juce::Colour (0xff121212));
    // Highlighting paints the inside in the track colour.
    EXPECT_EQ (paint (true).getPixelAt (40, 40), track) << "highlighted inside";

    // A frozen tick box core is the secondary accent.
    fendle::ParamBool param ("on", "On", nullptr, 0.0, {});
    // Parenting the box under the widget lets the look-and-feel find the frozen parameter.
    BareWidget widget (&param);
    widget.addAndMakeVisible (box);
    param.setFrozen (true);

    auto frozen = fendle::test::makeCanvas (80, 80, juce::Colours::white);
    {
        juce::Graphics g (frozen);
        lf.drawFlatTickBox (g, box, { 0.0f, 0.0f, 80.0f, 80.0f }, lf, false, true, false);
    }
    EXPECT_EQ (frozen.getPixelAt (40, 40), secondaryAccent);
}

//==============================================================================
TEST (FendleFlatLookAndFeelButtons, BackgroundOnlyWhileHoveredOrAnimatedAndNeverWhenTransparent)
{
    FendleFlatLookAndFeel lf;
    fendle::AnimatedComponent<juce::TextButton> button;
    button.setLookAndFeel (&lf);
    button.setSize (60, 20);
    button.animator.setComponent (&button, 120);

    // Always passes isOver as true with a red colour argument; only the centre alpha is returned.
    auto centreAlpha = [&] (bool down)
    {
        juce::Image image (juce::Image::ARGB, 60, 20, true);
        juce::Graphics g (image);
        lf.drawButtonBackground (g, button, juce::Colours::red, true, down);
        return (int) image.getPixelAt (30, 10).getAlpha();
    };

    const auto opaque = juce::Colours::grey;
    button.setColour (juce::TextButton::buttonColourId, opaque);
    // Although isOver is passed as true, nothing is drawn at rest, so the drawing follows the
    // animator and not that flag.
    EXPECT_EQ (centreAlpha (false), 0) << "at rest, mouse elsewhere";

    // The background fades in with the enter phase.
    button.animator.mouseEnter (ombrel::test::makeMouseEvent (button));
    // Straight after the enter nothing is drawn yet; one tick brings about 85 of 255.
    EXPECT_EQ (centreAlpha (false), 0);
    button.animator.timerCallback();
    EXPECT_NEAR (centreAlpha (false), 85, 1);

    button.animator.timerCallback();
    button.animator.timerCallback();
    // After three ticks the animator is idle, and without the real mouse over the button nothing
    // is drawn.
    EXPECT_EQ (button.animator.getPhase(), fendle::ComponentMouseAnimator::idle);
    EXPECT_EQ (centreAlpha (false), 0) << "idle and the real mouse is not on it";

    // Held down while hovered: fully drawn, unless the colour is transparent (the flat default).
    button.animator.mouseDown (ombrel::test::makeMouseEvent (button));
    // Held down, the background is drawn fully opaque.
    EXPECT_EQ (centreAlpha (true), 255);

    // With the colour removed the look-and-feel's transparent default applies, so nothing is drawn
    // even when down.
    button.removeColour (juce::TextButton::buttonColourId);
    EXPECT_EQ (lf.findColour (juce::TextButton::buttonColourId), juce::Colours::transparentBlack);
    EXPECT_EQ (centreAlpha (true), 0);
    EXPECT_EQ (centreAlpha (false), 0);

    button.setLookAndFeel (nullptr);
}

TEST (FendleFlatLookAndFeelButtons, PathButtonTurnsWithThePressPhase)
{
    FendleFlatLookAndFeel lf;
    // A 10 x 2 bar, wider than it is tall, so a quarter turn shows as a change of aspect.
    fendle::AnimatedComponent<fendle::FilledPathButton> button ("arrow", [] {
        juce::Path p;
        p.addRectangle (0.0f, 0.0f, 10.0f, 2.0f); // a bar pointing sideways
        return p;
    }());
    button.setLookAndFeel (&lf);
    button.setSize (40, 40);
    button.animator.setComponent (&button, 120);
    button.getProperties().set ("rotate", 0.25);
    button.getProperties().set ("animateOnMouseDown", true);

    auto paintedBounds = [&]
    {
        auto image = fendle::test::makeCanvas (40, 40, juce::Colours::white);
        juce::Graphics g (image);
        lf.drawFilledPathButton (g, button, false, false, {});
        return fendle::test::paintedBounds (image, juce::Colours::white);
    };

    // Idle press progress is 1: a quarter turn makes the bar upright.
    const auto upright = paintedBounds();
    EXPECT_GT (upright.getHeight(), upright.getWidth());

    // Pressing restarts the press progress at 0, so the bar is drawn unturned.
    button.animator.mouseDown (ombrel::test::makeMouseEvent (button));
    const auto start = paintedBounds();
    EXPECT_GT (start.getWidth(), start.getHeight()) << "press progress 0: not turned";

    button.setLookAndFeel (nullptr);
}

//==============================================================================
TEST (FendleFlatLookAndFeelLabels, FontRules)
{
    FendleFlatLookAndFeel lf;

    juce::Slider slider;
    juce::Label inSlider, vertical, plain, bold;
    slider.addChildComponent (inSlider);
    slider.addChildComponent (vertical);
    inSlider.setSize (50, 20);
    vertical.setSize (30, 60);
    vertical.getProperties().set ("vertical", true);
    inSlider.getProperties().set ("fontScale", 2.0);

    fendle::TooltipDisplayComponent tooltip;
    juce::Label inTooltip;
    tooltip.addChildComponent (inTooltip);
    inTooltip.setSize (50, 20);

    plain.setSize (50, 20);
    bold.setSize (50, 20);
    bold.getProperties().set ("bold", true);

    // 0.7 x fontScale 2 x height 20 = 28.
    EXPECT_FLOAT_EQ (lf.getLabelFont (inSlider).getHeight(), 0.7f * 2.0f * 20.0f);
    // A vertical label takes 0.7 of its width 30, giving 21.
    EXPECT_FLOAT_EQ (lf.getLabelFont (vertical).getHeight(), 0.7f * 30.0f) << "from the width";
    // Inside a tooltip display the factor is 0.6: 0.6 x 20 = 12. A plain label keeps 14.
    EXPECT_FLOAT_EQ (lf.getLabelFont (inTooltip).getHeight(), 0.6f * 20.0f);
    EXPECT_FLOAT_EQ (lf.getLabelFont (plain).getHeight(), 14.0f);
    EXPECT_EQ (lf.getLabelFont (plain).getTypefaceName(), lf.regularFont.getTypefaceName());
    EXPECT_EQ (lf.getLabelFont (bold).getTypefaceName(), lf.boldFont.getTypefaceName());
}

TEST (FendleFlatLookAndFeelLabels, SliderValueBoxTakesTheSliderColoursAndNoBorder)
{
    FendleFlatLookAndFeel lf;
    TestSlider slider (lf, juce::Slider::LinearBar, 100, 20, juce::Slider::TextBoxLeft);
    slider.setColour (juce::Slider::textBoxTextColourId, juce::Colours::orange);
    slider.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colours::green);

    // The text box is returned as a raw pointer; the unique_ptr takes ownership of it.
    std::unique_ptr<juce::Label> box (lf.createSliderTextBox (slider));
    ASSERT_NE (dynamic_cast<FendleFlatLookAndFeel::SliderLabelComp*> (box.get()), nullptr);
    EXPECT_EQ (box->findColour (juce::Label::textColourId), juce::Colours::orange);
    // Bar styles ignore the green background and stay transparent.
    EXPECT_EQ (box->findColour (juce::Label::backgroundColourId), juce::Colours::transparentBlack) << "bar styles";
    EXPECT_EQ (box->getBorderSize(), juce::BorderSize<int> (0));
    EXPECT_EQ (box->getJustificationType(), juce::Justification::centredRight);

    // Non-bar styles take the slider's background colour and centre the text.
    slider.setSliderStyle (juce::Slider::LinearVertical);
    box.reset (lf.createSliderTextBox (slider));
    EXPECT_EQ (box->findColour (juce::Label::backgroundColourId), juce::Colours::green);
    EXPECT_EQ (box->getJustificationType(), juce::Justification::centred);
}

// Builds an event at to whose mouse-down position is from, with a single click and a drag flag set
// when the two points differ.
juce::MouseEvent dragEvent (juce::Component& c, juce::Point<float> from, juce::Point<float> to)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), to, {}, juce::MouseInputSource::defaultPressure,
                             juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
                             juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY, &c, &c, now, from,
                             now, 1, from != to);
}

TEST (FendleFlatLookAndFeelLabels, ValueBoxTurnsARotarySliderOnly)
{
    FendleFlatLookAndFeel lf;

    for (auto style : { juce::Slider::RotaryVerticalDrag, juce::Slider::LinearVertical })
    {
        // TextBoxBelow makes the slider create its SliderLabelComp as a child, which the loop
        // below finds.
        TestSlider slider (lf, style, 100, 100, juce::Slider::TextBoxBelow);
        slider.setValue (0.5, juce::dontSendNotification);

        FendleFlatLookAndFeel::SliderLabelComp* box = nullptr;
        for (auto* child : slider.getChildren())
            if (auto* label = dynamic_cast<FendleFlatLookAndFeel::SliderLabelComp*> (child))
                box = label;

        ASSERT_NE (box, nullptr);
        // A 50 px upward drag starting on the value box.
        box->mouseDown (dragEvent (*box, { 10.0f, 10.0f }, { 10.0f, 10.0f }));
        box->mouseDrag (dragEvent (*box, { 10.0f, 10.0f }, { 10.0f, -40.0f }));
        box->mouseUp (dragEvent (*box, { 10.0f, 10.0f }, { 10.0f, -40.0f }));

        if (style == juce::Slider::RotaryVerticalDrag)
            EXPECT_GT (slider.getValue(), 0.5) << "dragged up through the value box";
        else
            EXPECT_EQ (slider.getValue(), 0.5) << "a linear slider's value box keeps its mouse";
    }
}

TEST (FendleFlatLookAndFeelScheme, ColourDefaults)
{
    FendleFlatLookAndFeel lf;

    // Id and expected colour pairs, checked through the look-and-feel itself.
    const std::pair<int, juce::Colour> expected[] = {
        { FendleLookAndFeel::accentColourId, accent },
        { FendleLookAndFeel::secondaryAccentColourId, secondaryAccent },
        { FendleFlatLookAndFeel::trackColourId, track },
        { FendleFlatLookAndFeel::thumbColourId, juce::Colour (0xff333333) },
        { FendleFlatLookAndFeel::tickBoxBackgroundColourId, juce::Colour (0xff121212) },
        { fendle::FilledPathButton::overPathColourId, juce::Colour (0xff646464) },
        { fendle::TooltipDisplayComponent::idleTextColourId, juce::Colour (0xff8b0000) },
        { juce::PopupMenu::backgroundColourId, juce::Colour (0xff191919) },
        { juce::TextButton::buttonColourId, juce::Colours::transparentBlack },
        { juce::TextButton::textColourOnId, juce::Colour (0xffaa8800) },
        // Untouched base defaults stay.
        { FendleLookAndFeel::windowBackgroundColourId, juce::Colours::lightgrey },
    };

    for (const auto& [id, colour] : expected)
        EXPECT_EQ (lf.findColour (id), colour) << std::hex << id;

    // Popup menus get a 1 px border, and tabs overlap by 1 at depth 20.
    EXPECT_EQ (lf.getPopupMenuBorderSize(), 1);
    EXPECT_EQ (lf.getTabButtonOverlap (20), 1);
}

} // namespace
