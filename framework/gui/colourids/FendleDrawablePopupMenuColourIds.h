#pragma once

namespace fendle
{

/** Colour identifiers of the drawable popup menu.

    The component derives from this struct, so they read DrawablePopupMenu::xxxColourId; they are kept apart
    so that the look-and-feel installs their defaults without the component's header. Saved
    colours and products rely on the values.
*/
struct DrawablePopupMenuColourIds
{
    enum ColourIds
    {
        itemBackgroundColourId  = 0x0cef67e0,
        highlightedItemColourId = 0x0ce961c0
    };
};

} // namespace fendle
