#pragma once

#include "framework/gui/widgets/FendlePluginWidget.h"

namespace fendle
{

/** One parameter on a button, optionally inverted (on while the parameter is off). A click is
    one undo step and one host gesture. */
class Toggle : public PluginWidget,
               public juce::Button::Listener
{
public:
    /** Takes ownership of the button. */
    Toggle (PluginProcessor* processor, const juce::String& paramId, juce::Button* button, bool inverted);
    ~Toggle() override;

    void setUpButton (juce::Button* button, bool inverted);

    /** The click flips the button and sets the parameter to the new state (the default). */
    void setToggleMode();

    /** Momentary: a click pulses the parameter to on and back. */
    void setMomentaryMode();

    juce::Button* getButton() const noexcept { return button.get(); }
    bool isInverted() const noexcept { return inverted; }
    bool isToggleMode() const noexcept { return toggleMode; }

    /** When not empty, the tooltip after a click that left the button off or on. */
    juce::String offTooltip, onTooltip;

    void setTooltip (const juce::String& newTooltip) override;
    void colourChanged() override;
    void resized() override;
    void updateFromParams() override;

    void buttonClicked (juce::Button*) override;
    void buttonStateChanged (juce::Button*) override {}

private:
    juce::UndoManager* undoManager = nullptr;
    std::unique_ptr<juce::Button> button;
    bool toggleMode = true;
    bool inverted = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Toggle)
};

} // namespace fendle
