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

/** Whether two pictures differ at most in one narrow column: a text caret blinking. */
inline bool differsOnlyByACaret (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;

    int left = a.getWidth(), right = -1;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
            {
                left = juce::jmin (left, x);
                right = juce::jmax (right, x);
            }

    return right - left < 4;
}

/** This area of the component as the X server shows it once it stays the same for a moment, but
    for a blinking caret; invalid when it does not within the time given. */
inline juce::Image settledArea (juce::Component& component, juce::Rectangle<int> area, int timeoutMs = 10000)
{
    auto previous = captureFromXServer (component, area);
    juce::Image settled;

    waitUntil ([&]
    {
        pump (100);
        auto picture = captureFromXServer (component, area);

        if (picture.isValid() && differsOnlyByACaret (picture, previous))
            settled = picture;

        previous = picture;
        return settled.isValid();
    }, timeoutMs);

    return settled;
}

/** Waits until this area of the component shows, settled, something else than before (more than
    this share of its pixels): a menu, a window or a field that a click opened. Whether it did
    within the time given. */
inline bool waitForChange (juce::Component& component, juce::Rectangle<int> area, const juce::Image& before,
                           int timeoutMs = 10000, double minimumShare = 0.0)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    for (;;)
    {
        const auto remaining = (int) (end - juce::Time::getMillisecondCounter());

        if (remaining <= 0)
            return false;

        const auto picture = settledArea (component, area, remaining);

        if (picture.isValid() && differingShare (picture, before) > minimumShare)
            return true;
    }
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
