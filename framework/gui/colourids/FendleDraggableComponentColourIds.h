#pragma once

namespace fendle
{

/** Colour identifiers of the draggable items.

    The component derives from this struct, so they read DraggableComponent::xxxColourId; they are kept apart
    so that the look-and-feel installs their defaults without the component's header. Saved
    colours and products rely on the values.
*/
struct DraggableComponentColourIds
{
    enum ColourIds
    {
        backgroundColourId        = 0x0c729f23,
        pressedBackgroundColourId = 0x0c729f24,
        itemColourId              = 0x0c73ac21,
        foregroundColourId        = 0x0c729f25,
        pressedForegroundColourId = 0x0c729f26
    };
};

} // namespace fendle
