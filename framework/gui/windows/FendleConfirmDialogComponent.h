/*
 * Declares the confirm dialog and its listener interface. The dialog keeps raw listener pointers
 * and its own look-and-feel for the message label, and layout and colour code reach its label and
 * buttons through the getters.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "framework/gui/colourids/FendleConfirmDialogComponentColourIds.h"
#include "framework/gui/lookandfeel/methods/FendleConfirmDialogComponentLookAndFeelMethods.h"

namespace fendle
{

/** A message with a cancel and an OK button. It never hides itself: its owner does, when a
    listener hears which button was pressed. */
class ConfirmDialogComponent : public juce::Component,
                               public juce::Button::Listener,
                               public ConfirmDialogComponentColourIds
{
public:
    using FendleLookAndFeelMethods = ConfirmDialogComponentLookAndFeelMethods;

    class Listener
    {
    public:
        virtual ~Listener() = default;
        // Called on each click, with cancelled true for the cancel button and false for OK; the
        // listener may remove itself or delete the dialog.
        virtual void confirmDialogClosed (ConfirmDialogComponent* dialog, bool cancelled) = 0;
    };

    ConfirmDialogComponent (const juce::String& message, const juce::String& cancelText, const juce::String& okText);
    ~ConfirmDialogComponent() override;

    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    juce::Label& getMessageLabel() noexcept { return messageLabel; }
    juce::TextButton& getCancelButton() noexcept { return cancelButton; }
    juce::TextButton& getOkButton() noexcept { return okButton; }

    void colourChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void buttonClicked (juce::Button*) override;

private:
    // The listeners are not owned, so each must remove itself before it is destroyed.
    juce::Array<Listener*> listeners;
    // Declared before messageLabel, so it is destroyed after the label that uses it.
    juce::LookAndFeel_V3 labelLookAndFeel;
    juce::Label messageLabel;
    juce::TextButton cancelButton;
    juce::TextButton okButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ConfirmDialogComponent)
};

} // namespace fendle
