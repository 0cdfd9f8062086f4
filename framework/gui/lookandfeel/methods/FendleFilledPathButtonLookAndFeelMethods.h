#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace fendle
{

class FilledPathButton;

/** What the filled path buttons asks of the framework look-and-feel: the component lays out and paints nothing
    itself. The component aliases this as its FendleLookAndFeelMethods; children it lacks are
    passed as null and skipped.
*/
class FilledPathButtonLookAndFeelMethods
{
public:
    virtual ~FilledPathButtonLookAndFeelMethods() = default;

    /** Called from paintButton after the face. */
    virtual void drawFilledPathButton (juce::Graphics& g,
                                       FilledPathButton& button,
                                       bool shouldDrawButtonAsHighlighted,
                                       bool shouldDrawButtonAsDown,
                                       const juce::BorderSize<int>& insets) = 0;
};

} // namespace fendle
