#pragma once

#include "framework/gui/widgets/FendlePluginWidget.h"
#include "framework/gui/widgets/FendleSlider.h"

namespace fendle
{

/** Two parameters on one two-thumb slider, with an editable value label under each end. */
class TwoValueFader : public PluginWidget,
                      public juce::Slider::Listener,
                      public juce::Label::Listener
{
public:
    /** params[0] is the low parameter, params[1] the high one. */
    TwoValueFader (PluginProcessor* processor, Param* params[2]);
    ~TwoValueFader() override;

    void setSlider (Param* params[2], FendleSlider* slider);
    void setThumbTooltips (const juce::String& low, const juce::String& high);

    FendleSlider* getSlider() const noexcept { return slider.get(); }
    /** 0 the low value, 1 the high value; null before the labels exist. */
    juce::Label* getValueLabel (int index) const noexcept;
    Param* getLowParam() const noexcept { return lowParam; }
    Param* getHighParam() const noexcept { return highParam; }

    void lookAndFeelChanged() override;
    void resized() override;
    void paramChanged (Param*, double value, double normalised, int source) override;
    void updateFromParams() override;

    void sliderValueChanged (juce::Slider*) override;
    void sliderDragStarted (juce::Slider*) override;
    void sliderDragEnded (juce::Slider*) override;

    void labelTextChanged (juce::Label*) override;
    void editorShown (juce::Label*, juce::TextEditor&) override {}
    void editorHidden (juce::Label*, juce::TextEditor&) override {}

private:
    void updateLabels();
    void deleteLabels();

    std::unique_ptr<FendleSlider> slider;
    std::unique_ptr<juce::Label> valueLabels[2];
    juce::UndoManager* undoManager = nullptr;
    Param* lowParam = nullptr;
    Param* highParam = nullptr;
    bool dragging = false;
    int thumbBeingDragged = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TwoValueFader)
};

} // namespace fendle
