#pragma once

#include "framework/editor/presets/FendleSavePresetComponent.h"
#include "framework/gui/windows/FendleNonModalTopWindow.h"

namespace fendle
{

class PresetFileManager;

/** The non-modal window that holds a save form; it hides itself once the form has saved or
    was cancelled, and shows the form afresh on every show and hide. */
class SavePresetWindow : public NonModalTopWindow,
                         public SavePresetComponentListener
{
public:
    /** managerKind: 1 curve files, 2 presets, 3 MIDI-mapping presets. owner is the component
        the window centres on when shown. */
    SavePresetWindow (PresetFileManager* manager, int managerKind, const juce::String& title,
                      juce::Colour backgroundColour, juce::Component* owner);
    ~SavePresetWindow() override;

    SavePresetComponent& getForm() noexcept { return form; }

    void setWindowVisible (bool shouldBeVisible) override;
    void visibilityChanged() override;
    void savePresetComponentClosed (SavePresetComponent*) override;

private:
    SavePresetComponent form;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SavePresetWindow)
};

} // namespace fendle
