#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace fendle
{

class PresetFileManager;

/** The two A/B states of the editor header. They live with the processor, not with the header,
    because the switches are undoable actions in the processor's undo manager, which outlives every
    editor: an undo after the editor was closed and reopened must still find them.

    Held only in memory, never in presets or in the plug-in state. Message thread only. Listeners
    (change listeners) are told synchronously after every switch.
*/
class ABStateSlots : public juce::ChangeBroadcaster
{
public:
    ABStateSlots();
    ~ABStateSlots() override;

    bool isStateAActive() const noexcept { return stateAActive; }

    /** Flips the active slot: the slot just left stores the current state, and the slot now
        active, when it holds a state, is loaded. */
    void switchActiveState (PresetFileManager* manager);

    /** The stored element of the active slot becomes the inactive slot's. */
    void copyActiveToInactive();

    const juce::XmlElement& getStateA() const noexcept { return stateA; }
    const juce::XmlElement& getStateB() const noexcept { return stateB; }

    /** The undoable switch; it holds the slots and the manager, both owned by the processor. */
    class SwitchActiveStateAction : public juce::UndoableAction
    {
    public:
        SwitchActiveStateAction (ABStateSlots& slots, PresetFileManager* manager);

        bool perform() override;
        bool undo() override;
        int getSizeInUnits() override { return 10; }

    private:
        ABStateSlots& slots;
        PresetFileManager* manager;
    };

private:
    juce::XmlElement stateA { "stateAxml" }, stateB { "stateBxml" };
    bool stateAActive = true;

    JUCE_DECLARE_NON_COPYABLE (ABStateSlots)
};

} // namespace fendle
