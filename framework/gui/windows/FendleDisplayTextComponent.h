#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "framework/gui/colourids/FendleDisplayTextComponentColourIds.h"

namespace fendle
{

/** Read-only text in a rounded frame; the owner sets text and fonts on the text editor. */
class DisplayTextComponent : public juce::Component,
                             public DisplayTextComponentColourIds
{
public:
    DisplayTextComponent();

    juce::TextEditor& getTextEditor() noexcept { return textEditor; }

    void colourChanged() override;
    void resized() override;
    void paint (juce::Graphics&) override;

private:
    juce::TextEditor textEditor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DisplayTextComponent)
};

} // namespace fendle
