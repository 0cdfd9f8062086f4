/*
 * Binds parameter 0 of the widget to a list of buttons in both directions. updateFromParams copies
 * the parameter value into the list's selection, and a user's choice reaches
 * buttonsDropDownListChanged, which writes the index back as one undoable gesture.
 */
#include "framework/gui/widgets/FendleButtonsDropDownListWidget.h"
#include "framework/core/processor/FendlePluginProcessor.h"

namespace fendle
{

ButtonsDropDownListWidget::ButtonsDropDownListWidget (PluginProcessor* p, const juce::String& paramId, ButtonsDropDownList* l)
    : PluginWidget (p, paramId), list (l != nullptr ? l : new ButtonsDropDownList())
{
    if (processor != nullptr)
        undoManager = &processor->getUndoManager();

    addAndMakeVisible (*list);
    list->addListener (this);

    if (auto* param = getParam (0))
        param->addListener (this);
}

ButtonsDropDownListWidget::~ButtonsDropDownListWidget()
{
    if (auto* param = getParam (0))
        param->removeListener (this);

    // The listener is removed here, while the list still exists; the unique_ptr destroys the list
    // only after this body has run.
    list->removeListener (this);
}

void ButtonsDropDownListWidget::updateFromParams()
{
    if (auto* param = getParam (0))
        list->setSelectedIndex ((int) param->getValue(), false);

    repaint();
}

void ButtonsDropDownListWidget::buttonsDropDownListChanged (ButtonsDropDownList*, int index)
{
    auto* param = getParam (0);

    if (param == nullptr)
        return;

    // Each choice opens its own transaction, so each selection is undone separately.
    if (undoManager != nullptr)
        undoManager->beginNewTransaction();

    if (processor != nullptr)
        processor->beginParamChangeGesture (param);

    param->setValue (index, ChangeSource::userInterface, undoManager);

    if (processor != nullptr)
        processor->endParamChangeGesture (param);
}

void ButtonsDropDownListWidget::colourChanged()
{
    // Only colours set on this widget are passed on; any id left unset keeps the list's own
    // colour.
    for (auto id : { (int) juce::TextButton::textColourOnId, (int) juce::TextButton::textColourOffId,
                     (int) juce::TextButton::buttonColourId, (int) juce::TextButton::buttonOnColourId })
        if (isColourSpecified (id))
            list->setColour (id, findColour (id));
}

void ButtonsDropDownListWidget::resized()
{
    list->setBounds (getLocalBounds());
}

} // namespace fendle
