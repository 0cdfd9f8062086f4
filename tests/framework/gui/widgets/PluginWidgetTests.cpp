/*
 * Tests for PluginWidget, the base of parameter-bound widgets. They cover naming, an unknown
 * parameter id, the changed flag that parameter changes raise and refreshIfChanged clears, locking
 * and freezing, the MIDI-learn frame and call-out, and the tooltip bubble. CountingWidget listens
 * to its parameters and counts updateFromParams calls, so a test can see how many refreshes a
 * change causes. Learning is checked end to end: a controller goes through processBlock, then
 * handleMidiHandOver, before the mapper is queried. The PluginWidgetLearn fixture builds the
 * processor, an editor and a widget inside it, and destroys them in reverse order.
 */
#include <gtest/gtest.h>

#include "support/AssertionLogger.h"
#include "framework/core/midi/FendleParamsMidiMapper.h"
#include "framework/editor/FendleMidiCCLearnComponent.h"
#include "framework/editor/FendlePluginEditor.h"
#include "framework/gui/lookandfeel/FendleLookAndFeel.h"
#include "framework/gui/lookandfeel/FendleTooltipBubbleLookAndFeel.h"
#include "framework/gui/widgets/FendleFader.h"
#include "tests/framework/gui/GuiTestSupport.h"
#include "tests/framework/gui/widgets/WidgetTestSupport.h"

using namespace fendle;
using namespace fendle::test;

namespace
{
    // Registers with its parameters on construction and unregisters in the destructor, so no
    // parameter is left calling a destroyed widget. The updates counter counts calls to
    // updateFromParams.
    struct CountingWidget : public PluginWidget
    {
        CountingWidget (PluginProcessor* p, const juce::String& id) : PluginWidget (p, id)
        {
            // getParam is null for an unknown id, so the listener is added only when a parameter
            // exists.
            if (auto* param = getParam())
                param->addListener (this);
        }

        CountingWidget (PluginProcessor* p, Param* pair[2]) : PluginWidget (p, pair)
        {
            for (auto* param : params)
                param->addListener (this);
        }

        ~CountingWidget() override
        {
            for (auto* param : params)
                param->removeListener (this);
        }

        void updateFromParams() override { ++updates; }
        int updates = 0;
    };

    // Wraps one controller message on channel 1 at sample 0.
    juce::MidiBuffer controlChange (int cc, int value)
    {
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::controllerEvent (1, cc, value), 0);
        return midi;
    }

    // Runs one silent 64-sample stereo block so the processor sees the MIDI.
    void process (PluginProcessor& p, juce::MidiBuffer midi)
    {
        juce::AudioBuffer<float> buffer (2, 64);
        buffer.clear();
        p.processBlock (buffer, midi);
    }

    /** Sends a controller through the audio path and lets the message thread commit what was learnt. */
    void sendController (PluginProcessor& p, int cc)
    {
        process (p, controlChange (cc, 64));
        p.handleMidiHandOver();
    }
}

// The widget is named after its first parameter's id with "Widget" appended.
TEST (PluginWidget, NameFollowsTheFirstParameter)
{
    auto p = makeWidgetProcessor();
    CountingWidget one (p.get(), "width");
    EXPECT_EQ (one.getName(), "widthWidget");

    Param* pair[2] = { p->getParam ("lowCut"), p->getParam ("highCut") };
    CountingWidget two (p.get(), pair);
    EXPECT_EQ (two.getName(), "lowCutWidget");
    EXPECT_EQ (two.getNumParams(), 2);
}

// An unknown id leaves the widget without a parameter or slider and disabled. Leaving learn mode,
// updating and clicking then neither enable it nor open a call-out.
TEST (PluginWidget, UnknownIdentifierGivesADisabledWidgetInsteadOfACrash)
{
    auto p = makeWidgetProcessor();

    Fader fader (p.get(), "noSuchParameter", 0);
    EXPECT_EQ (fader.getParam(), nullptr);
    EXPECT_FALSE (fader.isEnabled());
    EXPECT_EQ (fader.getSlider(), nullptr);

    fader.setMidiLearnMode (false);
    EXPECT_FALSE (fader.isEnabled());

    fader.setBounds (0, 0, 100, 20);
    fader.updateFromParams();
    fader.mouseDown (mouseAt (fader, 5, 5));
    EXPECT_FALSE (fader.isCallOutOpen());
}

