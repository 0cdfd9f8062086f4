/*
 * Binds one parameter to an owned button. updateFromParams copies the parameter into the button's
 * toggle state without notifying, and buttonClicked writes a click back as one undo transaction
 * inside one host gesture. The inverted flag flips the mapping in both directions, and the mode
 * decides whether a click stores the new state or pulses the parameter.
 */
#include "framework/gui/widgets/FendleToggle.h"
#include "framework/core/processor/FendlePluginProcessor.h"

namespace fendle
{

Toggle::Toggle (PluginProcessor* p, const juce::String& paramId, juce::Button* b, bool invertedIn)
    : PluginWidget (p, paramId)
{
    // Without a processor the undo manager stays null, and null is what setValue receives.
    if (processor != nullptr)
        undoManager = &processor->getUndoManager();

    setUpButton (b, invertedIn);
}

Toggle::~Toggle()
{
    // Listeners are detached before the button is deleted, so no callback reaches this widget
    // while it is being destroyed.
    if (button != nullptr)
    {
        button->removeListener (this);
        button->removeMouseListener (this);
    }

    if (auto* param = getParam (0))
        param->removeListener (this);

    button.reset();
}

void Toggle::setUpButton (juce::Button* b, bool invertedIn)
{
    if (button != nullptr)
    {
        button->removeListener (this);
        button->removeMouseListener (this);
    }

    button.reset (b);
    inverted = invertedIn;

    if (button == nullptr)
        return;

    addAndMakeVisible (*button);
    // Every new button starts in toggle mode, so an earlier setMomentaryMode call does not carry
    // over to it.
    setToggleMode();
    button->setColour (juce::DrawableButton::backgroundOnColourId, juce::Colours::transparentBlack);
    button->setColour (juce::DrawableButton::backgroundColourId, juce::Colours::transparentBlack);

    if (auto* param = getParam (0))
        param->addListener (this);

    button->addMouseListener (this, false);
    button->addListener (this);
}

void Toggle::setToggleMode()
{
    if (button != nullptr)
        button->setClickingTogglesState (true);

    toggleMode = true;
}

void Toggle::setMomentaryMode()
{
    if (button != nullptr)
        button->setClickingTogglesState (false);

    toggleMode = false;
}

void Toggle::setTooltip (const juce::String& newTooltip)
{
    PluginWidget::setTooltip (newTooltip);

    if (button != nullptr)
        button->setTooltip (newTooltip);
}

void Toggle::colourChanged()
{
    if (button != nullptr)
        button->setColour (juce::ToggleButton::textColourId, findColour (juce::ToggleButton::textColourId));
}

void Toggle::resized()
{
    if (button != nullptr)
        button->setBounds (getLocalBounds());
}

void Toggle::updateFromParams()
{
    auto* param = getParam (0);

    if (param == nullptr || button == nullptr)
        return;

    const double value = param->getValue();
    // Both sides include 0.5: a value of 0.3 shows off normally and on when inverted, and 0.5
    // shows on in both cases.
    button->setToggleState (inverted ? value <= 0.5 : value >= 0.5, juce::dontSendNotification);
    repaint();
}

void Toggle::buttonClicked (juce::Button* b)
{
    auto* param = getParam (0);

    // Clicks from any other button, or with no parameter, are ignored.
    if (b != button.get() || param == nullptr)
        return;

    if (undoManager != nullptr)
        undoManager->beginNewTransaction();

    if (processor != nullptr)
        processor->beginParamChangeGesture (param);

    if (toggleMode)
    {
        // With clickingTogglesState on, the button has already flipped, so this is the new state;
        // for example, on and not inverted gives 1.0.
        const bool state = button->getToggleState();
        param->setValue (state != inverted ? 1.0 : 0.0, ChangeSource::userInterface, undoManager);

        const auto& tip = state ? onTooltip : offTooltip;

        if (tip.isNotEmpty())
            setTooltip (tip);
    }
    else
    {
        // On then off inside the same transaction and gesture, so the parameter ends off, or on
        // when inverted.
        param->setValue (inverted ? 0.0 : 1.0, ChangeSource::userInterface, undoManager);
        param->setValue (inverted ? 1.0 : 0.0, ChangeSource::userInterface, undoManager);
    }

    if (processor != nullptr)
        processor->endParamChangeGesture (param);
}

} // namespace fendle
