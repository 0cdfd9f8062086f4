#pragma once

namespace fendle
{

/** Tells whether the window in front belongs to this process. Tests replace it. */
class ForegroundQuery
{
public:
    virtual ~ForegroundQuery() = default;

    /** True when the window in front belongs to this process, when there is none, or when it
        cannot be told. */
    virtual bool isProcessInForeground() = 0;

    /** The platform's answer (on X11: the owner of _NET_ACTIVE_WINDOW, by _NET_WM_PID). */
    static ForegroundQuery& getSystemQuery();
};

} // namespace fendle
