#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "framework/core/parameters/FendleParam.h"

namespace fendle
{

class FrozenPresetStateManager;

/** A named part of the plug-in state, written into and read from one child element. */
class PresetStateManager
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void presetStateChanged (PresetStateManager* manager) = 0;
    };

    PresetStateManager (const juce::String& name, const juce::String& type = {});
    virtual ~PresetStateManager();

    virtual void writeState (juce::XmlElement& element) = 0;
    virtual bool handleMissingState() { return false; }
    virtual void loadState (const juce::XmlElement& element) = 0;
    virtual bool canLoad (const juce::XmlElement& parent) const;

    void saveToXml (juce::XmlElement& parent);
    bool loadFromXml (const juce::XmlElement& parent);

    /** The first child of the parent whose tag is this manager's name, ignoring case. */
    const juce::XmlElement* findOwnChild (const juce::XmlElement& parent) const;

    void notifyStateChanged();
    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    const juce::String& getName() const noexcept { return name; }
    const juce::String& getType() const noexcept { return type; }

private:
    JUCE_DECLARE_WEAK_REFERENCEABLE (PresetStateManager)

    juce::Array<Listener*> listeners;
    juce::String name, type;

    JUCE_DECLARE_NON_COPYABLE (PresetStateManager)
};

/** Reads a number attribute; a text that is not a finite number counts as missing. */
bool readFiniteAttribute (const juce::XmlElement& element, const juce::String& attribute, double& result);

} // namespace fendle
