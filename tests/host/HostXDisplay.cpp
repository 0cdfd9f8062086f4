/*
 * Reads and drives the X server behind the host's windows through an Xlib connection of its own.
 * It captures a component's pixels, laying over them any top-level windows stacked above, and
 * finds the windows the plug-in embeds in the peer. It checks where the keyboard focus lies and
 * fakes pointer and key input with XTest. Each function opens and closes its own
 * DisplayConnection. The input functions follow every event with XSync, which waits until the
 * server has handled it, and then with the caller's settle callback, so the application processes
 * the resulting events before the next step.
 */
#include "HostXDisplay.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace ombrel::test
{

namespace
{
    /** A connection of our own: JUCE's is private to it, and the hosted plug-in has another. */
    struct DisplayConnection
    {
        // Opens the display that DISPLAY names; display stays null when that fails, and every user
        // checks it before making any X call.
        DisplayConnection() : display (XOpenDisplay (nullptr)) {}
        ~DisplayConnection() { if (display != nullptr) XCloseDisplay (display); }

        ::Display* display;
        JUCE_DECLARE_NON_COPYABLE (DisplayConnection)
    };

    /** The X window of the component's peer; 0 when it has none. */
    ::Window peerWindow (juce::Component& component)
    {
        auto* peer = component.getPeer();
        // On X11, JUCE's native peer handle is the X window id carried in a pointer.
        return peer != nullptr ? (::Window) (juce::pointer_sized_uint) peer->getNativeHandle() : 0;
    }
}

namespace
{
    juce::Image readWindow (::Display* display, ::Window window, juce::Rectangle<int> area)
    {
        // The area is in the window's own coordinates; when XGetImage returns null, the caller
        // gets an invalid image.
        auto* ximage = XGetImage (display, window, area.getX(), area.getY(), (unsigned int) area.getWidth(),
                                  (unsigned int) area.getHeight(), AllPlanes, ZPixmap);

        if (ximage == nullptr)
            return {};

        juce::Image image (juce::Image::RGB, area.getWidth(), area.getHeight(), false);

        {
            // The BitmapData lives in this inner scope, so it is gone before the image is
            // returned.
            const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);
            // This scales one colour field to 0..255. Value and mask shift right together until
            // the mask's lowest bit is set, then the field is stretched over its range. With the
            // 16-bit red mask 0xF800 and value 0x8000, the shifts leave mask 31 and field 16,
            // giving 16 * 255 / 31 = 131; a zero mask gives 0.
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
                for (int x = 0; x < area.getWidth(); ++x)
                {
                    const auto value = XGetPixel (ximage, x, y);
                    pixels.setPixelColour (x, y, juce::Colour (channel (value, ximage->red_mask),
                                                               channel (value, ximage->green_mask),
                                                               channel (value, ximage->blue_mask)));
                }
        }

        XDestroyImage (ximage);
        return image;
    }

    /** The child of the root that holds this window. */
    ::Window topLevelOf (::Display* display, ::Window window)
    {
        // Follows parent links upward until the parent is the root, so a reparenting window
        // manager's frame is returned rather than the client window; a failed query gives 0.
        for (;;)
        {
            ::Window root = 0, parent = 0, *children = nullptr;
            unsigned int count = 0;

            if (XQueryTree (display, window, &root, &parent, &children, &count) == 0)
                return 0;

            // Only the parent is needed, so the child list is freed at each step.
            if (children != nullptr)
                XFree (children);

            if (parent == root || parent == 0)
                return window;

            window = parent;
        }
    }
}

