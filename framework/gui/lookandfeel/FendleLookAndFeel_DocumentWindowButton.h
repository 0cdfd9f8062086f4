#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace fendle
{

/** A title-bar button of the framework's document windows: a rounded square that lights up
    under the mouse, with the symbol fitted inside. */
class FendleLookAndFeel_DocumentWindowButton : public juce::Button
{
public:
    FendleLookAndFeel_DocumentWindowButton (const juce::String& name, juce::Colour colour,
                                            const juce::Path& normalShape, const juce::Path& toggledShape);

    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    juce::Colour colour;
    juce::Path normalShape, toggledShape;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FendleLookAndFeel_DocumentWindowButton)
};

} // namespace fendle
