#pragma once

namespace fendle
{

/** Colour identifiers of the draggable items slot.

    The component derives from this struct, so they read DraggableComponentsSlot::xxxColourId; they are kept apart
    so that the look-and-feel installs their defaults without the component's header. Saved
    colours and products rely on the values.
*/
struct DraggableComponentsSlotColourIds
{
    enum ColourIds
    {
        backgroundColourId   = 0x0c72ec21,
        placeColourId        = 0x0c72ec22,
        placeOutlineColourId = 0x0c72ec23
    };
};

} // namespace fendle
