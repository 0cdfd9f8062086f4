#include "framework/gui/animation/FendleComponentMouseAnimator.h"

namespace fendle
{

ComponentMouseAnimator::~ComponentMouseAnimator()
{
    // The watched component may outlive this object, or, when this object is part of it, tell its
    // listeners after this part is gone: either way it must not keep a pointer to us.
    detach();
}

void ComponentMouseAnimator::detach()
{
    stopTimer();

    if (auto* c = component.get())
    {
        c->removeMouseListener (this);
        c->removeComponentListener (this);
    }

    component = nullptr;
}

void ComponentMouseAnimator::setComponent (juce::Component* newComponent, int duration)
{
    detach();

    if (newComponent != nullptr)
    {
        component = newComponent;
        newComponent->addMouseListener (this, true);
        newComponent->addComponentListener (this);
    }

    for (int i = 0; i < numPhases; ++i)
    {
        durations[i] = duration;
        counters[i] = duration;
    }
}

void ComponentMouseAnimator::repaintComponent()
{
    if (auto* c = component.get())
        c->repaint();
}

void ComponentMouseAnimator::startPhase (Phase p)
{
    if (phase == p)
        return;

    counters[slot (p)] = 0;
    phase = p;
    startTimer (tickMs);
}

void ComponentMouseAnimator::timerCallback()
{
    bool finished = true;

    for (int i = 0; i < numPhases; ++i)
    {
        counters[i] += tickMs;
        finished = finished && counters[i] >= durations[i];
    }

    if (finished)
    {
        phase = idle;
        stopTimer();
    }

    repaintComponent();
}

void ComponentMouseAnimator::mouseEnter (const juce::MouseEvent&)
{
    if (hovered)
        return;

    hovered = true;
    startPhase (enter);
}

void ComponentMouseAnimator::mouseExit (const juce::MouseEvent&)
{
    // Moving between the component and one of its children is no exit; a touch that is lifted is.
    if (auto* c = component.get())
        if (c->isMouseOverOrDragging (true))
            return;

    if (hovered)
    {
        hovered = false;
        startPhase (exit);
    }
}

void ComponentMouseAnimator::mouseDown (const juce::MouseEvent&)
{
    startPhase (press);
}

void ComponentMouseAnimator::mouseUp (const juce::MouseEvent&)
{
    startPhase (release);
}

void ComponentMouseAnimator::componentVisibilityChanged (juce::Component& c)
{
    if (c.isVisible())
        startPhase (show);
}

} // namespace fendle
