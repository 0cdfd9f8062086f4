#pragma once

namespace fendle
{

/** Colour identifiers of the curve editor.

    The component derives from this struct, so they read FunctionComponent::xxxColourId; they are kept apart
    so that the look-and-feel installs their defaults without the component's header. Saved
    colours and products rely on the values.
*/
struct FunctionComponentColourIds
{
    enum ColourIds
    {
        backgroundColourId       = 0x0c098cf0,
        pointColourId            = 0x0c0921f0,
        selectedPointColourId    = 0x0c9921f0,
        curveColourId            = 0x0ce38cf0,
        bubbleBackgroundColourId = 0x0c098aab,
        bubbleOutlineColourId    = 0x0c01ceab,
        bubbleTextColourId       = 0x0ccefea2
    };
};

} // namespace fendle
