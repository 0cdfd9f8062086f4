#pragma once

#include <cstdint>

struct _XDisplay;

namespace fendle
{

/** Keeps the X errors of one display connection, the plug-in's own, from the process's X error
    handler.

    Inside a host, that handler is the host's (GTK's ends the process) or Xlib's default (which
    ends it too), and JUCE installs none of its own. Requests on windows of other clients, or on
    windows that have just been destroyed, fail in the normal course of things; the failing call
    already returns its failure to the caller, so the error itself is dropped.

    The gate is a per-connection hook of Xlib's, not the process-wide handler: errors on the
    host's own connections reach the host's handler as before, several plug-in libraries in one
    process each gate their own connection, a handler the host installs later changes nothing,
    and nothing of the plug-in stays installed once its connection is closed. */
class XErrorGate
{
public:
    /** Drops every error of this connection from now on. False when Xlib offers no hook. */
    static bool install (_XDisplay* display);

    /** How many errors the gates of this library have dropped. */
    static std::int64_t getDroppedErrorCount();
};

} // namespace fendle
