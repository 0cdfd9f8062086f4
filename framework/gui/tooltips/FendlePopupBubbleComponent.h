#pragma once

#include <optional>

#include <juce_gui_basics/juce_gui_basics.h>

#include "framework/gui/lookandfeel/methods/FendlePopupBubbleComponentLookAndFeelMethods.h"

namespace fendle
{

/** A small floating bubble with one line of text that points at a target component and becomes
    visible 200 ms after it is asked to. Its font and allowed placements come from the
    look-and-feel; the owner deletes it to hide it, and deletes it before the target.
*/
class PopupBubbleComponent : public juce::BubbleComponent,
                             public juce::Timer
{
public:
    using FendleLookAndFeelMethods = PopupBubbleComponentLookAndFeelMethods;

    /** Takes the target's framework look-and-feel when it has one. */
    explicit PopupBubbleComponent (juce::Component* target);
    ~PopupBubbleComponent() override;

    /** Shows the bubble 200 ms from now; a second request restarts the delay. */
    void showAfterDelay();

    /** Points the bubble at the whole target, 10 pixels away. */
    void setText (const juce::String& newText);

    /** Points the bubble at one point, without distance or arrow (coordinates as for
        juce::BubbleComponent::setPosition). */
    void setTextAt (juce::Point<int> position, const juce::String& newText);

    const juce::String& getText() const noexcept { return text; }
    const juce::Font& getFont() const noexcept { return font; }
    juce::Component* getTarget() const noexcept { return target; }
    bool isShowingRequested() const noexcept { return showing; }

    //==============================================================================
    void visibilityChanged() override;
    void lookAndFeelChanged() override;
    void getContentSize (int& width, int& height) override;
    void paintContent (juce::Graphics&, int width, int height) override;
    void timerCallback() override;

private:
    void place();

    juce::Component* target = nullptr;
    juce::Font font;
    juce::String text;
    bool showing = false;

    // The last aim, so that showing the bubble after its delay keeps where it was pointed.
    std::optional<juce::Point<int>> pointedAt;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PopupBubbleComponent)
};

} // namespace fendle
