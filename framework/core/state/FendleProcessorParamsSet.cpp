/*
 * Writes and loads the parameter values of a juce::AudioProcessor as one element of attributes,
 * keyed by parameter id. Writing covers every parameter that has both an id and a range, stored as
 * its real value rather than its normalised value. Loading goes through the
 * AudioProcessorValueTreeState in two passes, meta parameters first, and skips the ids that the
 * frozen manager reports as frozen. The set listens to the processor, so any parameter change
 * becomes a state-change notification.
 */
#include "framework/core/state/FendleProcessorParamsSet.h"
#include "framework/core/common/FendleListeners.h"
#include "framework/core/state/FendleFrozenPresetStateManager.h"
#include "framework/core/state/FendleUntrustedInput.h"

#include <cmath>

namespace fendle
{

ProcessorParamsSet::ProcessorParamsSet (const juce::String& nameIn, juce::AudioProcessor& p,
                                        juce::AudioProcessorValueTreeState* state)
    : PresetStateManager (nameIn), processor (p), valueTreeState (state)
{
    // Registered here and removed in the destructor, so no callback arrives after destruction.
    processor.addListener (this);
}

ProcessorParamsSet::~ProcessorParamsSet()
{
    processor.removeListener (this);
}

void ProcessorParamsSet::writeState (juce::XmlElement& element)
{
    // Parameters without an id or without a range are left out of the state.
    for (auto* p : processor.getParameters())
        if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (p))
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
                element.setAttribute (withId->paramID, (double) ranged->convertFrom0to1 (ranged->getValue()));
}

void ProcessorParamsSet::loadState (const juce::XmlElement& element)
{
    // Without a value tree state, nothing is loaded.
    if (valueTreeState == nullptr)
        return;

    for (int pass = 0; pass < 2; ++pass)
    {
        for (auto* p : processor.getParameters())
        {
            auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (p);

            // Pass 0 handles only meta parameters and pass 1 only the others.
            if (withId == nullptr || p->isMetaParameter() != (pass == 0))
                continue;

            if (frozenManager != nullptr && frozenManager->isFrozen (withId->paramID))
                continue;

            // Ids that the value tree state does not know are skipped.
            auto* ranged = valueTreeState->getParameter (withId->paramID);

            if (ranged == nullptr)
                continue;

            const auto& range = ranged->getNormalisableRange();
            // The default, in real units, stands in when the attribute is missing or not finite.
            double real = ranged->convertFrom0to1 (ranged->getDefaultValue());
            readFiniteAttribute (element, withId->paramID, real);
            // Clamps to the range before normalising. For example, with a range of 0 to 10, a
            // stored 12 becomes 10 and normalises to 1.
            real = juce::jlimit ((double) range.start, (double) range.end, real);
            const float normalised = ranged->convertTo0to1 ((float) real);

            if (normalised != ranged->getValue())
            {
                // setValue alone does not notify anyone; the second call tells the parameter's and
                // the processor's listeners. This reaches audioProcessorParameterChanged, and so
                // notifyStateChanged, once for each parameter that changed.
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
