#pragma once

namespace fendle
{

/** Colour identifiers of the buttons list box.

    The component derives from this struct, so they read ButtonsListBox::xxxColourId; they are kept apart
    so that the look-and-feel installs their defaults without the component's header. Saved
    colours and products rely on the values.
*/
struct ButtonsListBoxColourIds
{
    enum ColourIds
    {
        backgroundColourId = 0x0c988c21
    };
};

} // namespace fendle
