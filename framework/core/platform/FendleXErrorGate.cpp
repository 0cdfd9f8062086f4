#include "framework/core/platform/FendleXErrorGate.h"

#if defined (__linux__) || defined (__FreeBSD__) || defined (__NetBSD__) || defined (__OpenBSD__)
 #include <X11/Xlib.h>
 #include <X11/Xproto.h>
 #include <dlfcn.h>

 #include <atomic>

namespace fendle
{

namespace
{
    std::atomic<std::int64_t> droppedErrors { 0 };

    // Xlib converts each error through the connection's wire-to-error hook before it calls the
    // process's handler; a hook that returns False ends the error's delivery there.
    Bool dropError (Display*, XErrorEvent*, xError*)
    {
        droppedErrors.fetch_add (1, std::memory_order_relaxed);
        return False;
    }

    using WireToError = Bool (*) (Display*, XErrorEvent*, xError*);
    using SetWireToError = WireToError (*) (Display*, int, WireToError);

    /** The setter of the libX11 that JUCE has loaded now. Looked up at each install and never
        kept: JUCE unloads libX11 with the last instance when the host holds no reference to it,
        and the next instance may find it loaded again at another address. */
    SetWireToError findSetWireToError (void*& library)
    {
        library = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
        return library != nullptr ? reinterpret_cast<SetWireToError> (dlsym (library, "XESetWireToError")) : nullptr;
    }
}

bool XErrorGate::install (_XDisplay* display)
{
    if (display == nullptr)
        return false;

    // The handle keeps libX11 where the setter was found until the hooks are set.
    void* library = nullptr;
    const auto setWireToError = findSetWireToError (library);

    if (setWireToError != nullptr)
    {
        // Every error code, core and extension alike; the setter takes the connection's lock.
        for (int errorCode = 1; errorCode < 256; ++errorCode)
            setWireToError (display, errorCode, dropError);
    }

    if (library != nullptr)
        dlclose (library);

    return setWireToError != nullptr;
}

std::int64_t XErrorGate::getDroppedErrorCount()
{
    return droppedErrors.load (std::memory_order_relaxed);
}

} // namespace fendle

#else

namespace fendle
{

bool XErrorGate::install (_XDisplay*) { return false; }
std::int64_t XErrorGate::getDroppedErrorCount() { return 0; }

} // namespace fendle

#endif
