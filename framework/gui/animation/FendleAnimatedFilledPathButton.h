#pragma once

#include "framework/gui/animation/FendleAnimatedComponent.h"
#include "framework/gui/animation/FendleFilledPathButton.h"

namespace fendle
{

/** An animated path button that ignores right and ctrl+alt clicks. */
class AnimatedFilledPathButton : public AnimatedComponent<FilledPathButton>
{
public:
    using AnimatedComponent<FilledPathButton>::AnimatedComponent;

    void mouseDown (const juce::MouseEvent&) override;
};

} // namespace fendle
