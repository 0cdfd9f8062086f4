#pragma once

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>

#include <atomic>
#include <unordered_map>

#include "framework/core/common/FendleConcurrentListenerArray.h"
#include "framework/dsp/FendleLinearSmoother.h"

namespace fendle
{

class ParamSet;

/** Where a value change came from; handed to every listener with the change. */
namespace ChangeSource
{
    enum
    {
        host = 0,
        userInterface = 1,
        midiControlChange = 2,
        undoRedo = 3,
        stateLoad = 4,
        linkedGain = 5
    };
}

/** A number as text with exactly the given count of decimals (never fewer). */
juce::String formatWithDecimals (double value, int decimals);

/** One framework parameter: the single place where host, widgets, MIDI and presets change a value. */
class Param
{
public:
    enum Kind
    {
        kindFloat = 0,
        kindInt = 1,
        kindBool = 2
    };

    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void paramValueChanged (Param* param, double value, double normalised, int source) = 0;
        virtual void paramLockedChanged (Param*, bool) {}
        virtual void paramFrozenChanged (Param*, bool) {}
    };

    /** The undo record of one user change. */
    class ModifyParamAction : public juce::UndoableAction
    {
    public:
        ModifyParamAction (Param& p, double newVal, double oldVal) noexcept
            : param (p), newValue (newVal), oldValue (oldVal) {}

        bool perform() override;
        bool undo() override;
        int getSizeInUnits() override { return 10; }
        juce::UndoableAction* createCoalescedAction (juce::UndoableAction* nextAction) override;

        Param& getParam() const noexcept { return param; }
        double getNewValue() const noexcept { return newValue; }
        double getOldValue() const noexcept { return oldValue; }

    private:
        Param& param;
        double newValue, oldValue;
    };

    Param (const juce::String& id, const juce::String& name, int kind, double defaultValue,
           double minimum, double maximum, double interval, const juce::String& label);
    virtual ~Param();

    virtual void setValueFromMidi (int value, int source);
    virtual double convertTo0to1 (double value) const = 0;
    virtual double convertFrom0to1 (double normalised) const = 0;
    virtual juce::String getText (float value, int maximumLength) const = 0;

    void setValue (double value, int source, juce::UndoManager* undoManager = nullptr);
    void setValueNormalised (double normalised, int source, juce::UndoManager* undoManager);
    void setValueText (int value, const juce::String& text);
    void setSkewForCentre (double centre);
    void setFrozen (bool shouldBeFrozen);

    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    /** The display text of a value: a registered text for the value rounded to an integer
        (ties to even) or else getText. */
    juce::String getDisplayText (double value, int maximumLength = 0) const;
    juce::String getValueText (int value) const;

    double getValue() const noexcept            { return value.load(); }
    double getNormalisedValue() const           { return convertTo0to1 (getValue()); }
    const juce::String& getId() const noexcept  { return id; }
    const juce::String& getName() const noexcept { return name; }
    const juce::String& getLabel() const noexcept { return label; }
    double getMinimum() const noexcept          { return minimum; }
    double getMaximum() const noexcept          { return maximum; }
    double getInterval() const noexcept         { return interval; }
    double getRange() const noexcept            { return range; }
    double getDefaultValue() const noexcept     { return defaultValue; }
    void setDefaultValue (double v) noexcept    { defaultValue = v; }
    double getSkew() const noexcept             { return skew; }
    int getKind() const noexcept                { return kind; }
    bool isFrozen() const noexcept              { return frozen; }
    int getNumListeners() const noexcept        { return listeners.size(); }

    /** Sets the value without any undo handling and notifies: the tail of setValue, also
        used by state loads that have already clamped and checked the value. */
    void storeAndNotify (double clampedValue, int source);

    /** Clamps into the range, whichever way round the bounds are. */
    double clampToRange (double v) const noexcept;

    // Flags, set by the owner right after construction.
    bool automatable = true;
    bool savedInPreset = true;
    bool midiLearnable = true;
    bool meta = false;
    bool locked = false;
    bool freezable = true;

protected:
    std::atomic<double> value;
    // Widgets join and leave while the audio thread may be notifying (MIDI control changes).
    ConcurrentListenerArray<Listener> listeners;
    bool frozen = false;
    double skew = 1.0;
    juce::String id, name, label;
    double minimum, maximum, interval, range, defaultValue;
    int kind;
    std::unordered_map<int, juce::String> valueTexts;

private:
    template <typename Callback>
    void callListeners (Callback&& callback);

    JUCE_DECLARE_NON_COPYABLE (Param)
};

class ParamFloat : public Param
{
public:
    ParamFloat (const juce::String& id, const juce::String& name, ParamSet* set, double defaultValue,
                double minimum, double maximum, double interval, const juce::String& label);

    double convertTo0to1 (double value) const override;
    double convertFrom0to1 (double normalised) const override;
    juce::String getText (float value, int maximumLength) const override;

    LinearSmoother& getSmoother() noexcept { return smoother; }

private:
    LinearSmoother smoother { 1024, 0.0001f };
};

class ParamInt : public Param
{
public:
    ParamInt (const juce::String& id, const juce::String& name, ParamSet* set, double defaultValue,
              double minimum, double maximum, double interval, const juce::String& label);

    double convertTo0to1 (double value) const override;
    double convertFrom0to1 (double normalised) const override;
    juce::String getText (float value, int maximumLength) const override;
};

class ParamBool : public Param
{
public:
    ParamBool (const juce::String& id, const juce::String& name, ParamSet* set, double defaultValue,
               const juce::String& label);

    double convertTo0to1 (double value) const override;
    double convertFrom0to1 (double normalised) const override;
    juce::String getText (float value, int maximumLength) const override;
};

} // namespace fendle
