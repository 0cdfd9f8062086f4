#include "framework/gui/widgets/FendleToggle.h"

namespace fendle
{

Toggle::Toggle (PluginProcessor* p, const juce::String& paramId, juce::Button* b, bool invertedIn)
    : PluginWidget (p, paramId)
{
    setUpButton (b, invertedIn);
}

Toggle::~Toggle() = default;

void Toggle::setUpButton (juce::Button* b, bool invertedIn)
{
    button.reset (b);
    inverted = invertedIn;

    if (button != nullptr)
        addAndMakeVisible (*button);
}

void Toggle::setToggleMode() { toggleMode = true; }
void Toggle::setTooltip (const juce::String& t) { PluginWidget::setTooltip (t); }
void Toggle::colourChanged() {}
void Toggle::resized() {}
void Toggle::updateFromParams() {}
void Toggle::buttonClicked (juce::Button*) {}

} // namespace fendle