// Of sources 0 to 5, only source 1 leaves the changed flag clear.
TEST (PluginWidget, ChangedFlagIsRaisedByEverySourceButTheInterface)
{
    auto p = makeWidgetProcessor();
    auto* param = p->getParam ("width");

    struct Case { int source; bool marks; };
    const Case cases[] = { { 0, true }, { 1, false }, { 2, true }, { 3, true }, { 4, true }, { 5, true } };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.source);
        CountingWidget widget (p.get(), "width");

        // Registration reports the current value with source 4: a new widget is refreshed at once.
        EXPECT_TRUE (widget.changed.load());
        EXPECT_TRUE (widget.refreshIfChanged());
        EXPECT_EQ (widget.updates, 1);

        // The value alternates between 10 and 90, so each case moves it away from where the
        // previous case left it.
        param->setValue (param->getValue() > 50.0 ? 10.0 : 90.0, c.source);
        EXPECT_EQ (widget.changed.load(), c.marks);
        EXPECT_EQ (widget.refreshIfChanged(), c.marks);
        // The first refresh cleared the flag, so a second one reports nothing.
        EXPECT_FALSE (widget.refreshIfChanged());
    }
}

TEST (PluginWidget, TwoChangesBeforeARefreshGiveOneUpdate)
{
    auto p = makeWidgetProcessor();
    CountingWidget widget (p.get(), "width");
    widget.refreshIfChanged();

    p->getParam ("width")->setValue (20.0, ChangeSource::host);
    p->getParam ("width")->setValue (30.0, ChangeSource::midiControlChange);
    widget.refreshIfChanged();
    widget.refreshIfChanged();
    // Two updates: one for the refresh after registration and one for both changes together, since
    // the second change arrives before any refresh.
    EXPECT_EQ (widget.updates, 2);
}

// Locking disables the widget and unlocking enables it again; freezing shows through isFrozen.
TEST (PluginWidget, LockingDisablesAndFreezingRepaints)
{
    auto p = makeWidgetProcessor();
    CountingWidget widget (p.get(), "width");
    widget.paramLockedChanged (widget.getParam(), true);
    EXPECT_FALSE (widget.isEnabled());
    widget.paramLockedChanged (widget.getParam(), false);
    EXPECT_TRUE (widget.isEnabled());

    p->getParam ("width")->setFrozen (true);
    EXPECT_TRUE (widget.isFrozen());
    p->getParam ("width")->setFrozen (false);
}

TEST (PluginWidget, FallbackCallOutSizesFollowTheWidgetWidth)
{
    auto p = makeWidgetProcessor();
    CountingWidget widget (p.get(), "width");

    struct Case { int width; int w; int h; };
    // In both cases the fallback height is a quarter of the fallback width: 80 / 4 = 20 and 100 /
    // 4 = 25.
    for (auto c : { Case { 300, 80, 20 }, Case { 1000, 100, 25 } })
    {
        widget.setSize (c.width, 30);
        EXPECT_EQ (widget.getFallbackPopupWidth(), c.w);
        EXPECT_EQ (widget.getFallbackPopupHeight(), c.h);
    }
}

TEST (PluginWidget, LookAndFeelSizesTheCallOutFromTheEditorWidth)
{
    auto p = makeWidgetProcessor();
    FendleLookAndFeel lf;
    CountingWidget loose (p.get(), "width");
    // A widget with no editor above it gets the smallest size, 80×20.
    EXPECT_EQ (lf.getMidiLearnPopupWidth (loose), 80);
    EXPECT_EQ (lf.getMidiLearnPopupHeight (loose), 20);

    PluginEditor editor (*p);
    editor.setSize (1200, 400);
    CountingWidget inside (p.get(), "width");
    editor.addAndMakeVisible (inside);
    // Inside a 1200 px wide editor the width is 0.1 × 1200 = 120.
    EXPECT_EQ (lf.getMidiLearnPopupWidth (inside), 120);
    EXPECT_EQ (lf.getMidiLearnPopupHeight (inside), 30); // 0.025 x the width, not the height
    editor.removeChildComponent (&inside);
}

