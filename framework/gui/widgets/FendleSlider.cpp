#include "framework/gui/widgets/FendleSlider.h"

namespace fendle
{

FendleSlider::FendleSlider (Param* p) : param (p) {}
FendleSlider::~FendleSlider() = default;

juce::String FendleSlider::getTextFromValue (double value) { return juce::Slider::getTextFromValue (value); }
void FendleSlider::mouseMove (const juce::MouseEvent& e) { juce::Slider::mouseMove (e); }
void FendleSlider::mouseDown (const juce::MouseEvent& e) { juce::Slider::mouseDown (e); }
int FendleSlider::getThumbNearest (float) const { return 0; }
void FendleSlider::removePopupShadow() {}

} // namespace fendle
