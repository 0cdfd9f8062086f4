#pragma once

#include "framework/gui/animation/FendleAnimatedDrawableButton.h"

#include <memory>

namespace fendle
{

/** An unnamed animated drawable button showing the path in the given colour, in the parent's
    icon-over colour while hovered and in its icon-down colour while pressed or toggled on.
    Hover, press and release take 180 ms, the enter phase 90 ms. The button is made visible,
    added to the parent and triggered on mouse-down; the caller owns it. Colours are taken from
    the parent when the button is made. */
std::unique_ptr<AnimatedDrawableButton> createAnimatedIconButton (juce::Component& parent,
                                                                  const juce::Path& path,
                                                                  juce::Colour colour);

} // namespace fendle
