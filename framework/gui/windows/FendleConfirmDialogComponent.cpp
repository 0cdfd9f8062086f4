/*
 * Shows a centred message above a cancel and an OK button, with the layout left to the framework
 * look-and-feel and the colours taken from its specified colours. Either button tells every
 * listener whether the dialog was cancelled, and the dialog itself stays on screen.
 */
#include "framework/gui/windows/FendleConfirmDialogComponent.h"
#include "framework/gui/lookandfeel/FendleColourLookup.h"

#include "framework/gui/lookandfeel/FendleLookAndFeel.h"

namespace fendle
{

ConfirmDialogComponent::ConfirmDialogComponent (const juce::String& message, const juce::String& cancelText,
                                                const juce::String& okText)
    : messageLabel ({}, message),
      cancelButton (cancelText),
      okButton (okText)
{
    // The message label draws with the dialog's own LookAndFeel_V3 member rather than the
    // inherited look-and-feel.
    messageLabel.setLookAndFeel (&labelLookAndFeel);
    messageLabel.setJustificationType (juce::Justification::centred);

    addAndMakeVisible (messageLabel);
    addAndMakeVisible (cancelButton);
    addAndMakeVisible (okButton);

    cancelButton.addListener (this);
    okButton.addListener (this);

    colourChanged();
}

ConfirmDialogComponent::~ConfirmDialogComponent()
{
    cancelButton.removeListener (this);
    okButton.removeListener (this);
    // Detaches the label from labelLookAndFeel before the members are destroyed.
    messageLabel.setLookAndFeel (nullptr);
}

void ConfirmDialogComponent::addListener (Listener* listener)
{
    // Adding the same listener twice keeps one entry, so it hears each click once.
    listeners.addIfNotAlreadyThere (listener);
}

void ConfirmDialogComponent::removeListener (Listener* listener)
{
    listeners.removeFirstMatchingValue (listener);
}

void ConfirmDialogComponent::colourChanged()
{
    // Without the framework look-and-feel (not yet given, or taken away) the colours stay as they are.
    const auto background = findSpecifiedColour (*this, backgroundColourId);
    const auto text = findSpecifiedColour (*this, textColourId);

    // Both colours must be specified; with only one, nothing changes.
    if (! background.has_value() || ! text.has_value())
        return;

    setOpaque (background->isOpaque());
    messageLabel.setColour (juce::Label::textColourId, *text);
    repaint();
}

void ConfirmDialogComponent::paint (juce::Graphics& g)
{
    g.fillAll (findColour (backgroundColourId));
}

void ConfirmDialogComponent::resized()
{
    if (auto* lf = FendleLookAndFeel::findFor (*this))
        static_cast<FendleLookAndFeelMethods*> (lf)->layoutConfirmDialog (*this, &messageLabel, &cancelButton, &okButton);
}

void ConfirmDialogComponent::buttonClicked (juce::Button* button)
{
    // Only the two buttons are listened to, so any button other than cancel means OK.
    const auto cancelled = button == &cancelButton;
    // A listener may delete the dialog; the safe pointer then turns null and the loop stops.
    juce::Component::SafePointer<juce::Component> self (this);

    // Last added first; the size is read again after each call because a listener may leave.
    for (int i = listeners.size(); --i >= 0;)
    {
        if (self == nullptr)
            return;

        if (i < listeners.size())
            listeners.getUnchecked (i)->confirmDialogClosed (this, cancelled);
    }
}

} // namespace fendle