// Corner marks in the frame colour are painted only when learn mode is on and the parameter is
// learnable; learn mode disables the widget in every case.
TEST (PluginWidget, FrameIsPaintedOnlyForLearnableWidgetsInLearnMode)
{
    auto p = makeWidgetProcessor();
    FendleLookAndFeel lf;
    const juce::Colour frame (0xff9babda);

    struct Case { const char* id; bool learnable; bool mode; bool framed; };
    const Case cases[] = {
        { "width", true, false, false },
        { "width", true, true, true },
        { "width", false, true, false },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.id) + " learnable " + juce::String ((int) c.learnable) + " mode " + juce::String ((int) c.mode));
        p->getParam (c.id)->midiLearnable = c.learnable;
        CountingWidget widget (p.get(), c.id);
        widget.setLookAndFeel (&lf);
        widget.setBounds (0, 0, 50, 30);
        widget.setMidiLearnMode (c.mode);
        EXPECT_EQ (widget.isEnabled(), ! c.mode);

        juce::Image image (juce::Image::ARGB, 50, 30, true);
        {
            juce::Graphics g (image);
            widget.paint (g);
        }

        EXPECT_EQ (image.getPixelAt (0, 0) == frame, c.framed);
        EXPECT_EQ (image.getPixelAt (49, 29) == frame, c.framed);
        // The centre stays transparent, because only the corners are marked.
        EXPECT_EQ (image.getPixelAt (25, 15).getAlpha(), 0);
        // Corner marks reach 0.1 of the size: 5 px across, 3 px down.
        EXPECT_EQ (image.getPixelAt (4, 0) == frame, c.framed);
        EXPECT_FALSE (image.getPixelAt (5, 0) == frame);
        EXPECT_EQ (image.getPixelAt (0, 2) == frame, c.framed);
        EXPECT_FALSE (image.getPixelAt (0, 3) == frame);
        widget.setLookAndFeel (nullptr);
        // The flag is restored so the next case starts from a learnable parameter.
        p->getParam (c.id)->midiLearnable = true;
    }
}

// Under a look-and-feel other than the framework's own, paint draws nothing, even in learn mode.
TEST (PluginWidget, UnderAForeignLookAndFeelNothingIsPainted)
{
    auto p = makeWidgetProcessor();
    juce::LookAndFeel_V4 v4;
    CountingWidget widget (p.get(), "width");
    widget.setLookAndFeel (&v4);
    widget.setBounds (0, 0, 50, 30);
    widget.setMidiLearnMode (true);
    juce::Image image (juce::Image::ARGB, 50, 30, true);
    {
        juce::Graphics g (image);
        widget.paint (g);
    }
    EXPECT_EQ (countPixelsUnlike (image, juce::Colours::transparentBlack), 0);
    widget.setLookAndFeel (nullptr);
}

//==============================================================================
class PluginWidgetLearn : public ::testing::Test
{
protected:
    // The widget is placed inside an 800×400 editor, so an opened call-out can be parented to the
    // editor.
    void SetUp() override
    {
        processor = makeWidgetProcessor();
        editor = std::make_unique<PluginEditor> (*processor);
        editor->setSize (800, 400);
        widget = std::make_unique<CountingWidget> (processor.get(), "width");
        widget->setBounds (10, 10, 100, 30);
        editor->addAndMakeVisible (*widget);
    }

    // The widget goes first, then the editor that contains it, and both before the processor they
    // were built with.
    void TearDown() override
    {
        widget.reset();
        editor.reset();
        processor.reset();
    }

    // The call-out opens on a press only while learn mode is on.
    void openCallOut()
    {
        widget->setMidiLearnMode (true);
        widget->mouseDown (mouseAt (*widget, 5, 5));
    }

    // The call-out takes the keyboard focus as it opens; this editor is not on screen.
    ombrel::test::ScopedExpectedJuceAssertions focusOffScreen { "juce_Component.cpp" };

