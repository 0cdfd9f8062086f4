#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include "framework/core/platform/FendleXErrorGate.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <vector>

// The plug-in's JUCE opens an X connection of its own in the host's process; its errors must
// never reach the host's X error handler, which may end the process, while the errors of the
// host's own connections still do.
namespace
{
    struct SeenError
    {
        Display* display;
        int errorCode;
        int requestCode;
    };

    std::vector<SeenError> seenErrors;

    int recordError (Display* display, XErrorEvent* event)
    {
        seenErrors.push_back ({ display, event->error_code, event->request_code });
        return 0;
    }

    /** A window that another client made and destroyed, as the desktop's closed windows are. */
    Window makeDestroyedWindow (Display* display)
    {
        const auto window = XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0, 10, 10, 0, 0, 0);
        XDestroyWindow (display, window);
        XSync (display, False);
        return window;
    }
}

TEST (XErrorGateTest, FailingRequestsOnThePluginsConnectionAreDroppedWhileTheHostsReachItsHandler)
{
    auto* windowSystem = juce::XWindowSystem::getInstance();
    auto* pluginDisplay = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;

    if (pluginDisplay == nullptr)
        GTEST_SKIP() << "needs an X server";

    auto* hostDisplay = XOpenDisplay (nullptr);
    ASSERT_NE (hostDisplay, nullptr);
    const auto gone = makeDestroyedWindow (hostDisplay);

    // The host installs its handler after the plug-in's connection was opened.
    seenErrors.clear();
    const auto previousHandler = XSetErrorHandler (recordError);
    const auto droppedBefore = fendle::XErrorGate::getDroppedErrorCount();

    // JUCE's own walk up from a focus window that has just been destroyed (X_QueryTree), and a
    // property read of it (X_GetProperty), on the plug-in's connection.
    EXPECT_FALSE (windowSystem->isParentWindowOf (DefaultRootWindow (pluginDisplay), gone));
    {
        const juce::XWindowSystemUtilities::ScopedXLock xLock;
        const juce::XWindowSystemUtilities::GetXProperty property (pluginDisplay, gone, XA_WM_NAME, 0, 1, false, XA_STRING);
        EXPECT_FALSE (property.success);
        juce::X11Symbols::getInstance()->xSync (pluginDisplay, False);
    }

    EXPECT_TRUE (seenErrors.empty());
    EXPECT_EQ (fendle::XErrorGate::getDroppedErrorCount() - droppedBefore, 2);

    // The same request on the host's own connection still reaches the host's handler.
    Window root, parent, *children = nullptr;
    unsigned int childCount = 0;
    EXPECT_EQ (XQueryTree (hostDisplay, gone, &root, &parent, &children, &childCount), 0);
    XSync (hostDisplay, False);

    ASSERT_EQ (seenErrors.size(), 1u);
    EXPECT_EQ (seenErrors[0].display, hostDisplay);
    EXPECT_EQ (seenErrors[0].errorCode, BadWindow);
    EXPECT_EQ (seenErrors[0].requestCode, X_QueryTree);

    XSetErrorHandler (previousHandler);
    XCloseDisplay (hostDisplay);
}
