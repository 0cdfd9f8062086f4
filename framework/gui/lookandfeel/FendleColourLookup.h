#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace fendle
{

/** The colour a component draws with, when the component or its look-and-feel defines it.
    A component whose look-and-feel is taken away (an editor closing) falls back to the
    dependency's default look-and-feel, which holds none of the framework's colour ids. */
inline std::optional<juce::Colour> findSpecifiedColour (const juce::Component& component, int colourId)
{
    if (component.isColourSpecified (colourId) || component.getLookAndFeel().isColourSpecified (colourId))
        return component.findColour (colourId);

    return std::nullopt;
}

} // namespace fendle
