#pragma once

namespace fendle
{

/** Colour identifiers of the filled path buttons.

    The component derives from this struct, so they read FilledPathButton::xxxColourId; they are kept apart
    so that the look-and-feel installs their defaults without the component's header. Saved
    colours and products rely on the values.
*/
struct FilledPathButtonColourIds
{
    enum ColourIds
    {
        downColourId     = 0x01320100,
        normalColourId   = 0x01320101,
        overColourId     = 0x01320102,
        onPathColourId   = 0x01320103,
        pathColourId     = 0x01320104,
        overPathColourId = 0x01320105
    };
};

} // namespace fendle
