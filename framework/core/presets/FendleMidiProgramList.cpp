/*
 * Maps a program number to its path and then to the cached element, giving null for a number out
 * of range or a path without an element.
 */
#include "framework/core/presets/FendleMidiProgramList.h"

namespace fendle
{

const juce::XmlElement* MidiProgramList::getElement (int index) const
{
    if (! juce::isPositiveAndBelow (index, paths.size()))
        return nullptr;

    auto it = elementsByPath.find (paths[index]);
    return it != elementsByPath.end() ? it->second : nullptr;
}

} // namespace fendle
