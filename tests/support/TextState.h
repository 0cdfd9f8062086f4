#pragma once

#include "framework/core/state/FendlePresetStateManager.h"

namespace ombrel::test
{

/** A named state part holding one text, like a curve or the MIDI mapping. */
class TextState : public fendle::PresetStateManager
{
public:
    using fendle::PresetStateManager::PresetStateManager;

    void writeState (juce::XmlElement& e) override { e.setAttribute ("value", value); }
    void loadState (const juce::XmlElement& e) override { value = e.getStringAttribute ("value"); }
    void set (const juce::String& v) { value = v; notifyStateChanged(); }

    juce::String value;
};

} // namespace ombrel::test
