/*
 * Shows a low and a high parameter on one two-thumb slider, whose range runs from the low
 * parameter's minimum to the high parameter's maximum, with an editable label under each end.
 * Parameter values reach the slider and labels through updateFromParams. Slider moves and typed
 * label text go back through sliderValueChanged, which writes both parameters. Drag start and end
 * open and close one host gesture for the dragged thumb's parameter, and a typed value gets its
 * own transaction and gesture. The labels come from the look-and-feel and are rebuilt whenever it
 * changes.
 */
#include "framework/gui/widgets/FendleTwoValueFader.h"
#include "framework/core/processor/FendlePluginProcessor.h"

#include <cmath>

namespace fendle
{

namespace
{
    // std::nearbyint follows the current rounding mode; in the default mode halves go to the even
    // neighbour, so 2.5 gives 2 and 3.5 gives 4.
    int roundHalfEven (double v) noexcept { return (int) std::nearbyint (v); }
}

TwoValueFader::TwoValueFader (PluginProcessor* p, Param* paramsIn[2])
    : PluginWidget (p, paramsIn)
{
    if (processor != nullptr)
        undoManager = &processor->getUndoManager();

    // A slider is made only when both parameters are given; otherwise the widget stays empty and
    // the slider-guarded methods return early.
    if (paramsIn != nullptr && paramsIn[0] != nullptr && paramsIn[1] != nullptr)
    {
        auto* s = new FendleSlider (paramsIn[0]);
        s->setSliderStyle (juce::Slider::TwoValueHorizontal);
        setSlider (paramsIn, s);
    }
}

TwoValueFader::~TwoValueFader()
{
    // A widget destroyed mid-drag closes the gesture it opened, choosing the parameter the same
    // way sliderDragStarted did.
    if (dragging && processor != nullptr)
        processor->endParamChangeGesture (thumbBeingDragged == 1 ? lowParam : highParam);

    if (lowParam != nullptr)
        lowParam->removeListener (this);

    if (highParam != nullptr)
        highParam->removeListener (this);

    if (slider != nullptr)
    {
        slider->removeMouseListener (this);
        slider->removeListener (this);
    }

    deleteLabels();
    slider.reset();
}

void TwoValueFader::setSlider (Param* paramsIn[2], FendleSlider* newSlider)
{
    if (slider != nullptr)
    {
        slider->removeMouseListener (this);
        slider->removeListener (this);
    }

    lowParam = paramsIn[0];
    highParam = paramsIn[1];
    slider.reset (newSlider);

    if (slider == nullptr || lowParam == nullptr || highParam == nullptr)
        return;

    slider->setName (lowParam->getId() + "Slider");
    slider->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    slider->setTextValueSuffix (lowParam->getLabel());
    addAndMakeVisible (*slider);
    slider->addMouseListener (this, true);

    // The limits and step pass through float, so they carry float precision; the interval and skew
    // come from the low parameter only.
    slider->setRange ((double) (float) lowParam->getMinimum(), (double) (float) highParam->getMaximum(),
                      (double) (float) lowParam->getInterval());
    slider->setSkewFactor (lowParam->getSkew(), false);
    slider->addListener (this);
    lowParam->addListener (this);
    highParam->addListener (this);

    // lookAndFeelChanged runs first so the labels exist; updateLabels returns early while either
    // label is null.
    lookAndFeelChanged();
    updateFromParams();
}

void TwoValueFader::setThumbTooltips (const juce::String& low, const juce::String& high)
{
    if (slider != nullptr)
    {
        slider->minThumbTooltip = low;
        slider->maxThumbTooltip = high;
    }

    if (valueLabels[0] != nullptr && valueLabels[1] != nullptr)
    {
        valueLabels[0]->setTooltip (low);
        valueLabels[1]->setTooltip (high);
    }
}

juce::Label* TwoValueFader::getValueLabel (int index) const noexcept
{
    // Any index other than 0 or 1 gives null.
    return juce::isPositiveAndBelow (index, 2) ? valueLabels[index].get() : nullptr;
}

void TwoValueFader::deleteLabels()
{
    for (auto& label : valueLabels)
    {
        if (label != nullptr)
        {
            label->removeListener (this);
            label->removeMouseListener (this);
        }

        label.reset();
    }
}

void TwoValueFader::lookAndFeelChanged()
{
    PluginWidget::lookAndFeelChanged();

    if (slider == nullptr)
        return;

    // Each label is replaced by a fresh text box from the slider's look-and-feel, keeping its text
    // and tooltip; on the first call both start empty.
    for (auto& label : valueLabels)
    {
        juce::String text, tooltip;

        if (label != nullptr)
        {
            text = label->getText();
            tooltip = label->getTooltip();
            label->removeListener (this);
            label->removeMouseListener (this);
        }

        label.reset (slider->getLookAndFeel().createSliderTextBox (*slider));
        label->setText (text, juce::dontSendNotification);
        label->setTooltip (tooltip);
        label->setEditable (true, false, false);
        label->addListener (this);
        label->addMouseListener (this, false);
        addAndMakeVisible (*label);
    }

    resized();
}

void TwoValueFader::resized()
{
    if (slider == nullptr)
        return;

    const int w = getWidth(), h = getHeight();

    if (valueLabels[0] != nullptr && valueLabels[1] != nullptr)
    {
        // Example with w 100 and h 50: the slider sits at y 5 with height 25, and each label is 33
        // wide and 20 high at y 25, the left one at x 0 and the right one at x 67.
        slider->setBounds (0, roundHalfEven (0.1 * h), w, juce::jmin (h, roundHalfEven (0.5 * h)));
        const int s = slider->getHeight();
        const int w0 = juce::jmin (w, roundHalfEven (0.33 * w));
        // w1 is capped by what w0 leaves, so the two labels never overlap sideways.
        const int w1 = juce::jmin (w - w0, roundHalfEven (0.33 * w));
        valueLabels[0]->setBounds (0, s, w0, roundHalfEven (0.4 * h));
        valueLabels[0]->setJustificationType (juce::Justification::topLeft);
        valueLabels[1]->setBounds (w - w1, s, w1, roundHalfEven (0.4 * h));
        valueLabels[1]->setJustificationType (juce::Justification::topRight);
    }
    else
    {
        slider->setBounds (getLocalBounds());
    }
}

void TwoValueFader::updateLabels()
{
    if (valueLabels[0] == nullptr || valueLabels[1] == nullptr || slider == nullptr)
        return;

    valueLabels[0]->setText (slider->getTextFromValue (lowParam->getValue()), juce::dontSendNotification);
    valueLabels[1]->setText (slider->getTextFromValue (highParam->getValue()), juce::dontSendNotification);
}

void TwoValueFader::paramChanged (Param*, double value, double, int)
{
    // This happens only when showTooltipBubble is set: the tooltip shows the value of whichever
    // parameter changed, formatted by the slider.
    if (showTooltipBubble && slider != nullptr)
        setTooltip (slider->getTextFromValue (value));
}

void TwoValueFader::updateFromParams()
{
    if (slider == nullptr)
        return;

    slider->setMinValue (lowParam->getValue(), juce::dontSendNotification, false);
    slider->setMaxValue (highParam->getValue(), juce::dontSendNotification, false);
    updateLabels();
}

void TwoValueFader::sliderValueChanged (juce::Slider*)
{
    // Both parameters are written on every change, even when only one thumb moved.
    lowParam->setValue (slider->getMinValue(), ChangeSource::userInterface, undoManager);
    highParam->setValue (slider->getMaxValue(), ChangeSource::userInterface, undoManager);
    updateLabels();
}

void TwoValueFader::sliderDragStarted (juce::Slider*)
{
    dragging = true;

    if (undoManager != nullptr)
        undoManager->beginNewTransaction();

    // JUCE reports 1 for the minimum thumb and 2 for the maximum, so 1 picks the low parameter and
    // anything else picks the high one.
    thumbBeingDragged = slider->getThumbBeingDragged();

    if (processor != nullptr)
        processor->beginParamChangeGesture (thumbBeingDragged == 1 ? lowParam : highParam);
}

void TwoValueFader::sliderDragEnded (juce::Slider* s)
{
    dragging = false;

    // The slider reports two-value drags asynchronously: apply the last position now, so that
    // it lands inside the gesture (the late notification then changes nothing).
    sliderValueChanged (s);

    if (processor != nullptr)
        processor->endParamChangeGesture (thumbBeingDragged == 1 ? lowParam : highParam);
}

void TwoValueFader::labelTextChanged (juce::Label* label)
{
    if (slider == nullptr)
        return;

    // Gives 0 for the low label, 1 for the high one, and -1 for any other label.
    const int index = label == valueLabels[0].get() ? 0 : (label == valueLabels[1].get() ? 1 : -1);

    if (index < 0)
        return;

    // Text that is not a number changes nothing; the label shows the value again.
    double typed = 0.0;

    if (! slider->parseValueText (label->getText(), typed))
    {
        updateLabels();
        return;
    }

    // The parsed number passes through the slider's snapValue as if not dragging before it is
    // compared.
    const double v = slider->snapValue (typed, juce::Slider::notDragging);
    const double current = index == 0 ? slider->getMinValue() : slider->getMaxValue();

    // An unchanged value opens no transaction or gesture; the label is rewritten to show the
    // current value again.
    if (v == current)
    {
        updateLabels();
        return;
    }

    // A typed value is a change of its own: its own undo step and host gesture.
    auto* param = index == 0 ? lowParam : highParam;

    if (undoManager != nullptr)
        undoManager->beginNewTransaction();

    if (processor != nullptr)
        processor->beginParamChangeGesture (param);

    // sendNotificationSync runs sliderValueChanged at once, so the parameter is written between
    // the begin and end calls.
    if (index == 0)
        slider->setMinValue (v, juce::sendNotificationSync, false);
    else
        slider->setMaxValue (v, juce::sendNotificationSync, false);

    if (processor != nullptr)
        processor->endParamChangeGesture (param);

    updateLabels();
}

} // namespace fendle
