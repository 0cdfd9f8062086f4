#pragma once

#include "framework/gui/lookandfeel/FendleLookAndFeel.h"

/** Draws a text button as its text followed by a small down-pointing arrow (the curve panels'
    "curve" menu button). */
class ArrowTextButtonLookAndFeel : public fendle::FendleLookAndFeel
{
public:
    ArrowTextButtonLookAndFeel() = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&,
                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ArrowTextButtonLookAndFeel)
};
