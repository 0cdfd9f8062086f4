#pragma once

namespace fendle
{

/** Colour identifiers of the save-preset form.

    The component derives from this struct, so they read SavePresetComponent::xxxColourId; they are kept apart
    so that the look-and-feel installs their defaults without the component's header. Saved
    colours and products rely on the values.
*/
struct SavePresetComponentColourIds
{
    enum ColourIds
    {
        backgroundColourId = 0x0c9a2eb0,
        textColourId       = 0x0c010101
    };
};

} // namespace fendle
