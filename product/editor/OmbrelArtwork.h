#pragma once

#include <juce_graphics/juce_graphics.h>

/** The product's vector artwork: the dry/wet link icon and the two header logos. */
namespace OmbrelArtwork
{
    /** Two interlocked chain links, twice as wide as high. */
    juce::Path createLinkIcon();
    /** The product mark: an umbrella-like arc over a stem. */
    juce::Path createProductLogo();
    /** The maker mark: a hexagon with a bar. */
    juce::Path createMakerLogo();
}
