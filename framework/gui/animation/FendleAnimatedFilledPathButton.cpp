/*
 * Right and ctrl+alt mouse-downs never reach juce::Button, so they cannot press this button.
 */
#include "framework/gui/animation/FendleAnimatedFilledPathButton.h"

namespace fendle
{

void AnimatedFilledPathButton::mouseDown (const juce::MouseEvent& e)
{
    if (! isIgnoredButtonMouseDown (e))
        juce::Button::mouseDown (e);
}

} // namespace fendle
