/*
 * Tests the plugin editor shell built by a fixture around a test processor and its settings file.
 * The update rules are driven by a fixed clock set through currentTimeMillis before initialise,
 * across ordinary and extreme 64-bit times, and by a local HTTP server that serves the version and
 * the change log. The tests also cover clamping of window size against a display area set through
 * displayUserArea, settings read and written, refresh and MIDI learn of widgets, parameter lookup
 * for child components, dropped presets, and lifetime cases: call-outs left open, wrapper windows,
 * state loads from a host thread, and look-and-feel dependent painting.
 */
#include "tests/framework/editor/ShellTestSupport.h"
#include "framework/editor/windows/FendlePluginWindowsHolder.h"
#include "framework/gui/lookandfeel/FendleLookAndFeel.h"
#include "support/LocalHttpServer.h"

#include <atomic>
#include <thread>

using namespace fendle;
using namespace fendle::test;

namespace
{
    // Milliseconds: an hour is 3600000, a day is 24 hours and a week is 7 days.
    constexpr juce::int64 day = 86400000, hour = 3600000, week = 604800000;
    constexpr juce::int64 now = 1800000000000;   // a fixed clock for the update schedule

    // Polls the condition and pumps pending messages between polls, 5 ms apart. Returns false once
    // the timeout has passed without the condition holding.
    bool waitUntil (const std::function<bool()>& condition, int timeoutMs)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

        while (! condition())
        {
            if (juce::Time::getMillisecondCounter() > end)
                return false;

            settleMessages();
            juce::Thread::sleep (5);
        }

        return true;
    }
}

class PluginEditorTest : public EditorShellFixture
{
protected:
    SettingsFile& settings() { return *processor->getSettingsFile(); }
};

//==============================================================================
TEST_F (PluginEditorTest, AVersionCheckStartsOnlyOnceADayHasPassed)
{
    // A server that answers nothing useful: only whether the thread started counts here.
    ombrel::test::LocalHttpServer server ([] (const juce::String&) { return ombrel::test::LocalHttpServer::Response::text ("", 404); });
    // The check starts at exactly a day since the last one, not a millisecond earlier.
    const struct { juce::int64 sinceLastCheck; bool starts; } cases[] = { { day - 1, false }, { day, true } };

    for (auto& c : cases)
    {
        settings().setLastVersionCheck (now - c.sinceLastCheck);
        editor = std::make_unique<ShellEditor> (*processor, server.getURL ("/releaseNotes/test").toString (false));
        // The clock is swapped before initialise, because the check's thread is already running,
        // or not, when initialise returns.
        editor->currentTimeMillis = [] { return now; };
        editor->initialise();
        EXPECT_EQ (editor->getUpdateChecker()->isThreadRunning(), c.starts) << c.sinceLastCheck;
        editor.reset();
    }
}

TEST_F (PluginEditorTest, ChangeLogIsFetchedForAFreshReleaseOrOnceAWeek)
{
    // A newer release less than a day old fetches the change log even though the last fetch was an
    // hour ago. Otherwise a fetch needs more than a week since the last one: exactly a week is not
    // enough. When the server has nothing newer, nothing is fetched.
    const struct { bool newer; juce::int64 releaseAge, lastFetchAge; bool fetches; } cases[] = {
        { true, 23 * hour, hour, true },
        { true, 3 * day, hour, false },
        { true, 3 * day, week + 1, true },
        { true, 3 * day, week, false },
        { false, hour, week * 2, false },
    };

    for (auto& c : cases)
    {
        settings().setLastChangeLogTime (now - c.lastFetchAge);
        // With the last check stamped as now, initialise starts no check, and the test reports the
        // result through versionCheckFinished itself.
        settings().setLastVersionCheck (now);   // no check of its own at start
        editor = std::make_unique<ShellEditor> (*processor);
        editor->currentTimeMillis = [] { return now; };
        editor->initialise();

        editor->versionCheckFinished (nullptr, c.newer, now - c.releaseAge);

        // A fetch stamps lastChangeLogTime with the clock, so equality with now shows that a fetch
        // happened.
        EXPECT_EQ (settings().getLastChangeLogTime() == now, c.fetches) << c.releaseAge << " " << c.lastFetchAge;
        // Every finished check records the clock as the time of the last check, whether or not it
        // fetched.
        EXPECT_EQ (settings().getValue ("lastVersionCheck"), juce::String (now));
        editor.reset();
    }
}