juce::Image captureFromXServer (juce::Component& component, juce::Rectangle<int> part)
{
    auto* peer = component.getPeer();
    DisplayConnection connection;
    // An empty part means the whole component; any other part is clipped to the component, and a
    // part that clipping leaves empty gives an invalid image.
    part = part.isEmpty() ? component.getLocalBounds() : part.getIntersection (component.getLocalBounds());

    if (peer == nullptr || connection.display == nullptr || part.isEmpty())
        return {};

    auto* display = connection.display;
    const auto window = (::Window) (juce::pointer_sized_uint) peer->getNativeHandle();
    // The window belongs to the peer, so the area is moved from the component's coordinates into
    // those of the peer's component.
    const auto area = peer->getComponent().getLocalArea (&component, part);

    // Pixels of inferior windows of the same depth come along: under Xvfb nothing composites.
    XSync (display, False);
    auto image = readWindow (display, window, area);

    if (! image.isValid())
        return {};

    // Windows stacked above ours (a menu or a drop-down list the plug-in opens) are top-level
    // windows of their own, often of another depth: read each and lay it over the picture.
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    // Our top-level window marks where, in the root's stacking order, the windows above ours
    // begin.
    const auto ours = topLevelOf (display, window);

    int originX = 0, originY = 0;
    ::Window unused = 0;
    // This is the captured area's top-left in root coordinates, so it can be compared with the
    // positions of the root's children.
    XTranslateCoordinates (display, window, DefaultRootWindow (display), area.getX(), area.getY(), &originX, &originY, &unused);
    const juce::Rectangle<int> onScreen (originX, originY, area.getWidth(), area.getHeight());

    // XQueryTree lists the root's children bottom first; a failed query leaves the picture without
    // overlays.
    if (ours != 0 && XQueryTree (display, DefaultRootWindow (display), &root, &parent, &children, &count) != 0)
    {
        juce::Graphics g (image);
        bool above = false;

        for (unsigned int i = 0; i < count; ++i) // bottom to top
        {
            if (children[i] == ours)
            {
                above = true;
                continue;
            }

            XWindowAttributes attributes {};

            // Windows below ours, unmapped windows and windows whose attributes cannot be read are
            // all skipped.
            if (! above || XGetWindowAttributes (display, children[i], &attributes) == 0 || attributes.map_state != IsViewable)
                continue;

            const juce::Rectangle<int> bounds (attributes.x, attributes.y, attributes.width, attributes.height);
            const auto overlap = bounds.getIntersection (onScreen);

            if (overlap.isEmpty())
                continue;

            // The overlap is read in the child's own coordinates and drawn at its offset from the
            // area. For an area at (100,100) of 200 by 150 and a 100-by-100 menu at (250,180), the
            // overlap is (250,180,50,70); the menu's part at (0,0) is read and drawn at (150,80).
            const auto part = readWindow (display, children[i], overlap - bounds.getPosition());

            if (part.isValid())
                g.drawImageAt (part, overlap.getX() - onScreen.getX(), overlap.getY() - onScreen.getY());
        }

        if (children != nullptr)
            XFree (children);
    }

    return image;
}

std::optional<juce::Point<int>> findEmbeddedWindow (juce::Component& component)
{
    DisplayConnection connection;
    auto* display = connection.display;
    const auto window = peerWindow (component);

    if (window == 0 || display == nullptr)
        return {};

    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    std::optional<juce::Point<int>> result;
    XSync (display, False);

    // Only direct children of the peer window are considered, and a failed query gives no point.
    if (XQueryTree (display, window, &root, &parent, &children, &count) == 0)
        return {};

    // Starting from the top of the stacking order, the first viewable child wins. Its origin is
    // translated to the root and then into the component's coordinates. With no viewable child,
    // the result stays empty.
    for (unsigned int i = count; i-- > 0 && ! result.has_value();) // top to bottom
    {
        XWindowAttributes attributes {};
        int x = 0, y = 0;
        ::Window unused = 0;

        if (XGetWindowAttributes (display, children[i], &attributes) != 0 && attributes.map_state == IsViewable
            && XTranslateCoordinates (display, children[i], root, 0, 0, &x, &y, &unused))
            result = component.getLocalPoint (nullptr, juce::Point<int> (x, y));
    }

    if (children != nullptr)
        XFree (children);

    return result;
}

namespace
{
    bool hasXTest (const DisplayConnection& connection)
    {
        int eventBase = 0, errorBase = 0, major = 0, minor = 0;
        // Without a display or the XTest extension, every input function below returns false and
        // sends nothing.
        return connection.display != nullptr
            && XTestQueryExtension (connection.display, &eventBase, &errorBase, &major, &minor);
    }
}