    // Lets queued message-thread work run before the checks that follow.
    static void settle() { settleMessages(); }

    std::unique_ptr<PluginProcessor> processor;
    std::unique_ptr<PluginEditor> editor;
    std::unique_ptr<CountingWidget> widget;
};

TEST_F (PluginWidgetLearn, OutsideLearnModeAMouseDownOpensNothing)
{
    widget->mouseDown (mouseAt (*widget, 5, 5));
    EXPECT_FALSE (widget->isCallOutOpen());
    EXPECT_FALSE (processor->isMidiLearning());
}

TEST_F (PluginWidgetLearn, AWidgetThatCannotLearnOpensNoCallOut)
{
    processor->getParam ("width")->midiLearnable = false;
    // The fixture's widget was built while the parameter was learnable, so a new one is made after
    // the flag is cleared.
    widget = std::make_unique<CountingWidget> (processor.get(), "width");
    editor->addAndMakeVisible (*widget);
    openCallOut();
    EXPECT_FALSE (widget->isEnabled());
    EXPECT_FALSE (widget->isCallOutOpen());
    EXPECT_FALSE (processor->isMidiLearning());
}

TEST_F (PluginWidgetLearn, CallOutShowsTheMappedControllerAndStartsLearn)
{
    // With CC 11 already mapped, the call-out shows that controller as it opens.
    processor->getMidiMapper()->assignCc (11, "width");
    openCallOut();

    ASSERT_TRUE (widget->isCallOutOpen());
    auto* box = widget->getCallOut();
    ASSERT_NE (box, nullptr);
    EXPECT_EQ (box->getParentComponent(), editor.get());
    EXPECT_TRUE (processor->isMidiLearning());
    EXPECT_EQ (processor->getMidiLearnParam(), processor->getParam ("width"));

    auto* content = dynamic_cast<MidiCCLearnComponent*> (box->getChildComponent (0));
    ASSERT_NE (content, nullptr);
    EXPECT_EQ (content->getCcLabel().getText(), "CC : 11");
    EXPECT_EQ (content->getWidth(), 80);
    EXPECT_EQ (content->getHeight(), 20);
}

TEST_F (PluginWidgetLearn, ClosingTheCallOutStopsLearnAndALaterControllerMapsNothing)
{
    openCallOut();
    ASSERT_TRUE (processor->isMidiLearning());

    // Dismissing the box ends learning once queued messages have run.
    widget->getCallOut()->dismiss();
    settle();

    EXPECT_EQ (widget->getCallOut(), nullptr);
    EXPECT_FALSE (widget->isCallOutOpen());
    EXPECT_FALSE (processor->isMidiLearning());

    sendController (*processor, 20);
    // A controller sent after learning stopped maps nothing; -1 means no controller is mapped.
    EXPECT_EQ (processor->getMidiMapper()->getCcForParam ("width"), -1);
}

TEST_F (PluginWidgetLearn, ClosePopupsStopsLearn)
{
    // The editor moved or lost focus: the armed learn must not catch the next controller.
    openCallOut();
    widget->closePopups();
    EXPECT_FALSE (widget->isCallOutOpen());
    EXPECT_FALSE (processor->isMidiLearning());
    settle();
    // The call-out box has left the editor (the editor's own shell children stay).
    for (auto* child : editor->getChildren())
        EXPECT_EQ (dynamic_cast<juce::CallOutBox*> (child), nullptr);

    sendController (*processor, 21);
    EXPECT_EQ (processor->getMidiMapper()->getCcForParam ("width"), -1);
}

// Destroying the widget and the editor while the call-out is open also ends learning.
TEST_F (PluginWidgetLearn, ClosingTheEditorStopsLearn)
{
    openCallOut();
    widget.reset();
    editor.reset();
    settle();
    EXPECT_FALSE (processor->isMidiLearning());

    sendController (*processor, 22);
    EXPECT_EQ (processor->getMidiMapper()->getCcForParam ("width"), -1);
}