// Stored times and release dates are untrusted: the rules hold for any 64-bit value, with no sum
// that overflows.
TEST_F (PluginEditorTest, TheDailyCheckHoldsForAnyStoredTime)
{
    constexpr auto lowest = std::numeric_limits<juce::int64>::min(), highest = std::numeric_limits<juce::int64>::max();
    constexpr juce::int64 farFuture = now + 100 * 365 * day;
    ombrel::test::LocalHttpServer server ([] (const juce::String&) { return ombrel::test::LocalHttpServer::Response::text ("", 404); });

    // A check starts when at least a day has passed since the stored time. A stored time in the
    // future starts none. Some gaps exceed int64: highest minus lowest is 2^64 - 1, and 0 minus
    // lowest is 2^63. Both still count as more than a day.
    const struct { juce::int64 clock, lastCheck; bool starts; } cases[] = {
        { now, 0, true },
        { now, -1, true },
        { now, -day, true },
        { now, lowest, true },
        { now, now - day, true },
        { now, now - day + 1, false },
        { now, now, false },
        { now, farFuture, false },
        { now, highest, false },
        { highest, lowest, true },
        { highest, highest - day, true },
        { highest, highest - day + 1, false },
        { lowest, lowest, false },
        { lowest, highest, false },
        { 0, lowest, true },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.lastCheck) + " at " + juce::String (c.clock));
        settings().setLastVersionCheck (c.lastCheck);
        editor = std::make_unique<ShellEditor> (*processor, server.getURL ("/releaseNotes/test").toString (false));
        ASSERT_EQ (editor->getLastVersionCheck(), c.lastCheck);
        editor->currentTimeMillis = [clock = c.clock] { return clock; };
        editor->initialise();
        EXPECT_EQ (editor->getUpdateChecker()->isThreadRunning(), c.starts);
        editor.reset();
    }
}

TEST_F (PluginEditorTest, TheChangeLogRulesHoldForAnyStoredTimeAndReleaseDate)
{
    constexpr auto lowest = std::numeric_limits<juce::int64>::min(), highest = std::numeric_limits<juce::int64>::max();
    constexpr juce::int64 farFuture = now + 100 * 365 * day;

    // The last fetch is never stored as the clock's own time here: a fetch writes that time.
    const struct { juce::int64 clock, releaseDate, lastFetch; bool fetches; } cases[] = {
        { now, highest, now - hour, true },
        { now, farFuture, now - hour, true },
        { now, now, now - hour, true },
        { now, now - day + 1, now - hour, true },
        { now, now - day, now - hour, false },
        { now, 0, now - week, false },
        { now, 0, now - week - 1, true },
        { now, -1, 0, true },
        { now, -day, -1, true },
        { now, lowest, lowest, true },
        { now, lowest, highest, false },
        { now, 0, farFuture, false },
        { now, 0, highest, false },
        { highest, lowest, lowest, true },
        { highest, highest - day, highest - hour, false },
        { highest, highest - day + 1, highest - hour, true },
        { lowest, highest, highest, true },
        { lowest, lowest, highest, true },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.releaseDate) + ", last fetch " + juce::String (c.lastFetch) + " at " + juce::String (c.clock));
        settings().setLastChangeLogTime (c.lastFetch);
        settings().setLastVersionCheck (c.clock);   // no check of its own at start
        editor = std::make_unique<ShellEditor> (*processor);
        ASSERT_EQ (editor->getLastChangeLogTime(), c.lastFetch);
        editor->currentTimeMillis = [clock = c.clock] { return clock; };
        editor->initialise();

        editor->versionCheckFinished (nullptr, true, c.releaseDate);

        // After a fetch the stored time is the clock; without one it keeps the last fetch.
        EXPECT_EQ (settings().getValue ("lastChangeLogTime"), juce::String (c.fetches ? c.clock : c.lastFetch));
        EXPECT_EQ (settings().getValue ("lastVersionCheck"), juce::String (c.clock));
        editor.reset();
    }
}

