#pragma once

namespace fendle
{

/** Colour identifiers of the update notice.

    The component derives from this struct, so they read UpdateChangeLogComponent::xxxColourId; they are kept apart
    so that the look-and-feel installs their defaults without the component's header. Saved
    colours and products rely on the values.
*/
struct UpdateChangeLogComponentColourIds
{
    enum ColourIds
    {
        backgroundColourId = 0x00c89320
    };
};

} // namespace fendle
