#pragma once

namespace fendle
{

/** Colour identifiers of the framework About panel.

    The component derives from this struct, so they read AboutComponent::xxxColourId; they are kept apart
    so that the look-and-feel installs their defaults without the component's header. Saved
    colours and products rely on the values.
*/
struct AboutComponentColourIds
{
    enum ColourIds
    {
        backgroundColourId = 0x0cef08c0,
        textColourId       = 0x0cef28a0
    };
};

} // namespace fendle
