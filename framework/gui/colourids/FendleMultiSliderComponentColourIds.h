#pragma once

namespace fendle
{

/** Colour identifiers of the multi-slider.

    The component derives from this struct, so they read MultiSliderComponent::xxxColourId; they are kept apart
    so that the look-and-feel installs their defaults without the component's header. Saved
    colours and products rely on the values.
*/
struct MultiSliderComponentColourIds
{
    enum ColourIds
    {
        backgroundColourId = 0x0c109cf0,
        outlineColourId    = 0x0c23eef0
    };
};

} // namespace fendle
