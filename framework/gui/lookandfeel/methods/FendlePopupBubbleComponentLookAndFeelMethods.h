#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace fendle
{

class PopupBubbleComponent;

/** What the popup bubble asks of the framework look-and-feel: the component lays out and paints nothing
    itself. The component aliases this as its FendleLookAndFeelMethods; children it lacks are
    passed as null and skipped.
*/
class PopupBubbleComponentLookAndFeelMethods
{
public:
    virtual ~PopupBubbleComponentLookAndFeelMethods() = default;

    /** target is the component the bubble points at. */
    virtual juce::Font getPopupBubbleFont (PopupBubbleComponent& bubble, juce::Component& target) = 0;

    /** A set of juce::BubbleComponent::BubblePlacement flags. */
    virtual int getPopupBubbleAllowedPlacements (PopupBubbleComponent& bubble, juce::Component& target) = 0;
};

} // namespace fendle
