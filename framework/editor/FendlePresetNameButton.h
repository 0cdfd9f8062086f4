#pragma once

#include "framework/gui/animation/FendleAnimatedTextButton.h"

namespace fendle
{

/** The header's button that shows the current preset's name and opens the presets menu.
    The flat look-and-feel sizes its font from the button's height alone. */
class PresetNameButton : public AnimatedTextButton
{
public:
    using AnimatedTextButton::AnimatedTextButton;
};

} // namespace fendle
