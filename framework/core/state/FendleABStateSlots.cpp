/*
 * Holds two XML snapshots of the preset state, one of them active, and moves between them through
 * the preset file manager. A switch flips the flag, saves the current state into the slot just
 * left and loads the newly active slot when it has content. The undoable action performs and
 * undoes with the same flip, since two flips restore both the flag and the loaded state.
 */
#include "framework/core/state/FendleABStateSlots.h"
#include "framework/core/presets/FendlePresetFileManager.h"

namespace fendle
{

ABStateSlots::ABStateSlots() = default;
ABStateSlots::~ABStateSlots() = default;

void ABStateSlots::switchActiveState (PresetFileManager* manager)
{
    stateAActive = ! stateAActive;

    auto& left = stateAActive ? stateB : stateA;
    auto& now = stateAActive ? stateA : stateB;

    // Cleared first so the save fills an empty element instead of adding to the old snapshot.
    left.deleteAllChildElements();

    if (manager != nullptr)
    {
        manager->saveStateToXml (left);

        // A slot never filled is not loaded, so the first switch to it keeps the current sound.
        if (now.getNumChildElements() > 0)
            manager->loadStateFromXml (now, juce::File());
    }

    sendSynchronousChangeMessage();
}

void ABStateSlots::copyActiveToInactive()
{
    if (stateAActive)
        stateB = stateA;
    else
        stateA = stateB;

    // Assignment copies the tag too; each slot keeps its own.
    stateA.setTagName ("stateAxml");
    stateB.setTagName ("stateBxml");
}

ABStateSlots::SwitchActiveStateAction::SwitchActiveStateAction (ABStateSlots& s, PresetFileManager* m)
    : slots (s), manager (m)
{
}

bool ABStateSlots::SwitchActiveStateAction::perform()
{
    slots.switchActiveState (manager);
    return true;
}

bool ABStateSlots::SwitchActiveStateAction::undo()
{
    // Undo is the same flip, which returns to the slot left by perform().
    slots.switchActiveState (manager);
    return true;
}

} // namespace fendle