TEST_F (PluginEditorTest, ANewerVersionOnTheServerShowsTheNotice)
{
    // A real change log is shown as it is. One line of all that the checker accepts, as a broken or
    // hostile server may send it, reaches the notice too, without holding the editor for minutes.
    const auto oneLine = juce::String::repeatedString ("x", UpdateChecker::maxChangeLogReplyBytes);
    const juce::String changeLogs[] = { juce::CharPointer_UTF8 ("Version 99: everything is new\n- faster\n- \xc3\xa9t\xc3\xa9"), oneLine };

    for (const auto& changeLog : changeLogs)
    {
        SCOPED_TRACE (changeLog.length());
        // Released an hour ago, so fresh enough that the change log is fetched without a weekly
        // wait.
        const auto released = juce::Time::currentTimeMillis() - hour;
        // The server answers the version and change-log paths and returns 404 for anything else.
        ombrel::test::LocalHttpServer server ([released, changeLog] (const juce::String& path)
        {
            if (path.endsWith ("lastVersion.php"))
                return ombrel::test::LocalHttpServer::Response::text ("winVersion:99.0.0;winReleaseDate:" + juce::String (released));

            if (path.endsWith ("changeLogWin.php"))
                return ombrel::test::LocalHttpServer::Response::text (changeLog);

            return ombrel::test::LocalHttpServer::Response::text ("", 404);
        });
        ASSERT_TRUE (server.isListening());

        // A last check at time 0 lies more than a day back on the real clock, so opening the
        // editor starts the check.
        settings().setLastVersionCheck (0);
        auto& e = openEditor (server.getURL ("/releaseNotes/test").toString (false));

        // The check and the fetch run in the background, so the test waits up to 15 s for the
        // notice to appear.
        ASSERT_TRUE (waitUntil ([&] { return e.changeLogComponent.isVisible(); }, 15000));
        EXPECT_TRUE (e.changeLogComponent.isEnabled());
        // While the notice is shown, the header and footer are disabled.
        EXPECT_FALSE (e.header->isEnabled());
        EXPECT_FALSE (e.footer->isEnabled());
        EXPECT_GT (settings().getLastVersionCheck(), 0);

        const auto shown = e.changeLogComponent.getChangeLogText().getTextEditor().getText();

        if (changeLog == oneLine)
        {
            // The long line is broken after maxUnbrokenCharacters, cut off with "\n...", and kept
            // under twice maxDisplayedCharacters.
            EXPECT_TRUE (shown.startsWith (changeLog.substring (0, UpdateChangeLogComponent::maxUnbrokenCharacters) + "\n"));
            EXPECT_TRUE (shown.endsWith ("\n..."));
            EXPECT_LT (shown.length(), 2 * UpdateChangeLogComponent::maxDisplayedCharacters);
        }
        else
        {
            EXPECT_EQ (shown, changeLog);
        }

        // Closing the notice hides it and enables the header and footer again.
        e.changeLogClosed (&e.changeLogComponent, false, true);
        EXPECT_FALSE (e.changeLogComponent.isVisible());
        EXPECT_TRUE (e.header->isEnabled());
        EXPECT_TRUE (e.footer->isEnabled());
        editor.reset();
    }
}

