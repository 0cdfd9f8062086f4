/*
 * Passes a mouse-down on to juce::Button only when it is not a right or ctrl+alt click, so those
 * clicks never press the button.
 */
#include "framework/gui/animation/FendleAnimatedDrawableButton.h"

namespace fendle
{

AnimatedDrawableButton::AnimatedDrawableButton (const juce::String& name)
    : AnimatedComponent<juce::DrawableButton> (name, juce::DrawableButton::ImageFitted)
{
}

void AnimatedDrawableButton::mouseDown (const juce::MouseEvent& e)
{
    if (! isIgnoredButtonMouseDown (e))
        juce::Button::mouseDown (e);
}

} // namespace fendle
