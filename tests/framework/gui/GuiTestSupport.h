/*
 * Helpers for pixel-level GUI tests. makeCanvas gives an image filled with one colour to paint
 * into. paintedBounds and countPixelsUnlike measure what a paint left on it against that colour,
 * and imagesEqual compares two images pixel by pixel. ScopedDefaultLookAndFeel installs a
 * look-and-feel as the process default for its lifetime and clears the typeface cache on both
 * entry and exit.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace fendle::test
{

/** An opaque image of one colour to paint into. */
inline juce::Image makeCanvas (int width, int height, juce::Colour background = juce::Colours::white)
{
    // The image is created cleared and then filled with the background, so a transparent
    // background leaves a fully transparent canvas.
    juce::Image image (juce::Image::ARGB, width, height, true);
    image.clear (image.getBounds(), background);
    return image;
}

/** The bounds of the pixels that differ from the background. */
inline juce::Rectangle<int> paintedBounds (const juce::Image& image, juce::Colour background)
{
    juce::Rectangle<int> bounds;
    bool any = false;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y) != background)
            {
                // The first differing pixel seeds the rectangle, and later ones grow it by union;
                // differing pixels at (2,3) and (5,1) give x 2, y 1, width 4, height 3.
                bounds = any ? bounds.getUnion ({ x, y, 1, 1 }) : juce::Rectangle<int> (x, y, 1, 1);
                any = true;
            }

    // With no differing pixel this is the default-constructed empty rectangle.
    return bounds;
}

inline int countPixelsUnlike (const juce::Image& image, juce::Colour background)
{
    int count = 0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            count += image.getPixelAt (x, y) != background ? 1 : 0;

    return count;
}

inline bool imagesEqual (const juce::Image& a, const juce::Image& b)
{
    // Images of different sizes are unequal before any pixel is read; otherwise every pixel is
    // compared until the first mismatch.
    if (a.getBounds() != b.getBounds())
        return false;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;

    return true;
}

/** Makes a look-and-feel the process default for the life of the object. */
struct ScopedDefaultLookAndFeel
{
    explicit ScopedDefaultLookAndFeel (juce::LookAndFeel& lf)
    {
        juce::LookAndFeel::setDefaultLookAndFeel (&lf);
        // Cached typefaces are cleared here and on destruction, so fonts looked up under one
        // look-and-feel are not reused under another.
        juce::Typeface::clearTypefaceCache();
    }

    ~ScopedDefaultLookAndFeel()
    {
        // This sets no default rather than restoring an earlier one, so the default is empty after
        // any of these objects ends, even a nested one.
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        juce::Typeface::clearTypefaceCache();
    }
};

} // namespace fendle::test