TEST_F (PluginEditorTest, EmptyChangeLogShowsNothing)
{
    auto& e = openEditor();
    // An empty change log shows no notice and leaves the header enabled.
    e.changeLogReceived (nullptr, {});
    EXPECT_FALSE (e.changeLogComponent.isVisible());
    EXPECT_TRUE (e.header->isEnabled());
}

//==============================================================================
TEST_F (PluginEditorTest, ResizesAreClampedToTheDisplayArea)
{
    // The display area is 1000×800. A width of 1200 becomes 1000 - 10 = 990, and with ratio 1.5
    // the height becomes 990/1.5 = 660. A height of 850 becomes 800 - 100 = 700, and with ratio 1
    // the width becomes 700. With ratio 1.5, a height of 700 gives a width of 1050, which exceeds
    // 990 and so falls back to 990×660.
    const struct { int w, h; double ratio; int expectedW, expectedH; } cases[] = {
        { 1200, 600, 1.5, 990, 660 },    // too wide: width = area - 10, height follows the ratio
        { 700, 850, 1.0, 700, 700 },     // too tall: height = area - 100, width follows
        { 700, 850, 1.5, 990, 660 },     // too tall, then too wide
        { 1200, 500, 0.0, 990, 500 },    // no ratio: the other side stays
        { 700, 900, -2.0, 700, 700 },    // a negative ratio is no ratio either
        { 600, 400, 1.5, 600, 400 },     // fits
    };

    for (auto& c : cases)
    {
        editor = std::make_unique<ShellEditor> (*processor, juce::String(), c.ratio);
        editor->displayUserArea = [] (juce::Point<int>) { return juce::Rectangle<int> (0, 0, 1000, 800); };
        editor->initialise();
        editor->setSize (c.w, c.h);

        EXPECT_EQ (editor->getWidth(), c.expectedW) << c.w << "x" << c.h << " " << c.ratio;
        EXPECT_EQ (editor->getHeight(), c.expectedH) << c.w << "x" << c.h << " " << c.ratio;
        EXPECT_EQ (editor->getSizeConstrainer().getMaximumHeight(), 710);
        EXPECT_EQ (editor->getSizeConstrainer().getMaximumWidth(), 1000);
        // The processor keeps the width that the clamping produced.
        EXPECT_EQ (processor->editorWidth.load(), c.expectedW);
        editor.reset();
    }
}

TEST_F (PluginEditorTest, ATinyDisplayGivesNoNegativeSize)
{
    auto& e = openEditor();
    // A 5 px wide area is narrower than the 10 px width margin, yet neither side may come out
    // negative.
    e.displayUserArea = [] (juce::Point<int>) { return juce::Rectangle<int> (0, 0, 5, 50); };
    e.setSize (300, 200);
    EXPECT_GE (e.getWidth(), 0);
    EXPECT_GE (e.getHeight(), 0);
}

TEST_F (PluginEditorTest, HostResizeWritesNoSettingsButTheCornerResizerDoes)
{
    auto& e = openEditor();
    e.setSize (640, 400);
    EXPECT_EQ (processor->editorWidth.load(), 640);
    EXPECT_EQ (processor->editorHeight.load(), 400);
    // A plain setSize, as a host makes, stores the size in the processor but leaves the default
    // width unset at -1.
    EXPECT_EQ (settings().getDefaultWidth(), -1);

    if (! ombrel::test::isDisplayAvailable())
        GTEST_SKIP() << "no X server";

    e.addToDesktop (0);
    e.setTopLeftPosition (20, 20);
    e.setVisible (true);
    auto* peer = e.getPeer();
    ASSERT_NE (peer, nullptr);

    // The drag starts 5 px inside the bottom-right corner, on the corner resizer.
    const juce::Point<float> corner ((float) e.getWidth() - 5.0f, (float) e.getHeight() - 5.0f);
    auto send = [&] (juce::Point<float> p, juce::ModifierKeys mods, juce::int64 t)
    {
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, p, mods,
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, t);
    };

    const auto t0 = juce::Time::currentTimeMillis();
    // Move, press, drag by (60, 40), then release, with increasing timestamps so the peer handles
    // them as one drag.
    send (corner, {}, t0);
    send (corner, juce::ModifierKeys::leftButtonModifier, t0 + 10);
    send (corner + juce::Point<float> (60.0f, 40.0f), juce::ModifierKeys::leftButtonModifier, t0 + 50);
    send (corner + juce::Point<float> (60.0f, 40.0f), {}, t0 + 60);

    EXPECT_NE (e.getWidth(), 640);
    // A drag of the corner resizer stores the new size as the default.
    EXPECT_EQ (settings().getDefaultWidth(), e.getWidth());
    EXPECT_EQ (settings().getDefaultHeight(), e.getHeight());
    e.removeFromDesktop();
}

