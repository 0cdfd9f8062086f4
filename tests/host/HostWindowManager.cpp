#include "HostWindowManager.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace ombrel::test
{

namespace
{
    const char* const openbox = "/usr/bin/openbox";

    /** Whether a window manager has announced itself on the root window (EWMH) and its check
        window still exists: one that has gone leaves the root's property behind. */
    bool isWindowManaged()
    {
        auto* display = XOpenDisplay (nullptr);

        if (display == nullptr)
            return false;

        const auto root = DefaultRootWindow (display);
        const auto check = XInternAtom (display, "_NET_SUPPORTING_WM_CHECK", False);
        Atom type = None;
        int format = 0;
        unsigned long count = 0, remaining = 0;
        unsigned char* data = nullptr;
        ::Window checkWindow = 0;

        if (XGetWindowProperty (display, root, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &remaining, &data) == Success
            && type == XA_WINDOW && format == 32 && count == 1 && data != nullptr)
            checkWindow = (::Window) *reinterpret_cast<unsigned long*> (data);

        if (data != nullptr)
            XFree (data);

        // Looked up among the root's children: asking a window that is gone would be an X error.
        bool found = false;
        ::Window rootReturn = 0, parent = 0, *children = nullptr;
        unsigned int numChildren = 0;

        if (checkWindow != 0 && XQueryTree (display, root, &rootReturn, &parent, &children, &numChildren) != 0)
            for (unsigned int i = 0; i < numChildren && ! found; ++i)
                found = children[i] == checkWindow;

        if (children != nullptr)
            XFree (children);

        XCloseDisplay (display);
        return found;
    }
}

bool ScopedWindowManager::isAvailable()
{
    return juce::File (openbox).existsAsFile();
}

ScopedWindowManager::ScopedWindowManager()
{
    if (isWindowManaged())
    {
        running = true;
        return;
    }

    // The tests point XDG_DATA_DIRS at their temporary folder, where openbox would find no theme
    // and quit.
    const juce::StringArray command { "/usr/bin/env", "XDG_DATA_DIRS=/usr/local/share:/usr/share", openbox, "--sm-disable" };

    if (! isAvailable() || ! process.start (command, 0))
        return;

    // Ready once it has announced itself and still runs (a start-up fault ends it right after).
    for (int i = 0; i < 500 && ! running && process.isRunning(); ++i)
    {
        running = isWindowManaged() && process.isRunning();

        if (! running)
            juce::Thread::sleep (10);
    }
}

ScopedWindowManager::~ScopedWindowManager()
{
    if (process.isRunning())
    {
        process.kill();
        process.waitForProcessToFinish (2000);
    }
}

} // namespace ombrel::test
