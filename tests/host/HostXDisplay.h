#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ombrel::test
{

/** What the X server shows of this on-screen component, embedded windows of a hosted editor
    included (a component's own snapshot would leave them out). Invalid when it cannot be read. */
juce::Image captureFromXServer (juce::Component& component);

/** A left click at this point of the component, sent through the X server as real input; the
    pointer then leaves for the screen's far corner. settle runs after each step: the receivers'
    message loop. */
bool clickThroughXServer (juce::Component& component, juce::Point<int> position,
                          const std::function<void()>& settle);

} // namespace ombrel::test