//==============================================================================
TEST_F (PluginEditorTest, HiResStateIsAppliedAgainOnceTheProductEditorExists)
{
    editor = std::make_unique<ShellEditor> (*processor);
    // The first report ran inside the base constructor, where the product's override is not reached.
    EXPECT_TRUE (editor->hiResCalls.isEmpty());
    editor->initialise();
    // initialise reports the hi-res state exactly once, as the move detector's hi-res flag
    // combined with whether hi-res UI is allowed.
    ASSERT_EQ (editor->hiResCalls.size(), 1);
    EXPECT_EQ (editor->hiResCalls[0], editor->getMoveDetector()->isHiRes() && editor->isHiResUIAllowed());
}

TEST_F (PluginEditorTest, SettingsAreReadAtConstructionAndCheckFlagIsWritten)
{
    settings().setValue ("checkVersionOnStartup", "0");
    // "yes" is not accepted as true, and a stored time that is not a number reads as 0.
    settings().setValue ("allowHiResUI", "yes");
    settings().setValue ("lastVersionCheck", "not a number");
    auto& e = openEditor();
    EXPECT_FALSE (e.isCheckVersionOnStartup());
    EXPECT_FALSE (e.isHiResUIAllowed());
    EXPECT_EQ (e.getLastVersionCheck(), 0);

    e.setCheckVersionOnStartup (true);
    // The flag is written back as "1".
    EXPECT_EQ (settings().getValue ("checkVersionOnStartup"), "1");
}

//==============================================================================
TEST_F (PluginEditorTest, WidgetsAreRefreshedByTheTimerAndLeaveTheListWhenDeleted)
{
    auto& e = openEditor();
    auto widget = std::make_unique<CountingEditorWidget> (processor.get(), "width");
    e.addAndMakeVisible (*widget);
    e.pluginWidgets.add (widget.get());

    processor->getParam ("width")->setValue (50.0, ChangeSource::host);
    e.timerCallback();
    e.timerCallback();
    // Two ticks after one change produce a single update.
    EXPECT_EQ (widget->updates, 1);

    // The product deletes its components before the base closes the widgets' popups.
    widget.reset();
    // A deleted widget removes itself from pluginWidgets, so the calls after it must not reach it.
    EXPECT_EQ (e.pluginWidgets.size(), 0);
    e.closeWidgetPopups();
    e.timerCallback();
    e.setMidiLearnMode (true);
}

TEST_F (PluginEditorTest, MidiLearnModeDisablesEveryWidgetAndFramesOnlyLearnableOnes)
{
    processor->getParam ("dry")->midiLearnable = false;
    auto& e = openEditor();
    CountingEditorWidget learnable (processor.get(), "width"), notLearnable (processor.get(), "dry");

    for (auto* w : { &learnable, &notLearnable })
        e.pluginWidgets.add (w);

    // MIDI learn disables every widget. Only the widget whose parameter is learnable enters learn
    // mode.
    e.setMidiLearnMode (true);
    EXPECT_FALSE (learnable.isEnabled());
    EXPECT_FALSE (notLearnable.isEnabled());
    EXPECT_TRUE (learnable.isInMidiLearnMode());
    EXPECT_FALSE (notLearnable.isInMidiLearnMode());

    e.setMidiLearnMode (false);
    EXPECT_TRUE (learnable.isEnabled());
    EXPECT_TRUE (notLearnable.isEnabled());
}

