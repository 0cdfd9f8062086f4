#pragma once

namespace fendle
{

/** Colour identifiers of the presets manager.

    The component derives from this struct, so they read PresetsManagerComponent::xxxColourId; they are kept apart
    so that the look-and-feel installs their defaults without the component's header. Saved
    colours and products rely on the values.
*/
struct PresetsManagerComponentColourIds
{
    enum ColourIds
    {
        backgroundColourId = 0x0c4b7e90,
        textColourId       = 0x0cdbd8d3
    };
};

} // namespace fendle
