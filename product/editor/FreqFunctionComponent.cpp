/*
 * Turns curve x positions into frequency text: getXValueText maps a 0 to 1 position
 * logarithmically onto the curve's x range, and frequencyText formats a frequency with its nearest
 * note.
 */
#include "product/editor/FreqFunctionComponent.h"

#include <cmath>

FreqFunctionComponent::FreqFunctionComponent (fendle::FendleFunction& c, juce::UndoManager* um)
    : fendle::FunctionComponent (c, um), undoManager (um)
{
}

juce::String FreqFunctionComponent::getXValueText (float x)
{
    const auto range = getCurve().getXRange();
    const float xMin = range.getStart() > 0.0f ? range.getStart() : 20.0f;
    const float xMax = range.getEnd() > xMin ? range.getEnd() : 20000.0f;
    // Unusable range ends fall back to 20 Hz and 20 kHz; e.g. x = 0.5 over 20 Hz to 20 kHz gives
    // 20 * sqrt(1000), about 632 Hz.
    const float f = juce::jlimit (xMin, xMax, xMin * std::exp (x * std::log (xMax / xMin)));
    return frequencyText (f);
}

juce::String FreqFunctionComponent::frequencyText (float hz)
{
    static const char* const names[] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };

    const int f = juce::jlimit (20, 20000, juce::roundToInt (std::isfinite (hz) ? hz : 20.0f));
    const float midi = 12.0f * std::log ((float) f / 440.0f) / std::log (2.0f) + 69.0f;
    const int n = juce::roundToInt (midi);
    const char* sign = midi > (float) n ? "+" : "-";

    // E.g. 1000 Hz gives midi 83.2, so n = 83 and the text is "1000 Hz (B5+)"; "+" means the
    // frequency lies above the rounded note.
    return juce::String (f) + " Hz (" + names[n % 12] + juce::String ((n - 12) / 12) + sign + ")";
}