TEST_F (PluginEditorTest, ControlParameterIndexAsksTheParentsFirst)
{
    auto& e = openEditor();
    CountingEditorWidget outer (processor.get(), "width"), inner (processor.get(), "dry");
    juce::Component insideInner, loose;
    e.addAndMakeVisible (outer);
    outer.addAndMakeVisible (inner);
    inner.addAndMakeVisible (insideInner);
    e.addAndMakeVisible (loose);

    const auto widthIndex = processor->getParams().getIds().indexOf ("width");
    const auto dryIndex = processor->getParams().getIds().indexOf ("dry");

    // insideInner gets "dry" from its parent inner. inner gets "width" from its parent outer.
    // outer's parent is no widget, so outer gets its own "width". loose has no widget at all and
    // gets -1.
    EXPECT_EQ (e.getControlParameterIndex (insideInner), dryIndex);
    EXPECT_EQ (e.getControlParameterIndex (inner), widthIndex);
    EXPECT_EQ (e.getControlParameterIndex (outer), widthIndex);
    EXPECT_EQ (e.getControlParameterIndex (loose), -1);
}

//==============================================================================
TEST_F (PluginEditorTest, DroppingPresetFilesLoadsTheFirstUndoably)
{
    auto& e = openEditor();
    const auto elsewhere = temp.get().getChildFile ("elsewhere");
    const auto first = writePreset (elsewhere, "first", "width=\"42\"");
    const auto second = writePreset (elsewhere, "second", "width=\"77\"");
    const auto other = elsewhere.getChildFile ("notes.txt");
    other.replaceWithText ("x");

    // Only preset files draw interest: a text file or an empty list is refused.
    EXPECT_FALSE (e.isInterestedInFileDrag ({ other.getFullPathName() }));
    EXPECT_FALSE (e.isInterestedInFileDrag ({}));
    ASSERT_TRUE (e.isInterestedInFileDrag ({ first.getFullPathName(), second.getFullPathName() }));

    const auto before = processor->getParam ("width")->getValue();
    // Only the first file is loaded: width becomes 42, not 77.
    e.filesDropped ({ first.getFullPathName(), second.getFullPathName() }, 10, 10);
    EXPECT_DOUBLE_EQ (processor->getParam ("width")->getValue(), 42.0);
    EXPECT_EQ (presets().getCurrentPresetFile(), first.getFullPathName());

    // The load can be undone, which restores the value from before the drop.
    processor->getUndoManager().undo();
    EXPECT_DOUBLE_EQ (processor->getParam ("width")->getValue(), before);
}

TEST_F (PluginEditorTest, APresetTheUserDroppedMayBeSavedWhereItIsButNoOtherOutsideTheUserBank)
{
    auto& e = openEditor();
    const auto elsewhere = temp.get().getChildFile ("elsewhere");
    const auto dropped = writePreset (elsewhere, "dropped", "width=\"42\"");
    const auto notDropped = writePreset (elsewhere, "other", "width=\"5\"");
    const auto factory = writePreset (factoryBank, "factory", "width=\"6\"");

    e.filesDropped ({ dropped.getFullPathName() }, 0, 0);
    processor->getParam ("width")->setValue (55.0, ChangeSource::userInterface);

    // A preset the user dropped may be saved in place outside the user bank.
    EXPECT_TRUE (presets().savePresetFile (dropped));
    EXPECT_TRUE (dropped.loadFileAsString().contains ("55"));

    const auto untouched = notDropped.loadFileAsString();
    // A file outside the user bank that was not dropped is refused, and its content is left
    // unchanged.
    EXPECT_FALSE (presets().savePresetFile (notDropped));
    EXPECT_EQ (notDropped.loadFileAsString(), untouched);

    // Even a factory preset the user dropped stays as it is.
    const auto factoryText = factory.loadFileAsString();
    e.filesDropped ({ factory.getFullPathName() }, 0, 0);
    EXPECT_FALSE (presets().savePresetFile (factory));
    EXPECT_EQ (factory.loadFileAsString(), factoryText);
}

