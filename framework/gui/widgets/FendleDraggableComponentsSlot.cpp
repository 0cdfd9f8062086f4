/*
 * Keeps a grid of owned item components, stored row by row in one array beside a parallel array of
 * names, and lays them out in equal cells. Dragging an item over an orthogonal neighbour cell asks
 * swapItems for an undoable swap. The undo manager then runs SwapItemsAction, which calls
 * swapItems again without undo. That call exchanges the items and their names, slides them to
 * their new cells and passes the new name order to the listeners.
 */
#include "framework/gui/widgets/FendleDraggableComponentsSlot.h"
#include "framework/core/common/FendleListeners.h"
#include "framework/gui/lookandfeel/FendleLookAndFeel.h"

namespace fendle
{

DraggableComponentsSlot::SwapItemsAction::SwapItemsAction (DraggableComponentsSlot& s, int r1, int c1, int r2, int c2)
    : slot (&s), row1 (r1), column1 (c1), row2 (r2), column2 (c2)
{
}

// Returns true even when the slot is gone, so the undo manager keeps the step; the SafePointer
// turns the swap into a no-op once the slot has been deleted.
bool DraggableComponentsSlot::SwapItemsAction::perform()
{
    if (auto* s = slot.getComponent())
        s->swapItems (row1, column1, row2, column2, false);

    return true;
}

bool DraggableComponentsSlot::SwapItemsAction::undo()
{
    // Swapping the same two cells a second time restores the earlier order, so undo just repeats
    // the swap.
    return perform();
}

//==============================================================================
DraggableComponentsSlot::DraggableComponentsSlot (int rowsIn, int columnsIn, juce::UndoManager* um)
    : undoManager (um), rows (juce::jmax (1, rowsIn)), columns (juce::jmax (1, columnsIn))
{
}

DraggableComponentsSlot::~DraggableComponentsSlot()
{
    // Stops any running slides without moving items to their end positions.
    animator.cancelAllAnimations (false);
}

void DraggableComponentsSlot::addItem (juce::Component* item, const juce::String& name)
{
    if (item == nullptr)
        return;

    items.add (item);
    names.add (name);
    addAndMakeVisible (item);
    layout (false);
}

// Cells are numbered row by row: with 3 columns, row 1 column 2 is index 5. A valid cell that has
// no item yet gives null, as the array returns null past its end.
juce::Component* DraggableComponentsSlot::getItem (int row, int column) const noexcept
{
    if (! juce::isPositiveAndBelow (row, rows) || ! juce::isPositiveAndBelow (column, columns))
        return nullptr;

    return items[column + row * columns];
}

void DraggableComponentsSlot::swapItems (int row1, int column1, int row2, int column2, bool undoable)
{
    if (row1 == row2 && column1 == column2)
        return;

    const int p1 = column1 + row1 * columns, p2 = column2 + row2 * columns;

    if (! juce::isPositiveAndBelow (p1, items.size()) || ! juce::isPositiveAndBelow (p2, items.size()))
        return;

    // With an undo manager the swap runs through SwapItemsAction, which calls back here with
    // undoable false. Without one the swap happens directly and cannot be undone.
    if (undoable && undoManager != nullptr)
    {
        undoManager->perform (new SwapItemsAction (*this, row1, column1, row2, column2));
        return;
    }

    items.swap (p1, p2);
    // Names are swapped together with their items, so the list the listeners receive stays in cell
    // order.
    names.getReference (p1).swapWith (names.getReference (p2));
    layout (true);

    callListenersLastToFirst (listeners, [&] (Listener& l) { l.draggableItemsOrderChanged (this, names); });
}

void DraggableComponentsSlot::layout (bool animate)
{
    // Integer cell sizes: 300 px wide with 3 columns gives 100 px cells. places is rebuilt in item
    // order on every call.
    const int cellW = getWidth() / columns, cellH = getHeight() / rows;
    places.clearQuick();

    for (int p = 0; p < items.size(); ++p)
    {
        const juce::Rectangle<int> cell ((p % columns) * cellW, (p / columns) * cellH, cellW, cellH);
        places.add (cell);
        auto* item = items[p];

        // The item the user holds stays under the mouse.
        if (item->isMouseButtonDown (true))
            continue;

        if (animate)
        {
            // The slide time is the distance in pixels taken as milliseconds, then capped. A 150
            // px move lasts 150 ms, while a 500 px move takes the maximum (200 by default).
            const int distance = juce::roundToInt (item->getBounds().getCentre().getDistanceFrom (cell.getCentre()));
            animator.animateComponent (item, cell, 1.0f, juce::jmin (maximumAnimationDuration, distance), false, 0.0, 0.0);
        }
        else
        {
            animator.cancelAnimation (item, false);
            item->setBounds (cell);
        }
    }
}

void DraggableComponentsSlot::addListener (Listener* l)
{
    if (l != nullptr)
        listeners.addIfNotAlreadyThere (l);
}

void DraggableComponentsSlot::removeListener (Listener* l)
{
    listeners.removeFirstMatchingValue (l);
}

bool DraggableComponentsSlot::isInterestedInDragSource (const SourceDetails& details)
{
    // Only drags started by one of this slot's own items are accepted.
    return items.contains (dynamic_cast<juce::Component*> (details.sourceComponent.get()));
}

void DraggableComponentsSlot::itemDragMove (const SourceDetails& details)
{
    const int p = items.indexOf (dynamic_cast<juce::Component*> (details.sourceComponent.get()));
    const int cellW = getWidth() / columns, cellH = getHeight() / rows;

    // Nothing happens for an unknown source, or before the slot has a size, which also avoids
    // dividing by zero.
    if (p < 0 || cellW <= 0 || cellH <= 0)
        return;

    // For an item at row 0 column 0, a target of (0, 1) swaps but the diagonal (1, 1) does not.
    // After the swap the item's index is the target, so the next move is measured from there.
    const int row = p / columns, column = p % columns;
    const int targetRow = juce::jlimit (0, rows - 1, details.localPosition.y / cellH);
    const int targetColumn = juce::jlimit (0, columns - 1, details.localPosition.x / cellW);

    // Only a neighbouring cell that holds an item.
    if (std::abs (targetRow - row) + std::abs (targetColumn - column) == 1
        && targetColumn + targetRow * columns < items.size())
        swapItems (row, column, targetRow, targetColumn, true);
}

void DraggableComponentsSlot::itemDropped (const SourceDetails&)
{
    // Lays all items out again with slides once a drop ends.
    layout (true);
}

void DraggableComponentsSlot::paint (juce::Graphics& g)
{
    // Draws nothing unless the look-and-feel is the framework's own.
    if (auto* lf = dynamic_cast<FendleLookAndFeel*> (&getLookAndFeel()))
        static_cast<FendleLookAndFeelMethods&> (*lf).drawDraggableComponentsSlot (g, *this);
}

void DraggableComponentsSlot::resized()
{
    // A resize places every item at once, without slides.
    layout (false);
}

} // namespace fendle
