#include "framework/gui/widgets/FendleTwoValueFader.h"

namespace fendle
{

TwoValueFader::TwoValueFader (PluginProcessor* p, Param* paramsIn[2])
    : PluginWidget (p, paramsIn)
{
    auto* s = new FendleSlider (paramsIn[0]);
    s->setSliderStyle (juce::Slider::TwoValueHorizontal);
    setSlider (paramsIn, s);
}

TwoValueFader::~TwoValueFader() = default;

void TwoValueFader::setSlider (Param* paramsIn[2], FendleSlider* newSlider)
{
    lowParam = paramsIn[0];
    highParam = paramsIn[1];
    slider.reset (newSlider);
    addAndMakeVisible (*slider);
}

void TwoValueFader::setThumbTooltips (const juce::String&, const juce::String&) {}
juce::Label* TwoValueFader::getValueLabel (int index) const noexcept { return juce::isPositiveAndBelow (index, 2) ? valueLabels[index].get() : nullptr; }
void TwoValueFader::lookAndFeelChanged() {}
void TwoValueFader::resized() { slider->setBounds (getLocalBounds()); }
void TwoValueFader::paramChanged (Param*, double, double, int) {}
void TwoValueFader::updateFromParams() {}
void TwoValueFader::sliderValueChanged (juce::Slider*) {}
void TwoValueFader::sliderDragStarted (juce::Slider*) {}
void TwoValueFader::sliderDragEnded (juce::Slider*) {}
void TwoValueFader::labelTextChanged (juce::Label*) {}
void TwoValueFader::updateLabels() {}
void TwoValueFader::deleteLabels() {}

} // namespace fendle
