#pragma once

#include "framework/core/state/FendlePresetStateManager.h"

namespace fendle
{

/** Per-instance preferences that travel with the host state. */
class PreferencesStateManager : public PresetStateManager
{
public:
    PreferencesStateManager();
    explicit PreferencesStateManager (const juce::String& name);

    /** Keys compared ignoring case. */
    juce::String getPreference (const juce::String& key, const juce::String& defaultValue = {}) const;

    /** Stores the preference and tells the listeners. A key that cannot be written as an XML
        attribute name is refused (false): it would make every later state unreadable. */
    bool setPreference (const juce::String& key, const juce::String& value);

    void writeState (juce::XmlElement& element) override;
    void loadState (const juce::XmlElement& element) override;

private:
    mutable juce::CriticalSection lock;
    juce::StringPairArray preferences { true };

    JUCE_DECLARE_NON_COPYABLE (PreferencesStateManager)
};

} // namespace fendle
