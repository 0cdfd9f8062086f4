/*
 * Tests the parameter widgets Fader, FendleSlider, TwoValueFader and Toggle against a widget test
 * processor. The tests cover how each widget is set up from its parameter, that every user action
 * is one gesture and one undo step, how values are turned into text and read back from it, and
 * that destroying a widget in the middle of a gesture still ends that gesture. Mouse events are
 * passed straight to the JUCE components through mouseAt. GestureSpy records begin and end events
 * by parameter index, and SourceSpy records the values and change sources a parameter receives.
 * refreshIfChanged pulls a parameter's value into its widget, so tests call it after changing a
 * parameter from the host side.
 */
#include <gtest/gtest.h>

#include "support/AssertionLogger.h"
#include "framework/gui/widgets/FendleFader.h"
#include "framework/gui/widgets/FendleToggle.h"
#include "framework/gui/widgets/FendleTwoValueFader.h"
#include "support/ScopedCommaLocale.h"
#include "tests/framework/gui/widgets/WidgetTestSupport.h"

#include <thread>

using namespace fendle;
using namespace fendle::test;

namespace
{
    /** A fader of "unit" (0..1, step 0.001), refreshed to the value. */
    struct FaderFixture
    {
        // The value is set from the host side, refreshIfChanged moves the slider to it, and then
        // the undo history is cleared so the tests see only their own steps.
        explicit FaderFixture (double start)
        {
            p->getParam ("unit")->setValue (start, ChangeSource::host);
            fader.setBounds (0, 0, 200, 30);
            fader.refreshIfChanged();
            p->getUndoManager().clearUndoHistory();
        }

        // This maps a value to the slider's pixel position so that drags can be written as values;
        // it relies on the 200 px bounds set in the constructor.
        float xOf (double value) const { return fader.getSlider()->getPositionOfValue (value); }
        Param& param() { return *p->getParam ("unit"); }
        int index() { return indexOfParam (*p, "unit"); }

        // p is declared before fader so that it exists when fader is built from p.get(), and fader
        // is destroyed first.
        std::unique_ptr<PluginProcessor> p = makeWidgetProcessor();
        Fader fader { p.get(), "unit", juce::Slider::LinearHorizontal };
    };

    // The first x is the mouse-down and each one after it a drag, and the last is used again for a
    // mouse-up with no modifiers. y 15 is halfway down the 30 px fader, and xs must not be empty.
    void drag (juce::Slider& s, std::initializer_list<float> xs)
    {
        auto it = xs.begin();
        s.mouseDown (mouseAt (s, *it, 15));

        for (++it; it != xs.end(); ++it)
            s.mouseDrag (mouseAt (s, *it, 15));

        s.mouseUp (mouseAt (s, *(xs.end() - 1), 15, {}));
    }

    juce::String joined (const juce::StringArray& a) { return a.joinIntoString (", "); }
}

TEST (Fader, SetUpFollowsTheParameter)
{
    auto p = makeWidgetProcessor();
    struct Case { const char* id; int style; int decimals; };
    const Case cases[] = { { "width", juce::Slider::LinearVertical, 1 },
                           { "masterDecay", juce::Slider::LinearHorizontal, 2 },
                           { "baseFreq", juce::Slider::RotaryHorizontalVerticalDrag, 1 },
                           { "numModes", juce::Slider::LinearHorizontal, 0 } };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        Fader fader (p.get(), c.id, c.style);
        auto* s = fader.getSlider();
        auto* param = p->getParam (c.id);
        EXPECT_EQ (s->getName(), juce::String (c.id) + "Slider");
        EXPECT_EQ ((int) s->getSliderStyle(), c.style);
        EXPECT_EQ (s->getTextBoxPosition(), juce::Slider::NoTextBox);
        EXPECT_EQ (s->getTextValueSuffix(), param->getLabel());
        // The expected values go through float, so the slider's range and interval have to match
        // the parameter's at single precision.
        EXPECT_EQ (s->getMinimum(), (double) (float) param->getMinimum());
        EXPECT_EQ (s->getMaximum(), (double) (float) param->getMaximum());
        EXPECT_EQ (s->getInterval(), (double) (float) param->getInterval());
        EXPECT_EQ (s->getNumDecimalPlacesToDisplay(), c.decimals);
        EXPECT_DOUBLE_EQ (s->getSkewFactor(), param->getSkew());
        EXPECT_DOUBLE_EQ (s->getDoubleClickReturnValue(), param->getDefaultValue());
        EXPECT_TRUE (s->isDoubleClickReturnEnabled());
    }
}

