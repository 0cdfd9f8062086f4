/*
 * Binds one parameter to an owned FendleSlider. Slider moves write the parameter through the
 * processor's undo manager. Each drag opens a new undo transaction and a host gesture, which ends
 * with the drag or when the Fader is destroyed mid-drag. updateFromParams moves the slider back
 * without notification, and getDecimalsForInterval derives the shown decimals from the parameter's
 * step.
 */
#include "framework/gui/widgets/FendleFader.h"
#include "framework/core/processor/FendlePluginProcessor.h"

#include <cmath>

namespace fendle
{

Fader::Fader (PluginProcessor* p, const juce::String& paramId, int sliderStyle)
    : PluginWidget (p, paramId)
{
    if (processor != nullptr)
        undoManager = &processor->getUndoManager();

    if (auto* param = getParam (0))
    {
        // The style is applied after setUpSlider, which would otherwise leave the default slider
        // LinearVertical.
        setUpSlider (param, nullptr);
        slider->setSliderStyle ((juce::Slider::SliderStyle) sliderStyle);
    }
}

Fader::~Fader()
{
    if (auto* param = getParam (0))
    {
        // A Fader deleted during a drag closes the host gesture it opened.
        if (dragging && processor != nullptr)
            processor->endParamChangeGesture (param);

        param->removeListener (this);
    }

    if (slider != nullptr)
    {
        slider->removeMouseListener (this);
        slider->removeListener (this);
    }

    slider.reset();
}

int Fader::getDecimalsForInterval (double interval)
{
    // Also catches NaN, since any comparison with NaN is false.
    if (! (interval > 0.0))
        return -1;

    // The count of decimals of the steps per unit, truncated: 0.05 gives 1. Intervals of 2 or
    // more round to no step per unit and fall back to the slider's own count.
    const double steps = std::nearbyint (1.0 / interval);
    // 0.001 gives 1000 steps and 3 decimals; 0.25 gives 4 steps, log10 0.60, so 0.
    return steps > 0.0 ? (int) std::log10 (steps) : -1;
}

void Fader::setUpSlider (Param* param, FendleSlider* newSlider)
{
    // The old slider's listeners are removed before reset deletes it.
    if (slider != nullptr)
    {
        slider->removeMouseListener (this);
        slider->removeListener (this);
    }

    slider.reset (newSlider != nullptr ? newSlider : new FendleSlider (param));

    if (newSlider == nullptr)
        slider->setSliderStyle (juce::Slider::LinearVertical);

    // Without a parameter the slider is created but is not named, not added as a child and not
    // wired to anything.
    if (param == nullptr)
        return;

    slider->setName (param->getId() + "Slider");
    slider->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    slider->setTextValueSuffix (param->getLabel());
    // An alt-click returns the slider to the parameter's default.
    slider->setDoubleClickReturnValue (true, param->getDefaultValue(), juce::ModifierKeys::altModifier);
    addAndMakeVisible (*slider);
    // true makes the Fader also receive mouse events from the slider's children.
    slider->addMouseListener (this, true);

    // Each bound is rounded to float precision before the slider gets it.
    slider->setRange ((double) (float) param->getMinimum(), (double) (float) param->getMaximum(),
                      (double) (float) param->getInterval());

    if (param->getInterval() > 0.0)
    {
        const int n = getDecimalsForInterval (param->getInterval());
        // numDecimals keeps a negative count (use the slider's own), while the display is given at
        // least 0.
        slider->numDecimals = n;
        slider->setNumDecimalPlacesToDisplay (juce::jmax (n, 0));
    }

    slider->setSkewFactor (param->getSkew(), false);
    slider->addListener (this);
    param->addListener (this);
}

void Fader::setNumDecimals (int n)
{
    if (slider == nullptr)
        return;

    slider->numDecimals = n;
    slider->setNumDecimalPlacesToDisplay (juce::jmax (n, 0));
    slider->updateText();
}

void Fader::setTooltip (const juce::String& newTooltip)
{
    PluginWidget::setTooltip (newTooltip);

    if (slider != nullptr)
        slider->setTooltip (newTooltip);
}

void Fader::enablementChanged()
{
    if (slider == nullptr)
        return;

    // Disabling records the Fader's own click flags and blocks the slider; enabling gives the
    // recorded flags to the slider.
    if (isEnabled())
    {
        slider->setInterceptsMouseClicks (savedInterceptsClicks, savedAllowsChildClicks);
    }
    else
    {
        getInterceptsMouseClicks (savedInterceptsClicks, savedAllowsChildClicks);
        slider->setInterceptsMouseClicks (false, false);
    }
}

void Fader::resized()
{
    if (slider != nullptr)
        slider->setBounds (getLocalBounds());
}

void Fader::paramChanged (Param*, double value, double, int)
{
    // Called on the thread of the change: the tooltip text belongs to the message thread.
    if (showTooltipBubble && slider != nullptr && juce::MessageManager::existsAndIsCurrentThread())
        setTooltip (slider->getTextFromValue (value));
}

void Fader::updateFromParams()
{
    if (auto* param = getParam (0))
        if (slider != nullptr)
            slider->setValue (param->getValue(), juce::dontSendNotification);
}

void Fader::sliderValueChanged (juce::Slider* s)
{
    auto* param = getParam (0);

    if (param == nullptr || s != slider.get())
        return;

    // With an interval of 0.01, any value closer to zero than 0.001 is sent as 0; with an interval
    // of 0 nothing is snapped.
    double v = s->getValue();

    // What is left of a zero after the slider's arithmetic is sent as zero.
    if (std::abs (v) < 0.1 * s->getInterval())
        v = 0.0;

    param->setValue (v, ChangeSource::userInterface, undoManager);
}

void Fader::sliderDragStarted (juce::Slider*)
{
    dragging = true;

    // Each drag starts its own undo transaction, so all its value writes undo together.
    if (undoManager != nullptr)
        undoManager->beginNewTransaction();

    if (processor != nullptr)
        processor->beginParamChangeGesture (getParam (0));
}

void Fader::sliderDragEnded (juce::Slider*)
{
    // The flag tells the destructor whether a gesture is still open.
    dragging = false;

    if (processor != nullptr)
        processor->endParamChangeGesture (getParam (0));
}

} // namespace fendle
