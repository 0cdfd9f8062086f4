#pragma once

#include "HostEditorWindow.h"
#include "HostXDisplay.h"

namespace ombrel::test
{

/** The share of pixels (every second row and column) that differ; 1 for pictures of other sizes. */
inline double differingShare (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return 1.0;

    int differing = 0, total = 0;

    for (int y = 0; y < a.getHeight(); y += 2)
        for (int x = 0; x < a.getWidth(); x += 2, ++total)
            differing += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;

    return total > 0 ? (double) differing / total : 1.0;
}

inline bool isBlank (const juce::Image& image)
{
    return ! image.isValid() || differingShare (image, juce::Image (image.getFormat(), image.getWidth(),
                                                                    image.getHeight(), true)) < 0.01;
}

/** The editor as the X server shows it once the plug-in has stopped drawing. */
inline juce::Image settledPicture (juce::Component& editor)
{
    juce::Image previous;

    for (int attempt = 0; attempt < 50; ++attempt)
    {
        pump (200);
        auto picture = captureFromXServer (editor);

        if (! isBlank (picture) && differingShare (picture, previous) == 0.0)
            return picture;

        previous = picture;
    }

    return previous;
}

} // namespace ombrel::test
