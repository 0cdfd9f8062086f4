#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_events/native/juce_linux_EventLoopInternal.h>

#include "support/MessageLoop.h"

namespace ombrel::test
{

/** Hands the window system's queued events to their windows now. Xlib reads events into a queue
    of its own while it waits for a reply, and the message loop only looks at the connection: an
    event queued that way (the focus event of a window the test just focused) would otherwise
    wait for the server's next traffic, and arrive in the middle of a later step. */
inline void deliverQueuedWindowEvents()
{
    for (int fd : juce::LinuxEventLoopInternal::getRegisteredFds())
        juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (fd);

    runMessageLoop (5);
}

/** The keyboard focus belongs to the X server, and a window of a test running beside would take
    it: tests that need it run on an X server of their own, which CTest marks with
    OMBREL_OWN_X_SERVER. */
inline bool hasAnXServerOfItsOwn()
{
    return juce::SystemStats::getEnvironmentVariable ("OMBREL_OWN_X_SERVER", {}).isNotEmpty()
        && juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isNotEmpty();
}

/** Puts a top-level component on the desktop, shown, and gives it the keyboard focus through the
    X server, as a host window the user clicked into. Empty when done, else why not: a test that
    needs the focus fails with it rather than passing without having checked anything. */
inline juce::String showOnDesktopWithFocus (juce::Component& window)
{
    window.setWantsKeyboardFocus (true);
    window.addToDesktop (0);
    window.setVisible (true);

    // The server gives the focus only once it has mapped the window; its focus event, which the
    // window's peer answers by taking the focus for the window again, is delivered before the
    // focus counts as given.
    for (int attempt = 0, kept = 0; attempt < 300; ++attempt)
    {
        runMessageLoop (20);
        deliverQueuedWindowEvents();

        if (! window.hasKeyboardFocus (true))
        {
            kept = 0;
            window.grabKeyboardFocus();
        }
        else if (++kept >= 5)
        {
            return {};
        }
    }

    return "the test display did not give the window the keyboard focus";
}

/** Real input through a window's peer, as the window system delivers it: the mouse at points of
    the peer's component, keys to whichever component holds the keyboard focus. */
struct PeerInput
{
    explicit PeerInput (juce::ComponentPeer& p) : peer (p) {}

    void send (juce::Point<float> position, juce::ModifierKeys mods)
    {
        time += 20;
        peer.handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, mods,
                               juce::MouseInputSource::defaultPressure,
                               juce::MouseInputSource::defaultOrientation, time);
    }

    void click (juce::Point<float> position, juce::ModifierKeys button = juce::ModifierKeys::leftButtonModifier)
    {
        send (position, {});
        send (position, button);
        send (position, {});
    }

    void doubleClick (juce::Point<float> position)
    {
        click (position);
        click (position);
    }

    void drag (juce::Point<float> from, juce::Point<float> to)
    {
        send (from, {});
        send (from, juce::ModifierKeys::leftButtonModifier);
        send ((from + to) * 0.5f, juce::ModifierKeys::leftButtonModifier);
        send (to, juce::ModifierKeys::leftButtonModifier);
        send (to, {});
    }

    void type (const juce::String& text)
    {
        for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
            peer.handleKeyPress (juce::KeyPress ((int) *p, {}, *p));
    }

    void press (int keyCode)
    {
        peer.handleKeyPress (juce::KeyPress (keyCode));
    }

    juce::ComponentPeer& peer;
    juce::int64 time = juce::Time::currentTimeMillis();
};

} // namespace ombrel::test
