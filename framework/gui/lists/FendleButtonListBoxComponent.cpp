/*
 * Builds one list row around an animated button, a text button that toggles on click for kind 1
 * and a toggle button for any other kind, and turns each click into selecting or deselecting the
 * row on the nearest enclosing ButtonsListBox, using the index the owner stores in row.
 */
#include "framework/gui/lists/FendleButtonListBoxComponent.h"
#include "framework/gui/animation/FendleAnimatedComponent.h"
#include "framework/gui/lists/FendleButtonsListBox.h"

namespace fendle
{

ButtonListBoxComponent::ButtonListBoxComponent (const juce::String& text, int kind)
    : buttonKind (kind)
{
    if (kind == 1)
    {
        auto* b = new AnimatedComponent<juce::TextButton> (text);
        b->setClickingTogglesState (true);
        b->animator.setComponent (b, 120);
        button.reset (b);
    }
    else
    {
        auto* b = new AnimatedComponent<juce::ToggleButton> (text);
        b->animator.setComponent (b, 120);
        button.reset (b);
    }

    addAndMakeVisible (*button);
    button->addListener (this);
}

ButtonListBoxComponent::~ButtonListBoxComponent()
{
    button->removeListener (this);
}

void ButtonListBoxComponent::resized()
{
    button->setBounds (getLocalBounds());
}

void ButtonListBoxComponent::buttonClicked (juce::Button*)
{
    // The box is looked up at click time, so a row not yet inside a box ignores clicks.
    auto* box = findParentComponentOfClass<ButtonsListBox>();

    if (box == nullptr)
        return;

    if (button->getToggleState())
        box->selectRow (row);
    else
        box->deselectRow (row);
}

} // namespace fendle