TEST (Fader, DragIsOneUndoStepAndOneGesture)
{
    FaderFixture f (0.2);
    GestureSpy gestures (*f.p);
    auto* s = f.fader.getSlider();

    // Down at 0.2, through 0.5, up at 0.8: this must give a single begin and end, however many
    // drag events come between them.
    drag (*s, { f.xOf (0.2), f.xOf (0.5), f.xOf (0.8) });
    EXPECT_NEAR (f.param().getValue(), 0.8, 0.01);
    EXPECT_FALSE (f.fader.changed.load()); // its own change does not mark it
    EXPECT_EQ (joined (gestures.events), "begin " + juce::String (f.index()) + ", end " + juce::String (f.index()));

    SourceSpy sources (f.param());
    // One undo brings back 0.2 and leaves nothing more to undo, so the whole drag was a single
    // transaction.
    ASSERT_TRUE (f.p->getUndoManager().undo());
    EXPECT_NEAR (f.param().getValue(), 0.2, 1.0e-9);
    EXPECT_EQ (sources.sources.getLast(), ChangeSource::undoRedo);
    EXPECT_FALSE (f.p->getUndoManager().canUndo());

    // The slider follows at the next refresh.
    EXPECT_TRUE (f.fader.refreshIfChanged());
    EXPECT_NEAR (s->getValue(), 0.2, 1.0e-6);
}

TEST (Fader, WheelStepsAndResetsAreGesturesOfTheirOwn)
{
    FaderFixture f (0.5);
    GestureSpy gestures (*f.p);
    auto* s = f.fader.getSlider();
    const auto pair = "begin " + juce::String (f.index()) + ", end " + juce::String (f.index());

    // A vertical wheel delta of 0.25, with no reversed, smooth or inertial flags.
    juce::MouseWheelDetails wheel { 0.0f, 0.25f, false, false, false };
    s->mouseWheelMove (mouseAt (*s, 50, 15, {}), wheel);
    const double afterOne = f.param().getValue();
    EXPECT_NE (afterOne, 0.5);
    juce::Thread::sleep (5); // the slider ignores a second wheel event with the same time stamp
    s->mouseWheelMove (mouseAt (*s, 50, 15, {}), wheel);
    // Each wheel step is its own begin and end pair.
    EXPECT_EQ (joined (gestures.events), pair + ", " + pair);

    gestures.events.clear();
    // A double-click resets to the default as one more gesture of its own.
    s->mouseDoubleClick (mouseAt (*s, 50, 15));
    EXPECT_EQ (f.param().getValue(), f.param().getDefaultValue());
    EXPECT_EQ (joined (gestures.events), pair);

    // Each is its own undo step.
    ASSERT_TRUE (f.p->getUndoManager().undo());
    // The first undo takes away only the reset, leaving the second wheel step's value; the second
    // undo gets back to the first step's value.
    EXPECT_NE (f.param().getValue(), f.param().getDefaultValue());
    ASSERT_TRUE (f.p->getUndoManager().undo());
    EXPECT_DOUBLE_EQ (f.param().getValue(), afterOne);
}

TEST (Fader, AltClickSetsTheDefault)
{
    FaderFixture f (0.7);
    auto* s = f.fader.getSlider();
    // Alt held on mouse-down sets the default, and the value under the mouse is not taken.
    s->mouseDown (mouseAt (*s, f.xOf (0.3), 15, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::altModifier)));
    s->mouseUp (mouseAt (*s, f.xOf (0.3), 15, {}));
    EXPECT_EQ (f.param().getValue(), f.param().getDefaultValue());
}

