#pragma once

namespace fendle
{

/** Colour identifiers of the editor header.

    The component derives from this struct, so they read PluginHeaderComponent::xxxColourId; they are kept apart
    so that the look-and-feel installs their defaults without the component's header. Saved
    colours and products rely on the values.
*/
struct PluginHeaderComponentColourIds
{
    enum ColourIds
    {
        backgroundColourId  = 0x0c9a2f31,
        separatorColourId   = 0x0c9a3ef1,
        logoColourId        = 0x0cfe3380,
        presetArrowColourId = 0x0cd124e2,
        iconColourId        = 0x0cd123f2
    };
};

} // namespace fendle
