#pragma once

namespace fendle
{

/** Colour identifiers of the preferences container.

    The component derives from this struct, so they read PreferencesComponent::xxxColourId; they are kept apart
    so that the look-and-feel installs their defaults without the component's header. Saved
    colours and products rely on the values.
*/
struct PreferencesComponentColourIds
{
    enum ColourIds
    {
        listBackgroundColourId = 0x0cef68c0,
        pageBackgroundColourId = 0x0cef67f0
    };
};

} // namespace fendle