TEST (Fader, ValuesNearZeroAreSentAsZero)
{
    // The dry gain runs from -61 in steps of 0.1 (single precision): snapping to its steps
    // leaves a tiny remainder where zero should be.
    auto p = makeWidgetProcessor();
    auto* dry = p->getParam ("dry");
    // Every round starts from -10, so each setValue below is a real change.
    dry->setValue (-10.0, ChangeSource::host);
    Fader fader (p.get(), "dry", juce::Slider::LinearVertical);

    for (double v : { 0.004, 0.0, -0.004 })
    {
        dry->setValue (-10.0, ChangeSource::host);
        // dontSendNotification moves the slider without writing to the parameter, so only the next
        // call sends a value.
        fader.getSlider()->setValue (-10.0, juce::dontSendNotification);
        fader.getSlider()->setValue (v, juce::sendNotificationSync);
        // 0.004, 0.0 and -0.004 must all reach the parameter as exactly 0.0.
        EXPECT_EQ (dry->getValue(), 0.0);
    }
}

TEST (Fader, LearnModeLetsClicksThroughAndRestoresThemAfter)
{
    FaderFixture f (0.5);
    f.fader.setVisible (true);
    auto* s = f.fader.getSlider();
    bool selfBefore = false, childrenBefore = false;
    // The slider's own click settings are saved here so they can be compared once learn mode ends.
    s->getInterceptsMouseClicks (selfBefore, childrenBefore);

    f.fader.setMidiLearnMode (true);
    bool self = true, children = true;
    s->getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
    EXPECT_FALSE (children);
    // In learn mode a hit test at (10, 10) finds the fader itself rather than its slider.
    EXPECT_EQ (f.fader.getComponentAt (10, 10), &f.fader); // the widget takes the click

    f.fader.setMidiLearnMode (false);
    s->getInterceptsMouseClicks (self, children);
    EXPECT_EQ (self, selfBefore);
    EXPECT_EQ (children, childrenBefore);
    // Once learn mode is off, the slider takes the hit again.
    EXPECT_EQ (f.fader.getComponentAt (10, 10), s);
}

TEST (Fader, DestroyedMidDragEndsTheGesture)
{
    auto p = makeWidgetProcessor();
    GestureSpy gestures (*p);
    const auto index = juce::String (indexOfParam (*p, "unit"));
    // The listener count is taken before the fader exists, to show that the fader removes every
    // listener it added.
    const int listenersBefore = p->getParam ("unit")->getNumListeners();

    {
        Fader fader (p.get(), "unit", juce::Slider::LinearHorizontal);
        fader.setBounds (0, 0, 200, 30);
        // A mouse-down with no mouse-up leaves the drag open when the scope ends.
        fader.getSlider()->mouseDown (mouseAt (*fader.getSlider(), 40, 15));
        EXPECT_TRUE (fader.isDragging());
    }

    // The destructor closes the open gesture with an end event.
    EXPECT_EQ (joined (gestures.events), "begin " + index + ", end " + index);
    EXPECT_EQ (p->getParam ("unit")->getNumListeners(), listenersBefore);
}

TEST (Fader, TooltipReachesTheSlider)
{
    auto p = makeWidgetProcessor();
    Fader fader (p.get(), "width", juce::Slider::LinearVertical);
    fader.setTooltip ("Stereo width");
    EXPECT_EQ (fader.getTooltip(), "Stereo width");
    // A tooltip set on the fader is passed on to its slider.
    EXPECT_EQ (fader.getSlider()->getTooltip(), "Stereo width");
}

