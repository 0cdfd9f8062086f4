#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "framework/gui/colourids/FendleMultiSliderComponentColourIds.h"
#include "framework/gui/lookandfeel/methods/FendleMultiSliderComponentLookAndFeelMethods.h"

namespace fendle
{

/** A row of vertical column sliders set by dragging across them: top is the maximum, bottom
    the minimum; a fast drag fills in the columns it skipped. */
class MultiSliderComponent : public juce::Component,
                             public MultiSliderComponentColourIds
{
public:
    using FendleLookAndFeelMethods = MultiSliderComponentLookAndFeelMethods;

    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void multiSliderValueChanged (juce::Slider* slider, int column) = 0;
        virtual void multiSliderDragStarted (juce::Slider* slider, int column) = 0;
        virtual void multiSliderDragEnded (juce::Slider* slider, int column) = 0;
    };

    explicit MultiSliderComponent (int numColumns = 1, double minimum = 0.0, double maximum = 1.0);
    ~MultiSliderComponent() override;

    void setNumColumns (int numColumns);
    int getNumColumns() const noexcept { return numColumns; }
    void setRange (double minimum, double maximum);
    double getMinimum() const noexcept { return minimum; }
    double getMaximum() const noexcept { return maximum; }

    juce::Slider* getColumnSlider (int column) const noexcept { return sliders[column]; }
    /** The column under an x position, clamped to the first and last column. */
    int getColumnAt (float x) const noexcept;
    juce::Rectangle<int> getColumnBounds (int column) const noexcept;
    /** The value of a y position: top = maximum, bottom = minimum. */
    double getValueAt (float y) const noexcept;

    void addListener (Listener* l);
    void removeListener (Listener* l);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void colourChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void setColumnFromDrag (int column, float y);
    void setColumnValue (int column, double value);

    juce::Array<Listener*> listeners;
    juce::OwnedArray<juce::Slider> sliders;
    int numColumns = 0;
    double minimum = 0.0, maximum = 1.0;
    int columnDragged = -1;
    int lastColumn = -1;
    float lastY = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MultiSliderComponent)
};

} // namespace fendle
