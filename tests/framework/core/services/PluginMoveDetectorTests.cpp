/*
 * Tests a detector that watches an editor component and tells listeners when its top-level window
 * moves, when the host process goes to or from the foreground, and whether the display scale
 * counts as hi-res. A fake foreground query replaces the system one, so a test switches focus by
 * setting a flag. Listeners write tagged lines into one shared log, so the order and count of
 * reports across listeners can be checked. Ticks are driven by calling timerCallback directly, and
 * the window tests skip when no display is available.
 */
#include <gtest/gtest.h>

#include "framework/core/services/FendlePluginMoveDetector.h"
#include "framework/core/platform/FendleForegroundQuery.h"
#include "support/TestEnvironment.h"

namespace
{
    using fendle::PluginMoveDetector;

    // The detector asks this on each tick, so tests flip inFront between ticks to simulate the
    // host losing or regaining focus.
    struct FakeForeground : fendle::ForegroundQuery
    {
        bool isProcessInForeground() override { return inFront; }
        bool inFront = true;
    };

    // Appends "<name> <event>" to a log held by reference and shared by all listeners, so the log
    // must outlive every listener that writes to it.
    struct RecordingListener : PluginMoveDetector::Listener
    {
        RecordingListener (juce::StringArray& logToUse, juce::String nameToUse)
            : log (logToUse), name (std::move (nameToUse)) {}

        void editorMoved (PluginMoveDetector*) override                    { log.add (name + " moved"); }
        void hostFocusChanged (PluginMoveDetector*, bool inBackground) override
        {
            log.add (name + (inBackground ? " background" : " foreground"));
        }
        void hiResDisplayChanged (PluginMoveDetector*, bool hiRes) override { log.add (name + (hiRes ? " hires" : " lores")); }

        juce::StringArray& log;
        juce::String name;
    };
}

TEST (PluginMoveDetector, ReportsHostFocusChangesFromTheLastListenerToTheFirst)
{
    FakeForeground foreground;
    juce::Component editor;
    PluginMoveDetector detector (editor, &foreground);

    juce::StringArray log;
    RecordingListener first (log, "first"), second (log, "second");
    detector.addListener (&first);
    detector.addListener (&second);
    detector.addListener (&second);
    // Each add reports the current display state at once, including the repeated add of second;
    // the later background tick logs second only once, so the duplicate is not registered twice.
    EXPECT_EQ (log, juce::StringArray ({ "first lores", "second lores", "second lores" }));

    log.clear();
    // With the foreground state unchanged, a tick reports nothing.
    detector.timerCallback();
    EXPECT_TRUE (log.isEmpty());

    foreground.inFront = false;
    detector.timerCallback();
    detector.timerCallback();
    // Only the transition is reported, so the second background tick adds nothing; listeners are
    // called from the last added to the first.
    EXPECT_EQ (log, juce::StringArray ({ "second background", "first background" }));
    EXPECT_FALSE (detector.isHostInForeground());

    log.clear();
    detector.removeListener (&second);
    foreground.inFront = true;
    detector.timerCallback();
    // After removal, only first hears the return to the foreground.
    EXPECT_EQ (log, juce::StringArray ({ "first foreground" }));
}

// Whole scales 2 and 4 are hi-res, while fractional scales and the odd whole scales 1 and 3 are
// not.
TEST (PluginMoveDetector, OnlyEvenScalesAreHiRes)
{
    const std::pair<double, bool> cases[] = {
        { 1.0, false }, { 1.25, false }, { 1.5, false }, { 2.0, true }, { 3.0, false }, { 4.0, true }, { 0.5, false },
    };

    for (auto& [scale, hiRes] : cases)
        EXPECT_EQ (PluginMoveDetector::isHiResScale (scale), hiRes) << scale;
}

namespace
{
    /** A window on the desktop holding the watched editor, as a host would. */
    struct HostWindow
    {
        // Gives the editor a real top-level window at (100, 100) whose desktop position the test
        // can change.
        HostWindow()
        {
            window.setBounds (100, 100, 300, 200);
            window.addToDesktop (juce::ComponentPeer::windowIsTemporary);
            window.setVisible (true);
        }

        juce::Component window;
    };
}

TEST (PluginMoveDetector, ReportsEachTickInWhichTheWindowMoved)
{
    if (! ombrel::test::isDisplayAvailable())
        GTEST_SKIP() << "needs an X display";

    FakeForeground foreground;
    HostWindow host;
    juce::Component editor;
    editor.setBounds (0, 0, 200, 100);
    host.window.addAndMakeVisible (editor);

    PluginMoveDetector detector (editor, &foreground);
    juce::StringArray log;
    RecordingListener listener (log, "l");
    detector.addListener (&listener);
    // Drops the lores line that addListener logs.
    log.clear();

    detector.timerCallback();
    EXPECT_TRUE (log.isEmpty());

    host.window.setTopLeftPosition (160, 130);
    detector.timerCallback();
    detector.timerCallback();
    // One move gives one report over two ticks, because the second tick sees the same position as
    // the first.
    EXPECT_EQ (log, juce::StringArray ("l moved"));

    // While the host is in the background nothing else is looked at.
    log.clear();
    foreground.inFront = false;
    // While the host is in the background this move goes unreported; it is reported after "l
    // foreground" on the next tick in front.
    host.window.setTopLeftPosition (200, 150);
    detector.timerCallback();
    EXPECT_EQ (log, juce::StringArray ("l background"));

    log.clear();
    foreground.inFront = true;
    detector.timerCallback();
    EXPECT_EQ (log, juce::StringArray ({ "l foreground", "l moved" }));
}

// The editor changes windows after the detector is made, and both the switch and a later move of
// the new window must be reported, so the window is looked up on each tick.
TEST (PluginMoveDetector, TopLevelWindowIsNotCachedFromTheFirstTick)
{
    if (! ombrel::test::isDisplayAvailable())
        GTEST_SKIP() << "needs an X display";

    FakeForeground foreground;
    juce::Component editor;
    editor.setBounds (0, 0, 200, 100);

    // The first tick sees the editor in a window the host later moves it out of.
    HostWindow first;
    first.window.addAndMakeVisible (editor);

    PluginMoveDetector detector (editor, &foreground);
    juce::StringArray log;
    RecordingListener listener (log, "l");
    detector.addListener (&listener);
    log.clear();

    HostWindow second;
    second.window.setTopLeftPosition (500, 400);
    second.window.addAndMakeVisible (editor);
    detector.timerCallback();
    EXPECT_EQ (log, juce::StringArray ("l moved"));

    log.clear();
    second.window.setTopLeftPosition (520, 430);
    detector.timerCallback();
    EXPECT_EQ (log, juce::StringArray ("l moved"));

    // second is declared after the editor, so it is destroyed first; this detaches the editor from
    // it beforehand.
    second.window.removeChildComponent (&editor);
}

TEST (PluginMoveDetector, SystemForegroundQueryAnswersWithoutAWindowManager)
{
    // Xvfb runs without a window manager, so nothing names an active window: assume in front.
    EXPECT_TRUE (fendle::ForegroundQuery::getSystemQuery().isProcessInForeground());
}
