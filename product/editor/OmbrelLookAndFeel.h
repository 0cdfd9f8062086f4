#pragma once

#include "framework/gui/lookandfeel/FendleFlatLookAndFeel.h"

/** The product's look-and-feel: the flat framework look with Ombrel's dark and light colour
    sets, its own toggle buttons, label and menu fonts, slider thumbs and corner resizer. */
class OmbrelLookAndFeel : public fendle::FendleFlatLookAndFeel
{
public:
    OmbrelLookAndFeel();
    ~OmbrelLookAndFeel() override;

    /** Writes the light or the dark colour set into any look-and-feel; both sets write every id. */
    static void applyThemeColours (juce::LookAndFeel& lookAndFeel, bool light);

    void drawToggleButton (juce::Graphics&, juce::ToggleButton&,
                           bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    juce::Font getPopupMenuFont() override;
    juce::Font getLabelFont (juce::Label&) override;
    int getSliderThumbRadius (juce::Slider&) override;
    void drawCornerResizer (juce::Graphics&, int w, int h, bool isMouseOver, bool isMouseDragging) override;
    juce::Font getPopupBubbleFont (fendle::PopupBubbleComponent&, juce::Component& target) override;

    /** Nothing: the curve panel paints the curve area and the resonator bars behind the curve. */
    void drawFunctionBackground (juce::Graphics&, fendle::FunctionComponent&) override {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OmbrelLookAndFeel)
};
