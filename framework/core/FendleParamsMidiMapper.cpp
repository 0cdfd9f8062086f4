/*
 * Keeps one parameter index per MIDI controller number in a 128-slot atomic table, where -1 means
 * unmapped; editing calls rewrite slots and the audio thread reads one slot per control change.
 * The table is saved as one attribute per mapped parameter, named by its id with the controller
 * number as value.
 */
#include "framework/core/FendleParamsMidiMapper.h"
#include "framework/core/FendlePluginProcessor.h"

namespace fendle
{

ParamsMidiMapper::ParamsMidiMapper (const juce::String& nameIn, PluginProcessor& p)
    : PresetStateManager (nameIn), processor (p)
{
    for (auto& entry : paramIndexForCc)
        entry.store (-1);
}

void ParamsMidiMapper::assignCc (int cc, const juce::String& paramId)
{
    if (! juce::isPositiveAndBelow (cc, 128))
        return;

    const int index = processor.getParams().getIds().indexOf (paramId);

    if (index < 0)
        return;

    // Clearing every slot that holds this index keeps each parameter on one controller: with the
    // parameter on 7, assigning 20 empties slot 7 and fills slot 20, replacing whatever slot 20
    // held.
    for (auto& entry : paramIndexForCc)
        if (entry.load() == index)
            entry.store (-1);

    paramIndexForCc[(size_t) cc].store (index);
}

void ParamsMidiMapper::removeMapping (const juce::String& paramId)
{
    const int index = processor.getParams().getIds().indexOf (paramId);

    for (auto& entry : paramIndexForCc)
        if (index >= 0 && entry.load() == index)
            entry.store (-1);
}

int ParamsMidiMapper::getCcForParam (const juce::String& paramId) const
{
    const int index = processor.getParams().getIds().indexOf (paramId);

    // Returns the lowest controller number mapped to the parameter, or -1 for none or an unknown
    // id.
    for (size_t cc = 0; cc < paramIndexForCc.size(); ++cc)
        if (index >= 0 && paramIndexForCc[cc].load() == index)
            return (int) cc;

    return -1;
}

void ParamsMidiMapper::handleControllerValue (int cc, int value)
{
    if (! juce::isPositiveAndBelow (cc, 128))
        return;

    const int index = paramIndexForCc[(size_t) cc].load();

    if (auto* param = index >= 0 ? processor.getParams().getParam (index) : nullptr)
        param->setValueFromMidi (value, ChangeSource::midiControlChange);
}

void ParamsMidiMapper::writeState (juce::XmlElement& element)
{
    for (size_t cc = 0; cc < paramIndexForCc.size(); ++cc)
        if (auto* param = processor.getParams().getParam (paramIndexForCc[cc].load()))
            element.setAttribute (param->getId(), (int) cc);
}

void ParamsMidiMapper::loadState (const juce::XmlElement& element)
{
    // Every slot is emptied first and each attribute goes through assignCc, so unknown ids and
    // numbers outside 0..127 are dropped.
    for (auto& entry : paramIndexForCc)
        entry.store (-1);

    for (int i = 0; i < element.getNumAttributes(); ++i)
        assignCc (element.getAttributeValue (i).getIntValue(), element.getAttributeName (i));
}

} // namespace fendle
