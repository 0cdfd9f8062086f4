#pragma once

namespace fendle
{

/** Colour identifiers of the preset info panel.

    The component derives from this struct, so they read PresetInfoComponent::xxxColourId; they are kept apart
    so that the look-and-feel installs their defaults without the component's header. Saved
    colours and products rely on the values.
*/
struct PresetInfoComponentColourIds
{
    enum ColourIds
    {
        backgroundColourId = 0x0c8efc40,
        labelColourId      = 0x0c9147e0,
        valueColourId      = 0x0c9a2be0
    };
};

} // namespace fendle
