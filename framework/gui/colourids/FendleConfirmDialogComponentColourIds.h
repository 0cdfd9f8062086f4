#pragma once

namespace fendle
{

/** Colour identifiers of the confirmation dialog.

    The component derives from this struct, so they read ConfirmDialogComponent::xxxColourId; they are kept apart
    so that the look-and-feel installs their defaults without the component's header. Saved
    colours and products rely on the values.
*/
struct ConfirmDialogComponentColourIds
{
    enum ColourIds
    {
        backgroundColourId = 0x0cef0210,
        textColourId       = 0x0cef14a0
    };
};

} // namespace fendle
