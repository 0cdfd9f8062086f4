#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace fendle
{

/** The four 64 x 64 folder icons of the file lists: 0 plain, 1 marked with a curve, 2 with a
    gear wheel, 3 with a MIDI connector.

    Painted once per process into PNG data that the image cache decodes, so every look-and-feel
    shares the same images.
*/
struct FolderIcons
{
    static constexpr int size = 64;
    static constexpr int numStyles = 4;

    /** The icon of a style; anything outside 1 to 3 gives the plain folder. */
    static juce::Image get (int style);
};

} // namespace fendle
