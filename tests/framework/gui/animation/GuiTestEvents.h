/*
 * Builds a synthetic one-click mouse event for GUI tests, so a test can call a component's mouse
 * handlers directly without a real pointer or message loop.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "support/MessageLoop.h"

namespace ombrel::test
{

/** A mouse event of the desktop's main mouse source at a point of the component. */
inline juce::MouseEvent makeMouseEvent (juce::Component& component, juce::Point<float> position = { 5.0f, 5.0f },
                                        juce::ModifierKeys mods = {},
                                        juce::MouseInputSource source = juce::Desktop::getInstance().getMainMouseSource())
{
    const auto now = juce::Time::getCurrentTime();
    // The component is both the event target and the originator. The press position is the current
    // position, and both times are now, so the event reads as one click at rest with no drag.
    return juce::MouseEvent (source, position, mods, juce::MouseInputSource::defaultPressure,
                             juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
                             juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY,
                             &component, &component, now, position, now, 1, false);
}

} // namespace ombrel::test
