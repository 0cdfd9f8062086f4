// JUCE's X11 declarations are only visible with this set before its headers.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include <juce_gui_basics/juce_gui_basics.h>

#include "framework/core/platform/FendleForegroundQuery.h"

namespace fendle
{

namespace
{
   #if JUCE_LINUX || JUCE_BSD
    // On X11, reads the window manager's active window and compares that window's owner pid with
    // this process. Each case that cannot be told answers true.
    class SystemForegroundQuery : public ForegroundQuery
    {
    public:
        bool isProcessInForeground() override
        {
            // No window system is created just to answer; without an existing instance there is no
            // display.
            auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
            auto* display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;

            if (display == nullptr)
                return true;

            auto* x11 = juce::X11Symbols::getInstance();
            const juce::XWindowSystemUtilities::ScopedXLock xLock;

            // The atoms are only looked up, never created; None means the window manager never
            // published them, so the answer cannot be told.
            const auto activeAtom = x11->xInternAtom (display, "_NET_ACTIVE_WINDOW", True);
            const auto pidAtom = x11->xInternAtom (display, "_NET_WM_PID", True);

            if (activeAtom == None || pidAtom == None)
                return true;

            // readCardinal gives 0 both for "no active window" and for a read that failed.
            const auto active = readCardinal (display, x11->xDefaultRootWindow (display), activeAtom, XA_WINDOW);

            if (active == 0)
                return true;

            const auto pid = readCardinal (display, (::Window) active, pidAtom, XA_CARDINAL);
            // A pid of 0 means the window names no owner or it could not be read, and counts as in
            // front.
            return pid == 0 || pid == (unsigned long) getpid();
        }

    private:
        // Returns the first 32-bit item of the property, or 0 when the read fails, is empty or has
        // another format.
        static unsigned long readCardinal (::Display* display, ::Window window, Atom property, Atom type)
        {
            const juce::XWindowSystemUtilities::GetXProperty reply (display, window, property, 0, 1, false, type);

            if (! reply.success || reply.data == nullptr || reply.numItems < 1 || reply.actualFormat != 32)
                return 0;

            // Format-32 properties come back as an array of longs.
            return *reinterpret_cast<const unsigned long*> (reply.data);
        }
    };
   #else
    class SystemForegroundQuery : public ForegroundQuery
    {
    public:
        bool isProcessInForeground() override { return true; }
    };
   #endif
}

ForegroundQuery& ForegroundQuery::getSystemQuery()
{
    // A function-local static: it is built on the first call, and every caller shares that one
    // instance for the rest of the process.
    static SystemForegroundQuery query;
    return query;
}

} // namespace fendle
