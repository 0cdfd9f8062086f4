/*
 * A container with a grip that can be moved by dragging. In resized the framework look-and-feel
 * supplies the content area, and it also paints behind and over the children. The label fills the
 * strip above the content. Pressing on the component itself starts a move with a ComponentDragger.
 * The first drag step of each press brings the component to front and, when an ancestor is a
 * drag-and-drop container, starts a drag with a snapshot of the component. mouseUp clears that
 * state.
 */
#include "framework/gui/widgets/FendleDraggableComponent.h"
#include "framework/gui/lookandfeel/FendleLookAndFeel.h"

namespace fendle
{

DraggableComponent::DraggableComponent (juce::Component* contentIn) : content (contentIn)
{
    // The label ignores clicks, so presses on the grip reach this component and can start a drag.
    label.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (label);

    if (content != nullptr)
        addAndMakeVisible (*content);
}

DraggableComponent::~DraggableComponent() = default;

void DraggableComponent::setText (const juce::String& text)
{
    label.setText (text, juce::dontSendNotification);
}

juce::MouseCursor DraggableComponent::getMouseCursor()
{
    const auto pos = getMouseXYRelative();

    // The hand cursor shows while dragging, or when hovering outside the content area, which is
    // over the grip.
    if (dragging || (isMouseOver() && ! contentArea.contains (pos)))
        return juce::MouseCursor::DraggingHandCursor;

    return juce::Component::getMouseCursor();
}

void DraggableComponent::resized()
{
    // Without the framework look-and-feel, contentArea keeps its last value.
    if (auto* lf = dynamic_cast<FendleLookAndFeel*> (&getLookAndFeel()))
        contentArea = static_cast<FendleLookAndFeelMethods&> (*lf).getDraggableContentArea (*this);

    if (content != nullptr)
        content->setBounds (contentArea);

    // The label sits on the grip above the content.
    label.setBounds (0, 0, getWidth(), juce::jmax (0, contentArea.getY()));
}

void DraggableComponent::paint (juce::Graphics& g)
{
    if (auto* lf = dynamic_cast<FendleLookAndFeel*> (&getLookAndFeel()))
        static_cast<FendleLookAndFeelMethods&> (*lf).drawDraggableComponentBackground (g, *this, contentArea);
}

void DraggableComponent::paintOverChildren (juce::Graphics& g)
{
    if (auto* lf = dynamic_cast<FendleLookAndFeel*> (&getLookAndFeel()))
        static_cast<FendleLookAndFeelMethods&> (*lf).drawDraggableComponentForeground (g, *this, contentArea);
}

void DraggableComponent::mouseEnter (const juce::MouseEvent&)
{
    if (isEnabled())
        repaint();
}

void DraggableComponent::mouseExit (const juce::MouseEvent&)
{
    if (isEnabled())
        repaint();
}

void DraggableComponent::mouseDown (const juce::MouseEvent& e)
{
    // Only events whose component is this one start a move, so events from the content do not.
    if (isEnabled() && e.eventComponent == this)
        dragger.startDraggingComponent (this, e);
}

void DraggableComponent::mouseDrag (const juce::MouseEvent& e)
{
    if (! isEnabled() || e.eventComponent != this)
        return;

    dragger.dragComponent (this, e, nullptr);

    // The dragging flag makes this block run once per press, until mouseUp clears it.
    if (! dragging)
    {
        toFront (false);
        dragging = true;

        if (auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this))
            container->startDragging (dragDescription, this,
                                      juce::ScaledImage (createComponentSnapshot (getLocalBounds())));
    }
}

void DraggableComponent::mouseUp (const juce::MouseEvent&)
{
    dragging = false;
    repaint();
}

} // namespace fendle
