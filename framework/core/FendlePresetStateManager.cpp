/*
 * Supplies a base that turns one named part of plug-in state into a child XML element and back,
 * plus two parameter-backed kinds. saveToXml wraps a subclass's writeState in an element named
 * after the manager; loadFromXml picks the element to read, calls loadState, then tells listeners.
 * ParamSet reads and writes Param objects it owns, while ProcessorParamsSet works over an
 * AudioProcessor's parameters through a value tree state and skips frozen ones. Both apply meta
 * parameters before the others.
 */
#include "framework/core/FendlePresetStateManager.h"
#include "framework/core/FendleListeners.h"
#include "framework/core/FendleFrozenPresetStateManager.h"
#include "framework/core/FendleUntrustedInput.h"

#include <cmath>

namespace fendle
{

// Name and type are kept in upper case, so saveToXml always writes an upper-case tag, while
// findOwnChild still matches any case.
PresetStateManager::PresetStateManager (const juce::String& nameIn, const juce::String& typeIn)
    : name (nameIn.toUpperCase()), type (typeIn.toUpperCase())
{
}

PresetStateManager::~PresetStateManager()
{
    // Clearing the master reference turns every weak reference to this manager into null, which is
    // how a holder such as a file manager's list notices it is gone.
    masterReference.clear();
}

const juce::XmlElement* PresetStateManager::findOwnChild (const juce::XmlElement& parent) const
{
    for (auto* child : parent.getChildIterator())
        if (child->getTagName().equalsIgnoreCase (name))
            return child;

    return nullptr;
}

bool PresetStateManager::canLoad (const juce::XmlElement& parent) const
{
    if (findOwnChild (parent) != nullptr)
        return true;

    // A parent without a matching child is still accepted when its type attribute equals this
    // manager's non-empty type.
    return type.isNotEmpty() && parent.getStringAttribute ("type") == type;
}

void PresetStateManager::saveToXml (juce::XmlElement& parent)
{
    auto* child = new juce::XmlElement (name);
    writeState (*child);

    // The type attribute is set after writeState, so it replaces any type attribute the subclass
    // wrote.
    if (type.isNotEmpty())
        child->setAttribute ("type", type);

    parent.addChildElement (child);
}

bool PresetStateManager::loadFromXml (const juce::XmlElement& parent)
{
    if (canLoad (parent))
    {
        if (auto* child = findOwnChild (parent))
        {
            loadState (*child);
            notifyStateChanged();
            return true;
        }

        // Fallback for a parent tagged with this manager's type: its first child element is read
        // whatever its tag, and the call reports success even when there is no child and nothing
        // was loaded.
        if (type.isNotEmpty() && parent.getStringAttribute ("type") == type)
        {
            if (auto* first = parent.getFirstChildElement())
            {
                loadState (*first);
                notifyStateChanged();
            }

            return true;
        }
    }

    // Reached when nothing matched; a subclass may apply its own state for that case and count it
    // as loaded.
    if (handleMissingState())
    {
        notifyStateChanged();
        return true;
    }

    return false;
}

void PresetStateManager::notifyStateChanged()
{
    callListenersLastToFirst (listeners, [&] (auto& l) { l.presetStateChanged (this); });
}

void PresetStateManager::addListener (Listener* listener)
{
    if (listener != nullptr)
        listeners.addIfNotAlreadyThere (listener);
}

void PresetStateManager::removeListener (Listener* listener)
{
    listeners.removeFirstMatchingValue (listener);
}

//==============================================================================
bool readFiniteAttribute (const juce::XmlElement& element, const juce::String& attribute, double& result)
{
    // On a missing or non-finite attribute the result is left untouched, so callers put their
    // fallback value into it first.
    if (! element.hasAttribute (attribute))
        return false;

    const double v = element.getDoubleAttribute (attribute);

    // A text that reads as NaN or infinity must never reach a parameter.
    if (! std::isfinite (v))
        return false;

    result = v;
    return true;
}

ParamSet::ParamSet (const juce::String& nameIn)
    : PresetStateManager (nameIn)
{
}

ParamSet::~ParamSet()
{
    for (int i = params.size(); --i >= 0;)
        params.remove (i);
}

void ParamSet::addParam (Param* param)
{
    if (param == nullptr || params.contains (param))
        return;

    // ids and params grow together, so an id's index in ids is its parameter's index in params.
    ids.add (param->getId());
    params.add (param);
    param->addListener (this);
}

Param* ParamSet::getParam (const juce::String& id) const
{
    const int index = ids.indexOf (id);
    return index >= 0 ? params[index] : nullptr;
}

void ParamSet::setDefaultsFromXml (const juce::XmlElement& paramsElement)
{
    for (auto* p : params)
    {
        // Only parameters saved in presets take a default from the element; an absent attribute
        // keeps the current default.
        if (! p->savedInPreset)
            continue;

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
    // Meta parameters are applied in a first pass, before any other parameter is read.
    for (auto* p : params)
    {
        if (! p->meta || ! p->savedInPreset || p->isFrozen())
            continue;

        double v = -999.0;
        readFiniteAttribute (element, p->getId(), v);
        p->setValue (untrusted::roundToSingle (v), ChangeSource::stateLoad, nullptr);
    }

    // Locked, frozen and unsaved parameters keep their values; for the rest a missing attribute
    // means the default.
    for (auto* p : params)
    {
        if (p->meta || ! p->savedInPreset || p->isFrozen() || p->locked)
            continue;

        double v = p->getDefaultValue();
        readFiniteAttribute (element, p->getId(), v);
        const double clamped = p->clampToRange (untrusted::roundToSingle (v));

        // Differences under a quarter step are ignored: with interval 1, a current 3 and a loaded
        // 3.2, the difference 0.2 is below 0.25, so nothing is stored or notified.
        if (std::abs (p->getValue() - clamped) > p->getInterval() * 0.25)
            p->storeAndNotify (clamped, ChangeSource::stateLoad);
    }
}

void ParamSet::paramValueChanged (Param*, double, double, int)
{
    notifyStateChanged();
}

//==============================================================================
ProcessorParamsSet::ProcessorParamsSet (const juce::String& nameIn, juce::AudioProcessor& p,
                                        juce::AudioProcessorValueTreeState* state)
    : PresetStateManager (nameIn), processor (p), valueTreeState (state)
{
    processor.addListener (this);
}

ProcessorParamsSet::~ProcessorParamsSet()
{
    processor.removeListener (this);
}

void ProcessorParamsSet::writeState (juce::XmlElement& element)
{
    // Values are written in real units, converted from the normalised value, and only for ranged
    // parameters that have an id.
    for (auto* p : processor.getParameters())
        if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (p))
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
                element.setAttribute (withId->paramID, (double) ranged->convertFrom0to1 (ranged->getValue()));
}

void ProcessorParamsSet::loadState (const juce::XmlElement& element)
{
    if (valueTreeState == nullptr)
        return;

    // Pass 0 handles meta parameters, pass 1 all others.
    for (int pass = 0; pass < 2; ++pass)
    {
        for (auto* p : processor.getParameters())
        {
            auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (p);

            if (withId == nullptr || p->isMetaParameter() != (pass == 0))
                continue;

            if (frozenManager != nullptr && frozenManager->isFrozen (withId->paramID))
                continue;

            auto* ranged = valueTreeState->getParameter (withId->paramID);

            if (ranged == nullptr)
                continue;

            const auto& range = ranged->getNormalisableRange();
            double real = ranged->convertFrom0to1 (ranged->getDefaultValue());
            readFiniteAttribute (element, withId->paramID, real);
            // The value read is clamped to the range ends before normalising, so an out-of-range
            // preset value lands on the nearest end.
            real = juce::jlimit ((double) range.start, (double) range.end, real);
            const float normalised = ranged->convertTo0to1 ((float) real);

            // Only a changed normalised value is set and then announced to the parameter's
            // listeners.
            if (normalised != ranged->getValue())
            {
                ranged->setValue (normalised);
                ranged->sendValueChangedMessageToListeners (normalised);
            }
        }
    }
}

void ProcessorParamsSet::audioProcessorParameterChanged (juce::AudioProcessor*, int, float)
{
    notifyStateChanged();
}

} // namespace fendle
