/*
 * Builds three vector marks as juce::Path objects; the two logos use even-odd filling so nested
 * shapes cut holes.
 */
#include "product/editor/OmbrelArtwork.h"

namespace OmbrelArtwork
{

juce::Path createLinkIcon()
{
    juce::Path link;
    juce::PathStrokeType stroke (1.4f);
    juce::Path rings;
    rings.addRoundedRectangle (0.7f, 1.5f, 10.5f, 7.0f, 3.5f);
    rings.addRoundedRectangle (8.8f, 1.5f, 10.5f, 7.0f, 3.5f);
    // Only the 1.4-wide outlines of the two overlapping rectangles become the link, which is then
    // fitted, proportions kept, into 20 by 10.
    stroke.createStrokedPath (link, rings);
    link.scaleToFit (0.0f, 0.0f, 20.0f, 10.0f, true);
    return link;
}

juce::Path createProductLogo()
{
    juce::Path logo;
    juce::Path arc;
    // Angles run clockwise from twelve o'clock, so this is the upper half of the ellipse, closed
    // along its diameter.
    arc.addCentredArc (50.0f, 40.0f, 40.0f, 30.0f, 0.0f, -juce::MathConstants<float>::halfPi,
                       juce::MathConstants<float>::halfPi, true);
    arc.closeSubPath();
    logo.addPath (arc);
    logo.addRectangle (48.0f, 40.0f, 4.0f, 30.0f);
    logo.addEllipse (38.0f, 64.0f, 14.0f, 10.0f);
    logo.addEllipse (41.0f, 66.0f, 8.0f, 5.0f);
    logo.setUsingNonZeroWinding (false);
    return logo;
}

juce::Path createMakerLogo()
{
    juce::Path hexagon;
    hexagon.addPolygon ({ 50.0f, 50.0f }, 6, 45.0f, 0.0f);
    juce::Path inner;
    inner.addPolygon ({ 50.0f, 50.0f }, 6, 35.0f, 0.0f);
    // Even-odd filling turns the two hexagons into a ring, while the bar, covered three times,
    // fills again.
    hexagon.addPath (inner);
    hexagon.addRectangle (30.0f, 45.0f, 40.0f, 10.0f);
    hexagon.setUsingNonZeroWinding (false);
    return hexagon;
}

} // namespace OmbrelArtwork
