#pragma once

namespace fendle
{

/** Colour identifiers of the tooltip display strip.

    The component derives from this struct, so they read TooltipDisplayComponent::xxxColourId; they are kept apart
    so that the look-and-feel installs their defaults without the component's header. Saved
    colours and products rely on the values.
*/
struct TooltipDisplayComponentColourIds
{
    enum ColourIds
    {
        backgroundColourId = 0x0c32aada,
        textColourId       = 0x0c32aade,
        idleTextColourId   = 0x0c32aadf,
        boldTextColourId   = 0x0c32aadd
    };
};

} // namespace fendle
