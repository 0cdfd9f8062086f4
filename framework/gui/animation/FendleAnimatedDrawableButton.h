#pragma once

#include "framework/gui/animation/FendleAnimatedComponent.h"

namespace fendle
{

/** An animated drawable button in the image-fitted style that ignores right and ctrl+alt clicks. */
class AnimatedDrawableButton : public AnimatedComponent<juce::DrawableButton>
{
public:
    explicit AnimatedDrawableButton (const juce::String& name);

    void mouseDown (const juce::MouseEvent&) override;
};

} // namespace fendle
