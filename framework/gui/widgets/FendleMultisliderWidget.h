#pragma once

#include "framework/gui/widgets/FendleMultiSliderComponent.h"
#include "framework/gui/widgets/FendlePluginWidget.h"

namespace fendle
{

/** Several parameters on a MultiSliderComponent, one column each; a bubble shows the dragged
    column's value. */
class MultisliderWidget : public PluginWidget,
                          public MultiSliderComponent::Listener
{
public:
    /** The first parameter gives the range of every column. */
    MultisliderWidget (PluginProcessor* processor, const juce::Array<Param*>& params);
    ~MultisliderWidget() override;

    MultiSliderComponent& getMultiSlider() noexcept { return multiSlider; }
    PopupBubbleComponent* getValueBubble() const noexcept { return valueBubble.get(); }

    void updateFromParams() override;
    void resized() override;

    void multiSliderValueChanged (juce::Slider*, int column) override;
    void multiSliderDragStarted (juce::Slider*, int column) override;
    void multiSliderDragEnded (juce::Slider*, int column) override;

private:
    MultiSliderComponent multiSlider;
    std::unique_ptr<PopupBubbleComponent> valueBubble;
    juce::UndoManager* undoManager = nullptr;
    int draggedColumn = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MultisliderWidget)
};

} // namespace fendle
