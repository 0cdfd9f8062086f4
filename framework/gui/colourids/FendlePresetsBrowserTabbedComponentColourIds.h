#pragma once

namespace fendle
{

/** Colour identifiers of the tabbed presets browser.

    The component derives from this struct, so they read PresetsBrowserTabbedComponent::xxxColourId; they are kept apart
    so that the look-and-feel installs their defaults without the component's header. Saved
    colours and products rely on the values.
*/
struct PresetsBrowserTabbedComponentColourIds
{
    enum ColourIds
    {
        factoryTabColourId = 0x0c9acbe0,
        userTabColourId    = 0x0cd3ead3,
        recentTabColourId  = 0x0cd2efd3
    };
};

} // namespace fendle
