/*
 * Tests the parameter type's value changes, listeners, unit conversions, display texts, freezing
 * and MIDI mapping. Most tests build a fresh dB parameter with makeDry, so no case inherits
 * another's value. They then drive it through setValue with a change source and an optional
 * juce::UndoManager. RecordingListener keeps every callback in order, so a test can count
 * notifications and read their sources. Adding a listener calls it back at once, so tests that
 * count later calls clear the list after addListener.
 */
#include <gtest/gtest.h>

#include "framework/core/parameters/FendleParam.h"

#include <vector>

using namespace fendle;

namespace
{
    // One value callback's arguments, kept so a test can check the value, normalised value and
    // source of each notification in arrival order.
    struct Change
    {
        double value, normalised;
        int source;
    };

    // Appends every value and frozen callback it gets. Registration itself calls
    // paramValueChanged, so this list is never empty after addListener.
    struct RecordingListener : Param::Listener
    {
        void paramValueChanged (Param*, double value, double normalised, int source) override
        {
            changes.push_back ({ value, normalised, source });
        }

        void paramFrozenChanged (Param*, bool frozen) override { frozenChanges.push_back (frozen); }

        std::vector<Change> changes;
        std::vector<bool> frozenChanges;
    };

    // Dry's range and step: -61..18 dB in steps of 0.1.
    std::unique_ptr<ParamFloat> makeDry()
    {
        // The default is 0 dB. With a step of 0.1, the quarter-step threshold that setValue
        // applies is 0.025 dB.
        auto p = std::make_unique<ParamFloat> ("dry", "Dry", nullptr, 0.0, -61.0, 18.0, 0.1, "dB");
        // -61 is the minimum, so the bottom of the range shows a word instead of a number. The
        // text test shows the lookup goes by the value rounded to a whole number.
        p->setValueText (-61, "-inf");
        return p;
    }
}

TEST (ParamSetValue, ClampsAndAppliesTheQuarterStepThreshold)
{
    struct Case { double start, request, expected; };
    // Worked through: step 0.1 gives a threshold of 0.025. Moving 0 by exactly 0.025 is ignored,
    // while 0.0251 is applied. Moving 5.0 to 4.98 differs by 0.02, so the value stays 5.0.
    // Out-of-range requests clamp to -61 or 18.
    const Case cases[] = {
        { 0.0, -100.0, -61.0 },   // below the minimum
        { 0.0, 100.0, 18.0 },     // above the maximum
        { 0.0, 0.025, 0.0 },      // exactly a quarter step: ignored
        { 0.0, 0.0251, 0.0251 },  // slightly more: applied
        { 5.0, 4.98, 5.0 },
    };

    for (const auto& c : cases)
    {
        auto p = makeDry();
        // The start is set first, then the request is made as a host change, and only the result
        // of that second call is checked.
        p->setValue (c.start, ChangeSource::stateLoad);
        p->setValue (c.request, ChangeSource::host);
        EXPECT_DOUBLE_EQ (p->getValue(), c.expected) << "request " << c.request;
    }
}

TEST (ParamSetValue, LockedParameterIgnoresEverySource)
{
    auto p = makeDry();
    juce::UndoManager undo;
    // locked is a plain field; once set, no source may change the value and nothing is recorded
    // for undo.
    p->locked = true;

    // Every source number from 0 to 5 is tried, each with an undo manager, so both the value and
    // the undo path are checked.
    for (int source = 0; source <= 5; ++source)
        p->setValue (6.0, source, &undo);

    EXPECT_EQ (p->getValue(), 0.0);
    EXPECT_FALSE (undo.canUndo());
}

TEST (ParamSetValue, UserChangeWithUndoManagerNotifiesOnceAndUndoesWithSource3)
{
    auto p = makeDry();
    RecordingListener listener;
    p->addListener (&listener);
    // addListener has just called back with the current value; that call is dropped so the size
    // check sees only the user change.
    listener.changes.clear();

    juce::UndoManager undo;
    // Opening a transaction lets the two user changes below merge into one undoable action.
    undo.beginNewTransaction();
    p->setValue (3.0, ChangeSource::userInterface, &undo);

    ASSERT_EQ (listener.changes.size(), 1u);
    EXPECT_EQ (listener.changes[0].source, ChangeSource::userInterface);
    EXPECT_DOUBLE_EQ (listener.changes[0].value, 3.0);

    // A second change in the same transaction merges into the same step.
    p->setValue (6.0, ChangeSource::userInterface, &undo);
    // One action, not two: undoing it returns to 0, the value before the first change, not to 3.
    EXPECT_EQ (undo.getNumActionsInCurrentTransaction(), 1);

    listener.changes.clear();
    // The undo sets the value again with source undoRedo, so listeners can tell it apart from a
    // user change.
    ASSERT_TRUE (undo.undo());
    EXPECT_DOUBLE_EQ (p->getValue(), 0.0);
    ASSERT_EQ (listener.changes.size(), 1u);
    EXPECT_EQ (listener.changes[0].source, ChangeSource::undoRedo);

    // Redo lands on the last merged value, 6, not on the first one, 3.
    ASSERT_TRUE (undo.redo());
    EXPECT_DOUBLE_EQ (p->getValue(), 6.0);
    p->removeListener (&listener);
}

