/*
 * Wraps a save-preset form in a non-modal window that shows the form afresh whenever it is shown
 * or asked for again, and hides itself when the form reports it closed. The form is a member of
 * this object, and the window's content slot never owns it.
 */
#include "framework/editor/presets/FendleSavePresetWindow.h"

namespace fendle
{

SavePresetWindow::SavePresetWindow (PresetFileManager* manager, int managerKind, const juce::String& title,
                                    juce::Colour backgroundColour, juce::Component* owner)
    : NonModalTopWindow (title, backgroundColour),
      form (manager, managerKind)
{
    // false keeps ownership here: form is a member, so the window must not delete it.
    setContentNonOwned (&form, false);
    setResizable (true, false);
    setResizeLimits (240, 200, 2000, 2000);
    setOwnerComponent (owner);
    form.addListener (this);
}

SavePresetWindow::~SavePresetWindow()
{
    form.removeListener (this);
    // Detached in the body, before the form member is destroyed, so the base window no longer
    // points at it.
    clearContentComponent();
}

void SavePresetWindow::setWindowVisible (bool shouldBeVisible)
{
    // Read before the call because a window that is already open gets no visibilityChanged from
    // being shown again.
    const bool wasVisible = isVisible();
    NonModalTopWindow::setWindowVisible (shouldBeVisible);

    // Asked for again while it is open: the form as it opens, with the keys in the name field.
    if (shouldBeVisible && wasVisible)
        form.showForm();
}

void SavePresetWindow::visibilityChanged()
{
    NonModalTopWindow::visibilityChanged();
    form.showForm();
}

void SavePresetWindow::savePresetComponentClosed (SavePresetComponent*)
{
    setWindowVisible (false);
}

} // namespace fendle