//==============================================================================
TEST (FendleSlider, ValueTexts)
{
    // Each case gives the interval, the suffix, whether the parameter is a ParamInt, the value,
    // and the text expected for it.
    struct Case { double interval; const char* label; bool intKind; double value; const char* text; };
    const Case cases[] = {
        { 0.01, "sec", false, 0.5, "0.50 sec" },
        { 0.01, "", false, 0.25, "0.25" },
        { 0.1, "%", false, 12.34, "12.3 %" },
        { 0.05, "", false, 0.2, "0.2" },       // one decimal: log10 (20) truncated
        { 0.25, "", false, 0.75, "1" },        // no decimals: log10 (4) truncated
        { 0.25, "", false, 0.5, "0" },         // ties to even
        { 1.0, "Hz", false, 440.0, "440 Hz" },
        { 1.0, "", false, 2.5, "2" },          // ties to even
        { 1.0, "", false, 3.5, "4" },
        { 2.0, "", false, 440.5, "440" },
        { 1.0, "", true, 7.5, "8" },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.interval) + " " + juce::String (c.value));
        std::unique_ptr<Param> param;

        if (c.intKind)
            param = std::make_unique<ParamInt> ("p", "P", nullptr, 0, 0, 100, c.interval, c.label);
        else
            param = std::make_unique<ParamFloat> ("p", "P", nullptr, 0, 0, 1000, c.interval, c.label);

        FendleSlider slider (param.get());
        slider.setRange (0.0, 1000.0, c.interval);
        slider.setTextValueSuffix (c.label);
        // numDecimals can be -1, as for the interval 2.0, but the count given to the JUCE slider
        // is clamped at 0.
        const int n = Fader::getDecimalsForInterval (c.interval);
        slider.numDecimals = n;
        slider.setNumDecimalPlacesToDisplay (juce::jmax (n, 0));
        EXPECT_EQ (slider.getTextFromValue (c.value), c.text);
    }
}

TEST (FendleSlider, RegisteredTextWinsWithoutSuffix)
{
    ParamFloat param ("p", "P", nullptr, 0, 0, 100, 0.1, "dB");
    // Registered text replaces the number and drops the suffix: 0.2 comes out as "off", while 1.0
    // has no text of its own and shows as "1.0 dB".
    param.setValueText (0, "off");
    FendleSlider slider (&param);
    slider.setTextValueSuffix ("dB");
    slider.numDecimals = 1;
    EXPECT_EQ (slider.getTextFromValue (0.2), "off");
    EXPECT_EQ (slider.getTextFromValue (1.0), "1.0 dB");
}

TEST (FendleSlider, DecimalsForIntervals)
{
    struct Case { double interval; int decimals; };
    // From 0.001 up to 1.5 the count is log10 of 1/interval, truncated; for example 0.05 gives
    // log10 20 ≈ 1.3, so 1. Intervals of 2 and above, and an interval of 0, give -1.
    for (auto c : { Case { 0.01, 2 }, Case { 0.1, 1 }, Case { 0.001, 3 }, Case { 1.0, 0 }, Case { 0.05, 1 },
                    Case { 0.25, 0 }, Case { 0.5, 0 }, Case { 1.5, 0 }, Case { 2.0, -1 }, Case { 10.0, -1 },
                    Case { 0.0, -1 } })
    {
        SCOPED_TRACE (c.interval);
        EXPECT_EQ (Fader::getDecimalsForInterval (c.interval), c.decimals);
    }
}

TEST (FendleSlider, TypedTextParsesOnlyNumbers)
{
    ParamFloat param ("p", "P", nullptr, 0, 0, 100, 0.1, "Hz");
    FendleSlider slider (&param);
    slider.setTextValueSuffix ("Hz");

    struct Case { const char* text; bool ok; double value; };
    // Leading spaces, the suffix, a sign and an exponent are accepted; trailing letters, an empty
    // text, nan and inf are refused.
    for (auto c : { Case { "2000", true, 2000.0 }, Case { " 12.5 Hz", true, 12.5 }, Case { "+3", true, 3.0 },
                    Case { "-1e2", true, -100.0 }, Case { "abc", false, 0 }, Case { "", false, 0 },
                    Case { "12abc", false, 0 }, Case { "nan", false, 0 }, Case { "inf", false, 0 } })
    {
        SCOPED_TRACE (c.text);
        // v starts at -7, so a refused text can be seen to leave it untouched.
        double v = -7.0;
        EXPECT_EQ (slider.parseValueText (c.text, v), c.ok);
        EXPECT_EQ (v, c.ok ? c.value : -7.0);
    }
}

