#pragma once

/** Colour identifiers of the product's panels, kept apart from the components so that the
    product look-and-feel installs their theme colours without the components' headers. The
    components derive from these structs, so they read OmbrelMainComponent::xxxColourId. Saved
    colours rely on the values. */
struct OmbrelMainComponentColourIds
{
    enum ColourIds
    {
        backgroundColourId       = 0x0c3298da,
        shortDecayColourId       = 0x0c3298de,
        longDecayColourId        = 0x0c3298df
    };
};

struct FreqAxisFunctionComponentColourIds
{
    enum ColourIds
    {
        axisLabelColourId = 0x00ccc001
    };
};
