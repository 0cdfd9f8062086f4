#pragma once

#include "framework/gui/curves/FendleFunctionComponent.h"

/** A curve editor whose x axis is the frequency from 20 Hz to 20 kHz on a logarithmic scale:
    its x value text is the frequency with the nearest note. */
class FreqFunctionComponent : public fendle::FunctionComponent
{
public:
    FreqFunctionComponent (fendle::FendleFunction& curve, juce::UndoManager* undoManager);

    juce::String getXValueText (float x) override;

    /** The undo manager edits and loads are recorded in; null when they are not undoable. */
    juce::UndoManager* getUndoManager() const noexcept { return undoManager; }

    /** The x value text of a frequency in Hz (rounded and kept within 20 Hz to 20 kHz). */
    static juce::String frequencyText (float hz);

private:
    juce::UndoManager* const undoManager;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FreqFunctionComponent)
};
