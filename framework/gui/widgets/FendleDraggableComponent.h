#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "framework/gui/colourids/FendleDraggableComponentColourIds.h"
#include "framework/gui/lookandfeel/methods/FendleDraggableComponentLookAndFeelMethods.h"

namespace fendle
{

/** An item of a DraggableComponentsSlot: a content component under a grip. Dragging it moves
    it with the mouse and starts a drag through the nearest drag-and-drop container. */
class DraggableComponent : public juce::Component,
                           public DraggableComponentColourIds
{
public:
    using FendleLookAndFeelMethods = DraggableComponentLookAndFeelMethods;

    /** The description of the drags this item starts. */
    static constexpr const char* dragDescription = "fendleDraggableComponent";

    /** Takes ownership of the content (may be null). */
    explicit DraggableComponent (juce::Component* content = nullptr);
    ~DraggableComponent() override;

    juce::Component* getContent() const noexcept { return content.get(); }
    juce::Rectangle<int> getContentArea() const noexcept { return contentArea; }
    bool isDragging() const noexcept { return dragging; }

    void setText (const juce::String& text);
    juce::Label& getLabel() noexcept { return label; }

    juce::MouseCursor getMouseCursor() override;
    void resized() override;
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

private:
    std::unique_ptr<juce::Component> content;
    juce::Label label;
    bool dragging = false;
    juce::Rectangle<int> contentArea;
    juce::ComponentDragger dragger;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DraggableComponent)
};

} // namespace fendle
