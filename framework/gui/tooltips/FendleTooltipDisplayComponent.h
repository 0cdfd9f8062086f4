#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "framework/gui/colourids/FendleTooltipDisplayComponentColourIds.h"

namespace fendle
{

class ForegroundQuery;

/** A strip that shows, as one line, the tooltip of whatever component is under the mouse, with
    the parts between pairs of "**" in bold; it takes the place of a floating tooltip window.

    It polls every 40 ms and rebuilds its text only when the tooltip or the hovered component
    changes. No tooltip is shown while this process is not in front. Only the components of its
    own window count, with the desktop windows and bubbles that belong to them: one mouse source
    serves every editor of the process.
*/
class TooltipDisplayComponent : public juce::Component,
                                public juce::Timer,
                                public TooltipDisplayComponentColourIds
{
public:
    /** The foreground query decides whether this process is in front; null uses the system's. */
    explicit TooltipDisplayComponent (ForegroundQuery* foregroundQuery = nullptr);
    ~TooltipDisplayComponent() override;

    /** The text shown while there is no tooltip; empty by default. */
    void setIdleText (const juce::String& text);
    const juce::String& getIdleText() const noexcept { return idleText; }

    /** The tooltip being shown; empty when none. */
    const juce::String& getShownText() const noexcept { return shownText; }

    /** The text as laid out, with its bold runs and colours. */
    const juce::AttributedString& getDisplayText() const noexcept { return displayText; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void colourChanged() override;
    void timerCallback() override;

protected:
    /** The tip of a component under the mouse, or empty when it shows none. */
    virtual juce::String findTipFor (juce::Component* component);

    /** The component under the main mouse source, or null when it lies outside this display's
        own window (a touch source counts as none). */
    virtual juce::Component* findComponentUnderMouse();

private:
    void rebuild();
    void updateOpacity();

    juce::String shownText, idleText;
    juce::Font font;
    const juce::Component* lastComponent = nullptr;
    juce::String lastTip;
    juce::AttributedString displayText;
    ForegroundQuery& foregroundQuery;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TooltipDisplayComponent)
};

} // namespace fendle
