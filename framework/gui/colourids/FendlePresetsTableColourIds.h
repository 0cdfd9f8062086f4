#pragma once

namespace fendle
{

/** Colour identifiers of the presets table.

    The component derives from this struct, so they read PresetsTable::xxxColourId; they are kept apart
    so that the look-and-feel installs their defaults without the component's header. Saved
    colours and products rely on the values.
*/
struct PresetsTableColourIds
{
    enum ColourIds
    {
        backgroundColourId       = 0x0c9366fe,
        selectedRowColourId      = 0x0c9a43fe,
        evenRowColourId          = 0x0c326600,
        oddRowColourId           = 0x0cd2e3d3,
        selectedCellColourId     = 0x0c9bbafe,
        oddRowTextColourId       = 0x0c326320,
        evenRowTextColourId      = 0x0cddeed3,
        selectedTextColourId     = 0x0c326322,
        evenSelectedTextColourId = 0x0cddeed5
    };
};

} // namespace fendle
