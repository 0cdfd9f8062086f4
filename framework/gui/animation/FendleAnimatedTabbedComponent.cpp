/*
 * Makes each tab button an animated TabBarButton with a 120 ms mouse animator; the button bar owns
 * and deletes these buttons.
 */
#include "framework/gui/animation/FendleAnimatedTabbedComponent.h"
#include "framework/gui/animation/FendleAnimatedComponent.h"

namespace fendle
{

juce::TabBarButton* AnimatedTabbedComponent::createTabButton (const juce::String& tabName, int)
{
    auto* button = new AnimatedComponent<juce::TabBarButton> (tabName, getTabbedButtonBar());
    // Clicking a tab leaves keyboard focus where it was.
    button->setWantsKeyboardFocus (false);
    button->animator.setComponent (button, 120);
    return button;
}

} // namespace fendle
