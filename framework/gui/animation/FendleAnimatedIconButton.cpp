/*
 * Builds three path drawables that differ only in their fill and wraps them in a new animated
 * drawable button. The button is returned already attached to the parent, so the caller only
 * positions it and keeps the pointer.
 */
#include "framework/gui/animation/FendleAnimatedIconButton.h"
#include "framework/gui/lookandfeel/FendleLookAndFeel.h"

namespace fendle
{

std::unique_ptr<AnimatedDrawableButton> createAnimatedIconButton (juce::Component& parent,
                                                                  const juce::Path& path,
                                                                  juce::Colour colour)
{
    juce::DrawablePath normal, over, down;
    normal.setPath (path);
    normal.setFill (colour);
    over.setPath (path);
    over.setFill (parent.findColour (FendleLookAndFeel::iconButtonOverColourId));
    down.setPath (path);
    down.setFill (parent.findColour (FendleLookAndFeel::iconButtonDownColourId));

    auto button = std::make_unique<AnimatedDrawableButton> (juce::String());
    button->animator.setComponent (button.get(), 180);
    button->animator.setPhaseDuration (ComponentMouseAnimator::enter, 90);
    button->setVisible (true);
    parent.addAndMakeVisible (button.get());

    // setImages copies the drawables, so these locals may go out of scope; the pressed image also
    // serves as the toggled-on image.
    button->setImages (&normal, &over, &down, nullptr, &down);
    button->setTriggeredOnMouseDown (true);
    return button;
}

} // namespace fendle