//==============================================================================
TEST_F (PluginEditorTest, OpenAndCloseTwiceWithACallOutOpen)
{
    if (! ombrel::test::isDisplayAvailable())
        GTEST_SKIP() << "no X server";

    // Two rounds, so that anything the first close leaves behind breaks the second open.
    for (int round = 0; round < 2; ++round)
    {
        auto& e = openEditor();
        e.addToDesktop (0);
        e.setVisible (true);
        auto widget = std::make_unique<CountingEditorWidget> (processor.get(), "width");
        widget->setBounds (100, 100, 80, 30);
        e.addAndMakeVisible (*widget);
        e.pluginWidgets.add (widget.get());

        // With MIDI learn active, a mouse-down on the widget opens its call-out and starts
        // learning.
        e.footer->setMidiLearnActive (true);
        widget->mouseDown (mouseAt (*widget, 5, 5));
        ASSERT_TRUE (widget->isCallOutOpen());
        ASSERT_TRUE (processor->isMidiLearning());

        // As a product does: its components go before the base.
        widget.reset();
        editor.reset();
        settleMessages();
        // Closing the editor with the call-out still open ends MIDI learning.
        EXPECT_FALSE (processor->isMidiLearning());
    }
}

// The window a wrapper shows the editor in is the wrapper's: it takes the editor out and deletes
// the window itself, on the thread it runs the editor on. A deleted editor of any format leaves
// that window where it is.
TEST_F (PluginEditorTest, ADeletedEditorLeavesItsWrappersWindowToTheWrapper)
{
    if (! ombrel::test::isDisplayAvailable())
        GTEST_SKIP() << "no X server";

    using Type = juce::AudioProcessor::WrapperType;
    // Each of these wrapper types must leave the wrapper's window on the desktop after the editor
    // is deleted.
    const Type types[] = { juce::AudioProcessor::wrapperType_VST, juce::AudioProcessor::wrapperType_VST3,
                           juce::AudioProcessor::wrapperType_AAX, juce::AudioProcessor::wrapperType_Undefined };

    for (const auto type : types)
    {
        auto p = ombrel::test::makeTestProcessor (type);
        juce::Component wrapperWindow;
        auto e = std::make_unique<ShellEditor> (*p);

        // As the wrapper does: the editor goes inside its window before the window is put on the
        // desktop, and is taken out of it before it is deleted.
        wrapperWindow.setSize (e->getWidth(), e->getHeight());
        wrapperWindow.addAndMakeVisible (*e);
        wrapperWindow.addToDesktop (0);
        wrapperWindow.setVisible (true);
        settleMessages();
        ASSERT_TRUE (wrapperWindow.isOnDesktop());

        wrapperWindow.removeChildComponent (e.get());
        e.reset();
        EXPECT_TRUE (wrapperWindow.isOnDesktop()) << (int) type;

        wrapperWindow.removeFromDesktop();
        settleMessages();
    }
}