TEST (FendleSlider, TwoValueTooltipFollowsTheNearestThumb)
{
    ParamFloat param ("p", "P", nullptr, 0, 0, 100, 1, "");
    FendleSlider slider (&param);
    slider.setSliderStyle (juce::Slider::TwoValueHorizontal);
    slider.setRange (0.0, 100.0, 1.0);
    slider.setBounds (0, 0, 200, 20);
    // The thumbs sit at 20 and 80, so the mouse positions below are each nearer to one of them.
    slider.setMinAndMaxValues (20.0, 80.0, juce::dontSendNotification);
    slider.minThumbTooltip = "low";
    slider.maxThumbTooltip = "high";

    slider.mouseMove (mouseAt (slider, slider.getPositionOfValue (15.0), 10, {}));
    // Thumb 1 is the min thumb and thumb 2 the max; at 15 the min thumb is nearer, and at 90 the
    // max thumb is.
    EXPECT_EQ (slider.getThumbUnderMouse(), 1);
    EXPECT_EQ (slider.getTooltip(), "low");
    slider.mouseMove (mouseAt (slider, slider.getPositionOfValue (90.0), 10, {}));
    EXPECT_EQ (slider.getThumbUnderMouse(), 2);
    EXPECT_EQ (slider.getTooltip(), "high");
    slider.mouseMove (mouseAt (slider, slider.getPositionOfValue (25.0), 10, {}));
    // At 25 the min thumb at 20 is nearer than the max thumb at 80, so the tooltip goes back to
    // "low".
    EXPECT_EQ (slider.getTooltip(), "low");
}

//==============================================================================
namespace
{
    struct TwoValueFixture
    {
        TwoValueFixture()
        {
            p->getUndoManager().clearUndoHistory();
            fader.setBounds (0, 0, 300, 60);
        }

        Param& low() { return *p->getParam ("lowCut"); }
        Param& high() { return *p->getParam ("highCut"); }

        std::unique_ptr<PluginProcessor> p = makeWidgetProcessor();
        // pair comes after p and before fader, since fader is built from both.
        Param* pair[2] = { p->getParam ("lowCut"), p->getParam ("highCut") };
        TwoValueFader fader { p.get(), pair };
    };

    void typeInto (juce::Label& label, const juce::String& text)
    {
        // The label's editor takes the keyboard focus; this fader is not on screen.
        ombrel::test::ScopedExpectedJuceAssertions focusOffScreen ("juce_Component.cpp");
        label.showEditor();
        auto* editor = label.getCurrentTextEditor();
        ASSERT_NE (editor, nullptr);
        // Selecting everything first means the typed text replaces the label's current text; the
        // return key commits it.
        editor->selectAll();
        editor->insertTextAtCaret (text);
        editor->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        settleMessages(); // the editor reports the return key asynchronously
    }
}

TEST (TwoValueFader, LayoutWithLabels)
{
    TwoValueFixture f;
    auto* s = f.fader.getSlider();
    // For 300 by 60, the slider is 30 high at y 6. The labels are 99 wide and 24 high at y 30, one
    // starting at x 0 and one at x 201.
    EXPECT_EQ (s->getBounds(), juce::Rectangle<int> (0, 6, 300, 30));
    EXPECT_EQ (f.fader.getValueLabel (0)->getBounds(), juce::Rectangle<int> (0, 30, 99, 24));
    EXPECT_EQ (f.fader.getValueLabel (1)->getBounds(), juce::Rectangle<int> (201, 30, 99, 24));
    EXPECT_EQ (s->getName(), "lowCutSlider");
    // The labels start at 20 Hz and 20000 Hz, the values both parameters hold here without being
    // set.
    EXPECT_EQ (f.fader.getValueLabel (0)->getText(), "20 Hz");
    EXPECT_EQ (f.fader.getValueLabel (1)->getText(), "20000 Hz");

    f.fader.setThumbTooltips ("Low-cut frequency", "Hi-cut frequency");
    EXPECT_EQ (f.fader.getValueLabel (0)->getTooltip(), "Low-cut frequency");
    // The low tooltip goes to the low label, and the high one to the slider's maxThumbTooltip.
    EXPECT_EQ (s->maxThumbTooltip, "Hi-cut frequency");
}

