#pragma once

#include <juce_core/juce_core.h>

namespace ombrel::test
{

/** Openbox managing the windows of the X server that DISPLAY names, for as long as the object
    lives: the frames, reparenting and focus handling that a user's desktop adds to the host's
    windows. */
class ScopedWindowManager
{
public:
    ScopedWindowManager();
    ~ScopedWindowManager();

    /** Whether openbox is installed. */
    static bool isAvailable();

    /** Whether a window manager manages the X server's windows: the openbox started here, or one
        that was there before. */
    bool isRunning() const noexcept { return running; }

private:
    juce::ChildProcess process;
    bool running = false;

    JUCE_DECLARE_NON_COPYABLE (ScopedWindowManager)
};

} // namespace ombrel::test