bool clickThroughXServer (juce::Component& component, juce::Point<int> position,
                          const std::function<void()>& settle, int button, bool pointerStays)
{
    DisplayConnection connection;

    if (! hasXTest (connection))
        return false;

    // The position is in the component's coordinates, while XTest needs screen coordinates.
    const auto onScreen = component.localPointToGlobal (position);
    // Each step is sent, synced and then settled, so the application sees the move, the press and
    // the release one at a time.
    const auto send = [&] (auto&& event)
    {
        event();
        XSync (connection.display, False);
        settle();
    };

    // One step at a time, as a hand moves: a menu opened on the press highlights on the move.
    send ([&] { XTestFakeMotionEvent (connection.display, -1, onScreen.x, onScreen.y, CurrentTime); });
    send ([&] { XTestFakeButtonEvent (connection.display, (unsigned int) button, True, CurrentTime); });
    send ([&] { XTestFakeButtonEvent (connection.display, (unsigned int) button, False, CurrentTime); });

    // Then the hand leaves for the screen's far corner: no hover tooltip stays in the picture.
    if (! pointerStays)
    {
        // width - 1 and height - 1 is the bottom-right pixel of the default screen.
        const auto* screen = DefaultScreenOfDisplay (connection.display);
        send ([&] { XTestFakeMotionEvent (connection.display, -1, screen->width - 1, screen->height - 1, CurrentTime); });
    }

    return true;
}

bool movePointerAwayThroughXServer (const std::function<void()>& settle)
{
    DisplayConnection connection;

    if (! hasXTest (connection))
        return false;

    const auto* screen = DefaultScreenOfDisplay (connection.display);
    // Screen -1 makes XTest use the pointer's current screen.
    XTestFakeMotionEvent (connection.display, -1, screen->width - 1, screen->height - 1, CurrentTime);
    XSync (connection.display, False);
    settle();
    return true;
}

namespace
{
    /** The window that has the X keyboard focus; 0 when none has it or it follows the pointer. */
    ::Window focusWindow (::Display* display)
    {
        ::Window focus = 0;
        int revert = 0;
        XGetInputFocus (display, &focus, &revert);
        // PointerRoot means the focus follows the pointer, so, like None, it names no window and
        // gives 0.
        return focus == None || focus == PointerRoot ? 0 : focus;
    }
}

bool holdsKeyboardFocusInside (juce::Component& component)
{
    DisplayConnection connection;
    const auto outer = peerWindow (component);
    // With no peer window or no display, no focus is read and the result is false.
    const auto focus = outer != 0 && connection.display != nullptr ? focusWindow (connection.display) : 0;

    // The host's own window does not count: the plug-in asks for the focus on a window of its own
    // when one of its components takes the keyboard.
    if (focus == 0 || focus == outer)
        return false;

    // Walks up from the focus window and returns true once some window's parent is the peer
    // window, that is, when the focus lies nested inside the peer. Reaching the root, or a failed
    // query, gives false.
    for (auto window = focus; window != 0;)
    {
        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;

        if (XQueryTree (connection.display, window, &root, &parent, &children, &count) == 0)
            return false;

        if (children != nullptr)
            XFree (children);

        if (parent == outer)
            return true;

        window = parent == root ? 0 : parent;
    }

    return false;
}

bool keyboardFocusIsOutside (juce::Component& component)
{
    DisplayConnection connection;
    const auto window = peerWindow (component);
    const auto focus = window != 0 && connection.display != nullptr ? focusWindow (connection.display) : 0;

    // No focus, or focus on the root, does not count as outside.
    if (focus == 0 || focus == DefaultRootWindow (connection.display))
        return false;

    // Top-levels are compared, so focus on any window inside our top-level, frame included, is not
    // outside.
    const auto focusTop = topLevelOf (connection.display, focus);
    return focusTop != 0 && focusTop != topLevelOf (connection.display, window);
}

bool moveThroughXServer (juce::Point<int> onScreen, const std::function<void()>& settle)
{
    DisplayConnection connection;

    if (! hasXTest (connection))
        return false;

    // onScreen is already in screen coordinates, unlike the component-relative positions taken by
    // the other functions.
    XTestFakeMotionEvent (connection.display, -1, onScreen.x, onScreen.y, CurrentTime);
    XSync (connection.display, False);
    settle();
    return true;
}

