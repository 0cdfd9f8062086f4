#pragma once

namespace fendle
{

/** Colour identifiers of the editor footer.

    The component derives from this struct, so they read PluginFooterComponent::xxxColourId; they are kept apart
    so that the look-and-feel installs their defaults without the component's header. Saved
    colours and products rely on the values.
*/
struct PluginFooterComponentColourIds
{
    enum ColourIds
    {
        buttonTextColourId       = 0x0cd1241a,
        activeButtonTextColourId = 0x0ced29c2
    };
};

} // namespace fendle
