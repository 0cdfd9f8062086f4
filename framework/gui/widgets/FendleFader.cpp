#include "framework/gui/widgets/FendleFader.h"

namespace fendle
{

Fader::Fader (PluginProcessor* p, const juce::String& paramId, int sliderStyle)
    : PluginWidget (p, paramId)
{
    setUpSlider (getParam (0), nullptr);
    slider->setSliderStyle ((juce::Slider::SliderStyle) sliderStyle);
}

Fader::~Fader() = default;

void Fader::setUpSlider (Param* param, FendleSlider* newSlider)
{
    slider.reset (newSlider != nullptr ? newSlider : new FendleSlider (param));
    addAndMakeVisible (*slider);
}

void Fader::setNumDecimals (int) {}
int Fader::getDecimalsForInterval (double) { return -1; }
void Fader::setTooltip (const juce::String& t) { PluginWidget::setTooltip (t); }
void Fader::enablementChanged() {}
void Fader::resized() { slider->setBounds (getLocalBounds()); }
void Fader::paramChanged (Param*, double, double, int) {}
void Fader::updateFromParams() {}
void Fader::sliderValueChanged (juce::Slider*) {}
void Fader::sliderDragStarted (juce::Slider*) {}
void Fader::sliderDragEnded (juce::Slider*) {}

} // namespace fendle
