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

    SetWireToError findSetWireToError()
    {
        // JUCE has loaded libX11 by the time it has a connection; take the hook's setter from it.
        auto* library = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);

        if (library == nullptr)
            return nullptr;

        auto* setter = reinterpret_cast<SetWireToError> (dlsym (library, "XESetWireToError"));
        dlclose (library);
        return setter;
    }
}

bool XErrorGate::install (_XDisplay* display)
{
    static const auto setWireToError = findSetWireToError();

    if (display == nullptr || setWireToError == nullptr)
        return false;

    // Every error code, core and extension alike; the setter takes the connection's lock.
    for (int errorCode = 1; errorCode < 256; ++errorCode)
        setWireToError (display, errorCode, dropError);

    return true;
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
