#pragma once

#include "framework/core/FendlePresetStateManager.h"

#include <array>

namespace fendle
{

class PluginProcessor;

/** Maps MIDI controllers to parameters. The audio thread reads only the atomic table. */
class ParamsMidiMapper : public PresetStateManager
{
public:
    ParamsMidiMapper (const juce::String& name, PluginProcessor& processor);

    /** Moves the parameter's mapping to the controller. */
    void assignCc (int cc, const juce::String& paramId);
    void removeMapping (const juce::String& paramId);
    int getCcForParam (const juce::String& paramId) const;

    /** Audio thread: sets every parameter mapped to the controller from its value, source 2. */
    void handleControllerValue (int cc, int value);

    void writeState (juce::XmlElement& element) override;
    void loadState (const juce::XmlElement& element) override;

private:
    PluginProcessor& processor;
    std::array<std::atomic<int>, 128> paramIndexForCc;
};

} // namespace fendle
