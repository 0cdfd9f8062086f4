#include "HostXDisplay.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace ombrel::test
{

namespace
{
    /** A connection of our own: JUCE's is private to it, and the hosted plug-in has another. */
    struct DisplayConnection
    {
        DisplayConnection() : display (XOpenDisplay (nullptr)) {}
        ~DisplayConnection() { if (display != nullptr) XCloseDisplay (display); }

        ::Display* display;
        JUCE_DECLARE_NON_COPYABLE (DisplayConnection)
    };
}

juce::Image captureFromXServer (juce::Component& component)
{
    auto* peer = component.getPeer();
    DisplayConnection connection;

    if (peer == nullptr || connection.display == nullptr)
        return {};

    const auto window = (::Window) (juce::pointer_sized_uint) peer->getNativeHandle();
    const auto area = peer->getComponent().getLocalArea (&component, component.getLocalBounds());

    // Pixels of inferior windows of the same depth come along: under Xvfb nothing composites.
    XSync (connection.display, False);
    auto* ximage = XGetImage (connection.display, window, area.getX(), area.getY(), (unsigned int) area.getWidth(),
                              (unsigned int) area.getHeight(), AllPlanes, ZPixmap);

    if (ximage == nullptr)
        return {};

    juce::Image image (juce::Image::RGB, area.getWidth(), area.getHeight(), false);

    {
        const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);
        const auto channel = [] (unsigned long value, unsigned long mask)
        {
            if (mask == 0)
                return (juce::uint8) 0;

            while ((mask & 1) == 0)
            {
                value >>= 1;
                mask >>= 1;
            }

            return (juce::uint8) ((value & mask) * 255 / mask);
        };

        for (int y = 0; y < area.getHeight(); ++y)
        {
            for (int x = 0; x < area.getWidth(); ++x)
            {
                const auto value = XGetPixel (ximage, x, y);
                pixels.setPixelColour (x, y, juce::Colour (channel (value, ximage->red_mask),
                                                           channel (value, ximage->green_mask),
                                                           channel (value, ximage->blue_mask)));
            }
        }
    }

    XDestroyImage (ximage);
    return image;
}

bool clickThroughXServer (juce::Component& component, juce::Point<int> position,
                          const std::function<void()>& settle)
{
    DisplayConnection connection;
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;

    if (connection.display == nullptr
        || ! XTestQueryExtension (connection.display, &eventBase, &errorBase, &major, &minor))
        return false;

    const auto onScreen = component.localPointToGlobal (position);
    const auto send = [&] (auto&& event)
    {
        event();
        XSync (connection.display, False);
        settle();
    };

    // One step at a time, as a hand moves: a menu opened on the press highlights on the move.
    send ([&] { XTestFakeMotionEvent (connection.display, -1, onScreen.x, onScreen.y, CurrentTime); });
    send ([&] { XTestFakeButtonEvent (connection.display, 1, True, CurrentTime); });
    send ([&] { XTestFakeButtonEvent (connection.display, 1, False, CurrentTime); });

    // Then the hand leaves for the screen's far corner: no hover tooltip stays in the picture.
    const auto* screen = DefaultScreenOfDisplay (connection.display);
    send ([&] { XTestFakeMotionEvent (connection.display, -1, screen->width - 1, screen->height - 1, CurrentTime); });
    return true;
}

} // namespace ombrel::test
