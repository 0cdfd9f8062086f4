#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "framework/core/parameters/FendleParam.h"
#include "framework/gui/animation/FendleAnimatedComponent.h"

namespace fendle
{

/** The slider of the faders: its texts come from its parameter, and on multi-thumb styles it
    shows the tooltip of the thumb under the mouse. */
class FendleSlider : public AnimatedComponent<juce::Slider>
{
public:
    explicit FendleSlider (Param* param);
    ~FendleSlider() override;

    juce::String getTextFromValue (double value) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;

    /** 0 none, 1 the minimum thumb, 2 the maximum thumb nearest to the position (x, or y for
        vertical styles). */
    int getThumbNearest (float position) const;

    /** A typed value: a number with '.' as its decimal point under every locale, optionally
        followed by the suffix. False, leaving result alone, for anything else. */
    bool parseValueText (const juce::String& text, double& result) const;

    Param* getParam() const noexcept { return param; }
    int getThumbUnderMouse() const noexcept { return thumbUnderMouse; }

    /** -1 (or any negative count): the slider's own decimal places. */
    int numDecimals = -1;
    juce::String minThumbTooltip, maxThumbTooltip;
    bool keepPopupShadow = false;

private:
    void removePopupShadow();

    Param* param = nullptr;
    int thumbUnderMouse = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FendleSlider)
};

} // namespace fendle