TEST (TwoValueFader, TypedValueIsItsOwnUndoStepAndGesture)
{
    TwoValueFixture f;
    GestureSpy gestures (*f.p);
    const auto highIndex = juce::String (indexOfParam (*f.p, "highCut"));

    // A previous change the typed one must not merge into.
    f.p->getUndoManager().beginNewTransaction();
    // This change is written with the undo manager inside a transaction begun here, so the typed
    // change has to start a transaction of its own.
    f.low().setValue (100.0, ChangeSource::userInterface, &f.p->getUndoManager());

    typeInto (*f.fader.getValueLabel (1), "2000");
    EXPECT_EQ (f.high().getValue(), 2000.0);
    EXPECT_EQ (f.fader.getSlider()->getMaxValue(), 2000.0);
    EXPECT_EQ (f.fader.getValueLabel (1)->getText(), "2000 Hz");
    EXPECT_EQ (joined (gestures.events), "begin " + highIndex + ", end " + highIndex);

    // One undo takes back only the typed high; the low keeps its 100.
    ASSERT_TRUE (f.p->getUndoManager().undo());
    EXPECT_EQ (f.high().getValue(), 20000.0);
    EXPECT_EQ (f.low().getValue(), 100.0);
}

TEST (TwoValueFader, TextThatIsNotANumberLeavesTheValue)
{
    TwoValueFixture f;
    // 5000 is set from the host and refreshed, so the label shows it before anything is typed.
    f.high().setValue (5000.0, ChangeSource::host);
    f.fader.refreshIfChanged();
    GestureSpy gestures (*f.p);

    typeInto (*f.fader.getValueLabel (1), "loud");
    EXPECT_EQ (f.high().getValue(), 5000.0);
    EXPECT_EQ (f.fader.getValueLabel (1)->getText(), "5000 Hz");
    // Text that is not a number creates no gesture and no undo step.
    EXPECT_TRUE (gestures.events.isEmpty());
    EXPECT_FALSE (f.p->getUndoManager().canUndo());
}

TEST (TwoValueFader, TypedNumbersReadTheSameUnderACommaDecimalLocale)
{
    // Qt and GTK hosts take the user's locale for the whole process: under French, the C
    // library's number reading wants a decimal comma. The label must not follow it.
    const auto typeLow = [] (const juce::String& text)
    {
        // A fresh fixture for each text, so every text starts from the same 20 Hz low.
        TwoValueFixture f;
        typeInto (*f.fader.getValueLabel (0), text);
        return std::make_pair (f.low().getValue(), f.fader.getValueLabel (0)->getText());
    };

    // The first three texts read as numbers, and the first shows as 151 Hz. "150,5" is refused and
    // leaves the low at its starting 20 Hz.
    const char* const texts[] = { "150.5", "150.5 Hz", "1.5e2", "150,5" };
    std::vector<std::pair<double, juce::String>> underC;

    for (auto* text : texts)
        underC.push_back (typeLow (text));

    EXPECT_EQ (underC[0].second, "151 Hz");
    EXPECT_EQ (underC[3].second, "20 Hz"); // a comma is not a decimal point under any locale

    ombrel::test::ScopedCommaLocale french;
    // If the process cannot switch to a comma locale, the test stops with the reason instead of
    // passing without doing the check.
    ASSERT_TRUE (french.isActive()) << french.getFailure().toStdString();

    // Each text must give the same value and the same label under the comma locale as it did under
    // C.
    for (size_t i = 0; i < std::size (texts); ++i)
        EXPECT_EQ (typeLow (texts[i]), underC[i]) << texts[i];
}

