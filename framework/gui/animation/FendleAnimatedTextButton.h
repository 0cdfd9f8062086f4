#pragma once

#include "framework/gui/animation/FendleAnimatedComponent.h"

namespace fendle
{

/** An animated text button; base of the header's preset-name button. */
class AnimatedTextButton : public AnimatedComponent<juce::TextButton>
{
public:
    using AnimatedComponent<juce::TextButton>::AnimatedComponent;
};

} // namespace fendle