TEST_F (PluginEditorTest, OpenAndCloseWhileAHostThreadLoadsStates)
{
    // Two states with other presets and MIDI settings: every load tells the preset manager's and
    // the processor's listeners on the host's thread, while the editor's parts join and leave them.
    juce::MemoryBlock states[2];

    for (int i = 0; i < 2; ++i)
    {
        // The two states differ in preset name and in whether MIDI is enabled.
        presets().loadPresetFile (writePreset (userBank, "Host " + juce::String (i)), nullptr);
        processor->setMidiEnabled (i == 0);
        processor->getStateInformation (states[i]);
    }

    std::atomic<bool> stop { false };
    std::atomic<int> loads { 0 };
    std::thread host ([&]
    {
        // Loads the two states in turn until told to stop. loads counts the loads done.
        for (int i = 0; ! stop; ++i, ++loads)
        {
            processor->setStateInformation (states[i % 2].getData(), (int) states[i % 2].getSize());
            juce::Thread::sleep (10); // a busy host, not a flood the message thread cannot follow
        }
    });

    // At least 8 open/close rounds, and more until the host thread has done 16 loads.
    for (int round = 0; round < 8 || loads < 16; ++round)
    {
        openEditor();
        settleMessages();
        editor.reset();
    }

    stop = true;
    host.join();
    settleMessages();

    // The last load shows in an editor opened afterwards.
    auto& e = openEditor();
    settleMessages();
    // Load number i uses states[i % 2], so the last one is number loads - 1. With 17 loads the
    // last is number 16, states[0], which is "Host 0".
    const auto expected = loads % 2 == 1 ? "Host 0" : "Host 1";
    EXPECT_TRUE (e.header->getPresetNameButton()->getButtonText().startsWith (expected))
        << e.header->getPresetNameButton()->getButtonText();
}

// The windows holder is built inside the base constructor, before a product editor gives the
// editor its look-and-feel: the windows take the window background once the look-and-feel holds it.
TEST_F (PluginEditorTest, WindowsTakeTheWindowBackgroundOnceTheEditorHasItsLookAndFeel)
{
    const juce::Colour background (0xff2a6b9c);
    FendleLookAndFeel lf;
    // The windows holder exists before this look-and-feel is set, so each window must pick up the
    // colour once the editor gets it.
    lf.setColour (FendleLookAndFeel::windowBackgroundColourId, background);

    editor = std::make_unique<ShellEditor> (*processor);
    editor->setLookAndFeel (&lf);

    for (auto& w : editor->windowsHolder->windows)
        EXPECT_EQ (w->findColour (juce::ResizableWindow::backgroundColourId), background) << w->getName();

    editor->setLookAndFeel (nullptr);
    editor.reset();
}

// JUCE's VST2 wrapper marks the editor opaque: it then paints every pixel that its children leave,
// in the shell's background, and a Debug build raises no assertion about an opaque component
// that does not paint. A look-and-feel without the framework's colours gives black.
TEST_F (PluginEditorTest, AnOpaqueEditorPaintsTheShellBackgroundWhereNoChildDraws)
{
    FendleLookAndFeel framework;
    // The shell takes its background from the header's background colour.
    framework.setColour (PluginHeaderComponent::backgroundColourId, juce::Colour (0xff2a6b9c));
    juce::LookAndFeel_V4 foreign;

    const struct { juce::LookAndFeel* lookAndFeel; juce::Colour expected; } cases[] = {
        { &framework, juce::Colour (0xff2a6b9c) },
        { &foreign, juce::Colours::black },
    };

    for (auto& c : cases)
    {
        editor = std::make_unique<ShellEditor> (*processor);
        editor->setLookAndFeel (c.lookAndFeel);
        editor->setOpaque (true);

        // Between the header (the top tenth) and the footer (the bottom 30 pixels) no child draws.
        const auto image = editor->createComponentSnapshot (editor->getLocalBounds());

        // The three points lie in the area between the header and the footer, where only the
        // editor's own painting shows.
        for (auto point : { juce::Point<int> (0, 100), juce::Point<int> (400, 300), juce::Point<int> (799, 560) })
            EXPECT_EQ (image.getPixelAt (point.x, point.y), c.expected) << point.toString();

        editor->setLookAndFeel (nullptr);
        editor.reset();
    }
}
