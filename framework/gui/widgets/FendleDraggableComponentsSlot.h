#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "framework/gui/colourids/FendleDraggableComponentsSlotColourIds.h"
#include "framework/gui/lookandfeel/methods/FendleDraggableComponentsSlotLookAndFeelMethods.h"

namespace fendle
{

/** A grid of items that the user reorders by dragging one over a neighbouring cell; each swap
    is undoable, and the items slide to their cells. */
class DraggableComponentsSlot : public juce::Component,
                                public juce::DragAndDropTarget,
                                public DraggableComponentsSlotColourIds
{
public:
    using FendleLookAndFeelMethods = DraggableComponentsSlotLookAndFeelMethods;

    class Listener
    {
    public:
        virtual ~Listener() = default;
        /** The item names in their new order. */
        virtual void draggableItemsOrderChanged (DraggableComponentsSlot* slot, juce::StringArray names) = 0;
    };

    /** The undoable swap of the items in two cells. */
    class SwapItemsAction : public juce::UndoableAction
    {
    public:
        SwapItemsAction (DraggableComponentsSlot& slot, int row1, int column1, int row2, int column2);
        bool perform() override;
        bool undo() override;

    private:
        juce::Component::SafePointer<DraggableComponentsSlot> slot;
        int row1, column1, row2, column2;
    };

    DraggableComponentsSlot (int rows, int columns, juce::UndoManager* undoManager);
    ~DraggableComponentsSlot() override;

    /** Takes ownership of the item; it goes to the next free cell. */
    void addItem (juce::Component* item, const juce::String& name);

    void swapItems (int row1, int column1, int row2, int column2, bool undoable);

    juce::Component* getItem (int row, int column) const noexcept;
    const juce::StringArray& getItemNames() const noexcept { return names; }
    /** The cell rectangles of the items, in item order. */
    const juce::Array<juce::Rectangle<int>>& getPlaces() const noexcept { return places; }
    int getRows() const noexcept { return rows; }
    int getColumns() const noexcept { return columns; }

    void setMaximumAnimationDuration (int milliseconds) noexcept { maximumAnimationDuration = milliseconds; }
    juce::ComponentAnimator& getAnimator() noexcept { return animator; }

    void layout (bool animate);

    void addListener (Listener* l);
    void removeListener (Listener* l);

    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDragMove (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    juce::UndoManager* undoManager = nullptr;
    juce::Array<Listener*> listeners;
    int rows = 1, columns = 1;
    juce::OwnedArray<juce::Component> items;
    juce::StringArray names;
    juce::Array<juce::Rectangle<int>> places;
    juce::ComponentAnimator animator;
    int maximumAnimationDuration = 200;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DraggableComponentsSlot)
};

} // namespace fendle
