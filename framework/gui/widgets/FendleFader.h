#pragma once

#include "framework/gui/widgets/FendlePluginWidget.h"
#include "framework/gui/widgets/FendleSlider.h"

namespace fendle
{

/** One parameter on a slider of any style. A drag, a wheel step and a reset are each one undo
    step and one host gesture. */
class Fader : public PluginWidget,
              public juce::Slider::Listener
{
public:
    /** sliderStyle is a juce::Slider::SliderStyle, applied after the set-up. */
    Fader (PluginProcessor* processor, const juce::String& paramId, int sliderStyle);
    ~Fader() override;

    /** Installs a slider (a new LinearVertical one when null) and binds it to the parameter. */
    void setUpSlider (Param* param, FendleSlider* slider);

    void setNumDecimals (int numDecimals);

    /** log10 (round (1 / interval)) truncated: 0.01 gives 2, 0.05 gives 1; negative (the
        slider's own count) for an interval of 0 or of 2 or more. */
    static int getDecimalsForInterval (double interval);

    FendleSlider* getSlider() const noexcept { return slider.get(); }
    bool isDragging() const noexcept { return dragging; }

    void setTooltip (const juce::String& newTooltip) override;
    void enablementChanged() override;
    void resized() override;
    void paramChanged (Param*, double value, double normalised, int source) override;
    void updateFromParams() override;

    void sliderValueChanged (juce::Slider*) override;
    void sliderDragStarted (juce::Slider*) override;
    void sliderDragEnded (juce::Slider*) override;

private:
    bool savedInterceptsClicks = true;
    bool savedAllowsChildClicks = true;
    std::unique_ptr<FendleSlider> slider;
    juce::UndoManager* undoManager = nullptr;
    bool dragging = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Fader)
};

} // namespace fendle
