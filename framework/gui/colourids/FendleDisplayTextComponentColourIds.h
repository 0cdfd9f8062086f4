#pragma once

namespace fendle
{

/** Colour identifiers of the read-only text display.

    The component derives from this struct, so they read DisplayTextComponent::xxxColourId; they are kept apart
    so that the look-and-feel installs their defaults without the component's header. Saved
    colours and products rely on the values.
*/
struct DisplayTextComponentColourIds
{
    enum ColourIds
    {
        backgroundColourId = 0x0cbdef31,
        textColourId       = 0x0cbdef32
    };
};

} // namespace fendle