TEST (TwoValueFader, TypedLowAboveTheHighStopsAtTheHigh)
{
    TwoValueFixture f;
    f.high().setValue (1000.0, ChangeSource::host);
    f.fader.refreshIfChanged();
    typeInto (*f.fader.getValueLabel (0), "3000");
    // The typed 3000 is clamped to the current high of 1000.
    EXPECT_EQ (f.low().getValue(), 1000.0);
}

TEST (TwoValueFader, RefreshMovesTheLowThumbNoFurtherThanTheOldHigh)
{
    TwoValueFixture f;
    f.high().setValue (1000.0, ChangeSource::host);
    f.fader.refreshIfChanged();

    f.low().setValue (3000.0, ChangeSource::host);
    f.high().setValue (5000.0, ChangeSource::host);
    // Both values change before one refresh: the low of 3000 is still held at the old high of 1000
    // on the slider, while its label already shows 3000.
    f.fader.refreshIfChanged();
    EXPECT_EQ (f.fader.getSlider()->getMinValue(), 1000.0);
    EXPECT_EQ (f.fader.getSlider()->getMaxValue(), 5000.0);
    EXPECT_EQ (f.fader.getValueLabel (0)->getText(), "3000 Hz");
}

TEST (TwoValueFader, DragOfTheHighThumbIsOneStepAndGestureOfTheHighParameter)
{
    TwoValueFixture f;
    GestureSpy gestures (*f.p);
    auto* s = f.fader.getSlider();
    const auto highIndex = juce::String (indexOfParam (*f.p, "highCut"));

    // Starting 1 px inside the max thumb's position makes the mouse-down pick the high thumb.
    const float from = s->getPositionOfValue (20000.0) - 1.0f;
    drag (*s, { from, s->getPositionOfValue (8000.0), s->getPositionOfValue (4000.0) });
    // Messages posted during the drag are delivered before the values and label are checked.
    settleMessages();
    EXPECT_LT (f.high().getValue(), 10000.0);
    EXPECT_EQ (f.low().getValue(), 20.0);
    EXPECT_EQ (joined (gestures.events), "begin " + highIndex + ", end " + highIndex);
    // The label shows the new high formatted by the slider's own text conversion.
    EXPECT_EQ (f.fader.getValueLabel (1)->getText(), s->getTextFromValue (f.high().getValue()));

    ASSERT_TRUE (f.p->getUndoManager().undo());
    EXPECT_EQ (f.high().getValue(), 20000.0);
}

TEST (TwoValueFader, DestroyedWhileTheHighThumbIsDraggedEndsItsGesture)
{
    auto p = makeWidgetProcessor();
    GestureSpy gestures (*p);
    const auto highIndex = juce::String (indexOfParam (*p, "highCut"));

    {
        Param* pair[2] = { p->getParam ("lowCut"), p->getParam ("highCut") };
        TwoValueFader fader (p.get(), pair);
        fader.setBounds (0, 0, 300, 60);
        auto* s = fader.getSlider();
        // Only a mouse-down, so the fader is destroyed at the end of the scope with the high thumb
        // still held.
        s->mouseDown (mouseAt (*s, s->getPositionOfValue (20000.0) - 1.0f, 15));
    }

    EXPECT_EQ (joined (gestures.events), "begin " + highIndex + ", end " + highIndex);
}

//==============================================================================
namespace
{
    void click (juce::Button& b)
    {
        // The button acts on mouse-down. The casts reach mouseDown and mouseUp through Component's
        // interface, and the calls still dispatch to the button's overrides.
        b.setTriggeredOnMouseDown (true);
        static_cast<juce::Component&> (b).mouseDown (mouseAt (b, 2, 2));
        static_cast<juce::Component&> (b).mouseUp (mouseAt (b, 2, 2, {}));
    }
}

