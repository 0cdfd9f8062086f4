#pragma once

#include "framework/core/state/FendlePresetStateManager.h"

#include <atomic>
#include <limits>
#include <memory>
#include <vector>

namespace fendle
{

class PluginProcessor;

/** The plug-in's MIDI control-change assignments: each parameter follows at most one controller,
    one controller may drive several parameters.

    The two maps belong to the writing threads (the message thread, or a host thread loading a
    state) and are guarded by a lock the audio thread never takes. The audio thread reads only an
    immutable controller table that every change publishes through an atomic pointer; replaced
    tables are freed by a later writer once no audio-thread reader can still hold them. */
class ParamsMidiMapper : public PresetStateManager
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        /** cc is -1 when the mapping was removed. Called on the thread that changed the mapping. */
        virtual void midiMappingChanged (ParamsMidiMapper* mapper, const juce::String& parameterId, int cc) = 0;
    };

    ParamsMidiMapper (const juce::String& name, PluginProcessor& processor);
    ~ParamsMidiMapper() override;

    /** Moves the parameter's mapping to the controller. */
    void assignCc (int cc, const juce::String& parameterId);
    void removeMapping (const juce::String& parameterId);

    /** The controller of a parameter, -1 when unmapped. */
    int getCcForParam (const juce::String& parameterId) const;

    /** The identifiers mapped to a controller, in assignment order. */
    juce::StringArray getParamsForCc (int cc) const;

    /** Audio thread: sets every parameter mapped to the controller from its value, source 2.
        Never allocates or locks. */
    void handleControllerValue (int cc, int value) noexcept;

    /** Audio thread: MIDI learn heard this controller for the parameter at this index. The
        assignment takes effect at once for handleControllerValue; commitLearntController then
        enters it into the maps and tells the listeners. */
    void learnController (int cc, int parameterIndex) noexcept;

    /** Message thread: commits a learnt controller, if any, and frees tables no longer read. */
    void commitLearntController();

    bool hasLearntControllerPending() const noexcept { return learnt.load() >= 0; }

    using PresetStateManager::addListener;
    using PresetStateManager::removeListener;
    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    void writeState (juce::XmlElement& element) override;
    void loadState (const juce::XmlElement& element) override;

    static constexpr int numControllers = 128;

private:
    /** Parameter indices per controller, flattened; never changed once published. */
    struct ControllerTable
    {
        int start[numControllers + 1] = {};
        std::vector<int> indices;
    };

    struct Change
    {
        juce::String parameterId;
        int cc;
    };

    using Changes = std::vector<Change>;

    bool assignLocked (int cc, const juce::String& parameterId, Changes& changes);
    bool removeLocked (const juce::String& parameterId, Changes& changes);
    bool commitLearntLocked (Changes& changes);
    void publishLocked();
    void reclaimLocked();
    void sendChanges (const Changes& changes);

    juce::CriticalSection listenerLock;
    juce::Array<Listener*> listeners;
    PluginProcessor& processor;
    juce::HashMap<juce::String, int> ccByParameter;
    juce::HashMap<int, juce::StringArray> parametersByCc;

    juce::CriticalSection writeLock;
    std::atomic<ControllerTable*> table { nullptr };
    std::vector<std::unique_ptr<ControllerTable>> retiredTables;
    std::atomic<int> activeReaders { 0 };

    // The controller learnt on the audio thread and not yet committed: (parameter index << 7) | cc, or -1.
    std::atomic<int> learnt { -1 };

    JUCE_DECLARE_NON_COPYABLE (ParamsMidiMapper)
};

} // namespace fendle
