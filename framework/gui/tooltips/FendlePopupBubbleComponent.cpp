/*
 * Implements a delayed bubble with one line of text. showAfterDelay sets the requested state and
 * starts a 200 ms timer, whose callback applies that state to visibility and re-places the bubble.
 * setText and setTextAt store the text and its aim, either the whole target or a single point, and
 * re-place the bubble at once. Font and allowed placements are read from the framework
 * look-and-feel whenever the look-and-feel changes, and the font is read again each time the
 * bubble becomes visible. While showing is false, content size is zero and nothing is painted.
 */
#include "framework/gui/tooltips/FendlePopupBubbleComponent.h"

#include "framework/gui/lookandfeel/FendleLookAndFeel.h"

namespace fendle
{

PopupBubbleComponent::PopupBubbleComponent (juce::Component* targetComponent)
    : target (targetComponent)
{
    setAlwaysOnTop (true);

    // Without a target, or when the target uses another look-and-feel, the bubble keeps the
    // look-and-feel it inherits and the default font.
    if (target != nullptr)
        if (auto* fendleLookAndFeel = dynamic_cast<FendleLookAndFeel*> (&target->getLookAndFeel()))
            setLookAndFeel (fendleLookAndFeel);
}

PopupBubbleComponent::~PopupBubbleComponent()
{
    stopTimer();
    setLookAndFeel (nullptr);
}

void PopupBubbleComponent::showAfterDelay()
{
    showing = true;
    startTimer (200);
}

void PopupBubbleComponent::setText (const juce::String& newText)
{
    text = newText;
    // Clearing the point makes place fall back to aiming at the whole target.
    pointedAt.reset();
    place();
    repaint();
}

void PopupBubbleComponent::setTextAt (juce::Point<int> position, const juce::String& newText)
{
    text = newText;
    pointedAt = position;
    place();
    repaint();
}

void PopupBubbleComponent::place()
{
    // A 1x1 rectangle with zero distance and zero arrow aims at that exact point; with neither a
    // point nor a target, the position is left as it was.
    if (pointedAt.has_value())
        setPosition (juce::Rectangle<int> (pointedAt->x, pointedAt->y, 1, 1), 0, 0);
    else if (target != nullptr)
        setPosition (target, 10);
}

void PopupBubbleComponent::timerCallback()
{
    stopTimer();
    setVisible (showing);

    // Only the size follows the font now in use: the bubble keeps its last aim.
    place();
    repaint();
}

//==============================================================================
void PopupBubbleComponent::visibilityChanged()
{
    // Keeps showing in step with real visibility, so hiding the bubble from outside also makes its
    // content size zero.
    showing = isVisible();

    if (showing && target != nullptr)
        if (auto* fendleLookAndFeel = dynamic_cast<FendleLookAndFeel*> (&getLookAndFeel()))
            font = fendleLookAndFeel->getPopupBubbleFont (*this, *target);
}

void PopupBubbleComponent::lookAndFeelChanged()
{
    juce::BubbleComponent::lookAndFeelChanged();

    if (target != nullptr)
    {
        if (auto* fendleLookAndFeel = dynamic_cast<FendleLookAndFeel*> (&getLookAndFeel()))
        {
            font = fendleLookAndFeel->getPopupBubbleFont (*this, *target);
            setAllowedPlacement (fendleLookAndFeel->getPopupBubbleAllowedPlacements (*this, *target));
        }
    }
}

void PopupBubbleComponent::getContentSize (int& width, int& height)
{
    if (! showing)
    {
        width = height = 0;
        return;
    }

    // Example: a text width of 40.2 becomes 41 + 18 = 59, and a font height of 15 gives a height
    // of 24.
    width = (int) std::ceil (font.getStringWidthFloat (text)) + 18;
    height = (int) (1.6f * font.getHeight());
}

void PopupBubbleComponent::paintContent (juce::Graphics& g, int width, int height)
{
    if (! showing)
        return;

    const auto colour = target != nullptr ? target->findColour (juce::TooltipWindow::textColourId, true)
                                          : findColour (juce::TooltipWindow::textColourId);

    g.setFont (font);
    g.setColour (colour);
    g.drawFittedText (text, 0, 0, width, height, juce::Justification::centred, 1, 0.0f);
}

} // namespace fendle
