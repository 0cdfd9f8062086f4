#pragma once

namespace fendle
{

/** Colour identifiers of the buttons drop-down list.

    The component derives from this struct, so they read ButtonsDropDownList::xxxColourId; they are kept apart
    so that the look-and-feel installs their defaults without the component's header. Saved
    colours and products rely on the values.
*/
struct ButtonsDropDownListColourIds
{
    enum ColourIds
    {
        textColourId   = 0x0ae0a910,
        buttonColourId = 0x0ae02310
    };
};

} // namespace fendle