TEST (ParamSetValue, OnlyUserChangesWithAnUndoManagerAreRecorded)
{
    // None of these four sources records an undo step, even when a manager is given; the value is
    // still applied.
    for (int source : { 0, 2, 3, 4 })
    {
        auto p = makeDry();
        juce::UndoManager undo;
        p->setValue (2.0, source, &undo);
        EXPECT_DOUBLE_EQ (p->getValue(), 2.0);
        EXPECT_FALSE (undo.canUndo()) << "source " << source;
    }

    auto p = makeDry();
    // A user change with no manager still applies; there is just nowhere to record it.
    p->setValue (2.0, ChangeSource::userInterface, nullptr);
    EXPECT_DOUBLE_EQ (p->getValue(), 2.0);

    // The follow-up change of a linked gain is a user-level change too.
    juce::UndoManager undo;
    p->setValue (4.0, ChangeSource::linkedGain, &undo);
    EXPECT_TRUE (undo.canUndo());
}

TEST (ParamSetValue, IntervalZeroAcceptsAnyDifference)
{
    // An interval of 0 makes the quarter-step threshold 0, so even a change of 1e-9 passes.
    ParamFloat counter ("internal", "--", nullptr, 0, 0, 100, 0, {});
    counter.setValue (1e-9, ChangeSource::stateLoad);
    EXPECT_DOUBLE_EQ (counter.getValue(), 1e-9);
}

TEST (ParamListeners, RegistrationCallsBackWithSource4AndKeepsOneEntry)
{
    auto p = makeDry();
    RecordingListener listener;
    // Registering twice calls back twice but stores one entry; each registration callback carries
    // source stateLoad.
    p->addListener (&listener);
    p->addListener (&listener);

    ASSERT_EQ (listener.changes.size(), 2u);
    EXPECT_EQ (listener.changes[1].source, ChangeSource::stateLoad);
    EXPECT_EQ (p->getNumListeners(), 1);

    // A second removal of a listener that is no longer registered leaves the count at 0.
    p->removeListener (&listener);
    p->removeListener (&listener);
    EXPECT_EQ (p->getNumListeners(), 0);
}

TEST (ParamListeners, CalledLastToFirstAndSafeWhenOneRemovesItself)
{
    auto p = makeDry();
    std::vector<int> order;

    // Skips the stateLoad callback that registration makes, so only the host changes below are
    // recorded.
    struct Listener : Param::Listener
    {
        Listener (int idIn, std::vector<int>& o) : id (idIn), order (o) {}

        void paramValueChanged (Param* param, double, double, int source) override
        {
            if (source == ChangeSource::stateLoad)
                return;

            order.push_back (id);

            if (removeSelf)
                param->removeListener (this);
        }

        int id;
        std::vector<int>& order;
        bool removeSelf = false;
    };

    // Added in order 1, 2, 3, so calling last-to-first gives 3, 2, 1.
    Listener a (1, order), b (2, order), c (3, order);
    p->addListener (&a);
    p->addListener (&b);
    p->addListener (&c);
    // b removes itself inside the first notification. a, which is called after it, must still be
    // reached, and b is gone by the second change.
    b.removeSelf = true;

    p->setValue (1.0, ChangeSource::host);
    EXPECT_EQ (order, (std::vector<int> { 3, 2, 1 }));

    order.clear();
    p->setValue (2.0, ChangeSource::host);
    EXPECT_EQ (order, (std::vector<int> { 3, 1 }));

    p->removeListener (&a);
    p->removeListener (&c);
}

