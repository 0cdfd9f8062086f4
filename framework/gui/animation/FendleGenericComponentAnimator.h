#pragma once

#include "framework/gui/animation/FendleComponentMouseAnimator.h"

namespace fendle
{

/** The part of an animated component that carries its animator; the look-and-feels find it by
    casting a component to this class and read the progress through the static readers. */
class GenericComponentAnimator
{
public:
    ComponentMouseAnimator animator;

    /** 0..1: rises with the enter phase, falls with the exit phase, else 1 while hovered; 0 when disabled. */
    static float getHoverAmount (const juce::Component* component, float defaultValue);

    /** 0..1 progress of the press phase; 1 when disabled or at rest. */
    static float getPressProgress (const juce::Component* component, float defaultValue);

    /** 0..1 progress of the release phase; 1 when disabled or at rest. */
    static float getReleaseProgress (const juce::Component* component, float defaultValue);
};

} // namespace fendle
