#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace fendle
{

/** A combo box that repaints when the mouse enters or leaves it or its parts, so that the
    look-and-feel can draw a hover state. */
class ExtendedComboBox : public juce::ComboBox
{
public:
    ExtendedComboBox();
    ~ExtendedComboBox() override;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ExtendedComboBox)
};

} // namespace fendle
