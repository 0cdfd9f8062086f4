/*
 * Binds one parameter to a set of radio buttons laid out in a grid, with the parameter's value as
 * the index of the selected tab. addTab makes each button toggle on click, puts it in radio group
 * 1, and makes this widget its button and mouse listener. Clicking a tab writes its index to the
 * parameter inside its own undo transaction and change gesture. updateFromParams turns on the tab
 * at the parameter's truncated value.
 */
#include "framework/gui/widgets/FendleTabWidget.h"
#include "framework/core/processor/FendlePluginProcessor.h"

#include <cmath>

namespace fendle
{

TabWidget::TabWidget (PluginProcessor* p, const juce::String& paramId, int rows)
    : PluginWidget (p, paramId), numRows (juce::jmax (1, rows))
{
    if (processor != nullptr)
        undoManager = &processor->getUndoManager();

    if (auto* param = getParam (0))
        param->addListener (this);
}

TabWidget::~TabWidget()
{
    if (auto* param = getParam (0))
        param->removeListener (this);

    for (auto* tab : tabs)
    {
        tab->removeListener (this);
        tab->removeMouseListener (this);
    }
}

void TabWidget::addTab (juce::Button* tab, const juce::String& tooltip)
{
    if (tab == nullptr)
        return;

    tabs.add (tab);
    tooltips.add (tooltip);
    tab->setClickingTogglesState (true);
    tab->setRadioGroupId (1, juce::dontSendNotification);
    tab->addListener (this);
    tab->addMouseListener (this, false);
    addAndMakeVisible (tab);
    resized();
}

void TabWidget::updateFromParams()
{
    if (auto* param = getParam (0))
        if (auto* tab = tabs[(int) param->getValue()])
            tab->setToggleState (true, juce::dontSendNotification);

    repaint();
}

void TabWidget::resized()
{
    if (tabs.isEmpty())
        return;

    const int rowHeight = getHeight() / numRows;
    // For example, 5 tabs in 2 rows give 3 columns; at 300 by 60 each cell is 100 by 30, with tabs
    // 0 to 2 on the top row and tabs 3 and 4 below.
    const int columns = (int) std::ceil ((double) tabs.size() / numRows);
    const int columnWidth = getWidth() / columns;

    for (int i = 0; i < tabs.size(); ++i)
        tabs[i]->setBounds ((i % columns) * columnWidth, (i / columns) * rowHeight, columnWidth, rowHeight);
}

void TabWidget::mouseEnter (const juce::MouseEvent& e)
{
    // The mouse listener added per tab delivers the tab's events here with the tab as
    // eventComponent.
    const int index = tabs.indexOf (dynamic_cast<juce::Button*> (e.eventComponent));

    if (index >= 0)
    {
        setTooltip (tooltips[index]);
        tabs[index]->setTooltip (tooltips[index]);
    }

    PluginWidget::mouseEnter (e);
}

void TabWidget::buttonClicked (juce::Button* button)
{
    auto* param = getParam (0);

    // Only the button that turned on acts; the click that turns the previous tab off in the radio
    // group is ignored.
    if (param == nullptr || ! button->getToggleState())
        return;

    // A button not in the list maps to index 0.
    const int index = juce::jmax (0, tabs.indexOf (button));

    if (undoManager != nullptr)
        undoManager->beginNewTransaction();

    if (processor != nullptr)
        processor->beginParamChangeGesture (param);

    param->setValue (index, ChangeSource::userInterface, undoManager);

    if (processor != nullptr)
        processor->endParamChangeGesture (param);
}

} // namespace fendle
