#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "framework/core/FendleParam.h"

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

/** The framework parameters with their identifiers, written as one element of attributes. */
class ParamSet : public PresetStateManager,
                 public Param::Listener
{
public:
    explicit ParamSet (const juce::String& name);
    ~ParamSet() override;

    void addParam (Param* param);

    Param* getParam (const juce::String& id) const;
    Param* getParam (int index) const noexcept { return params[index]; }
    int indexOf (const Param* param) const noexcept { return params.indexOf (param); }
    int size() const noexcept { return params.size(); }
    const juce::StringArray& getIds() const noexcept { return ids; }

    void setDefaultsFromXml (const juce::XmlElement& paramsElement);

    void writeState (juce::XmlElement& element) override;
    void loadState (const juce::XmlElement& element) override;

    void paramValueChanged (Param*, double, double, int) override;

private:
    juce::StringArray ids;
    juce::OwnedArray<Param> params;
};

/** The same element over the dependency's own parameter objects of a processor. */
class ProcessorParamsSet : public PresetStateManager,
                           public juce::AudioProcessorListener
{
public:
    ProcessorParamsSet (const juce::String& name, juce::AudioProcessor& processor,
                        juce::AudioProcessorValueTreeState* valueTreeState);
    ~ProcessorParamsSet() override;

    void setFrozenManager (FrozenPresetStateManager* manager) noexcept { frozenManager = manager; }

    void writeState (juce::XmlElement& element) override;
    void loadState (const juce::XmlElement& element) override;

    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override;
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

private:
    juce::AudioProcessor& processor;
    juce::AudioProcessorValueTreeState* valueTreeState;
    FrozenPresetStateManager* frozenManager = nullptr;
};

} // namespace fendle
