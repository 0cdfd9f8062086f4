/*
 * Binds a list of parameters to a MultiSliderComponent, one column per parameter, and uses the
 * first parameter's range for every column. A column drag opens an undo transaction and a
 * processor change gesture and shows a floating value bubble. Each value change during the drag
 * writes that column's parameter as a user-interface change and updates the bubble text; the drag
 * end removes the bubble and closes the gesture. draggedColumn remembers the open gesture so that
 * the destructor can close it. updateFromParams copies the parameter values back into the column
 * sliders.
 */
#include "framework/gui/widgets/FendleMultisliderWidget.h"
#include "framework/core/processor/FendlePluginProcessor.h"
#include "framework/gui/tooltips/FendlePopupBubbleComponent.h"

namespace fendle
{

MultisliderWidget::MultisliderWidget (PluginProcessor* p, const juce::Array<Param*>& paramsIn)
    : PluginWidget (p, paramsIn)
{
    if (processor != nullptr)
        undoManager = &processor->getUndoManager();

    if (auto* first = getParam (0))
        multiSlider.setRange (first->getMinimum(), first->getMaximum());

    // At least one column is kept even with no parameters; that column has no parameter, so
    // getParam returns null there and the listener callbacks return early.
    multiSlider.setNumColumns (juce::jmax (1, params.size()));
    multiSlider.addListener (this);
    addAndMakeVisible (multiSlider);

    for (auto* param : params)
        param->addListener (this);
}

MultisliderWidget::~MultisliderWidget()
{
    // A drag still running when the widget is destroyed would otherwise leave the processor's
    // gesture open.
    if (draggedColumn >= 0 && processor != nullptr)
        processor->endParamChangeGesture (getParam (draggedColumn));

    for (auto* param : params)
        param->removeListener (this);

    multiSlider.removeListener (this);
    valueBubble.reset();
}

void MultisliderWidget::updateFromParams()
{
    for (int i = 0; i < params.size(); ++i)
        if (auto* s = multiSlider.getColumnSlider (i))
            s->setValue (juce::jlimit (multiSlider.getMinimum(), multiSlider.getMaximum(), params[i]->getValue()),
                         juce::sendNotificationAsync);

    multiSlider.repaint();
}

void MultisliderWidget::resized()
{
    multiSlider.setBounds (getLocalBounds());
}

void MultisliderWidget::multiSliderDragStarted (juce::Slider* slider, int column)
{
    auto* param = getParam (column);

    if (param == nullptr || slider == nullptr)
        return;

    if (undoManager != nullptr)
        undoManager->beginNewTransaction();

    if (processor != nullptr)
        processor->beginParamChangeGesture (param);

    draggedColumn = column;
    valueBubble = std::make_unique<PopupBubbleComponent> (slider);
    valueBubble->addToDesktop (0);
    valueBubble->setText (slider->getTextFromValue (slider->getValue()));
    valueBubble->setVisible (true);
}

void MultisliderWidget::multiSliderValueChanged (juce::Slider* slider, int column)
{
    auto* param = getParam (column);

    if (param == nullptr || slider == nullptr)
        return;

    param->setValue (slider->getValue(), ChangeSource::userInterface, undoManager);

    if (valueBubble != nullptr)
        valueBubble->setText (slider->getTextFromValue (slider->getValue()));
}

void MultisliderWidget::multiSliderDragEnded (juce::Slider*, int column)
{
    valueBubble.reset();
    draggedColumn = -1;

    if (processor != nullptr)
        if (auto* param = getParam (column))
            processor->endParamChangeGesture (param);
}

} // namespace fendle
