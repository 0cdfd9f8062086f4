#pragma once

#include "framework/core/FendlePresetStateManager.h"

#include <map>

namespace fendle
{

class PluginProcessor;

/** The frozen flags of the parameters: frozen parameters keep their values on preset loads. */
class FrozenPresetStateManager : public PresetStateManager
{
public:
    FrozenPresetStateManager (const juce::String& name, PluginProcessor& processor);

    bool isFrozen (const juce::String& paramId) const;
    void setFrozen (const juce::String& paramId, bool frozen);

    void writeState (juce::XmlElement& element) override;
    void loadState (const juce::XmlElement& element) override;

private:
    PluginProcessor& processor;
    std::map<juce::String, bool> frozenById;
};

/** Per-instance preferences that travel with the host state. */
class PreferencesStateManager : public PresetStateManager
{
public:
    explicit PreferencesStateManager (const juce::String& name);

    juce::var getPreference (const juce::String& key, const juce::var& defaultValue = {}) const;
    bool setPreference (const juce::String& key, const juce::var& value);

    void writeState (juce::XmlElement& element) override;
    void loadState (const juce::XmlElement& element) override;

private:
    juce::NamedValueSet values;
};

} // namespace fendle
