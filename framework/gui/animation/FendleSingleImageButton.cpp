/*
 * Builds an image-fitted drawable button with a 3-pixel edge indent that shows one drawable as its
 * normal, over, down and disabled image.
 */
#include "framework/gui/animation/FendleSingleImageButton.h"

namespace fendle
{

std::unique_ptr<juce::DrawableButton> createSingleImageButton (const juce::Drawable* drawable)
{
    auto button = std::make_unique<juce::DrawableButton> (juce::String(), juce::DrawableButton::ImageFitted);
    button->setEdgeIndent (3);
    button->setImages (drawable, drawable, drawable, drawable);
    return button;
}

} // namespace fendle
