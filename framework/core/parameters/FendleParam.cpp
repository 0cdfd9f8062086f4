/*
 * Parameters keep a value clamped to their range and notify listeners with the value, its 0 to 1
 * form and a change source. setValue is the single path: it ignores locked parameters, clamps,
 * drops changes no larger than a quarter interval, optionally records a ModifyParamAction, then
 * stores and notifies. Float, integer and boolean parameters differ only in how they map to 0 to 1
 * and how they format text: skewed for float, rounded to whole numbers for integer, unchanged for
 * boolean. Display text prefers a text set for the rounded integer value.
 */
#include "framework/core/parameters/FendleParam.h"
#include "framework/core/state/FendleParamSet.h"
#include "framework/core/state/FendlePresetStateManager.h"

#include <cmath>

namespace fendle
{

namespace
{
    // Round to the nearest integer, ties to even (the default floating-point rounding mode).
    double roundHalfEven (double v) noexcept { return std::nearbyint (v); }
}

// Pads to exactly the given decimals: text "3" becomes "3.00" and "2.5" becomes "2.50" for two
// decimals; with zero decimals a trailing '.' remains.
juce::String formatWithDecimals (double value, int decimals)
{
    auto text = juce::String (value, decimals);

    if (! text.containsChar ('.'))
        text << '.';

    const int after = text.length() - 1 - text.lastIndexOfChar ('.');

    for (int i = after; i < decimals; ++i)
        text << '0';

    return text;
}

//==============================================================================
bool Param::ModifyParamAction::perform()
{
    // The undoRedo source keeps setValue from recording a further action.
    param.setValue (newValue, ChangeSource::undoRedo, nullptr);
    return true;
}

bool Param::ModifyParamAction::undo()
{
    param.setValue (oldValue, ChangeSource::undoRedo, nullptr);
    return true;
}

juce::UndoableAction* Param::ModifyParamAction::createCoalescedAction (juce::UndoableAction* nextAction)
{
    // The merged action keeps the first old value and the latest new value, so one undo returns a
    // whole drag to its start.
    if (auto* next = dynamic_cast<ModifyParamAction*> (nextAction))
        if (&next->param == &param)
            return new ModifyParamAction (param, next->newValue, oldValue);

    return nullptr;
}

//==============================================================================
Param::Param (const juce::String& idIn, const juce::String& nameIn, int kindIn, double defaultIn,
              double minimumIn, double maximumIn, double intervalIn, const juce::String& labelIn)
    : value (defaultIn),
      id (idIn), name (nameIn), label (labelIn),
      minimum (minimumIn), maximum (maximumIn), interval (intervalIn),
      range (maximumIn - minimumIn), defaultValue (defaultIn), kind (kindIn)
{
}

Param::~Param() = default;

template <typename Callback>
void Param::callListeners (Callback&& callback)
{
    listeners.callLastToFirst (callback);
}

double Param::clampToRange (double v) const noexcept
{
    // Taking min and max first makes the clamp work for a reversed range too.
    const double lo = juce::jmin (minimum, maximum);
    const double hi = juce::jmax (minimum, maximum);
    return v < lo ? lo : (v > hi ? hi : v);
}

void Param::setValue (double newValue, int source, juce::UndoManager* undoManager)
{
    // A locked parameter ignores every source, undo and state load included.
    if (locked)
        return;

    const double clamped = clampToRange (newValue);

    // With interval 1, a change of 0.25 or less is dropped; a NaN value fails the comparison and
    // is dropped as well.
    if (! (std::abs (value.load() - clamped) > interval * 0.25))
        return;

    const bool recordsUndo = source != ChangeSource::host && source != ChangeSource::midiControlChange
                          && source != ChangeSource::undoRedo && source != ChangeSource::stateLoad;

    if (recordsUndo && undoManager != nullptr)
    {
        const double oldValue = value.load();
        // The recursive call stores and notifies; when the manager then calls perform, the value
        // already matches, so it returns without a second notification.
        setValue (newValue, source, nullptr);
        undoManager->perform (new ModifyParamAction (*this, newValue, oldValue));
        return;
    }

    storeAndNotify (clamped, source);
}

void Param::storeAndNotify (double clampedValue, int source)
{
    value.exchange (clampedValue);
    const double normalised = convertTo0to1 (clampedValue);
    callListeners ([&] (Listener& l) { l.paramValueChanged (this, clampedValue, normalised, source); });
}

void Param::setValueNormalised (double normalised, int source, juce::UndoManager* undoManager)
{
    setValue (convertFrom0to1 (normalised), source, undoManager);
}

void Param::setValueFromMidi (int midiValue, int source)
{
    // MIDI values 0 to 127 map linearly onto 0 to 1 before the parameter's own mapping; 64 gives
    // about 0.504.
    setValue (convertFrom0to1 (midiValue / 127.0), source, nullptr);
}

void Param::setValueText (int v, const juce::String& text)
{
    valueTexts[v] = text;
}

juce::String Param::getValueText (int v) const
{
    auto it = valueTexts.find (v);
    return it != valueTexts.end() ? it->second : juce::String();
}

juce::String Param::getDisplayText (double v, int maximumLength) const
{
    // Rounded as a float, so v = 1.4 looks up the text for 1; the bound keeps the int cast from
    // overflowing.
    const float single = (float) v;
    const double rounded = roundHalfEven ((double) single);

    if (std::isfinite (rounded) && std::abs (rounded) < 2147483647.0)
    {
        auto text = getValueText ((int) rounded);

        if (text.isNotEmpty())
            return text;
    }

    return getText (single, maximumLength);
}

void Param::setSkewForCentre (double centre)
{
    // Chosen so the centre maps to 0.5: on 0 to 100 with centre 25, skew = log 0.5 / log 0.25 =
    // 0.5, and 0.25 to the power 0.5 gives 0.5.
    if (maximum > minimum)
        skew = std::log (0.5) / std::log ((centre - minimum) / range);
}

void Param::setFrozen (bool shouldBeFrozen)
{
    // Unfreezable parameters and unchanged states send no notification.
    if (! freezable || shouldBeFrozen == frozen)
        return;

    frozen = shouldBeFrozen;
    callListeners ([&] (Listener& l) { l.paramFrozenChanged (this, shouldBeFrozen); });
}

void Param::addListener (Listener* listener)
{
    if (listener == nullptr)
        return;

    listeners.add (listener);
    const double current = value.load();
    // A new listener at once gets the current value, marked as a state load.
    listener->paramValueChanged (this, current, convertTo0to1 (current), ChangeSource::stateLoad);
}

void Param::removeListener (Listener* listener)
{
    listeners.remove (listener);
}

//==============================================================================
ParamFloat::ParamFloat (const juce::String& idIn, const juce::String& nameIn, ParamSet* set, double defaultIn,
                        double minimumIn, double maximumIn, double intervalIn, const juce::String& labelIn)
    : Param (idIn, nameIn, kindFloat, defaultIn, minimumIn, maximumIn, intervalIn, labelIn)
{
    smoother.updateStep();

    if (set != nullptr)
        set->addParam (this);
}

double ParamFloat::convertTo0to1 (double v) const
{
    const double proportion = (v - minimum) / range;
    return skew == 1.0 ? proportion : std::pow (proportion, skew);
}

double ParamFloat::convertFrom0to1 (double normalised) const
{
    // Inverts the skew: with skew 0.5, 0.5 maps back to 0.25, i.e. 25 on 0 to 100; zero or below
    // skips the logarithm, which would not be finite.
    if (skew != 1.0 && normalised > 0.0)
        normalised = std::exp (std::log (normalised) / skew);

    return normalised * range + minimum;
}

juce::String ParamFloat::getText (float v, int maximumLength) const
{
    auto text = formatWithDecimals (v, 2);
    // A maximumLength of zero or less means no truncation.
    return maximumLength >= 1 ? text.substring (0, maximumLength) : text;
}

//==============================================================================
ParamInt::ParamInt (const juce::String& idIn, const juce::String& nameIn, ParamSet* set, double defaultIn,
                    double minimumIn, double maximumIn, double intervalIn, const juce::String& labelIn)
    : Param (idIn, nameIn, kindInt, defaultIn, minimumIn, maximumIn, intervalIn, labelIn)
{
    if (set != nullptr)
        set->addParam (this);
}

double ParamInt::convertTo0to1 (double v) const
{
    return (v - minimum) / range;
}

double ParamInt::convertFrom0to1 (double normalised) const
{
    // Rounds the mapped value, ties to even: on 0 to 3, normalised 0.5 gives 1.5, which becomes 2.
    return roundHalfEven (normalised * range + minimum);
}

juce::String ParamInt::getText (float v, int) const
{
    return juce::String ((juce::int64) roundHalfEven ((double) v));
}

//==============================================================================
ParamBool::ParamBool (const juce::String& idIn, const juce::String& nameIn, ParamSet* set, double defaultIn,
                      const juce::String& labelIn)
    : Param (idIn, nameIn, kindBool, defaultIn, 0.0, 1.0, 1.0, labelIn)
{
    if (set != nullptr)
        set->addParam (this);
}

// The range is fixed at 0 to 1, so the value is already its own normalised form.
double ParamBool::convertTo0to1 (double v) const     { return v; }
double ParamBool::convertFrom0to1 (double n) const   { return n; }

juce::String ParamBool::getText (float v, int) const
{
    return juce::String ((juce::int64) roundHalfEven ((double) v));
}

} // namespace fendle
