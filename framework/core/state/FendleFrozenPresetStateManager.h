#pragma once

#include "framework/core/common/FendleConcurrentListenerArray.h"
#include "framework/core/state/FendlePresetStateManager.h"

#include <unordered_map>

namespace fendle
{

class PluginProcessor;

/** The frozen flags of the parameters: a frozen parameter keeps its value when a preset or a
    state is loaded. Each flag is mirrored into the parameter itself. */
class FrozenPresetStateManager : public PresetStateManager,
                                 public juce::ChangeBroadcaster
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void frozenChanged (FrozenPresetStateManager* manager, const juce::String& parameterId, bool frozen) = 0;
    };

    explicit FrozenPresetStateManager (PluginProcessor& processor);
    FrozenPresetStateManager (const juce::String& name, PluginProcessor& processor);

    bool isFrozen (const juce::String& paramId) const;
    void setFrozen (const juce::String& paramId, bool frozen);
    void unfreezeAll();

    /** Sets each key's flag from its value: "1" frozen, anything else not. */
    void setFrozenFromPairs (const juce::StringPairArray& pairs);

    void addListener (Listener* listener);
    void removeListener (Listener* listener);
    using PresetStateManager::addListener;
    using PresetStateManager::removeListener;

    void writeState (juce::XmlElement& element) override;
    void loadState (const juce::XmlElement& element) override;

private:
    // A host restoring a state notifies on its own thread while editor pages join and leave on
    // the message thread; once removeListener returns, the page is never called again.
    ConcurrentListenerArray<Listener> listeners;
    PluginProcessor& processor;

    // Changed from the message thread and, during a host state restore, from the host's thread.
    juce::CriticalSection mapLock;
    std::unordered_map<juce::String, bool> frozenById;

    JUCE_DECLARE_NON_COPYABLE (FrozenPresetStateManager)
};

} // namespace fendle
