/*
 * Tests TooltipDisplayComponent, a strip that shows the tooltip of the component under the mouse
 * as an attributed string, with the text between pairs of ** made bold, or an idle text when there
 * is nothing to show. TestDisplay replaces the mouse lookup with a pointer the test sets and stops
 * the timer, so each hover runs exactly one tick. FakeForeground decides whether the process
 * counts as being in front. The plain, bold and idle colours are set to three different values, so
 * runsOf can check from a run's colour which mode it was built in.
 */
#include <gtest/gtest.h>

#include "framework/core/platform/FendleForegroundQuery.h"
#include "framework/gui/GuiTestSupport.h"
#include "framework/gui/lookandfeel/FendleLookAndFeel.h"
#include "framework/gui/tooltips/FendleTooltipDisplayComponent.h"

namespace
{

struct FakeForeground : public fendle::ForegroundQuery
{
    // Setting inFront to false makes the display treat another process as being in front.
    bool inFront = true;
    bool isProcessInForeground() override { return inFront; }
};

/** The strip with the component under the mouse chosen by the test. */
struct TestDisplay : public fendle::TooltipDisplayComponent
{
    // The display keeps a pointer to the query, so the query must outlive it; every test declares
    // the FakeForeground before the display.
    explicit TestDisplay (FakeForeground& query) : fendle::TooltipDisplayComponent (&query)
    {
        stopTimer(); // ticks are driven by the test
        setSize (300, 30);
        setColour (textColourId, juce::Colours::red);
        setColour (boldTextColourId, juce::Colours::blue);
        setColour (idleTextColourId, juce::Colours::green);
    }

    juce::Component* underMouse = nullptr;
    // This override lets the test choose the hovered component without a real mouse.
    juce::Component* findComponentUnderMouse() override { return underMouse; }