TEST_F (PluginWidgetLearn, ControllerHeardWhileOpenIsLearntAndShown)
{
    openCallOut();
    sendController (*processor, 7);
    EXPECT_EQ (processor->getMidiMapper()->getCcForParam ("width"), 7);

    auto* content = dynamic_cast<MidiCCLearnComponent*> (widget->getCallOut()->getChildComponent (0));
    ASSERT_NE (content, nullptr);
    // The timer callback is called directly, so the label picks up the learnt controller without
    // waiting for a timer.
    content->timerCallback();
    EXPECT_EQ (content->getCcLabel().getText(), "CC : 7");
    // Closing the call-out ends learning before the fixture tears down.
    widget->closePopups();
}

// With no editor above the widget, the call-out goes on the desktop, and dismissing it still ends
// learning.
TEST (PluginWidgetDesktop, CallOutOutsideAnEditorGoesOnTheDesktop)
{
    if (! ombrel::test::isDisplayAvailable())
        GTEST_SKIP() << "needs an X server";

    auto p = makeWidgetProcessor();
    CountingWidget widget (p.get(), "width");
    widget.setBounds (0, 0, 100, 30);
    widget.setMidiLearnMode (true);
    widget.mouseDown (mouseAt (widget, 5, 5));
    ASSERT_NE (widget.getCallOut(), nullptr);
    EXPECT_TRUE (widget.getCallOut()->isOnDesktop());
    EXPECT_TRUE (p->isMidiLearning());

    widget.getCallOut()->dismiss();
    settleMessages();
    EXPECT_FALSE (p->isMidiLearning());
}

// The bubble is off unless enabled, so entering the widget creates none.
TEST (PluginWidget, WithoutTheBubbleMouseEnterCreatesNothing)
{
    auto p = makeWidgetProcessor();
    CountingWidget widget (p.get(), "width");
    widget.setTooltip ("tip");
    widget.mouseEnter (mouseAt (widget, 1, 1));
    EXPECT_EQ (widget.getTooltipBubble(), nullptr);
    widget.mouseExit (mouseAt (widget, 1, 1));
}

// Once enabled, the bubble appears on mouse enter and goes away on mouse down; a later enter
// followed by an exit leaves none.
TEST (PluginWidget, BubbleFollowsTheMouseWhenEnabled)
{
    if (! ombrel::test::isDisplayAvailable())
        GTEST_SKIP() << "needs an X server";

    auto p = makeWidgetProcessor();
    CountingWidget widget (p.get(), "width");
    widget.setBounds (0, 0, 100, 30);
    widget.setShowTooltipBubble (true);
    widget.setTooltip ("tip");
    widget.mouseEnter (mouseAt (widget, 1, 1));
    ASSERT_NE (widget.getTooltipBubble(), nullptr);
    widget.mouseDown (mouseAt (widget, 1, 1));
    EXPECT_EQ (widget.getTooltipBubble(), nullptr);
    widget.mouseEnter (mouseAt (widget, 1, 1));
    widget.mouseExit (mouseAt (widget, 1, 1));
    EXPECT_EQ (widget.getTooltipBubble(), nullptr);
}

// After a look-and-feel change, the widget's bubble background colour is copied into the bubble's
// look-and-feel.
TEST (PluginWidget, BubbleColoursFollowTheWidget)
{
    auto p = makeWidgetProcessor();
    CountingWidget widget (p.get(), "width");
    widget.setColour (juce::BubbleComponent::backgroundColourId, juce::Colours::red);
    widget.sendLookAndFeelChange();
    EXPECT_EQ (static_cast<juce::LookAndFeel*> (widget.getBubbleLookAndFeel())->findColour (juce::BubbleComponent::backgroundColourId),
               juce::Colours::red);
}

TEST_F (PluginWidgetLearn, CallOutDeletedAfterTheProcessorLetsGoOfTheMapperFirst)
{
    // The host closes the editor and drops the plug-in before the box's deferred deletion.
    openCallOut();
    widget.reset();
    editor.reset();
    // The processor is gone before queued messages run, so the box is deleted with no processor
    // alive; the test passes if that does not crash.
    processor.reset();
    settle();
    SUCCEED();
}