TEST (Toggle, InvertedBypassShowsOnWhileTheParameterIsOff)
{
    auto p = makeWidgetProcessor();
    GestureSpy gestures (*p);
    auto* bypass = p->getParam ("bypassFilter");
    // The last argument inverts the toggle: the button shows on while bypassFilter is 0.
    Toggle toggle (p.get(), "bypassFilter", new juce::ToggleButton ("Filter"), true);
    toggle.setBounds (0, 0, 40, 20);
    toggle.refreshIfChanged();
    auto* button = toggle.getButton();
    EXPECT_TRUE (button->getToggleState());
    EXPECT_EQ (button->getBounds(), toggle.getLocalBounds());

    click (*button);
    // The click turns the button off and writes 1.0 to the bypass.
    EXPECT_EQ (bypass->getValue(), 1.0);
    EXPECT_FALSE (button->getToggleState());
    const auto index = juce::String (indexOfParam (*p, "bypassFilter"));
    EXPECT_EQ (joined (gestures.events), "begin " + index + ", end " + index);

    ASSERT_TRUE (p->getUndoManager().undo());
    EXPECT_EQ (bypass->getValue(), 0.0);
}

TEST (Toggle, RefreshTreatsOneHalfAsOnEitherWay)
{
    auto p = makeWidgetProcessor();
    p->getParam ("unit")->setValue (0.5, ChangeSource::host);

    for (bool inverted : { false, true })
    {
        Toggle toggle (p.get(), "unit", new juce::ToggleButton(), inverted);
        toggle.refreshIfChanged();
        EXPECT_TRUE (toggle.getButton()->getToggleState());
    }
}

TEST (Toggle, MomentaryClickPulsesTheParameter)
{
    auto p = makeWidgetProcessor();
    auto* link = p->getParam ("link");
    SourceSpy spy (*link);
    Toggle toggle (p.get(), "link", new juce::TextButton(), false);
    // In momentary mode a click sends 1.0 and then 0.0, and the button ends up off.
    toggle.setMomentaryMode();
    click (*toggle.getButton());
    EXPECT_EQ (spy.values, (juce::Array<double> { 1.0, 0.0 }));
    EXPECT_EQ (link->getValue(), 0.0);
    EXPECT_FALSE (toggle.getButton()->getToggleState());
}

TEST (Toggle, TooltipsAndColoursReachTheButton)
{
    auto p = makeWidgetProcessor();
    Toggle toggle (p.get(), "link", new juce::ToggleButton(), false);
    // After a click, the tooltip becomes onTooltip or offTooltip according to the new state;
    // before any click, the text given to setTooltip is used.
    toggle.onTooltip = "Linked";
    toggle.offTooltip = "Free";
    toggle.setTooltip ("Link");
    EXPECT_EQ (toggle.getButton()->getTooltip(), "Link");
    click (*toggle.getButton());
    EXPECT_EQ (toggle.getTooltip(), "Linked");
    click (*toggle.getButton());
    EXPECT_EQ (toggle.getButton()->getTooltip(), "Free");

    // Colours set on the Toggle are found on its button, and the button's background comes out
    // transparent black.
    toggle.setColour (juce::ToggleButton::textColourId, juce::Colours::red);
    EXPECT_EQ (toggle.getButton()->findColour (juce::ToggleButton::textColourId), juce::Colours::red);
    EXPECT_EQ (toggle.getButton()->findColour (juce::DrawableButton::backgroundColourId), juce::Colours::transparentBlack);
}

TEST (Fader, WithTheBubbleTheTooltipShowsTheValueOnlyFromTheMessageThread)
{
    auto p = makeWidgetProcessor();
    Fader fader (p.get(), "width", juce::Slider::LinearVertical);
    // With the bubble on, the tooltip text is the parameter's current value with its unit.
    fader.setShowTooltipBubble (true);

    p->getParam ("width")->setValue (12.3, ChangeSource::host);
    EXPECT_EQ (fader.getTooltip(), "12.3 %");
    EXPECT_EQ (fader.getSlider()->getTooltip(), "12.3 %");

    // A change made on another thread leaves the tooltip at the old text and only marks the fader
    // as changed.
    std::thread other ([&] { p->getParam ("width")->setValue (45.6, ChangeSource::host); });
    other.join();
    EXPECT_EQ (fader.getTooltip(), "12.3 %");
    EXPECT_TRUE (fader.changed.load());
}
