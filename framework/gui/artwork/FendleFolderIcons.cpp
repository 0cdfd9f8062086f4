/*
 * Paints each folder icon once with juce::Graphics into a 64 x 64 image, encodes it as PNG and
 * keeps the bytes in a function-local static array; get decodes them through the image cache.
 * Every mark is drawn over the same folder in the icon's 64-unit coordinates.
 */
#include "framework/gui/artwork/FendleFolderIcons.h"

namespace fendle
{

namespace
{
    void drawFolder (juce::Graphics& g)
    {
        const juce::Colour back (0xff7d7d7d), front (0xffa3a3a3);

        juce::Path tab;
        tab.addRoundedRectangle (4.0f, 10.0f, 24.0f, 12.0f, 3.0f);
        g.setColour (back);
        g.fillPath (tab);
        // The back colour covers the tab and the whole body; the front panel then covers the body
        // from y = 22 down, leaving the tab and a 6-unit strip of the back showing.
        g.fillRoundedRectangle (4.0f, 16.0f, 56.0f, 40.0f, 4.0f);

        g.setColour (front);
        g.fillRoundedRectangle (4.0f, 22.0f, 56.0f, 34.0f, 4.0f);
    }

    void drawCurveMark (juce::Graphics& g)
    {
        juce::Path curve;
        curve.startNewSubPath (12.0f, 50.0f);
        curve.cubicTo (24.0f, 50.0f, 28.0f, 28.0f, 52.0f, 28.0f);
        g.setColour (juce::Colour (0xff2a4d8f));
        g.strokePath (curve, juce::PathStrokeType (3.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }

    void drawGearMark (juce::Graphics& g)
    {
        const juce::Point<float> centre (32.0f, 39.0f);
        const int teeth = 8;
        juce::Path gear;

        // Sixteen vertices, pi / 8 apart, alternate between radius 13 and 10, giving eight teeth.
        for (int i = 0; i < teeth * 2; ++i)
        {
            const auto angle = juce::MathConstants<float>::pi * (float) i / (float) teeth;
            const auto radius = (i % 2 == 0) ? 13.0f : 10.0f;
            const auto point = centre.getPointOnCircumference (radius, angle);

            if (i == 0)
                gear.startNewSubPath (point);
            else
                gear.lineTo (point);
        }

        gear.closeSubPath();
        gear.addEllipse (centre.x - 4.0f, centre.y - 4.0f, 8.0f, 8.0f);
        // With even-odd filling the centre circle cuts a hole instead of adding to the fill.
        gear.setUsingNonZeroWinding (false);

        g.setColour (juce::Colour (0xff3a3a3a));
        g.fillPath (gear);
    }

    void drawMidiMark (juce::Graphics& g)
    {
        const juce::Point<float> centre (32.0f, 39.0f);
        g.setColour (juce::Colour (0xff1f1f1f));
        g.fillEllipse (centre.x - 13.0f, centre.y - 13.0f, 26.0f, 26.0f);

        // Five pins on the upper arc and the notch at the bottom, as on a DIN socket.
        g.setColour (juce::Colour (0xffe0e0e0));

        for (int i = 0; i < 5; ++i)
        {
            // JUCE measures these angles clockwise from straight up, so -90 to 90 degrees in
            // 45-degree steps places the pins from the left, over the top, to the right.
            const auto angle = juce::degreesToRadians (-90.0f + 45.0f * (float) i);
            const auto pin = centre.getPointOnCircumference (8.0f, angle);
            g.fillEllipse (pin.x - 1.8f, pin.y - 1.8f, 3.6f, 3.6f);
        }

        g.fillRect (centre.x - 2.0f, centre.y + 9.0f, 4.0f, 4.0f);
    }

    juce::MemoryBlock paintIcon (int style)
    {
        // The image starts cleared, so everything outside the drawing stays transparent.
        juce::Image image (juce::Image::ARGB, FolderIcons::size, FolderIcons::size, true);

        {
            // The Graphics lives in its own scope so it is gone before the image is encoded.
            juce::Graphics g (image);
            drawFolder (g);

            // Any other style, 0 included, leaves the plain folder.
            if (style == 1)
                drawCurveMark (g);
            else if (style == 2)
                drawGearMark (g);
            else if (style == 3)
                drawMidiMark (g);
        }

        juce::MemoryOutputStream png;
        juce::PNGImageFormat().writeImageToStream (image, png);
        return png.getMemoryBlock();
    }
} // namespace

juce::Image FolderIcons::get (int style)
{
    if (style < 1 || style >= numStyles)
        style = 0;

    // Thread-safe once-only painting; the data lives for the process like embedded data would.
    static const juce::MemoryBlock data[numStyles] = { paintIcon (0), paintIcon (1), paintIcon (2), paintIcon (3) };

    const auto& block = data[style];
    // The image cache can hand back its already decoded image for the same block.
    return juce::ImageCache::getFromMemory (block.getData(), (int) block.getSize());
}

} // namespace fendle