bool dragThroughXServer (juce::Component& component, juce::Point<int> from, juce::Point<int> to,
                         const std::function<void()>& settle)
{
    DisplayConnection connection;

    if (! hasXTest (connection))
        return false;

    auto* display = connection.display;
    const auto start = component.localPointToGlobal (from), end = component.localPointToGlobal (to);
    const auto moveTo = [&] (juce::Point<int> p)
    {
        XTestFakeMotionEvent (display, -1, p.x, p.y, CurrentTime);
        XSync (display, False);
        settle();
    };

    moveTo (start);
    // Button 1 is pressed at the start and stays held through every move.
    XTestFakeButtonEvent (display, 1, True, CurrentTime);
    XSync (display, False);
    settle();

    constexpr int steps = 8;

    // The loop makes eight evenly spaced moves, multiplying before dividing so the last lands
    // exactly on end. From (0,0) to (80,40), the pointer passes (10,5), (20,10) and so on up to
    // (80,40).
    for (int i = 1; i <= steps; ++i)
        moveTo (start + (end - start) * i / steps);

    XTestFakeButtonEvent (display, 1, False, CurrentTime);
    XSync (display, False);
    settle();
    return true;
}

bool doubleClickThroughXServer (juce::Component& component, juce::Point<int> position,
                                const std::function<void()>& settle)
{
    DisplayConnection connection;

    if (! hasXTest (connection))
        return false;

    const auto onScreen = component.localPointToGlobal (position);
    XTestFakeMotionEvent (connection.display, -1, onScreen.x, onScreen.y, CurrentTime);
    XSync (connection.display, False);
    settle();

    // Both clicks well inside the double-click time, with no settling between them.
    for (int i = 0; i < 2; ++i)
    {
        // XSync after each pair only waits for the server; the application handles all four button
        // events together in the single settle after the loop.
        XTestFakeButtonEvent (connection.display, 1, True, CurrentTime);
        XTestFakeButtonEvent (connection.display, 1, False, CurrentTime);
        XSync (connection.display, False);
    }

    settle();
    return true;
}

bool typeThroughXServer (const juce::String& text, const juce::StringArray& namedKeys,
                         const std::function<void()>& settle)
{
    DisplayConnection connection;

    if (! hasXTest (connection))
        return false;

    auto* display = connection.display;
    // Shift is looked up once, and a character that needs it is typed with Shift_L held around its
    // key.
    const auto shift = XKeysymToKeycode (display, XK_Shift_L);

    const auto press = [&] (KeySym symbol, bool shifted)
    {
        const auto code = XKeysymToKeycode (display, symbol);

        // A keysym with no key in the keyboard map gives code 0, and nothing is sent for it.
        if (code == 0)
            return false;

        if (shifted)
            XTestFakeKeyEvent (display, shift, True, CurrentTime);

        XTestFakeKeyEvent (display, code, True, CurrentTime);
        XTestFakeKeyEvent (display, code, False, CurrentTime);

        if (shifted)
            XTestFakeKeyEvent (display, shift, False, CurrentTime);

        XSync (display, False);
        settle();
        return true;
    };

    for (auto c : text)
    {
        const auto lower = juce::CharacterFunctions::toLowerCase (c);

        // A Latin-1 keysym equals its character's code, so the lowered character serves as the
        // keysym, and one that changes when lowered, like 'A', is typed with Shift. A character
        // above 0x7e, or the first one with no keycode, stops typing with false after the earlier
        // ones were already typed.
        if (c > 0x7e || ! press ((KeySym) (c == ' ' ? XK_space : lower), lower != c))
            return false;
    }

    const auto control = XKeysymToKeycode (display, XK_Control_L);

    for (auto& name : namedKeys)
    {
        // A name starting with ctrl+ holds Control_L around the rest of the name, as ctrl+a does
        // for a; any other name goes to XStringToKeysym as it is, such as Return.
        const auto withControl = name.startsWith ("ctrl+");

        if (withControl)
            XTestFakeKeyEvent (display, control, True, CurrentTime);

        const auto pressed = press (XStringToKeysym ((withControl ? name.substring (5) : name).toRawUTF8()), false);

        // Control is released even when the key could not be pressed, so it is not left held when
        // false is returned.
        if (withControl)
        {
            XTestFakeKeyEvent (display, control, False, CurrentTime);
            XSync (display, False);
        }

        if (! pressed)
            return false;
    }

    return true;
}

} // namespace ombrel::test
