#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace fendle
{

/** A new image-fitted drawable button (edge indent 3) that shows the one drawable in every state
    but the on states. The caller owns it. */
std::unique_ptr<juce::DrawableButton> createSingleImageButton (const juce::Drawable* drawable);

} // namespace fendle