    // One tick is when the display looks at the component under the mouse and rebuilds its text if
    // needed.
    void hover (juce::Component* c)
    {
        underMouse = c;
        timerCallback();
    }
};

struct TextRun
{
    juce::String text;
    bool bold;
};

// Each attribute becomes one run, with its text cut from the whole string by the attribute's
// range; the colour check here runs inside every test that calls runsOf.
std::vector<TextRun> runsOf (const juce::AttributedString& s)
{
    std::vector<TextRun> runs;

    for (int i = 0; i < s.getNumAttributes(); ++i)
    {
        const auto& a = s.getAttribute (i);
        const auto bold = a.font.isBold();
        EXPECT_EQ (a.colour, bold ? juce::Colours::blue : juce::Colours::red) << "colour follows the mode";
        runs.push_back ({ s.getText().substring (a.range.getStart(), a.range.getEnd()), bold });
    }

    return runs;
}

TEST (FendleTooltipDisplay, BoldRunsBetweenPairsOfAsterisks)
{
    const struct
    {
        const char* tip;
        std::vector<TextRun> runs;
    } cases[] = {
        { "plain tip", { { "plain tip", false } } },
        { "**Gain** of the output", { { "Gain", true }, { " of the output", false } } },
        { "before ** after", { { "before ", false }, { " after", true } } }, // unmatched: the rest is bold
        { "a **b** c **d**", { { "a ", false }, { "b", true }, { " c ", false }, { "d", true } } },
        { "x****y", { { "xy", false } } }, // an empty bold run between two plain ones
    };

    FakeForeground foreground;

    for (const auto& c : cases)
    {
        // A fresh display for each case, so the previous case's tip cannot stop a rebuild.
        TestDisplay display (foreground);
        juce::TextButton source;
        source.setTooltip (c.tip);
        display.hover (&source);

        const auto& text = display.getDisplayText();
        // The shown text is the tip with every ** removed; for example "x****y" becomes "xy".
        EXPECT_EQ (text.getText(), juce::String (c.tip).replace ("**", "")) << c.tip;
        EXPECT_EQ (text.getJustification(), juce::Justification::centredLeft);

        const auto runs = runsOf (text);
        ASSERT_EQ (runs.size(), c.runs.size()) << c.tip;

        for (size_t i = 0; i < runs.size(); ++i)
        {
            EXPECT_EQ (runs[i].text, c.runs[i].text) << c.tip << " run " << i;
            EXPECT_EQ (runs[i].bold, c.runs[i].bold) << c.tip << " run " << i;
        }

        // The font height is 0.33 of the 30-pixel strip height, which is 9.9.
        EXPECT_FLOAT_EQ (text.getAttribute (0).font.getHeight(), 0.33f * 30.0f);
    }
}

TEST (FendleTooltipDisplay, RebuildsOnAnotherComponentAndShowsIdleTextWithoutTip)
{
    FakeForeground foreground;
    TestDisplay display (foreground);
    display.setIdleText ("idle");

    juce::TextButton first, second, disabled, noTip;
    first.setTooltip ("same");
    second.setTooltip ("same");
    disabled.setTooltip ("hidden");
    disabled.setEnabled (false);
    juce::Component notAClient;

    // Only the first run's colour is read, which is enough for these tips because none of them has
    // bold text.
    auto colourShown = [&] { return display.getDisplayText().getAttribute (0).colour; };

    display.hover (&first);
    EXPECT_EQ (display.getShownText(), "same");

    // The colour changes only show once the text is rebuilt.
    display.setColour (fendle::TooltipDisplayComponent::textColourId, juce::Colours::orange);
    display.hover (&first);
    EXPECT_EQ (colourShown(), juce::Colours::red) << "same component, same tip: no rebuild";

    display.hover (&second);
    EXPECT_EQ (colourShown(), juce::Colours::orange) << "same tip on another component rebuilds";

    // Each case first hovers a tip, so the idle text has to replace it. The cases are a disabled
    // button, a button without a tip, a plain Component, and no component at all.
    for (auto* idleSource : std::initializer_list<juce::Component*> { &disabled, &noTip, &notAClient, nullptr })
    {
        display.hover (&first);
        display.hover (idleSource);
        // When idle, getShownText is empty while getDisplayText holds the idle text, so the two
        // differ.
        EXPECT_EQ (display.getShownText(), juce::String());
        EXPECT_EQ (display.getDisplayText().getText(), "idle");
        EXPECT_EQ (colourShown(), juce::Colours::green);
    }

    // A component inside a disabled parent shows nothing either.
    juce::Component parent;
    juce::TextButton child;
    child.setTooltip ("child tip");
    parent.addAndMakeVisible (child);
    parent.setEnabled (false);
    display.hover (&child);
    EXPECT_EQ (display.getDisplayText().getText(), "idle");

    // With another process in front, the tip waits until this one comes back.
    foreground.inFront = false;
    display.hover (&first);
    EXPECT_EQ (display.getDisplayText().getText(), "idle");
    foreground.inFront = true;
    // The component under the mouse is the same as on the last tick, yet the tip now appears, so a
    // tip held back while another process was in front was never recorded as shown.
    display.timerCallback();
    EXPECT_EQ (display.getDisplayText().getText(), "same");
}

TEST (FendleTooltipDisplay, PaintsBackgroundAndIsOpaqueOnlyWithAnOpaqueBackground)
{
    fendle::FendleLookAndFeel lf;
    // lf is the default look-and-feel for this scope, so the snapshot is painted with it.
    const fendle::test::ScopedDefaultLookAndFeel scopedDefault (lf);
    FakeForeground foreground;
    TestDisplay display (foreground);

    EXPECT_FALSE (display.isOpaque()) << "transparent by default";

    display.setColour (fendle::TooltipDisplayComponent::backgroundColourId, juce::Colours::navy);
    // isOpaque follows the alpha of the background colour: opaque navy makes the strip opaque, and
    // the half-alpha navy below does not.
    EXPECT_TRUE (display.isOpaque());

    const auto image = display.createComponentSnapshot (display.getLocalBounds());
    // (2, 2) lies inside the 300 by 30 strip, so the snapshot shows the background fill there.
    EXPECT_EQ (image.getPixelAt (2, 2), juce::Colours::navy);

    display.setColour (fendle::TooltipDisplayComponent::backgroundColourId, juce::Colours::navy.withAlpha (0.5f));
    EXPECT_FALSE (display.isOpaque());
}

} // namespace
