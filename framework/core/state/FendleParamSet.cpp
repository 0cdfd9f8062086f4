/*
 * Gathers the framework's parameters into one block of preset state, written as one attribute per
 * parameter saved in presets. The set owns the parameters it is given and listens to each one, so
 * that any value change becomes a state-change notification. Loading reads values back in two
 * passes, meta parameters first. Frozen parameters keep their current values on load. In the
 * second pass, locked parameters are also skipped.
 */
#include "framework/core/state/FendleParamSet.h"
#include "framework/core/common/FendleListeners.h"
#include "framework/core/state/FendleFrozenPresetStateManager.h"
#include "framework/core/state/FendleUntrustedInput.h"

#include <cmath>

namespace fendle
{

ParamSet::ParamSet (const juce::String& nameIn)
    : PresetStateManager (nameIn)
{
}

ParamSet::~ParamSet()
{
    // Deletes the owned parameters one at a time, from the last to the first.
    for (int i = params.size(); --i >= 0;)
        params.remove (i);
}

void ParamSet::addParam (Param* param)
{
    // A null pointer, or a parameter that is already in the set, is ignored. A second parameter
    // with an id already in use is still added, but lookup by id will find the earlier one.
    if (param == nullptr || params.contains (param))
        return;

    // The ids and the params arrays grow together, so the same index means the same parameter in
    // both.
    ids.add (param->getId());
    params.add (param);
    param->addListener (this);
}

Param* ParamSet::getParam (const juce::String& id) const
{
    // The id must match exactly; StringArray::indexOf compares with case here.
    const int index = ids.indexOf (id);
    return index >= 0 ? params[index] : nullptr;
}

void ParamSet::setDefaultsFromXml (const juce::XmlElement& paramsElement)
{
    for (auto* p : params)
    {
        if (! p->savedInPreset)
            continue;

        // When the attribute is missing or not finite, the current default stays.
        double v = p->getDefaultValue();
        readFiniteAttribute (paramsElement, p->getId(), v);
        p->setDefaultValue (untrusted::roundToSingle (v));
    }
}

void ParamSet::writeState (juce::XmlElement& element)
{
    for (auto* p : params)
        if (p->savedInPreset)
            element.setAttribute (p->getId(), p->getValue());
}

void ParamSet::loadState (const juce::XmlElement& element)
{
    for (auto* p : params)
    {
        // Meta parameters are set before all the others, through setValue with no extra arguments.
        if (! p->meta || ! p->savedInPreset || p->isFrozen())
            continue;

        double v = -999.0;
        readFiniteAttribute (element, p->getId(), v);
        p->setValue (untrusted::roundToSingle (v), ChangeSource::stateLoad, nullptr);
    }

    for (auto* p : params)
    {
        if (p->meta || ! p->savedInPreset || p->isFrozen() || p->locked)
            continue;

        // A missing or non-finite attribute restores the parameter's default.
        double v = p->getDefaultValue();
        readFiniteAttribute (element, p->getId(), v);
        const double clamped = p->clampToRange (untrusted::roundToSingle (v));

        // Changes within a quarter of a step are ignored. For example, with an interval of 1, a
        // value of 5.0 and a stored 5.2, the difference is 0.2, which is not above 0.25, so
        // nothing is stored or notified.
        if (std::abs (p->getValue() - clamped) > p->getInterval() * 0.25)
            p->storeAndNotify (clamped, ChangeSource::stateLoad);
    }
}

void ParamSet::paramValueChanged (Param*, double, double, int)
{
    // The changed parameter and its values are not used; any change marks the whole set as
    // changed.
    notifyStateChanged();
}

} // namespace fendle
