#include "HostEditorLayout.h"
#include "HostEditorWindow.h"
#include "HostTestSupport.h"
#include "HostXDisplay.h"

#include "support/BackgroundAudio.h"
#include "support/DesktopInput.h"
#include "support/TestEnvironment.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

using namespace ombrel::test;
using namespace ombrel::test::editorPoints;

// A host whose X error handler ends the process, as GTK's does, with the built plug-ins' editors
// open while the desktop's active window is one that has just been closed. The plug-ins make
// requests on their own X connections that fail in the normal course of things; none of those
// errors may reach this handler. The test names the root window's active window, so CTest runs
// it on an X server of its own (OMBREL_OWN_X_SERVER); elsewhere it skips.
namespace
{
    int endTheProcess (Display*, XErrorEvent* event)
    {
        std::fprintf (stderr, "fatal X error: code %d, request %d.%d\n",
                      (int) event->error_code, (int) event->request_code, (int) event->minor_code);
        std::fflush (stderr);
        std::_Exit (3);
    }

    int errorsSeen = 0;

    int countError (Display*, XErrorEvent*)
    {
        ++errorsSeen;
        return 0;
    }

    class HostXErrors : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            if (! hasAnXServerOfItsOwn())
                GTEST_SKIP() << "runs on an X server of its own (OMBREL_OWN_X_SERVER)";

            hostDisplay = XOpenDisplay (nullptr);
            ASSERT_NE (hostDisplay, nullptr);

            // Another application's window, named active by the window manager, then closed.
            const auto root = DefaultRootWindow (hostDisplay);
            closedWindow = XCreateSimpleWindow (hostDisplay, root, 0, 0, 10, 10, 0, 0, 0);
            const long otherPid = (long) getppid();
            XChangeProperty (hostDisplay, closedWindow, XInternAtom (hostDisplay, "_NET_WM_PID", False),
                             XA_CARDINAL, 32, PropModeReplace, (const unsigned char*) &otherPid, 1);
            const long active = (long) closedWindow;
            XChangeProperty (hostDisplay, root, XInternAtom (hostDisplay, "_NET_ACTIVE_WINDOW", False),
                             XA_WINDOW, 32, PropModeReplace, (const unsigned char*) &active, 1);
            XDestroyWindow (hostDisplay, closedWindow);
            XSync (hostDisplay, False);

            previousHandler = XSetErrorHandler (endTheProcess);
        }

        void TearDown() override
        {
            if (hostDisplay != nullptr)
            {
                XSetErrorHandler (previousHandler);
                XDeleteProperty (hostDisplay, DefaultRootWindow (hostDisplay),
                                 XInternAtom (hostDisplay, "_NET_ACTIVE_WINDOW", False));
                XCloseDisplay (hostDisplay);
            }
        }

        /** A request on the host's own connection that fails, as one on a closed window does. */
        bool hostsOwnErrorReachesItsHandler()
        {
            errorsSeen = 0;
            const auto fatal = XSetErrorHandler (countError);
            Window root, parent, *children = nullptr;
            unsigned int count = 0;
            XQueryTree (hostDisplay, closedWindow, &root, &parent, &children, &count);
            XSync (hostDisplay, False);
            XSetErrorHandler (fatal);
            return errorsSeen == 1;
        }

        Display* hostDisplay = nullptr;
        Window closedWindow = 0;
        XErrorHandler previousHandler = nullptr;
    };
}

TEST_F (HostXErrors, EditorsOfBothFormatsKeepAHostWithAFatalHandlerAliveWhenTheActiveWindowIsClosed)
{
    std::unique_ptr<juce::AudioPluginInstance> plugins[] = { loadPlugin (PluginFormat::vst3),
                                                             loadPlugin (PluginFormat::vst2) };

    for (auto& plugin : plugins)
    {
        ASSERT_NE (plugin, nullptr);
        plugin->prepareToPlay (48000.0, 512);
    }

    {
        // The transport plays while both editors open and close, twice, then stay open a while.
        BackgroundAudio vst3Audio (*plugins[0], 512), vst2Audio (*plugins[1], 512);

        for (int round = 0; round < 3; ++round)
        {
            SCOPED_TRACE ("round " + juce::String (round));
            EditorWindow vst3 (*plugins[0]);
            EditorWindow vst2 (*plugins[1]);
            ASSERT_NE (vst3.editor, nullptr);
            ASSERT_NE (vst2.editor, nullptr);
            vst2.window->setTopLeftPosition (vst3.window->getRight(), 0);

            // The editors' timers ask for the active window's owner every 40 to 60 ms.
            pump (round < 2 ? 300 : 1500);

            if (round < 2)
                continue;

            // Both editors still answer a click, once the X server shows their windows: Wet moves
            // towards its top. (Reading their pictures would risk an error on the host's handler.)
            const auto step = [] { pump (30); };

            for (auto* window : { &vst3, &vst2 })
                ASSERT_TRUE (waitUntil ([window] { return findEmbeddedWindow (*window->editor).has_value(); }))
                    << "the editor shows";

            const auto vst3Wet = paramValue (*plugins[0], "wet");
            ASSERT_TRUE (clickThroughXServer (*vst3.editor, wetFaderTop, step));
            EXPECT_TRUE (waitUntil ([&] { return paramValue (*plugins[0], "wet") > vst3Wet + 1.0; }))
                << "the VST3 editor answers the click";

            const auto origin = findEmbeddedWindow (*vst2.editor);
            ASSERT_TRUE (origin.has_value());
            const auto vst2Wet = paramValue (*plugins[1], "wet");
            ASSERT_TRUE (clickThroughXServer (*vst2.editor, wetFaderTop + *origin, step));
            EXPECT_TRUE (waitUntil ([&] { return paramValue (*plugins[1], "wet") > vst2Wet + 1.0; }))
                << "the VST2 editor answers the click";
        }
    }

    EXPECT_TRUE (hostsOwnErrorReachesItsHandler()) << "with both plug-ins loaded";

    for (auto& plugin : plugins)
        plugin.reset();

    pump (100);
    EXPECT_TRUE (hostsOwnErrorReachesItsHandler()) << "after both plug-ins are gone";
}