TEST (ParamConversions, KindsConvertAsSpecified)
{
    // A linear range of 0..100 with no skew: 25 maps to 0.25 and back.
    ParamFloat linear ("relaxation", "Relaxation", nullptr, 0, 0, 100, 0.1, "%");
    EXPECT_DOUBLE_EQ (linear.convertTo0to1 (25.0), 0.25);
    EXPECT_DOUBLE_EQ (linear.convertFrom0to1 (0.25), 25.0);

    ParamFloat hipass ("hipassFreq", "Hipass Freq", nullptr, 20, 20, 20000, 1, "Hz");
    // The expected skew is the one that puts 5000 at 0.5 on a power curve over the range: ln 0.5 /
    // ln ((5000 − 20) / (20000 − 20)) = −0.6931 / −1.3893 ≈ 0.49892. The bottom, 0, still maps to
    // 20.
    hipass.setSkewForCentre (5000.0);
    EXPECT_NEAR (hipass.getSkew(), 0.49892, 1e-5);
    EXPECT_NEAR (hipass.convertTo0to1 (5000.0), 0.5, 1e-12);
    EXPECT_NEAR (hipass.convertFrom0to1 (0.5), 5000.0, 1e-9);
    EXPECT_DOUBLE_EQ (hipass.convertFrom0to1 (0.0), 20.0);

    ParamFloat decay ("masterDecay", "Master Decay", nullptr, 1, 0.1, 10, 0.01, "sec");
    // Same rule: ln 0.5 / ln ((2 − 0.1) / (10 − 0.1)) = −0.6931 / −1.6506 ≈ 0.41992.
    decay.setSkewForCentre (2.0);
    EXPECT_NEAR (decay.getSkew(), 0.41992, 1e-5);

    // An integer range of 10..1000: 10 + 0.5 × 990 = 505, and 505 maps back to 0.5.
    ParamInt modes ("numModes", "Num Modes", nullptr, 200, 10, 1000, 1, {});
    EXPECT_DOUBLE_EQ (modes.convertFrom0to1 (0.5), 505.0);
    EXPECT_DOUBLE_EQ (modes.convertTo0to1 (505.0), 0.5);

    // A bool passes values through unchanged in both directions; 0.3 is not snapped to 0 or 1.
    ParamBool toggle ("bypassFilter", "Bypass Filter", nullptr, 0, {});
    EXPECT_DOUBLE_EQ (toggle.convertFrom0to1 (0.3), 0.3);
    EXPECT_DOUBLE_EQ (toggle.convertTo0to1 (0.3), 0.3);
}

TEST (ParamTexts, FloatIntAndRegisteredTexts)
{
    ParamFloat relaxation ("relaxation", "Relaxation", nullptr, 0, 0, 100, 0.1, "%");
    EXPECT_EQ (relaxation.getText (12.5f, 0), "12.50");
    EXPECT_EQ (relaxation.getText (12.5f, 4), "12.5");

    ParamInt modes ("numModes", "Num Modes", nullptr, 200, 10, 1000, 1, {});
    // Integer text rounds to a whole number: 200.4 gives 200, and halves go to the even neighbour,
    // so 200.5 gives 200 and 201.5 gives 202.
    EXPECT_EQ (modes.getText (200.4f, 2), "200");
    EXPECT_EQ (modes.getText (200.5f, 0), "200");   // ties to even
    EXPECT_EQ (modes.getText (201.5f, 0), "202");

    auto dry = makeDry();
    // -60.6 rounds to -61, which has a registered text. -60.5 rounds to -60, which has none, so it
    // falls back to two decimals.
    EXPECT_EQ (dry->getDisplayText (-61.0), "-inf");
    EXPECT_EQ (dry->getDisplayText (-60.6), "-inf");
    EXPECT_EQ (dry->getDisplayText (-60.5), "-60.50");  // rounds to -60 (ties to even)
    EXPECT_EQ (dry->getDisplayText (3.0), "3.00");
}

TEST (ParamTexts, FormatWithDecimals)
{
    // Always as many decimals as asked, padding with zeros and keeping the sign.
    EXPECT_EQ (formatWithDecimals (5.0, 2), "5.00");
    EXPECT_EQ (formatWithDecimals (0.5, 2), "0.50");
    EXPECT_EQ (formatWithDecimals (-3.0, 3), "-3.000");
}

TEST (ParamFrozen, OnlyFreezableParametersChangeAndTell)
{
    auto p = makeDry();
    RecordingListener listener;
    p->addListener (&listener);

    // The second setFrozen(true) is no change and sends no callback, so the list holds a single
    // true.
    p->setFrozen (true);
    p->setFrozen (true);
    EXPECT_TRUE (p->isFrozen());
    EXPECT_EQ (listener.frozenChanges, (std::vector<bool> { true }));

    auto q = makeDry();
    // A parameter that isn't freezable ignores setFrozen and tells nobody. Its addListener only
    // makes a value callback, so frozenChanges keeps its single entry.
    q->freezable = false;
    q->addListener (&listener);
    q->setFrozen (true);
    EXPECT_FALSE (q->isFrozen());
    EXPECT_EQ (listener.frozenChanges.size(), 1u);

    p->removeListener (&listener);
    q->removeListener (&listener);
}

TEST (ParamMidi, ControllerValueMapsOverTheNormalisedRange)
{
    ParamInt modes ("numModes", "Num Modes", nullptr, 200, 10, 1000, 1, {});
    // MIDI 0..127 spans the normalised range: 127 gives 1, which is 1000, and 0 gives 0, which is
    // 10.
    modes.setValueFromMidi (127, ChangeSource::midiControlChange);
    EXPECT_DOUBLE_EQ (modes.getValue(), 1000.0);
    modes.setValueFromMidi (0, ChangeSource::midiControlChange);
    EXPECT_DOUBLE_EQ (modes.getValue(), 10.0);
}
