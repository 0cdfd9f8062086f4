/*
 * Wraps a juce::ListBox whose model holds a copy of the item texts. Rows are selected through
 * selectRow and deselectRow, which row buttons call. The model's change broadcast reaches
 * changeListenerCallback, which tells listeners the first selected row and its text, then a flag
 * per item.
 */
#include "framework/gui/lists/FendleButtonsListBox.h"
#include "framework/core/common/FendleListeners.h"
#include "framework/gui/lookandfeel/FendleColourLookup.h"
#include "framework/gui/lookandfeel/FendleLookAndFeel.h"

namespace fendle
{

ButtonsListBox::ButtonsListBox()
{
    addAndMakeVisible (list);
    list.setModel (&model);
    list.repaint();
    list.updateContent();
    model.addChangeListener (this);
    colourChanged();
}

ButtonsListBox::~ButtonsListBox()
{
    model.removeChangeListener (this);
    list.setModel (nullptr);
}

void ButtonsListBox::addListener (Listener* listener)
{
    if (listener != nullptr)
        listeners.addIfNotAlreadyThere (listener);
}

void ButtonsListBox::removeListener (Listener* listener)
{
    listeners.removeFirstMatchingValue (listener);
}

void ButtonsListBox::addItem (const juce::String& text)
{
    items.add (text);
    updateItems();
}

void ButtonsListBox::updateItems()
{
    // The model receives a full copy of the list on every change.
    model.items = items;
    list.updateContent();
}

void ButtonsListBox::selectRow (int row)
{
    // Without multiple selection, selecting a row first clears the others.
    list.selectRow (row, true, ! multipleSelection);
}

void ButtonsListBox::deselectRow (int row)
{
    list.deselectRow (row);
}

void ButtonsListBox::setHeightForRows (int newRowHeight)
{
    // Only the height changes: 5 items at 30 pixels give 150, and no items give 0.
    setBounds (getX(), getY(), getWidth(), newRowHeight * items.size());
}

void ButtonsListBox::setMultipleSelection (bool shouldAllowMultiple)
{
    multipleSelection = shouldAllowMultiple;
    list.setMultipleSelectionEnabled (shouldAllowMultiple);
    list.updateContent();
}

void ButtonsListBox::changeListenerCallback (juce::ChangeBroadcaster*)
{
    const auto selected = list.getSelectedRows();
    // The first selected row is reported, or -1 when none is selected, in which case the text is
    // empty.
    const int row = selected.isEmpty() ? -1 : selected[0];

    juce::Array<bool> selection;

    for (int i = 0; i < items.size(); ++i)
        selection.add (selected.contains (i));

    const auto text = juce::isPositiveAndBelow (row, items.size()) ? items[row] : juce::String();

    callListenersLastToFirst (listeners, [&] (Listener& l) { l.buttonsListBoxItemSelected (this, text, row); });
    callListenersLastToFirst (listeners, [&] (Listener& l) { l.buttonsListBoxSelectionChanged (this, items, selection); });
}

void ButtonsListBox::resized()
{
    list.setBounds (getLocalBounds());

    auto* lf = dynamic_cast<FendleLookAndFeel*> (&getLookAndFeel());

    if (lf == nullptr)
        return;

    int h = static_cast<FendleLookAndFeelMethods&> (*lf).getButtonsListBoxRowHeight (*this);

    // Rows stretch to fill the box: 4 items in 200 pixels with a look-and-feel height of 30 give
    // 50.
    if (! items.isEmpty())
        h = juce::jmax (h, juce::roundToInt ((double) getHeight() / items.size()));

    // Keeps the row height positive when the box is empty or has zero height.
    h = juce::jmax (h, 1);
    list.setRowHeight (h);
    // One scroll step moves by one row vertically.
    list.getViewport()->setSingleStepSizes (20, h);
    list.updateContent();
}

void ButtonsListBox::colourChanged()
{
    // Without the framework look-and-feel (not yet given, or taken away) the opacity stays as it is.
    if (const auto background = findSpecifiedColour (*this, backgroundColourId))
        setOpaque (background->isOpaque());

    repaint();
}

void ButtonsListBox::paint (juce::Graphics& g)
{
    // Black is the fallback when the look-and-feel gives no background.
    g.fillAll (findSpecifiedColour (*this, backgroundColourId).value_or (juce::Colours::black));
}

} // namespace fendle
