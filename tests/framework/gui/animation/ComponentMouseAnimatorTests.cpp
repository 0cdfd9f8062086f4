/*
 * Tests the mouse animator of animated components. Table-driven cases feed enter, exit, down, up,
 * timer ticks, enabling and visibility changes to an animator attached to a button. After each
 * step they check its phase, whether its timer runs, and the hover, press and release values the
 * GenericComponentAnimator readers return. Further tests cover readers on components without an
 * animator, detaching, a single shortened phase, destruction mid-animation, and real mouse events
 * delivered through a desktop window.
 */
#include <gtest/gtest.h>

#include "framework/gui/animation/FendleAnimatedComponent.h"
#include "tests/framework/gui/animation/GuiTestEvents.h"

namespace
{
using fendle::ComponentMouseAnimator;
using fendle::GenericComponentAnimator;
using Button = fendle::AnimatedComponent<juce::TextButton>;

// In the switch, mouse acts call the animator directly, tick calls timerCallback, disable and
// enable toggle the parent, and hide and show toggle the button.
enum class Act { enter, exit, down, up, tick, disable, enable, hide, show };

struct Step
{
    Act act;
    // The expected phase and reader values once the step has run, with the readers given a default
    // of 0.5.
    int phase;            // after the step
    float hover, press, release;
};

struct PhaseCase
{
    const char* name;
    int duration;
    std::vector<Step> steps;
};

// Short names for the animator's phase constants, to keep the case tables readable.
constexpr int I = ComponentMouseAnimator::idle, En = ComponentMouseAnimator::enter, Ex = ComponentMouseAnimator::exit,
              Pr = ComponentMouseAnimator::press, Re = ComponentMouseAnimator::release, Sh = ComponentMouseAnimator::show;
// One tick advances 40 ms, as the 180 ms case spells out, so a 120 ms phase moves a third per
// tick: 40 / 120.
constexpr float third = 1.0f / 3.0f;

// Each case runs on a fresh attached button at rest. In the show case two ticks (80 ms) leave the
// show phase running and the third (120 ms) ends it. In the 180 ms case four ticks give 160 / 180,
// and the fifth reaches 200 ms, at or past 180, so the phase returns to idle with press 1.
const PhaseCase phaseCases[] = {
    { "hover in, rest, hover out", 120,
      { { Act::enter, En, 0.0f, 1.0f, 1.0f }, { Act::tick, En, third, 1.0f, 1.0f },
        { Act::tick, En, 2 * third, 1.0f, 1.0f }, { Act::tick, I, 1.0f, 1.0f, 1.0f },
        { Act::exit, Ex, 1.0f, 1.0f, 1.0f }, { Act::tick, Ex, 2 * third, 1.0f, 1.0f },
        { Act::tick, Ex, third, 1.0f, 1.0f }, { Act::tick, I, 0.0f, 1.0f, 1.0f } } },

    // The hover amount follows the enter progress until the enter phase ends.
    { "enter and leave within one tick", 120,
      { { Act::enter, En, 0.0f, 1.0f, 1.0f }, { Act::exit, Ex, 0.0f, 1.0f, 1.0f },
        { Act::tick, Ex, third, 1.0f, 1.0f }, { Act::tick, Ex, 2 * third, 1.0f, 1.0f },
        { Act::tick, I, 0.0f, 1.0f, 1.0f } } },

    // A second enter while hovered is no enter; a second mouse-down does not restart the press.
    { "repeated phases keep running", 120,
      { { Act::enter, En, 0.0f, 1.0f, 1.0f }, { Act::tick, En, third, 1.0f, 1.0f },
        { Act::enter, En, third, 1.0f, 1.0f }, { Act::down, Pr, third, 0.0f, 1.0f },
        { Act::tick, Pr, 2 * third, third, 1.0f }, { Act::down, Pr, 2 * third, third, 1.0f } } },

    // A mouse-down after a mouse-up restarts the press from 0, the release phase having started between.
    { "press, release, press again", 120,
      { { Act::down, Pr, 0.0f, 0.0f, 1.0f }, { Act::tick, Pr, 0.0f, third, 1.0f },
        { Act::up, Re, 0.0f, third, 0.0f }, { Act::tick, Re, 0.0f, 2 * third, third },
        { Act::down, Pr, 0.0f, 0.0f, third }, { Act::tick, Pr, 0.0f, third, 2 * third },
        { Act::tick, Pr, 0.0f, 2 * third, 1.0f }, { Act::tick, I, 0.0f, 1.0f, 1.0f } } },

    // 180 ms on a 40 ms tick: the press ends on the fifth tick (200 ms).
    { "180 ms press ends on the fifth tick", 180,
      { { Act::down, Pr, 0.0f, 0.0f, 1.0f }, { Act::tick, Pr, 0.0f, 40.0f / 180, 1.0f },
        { Act::tick, Pr, 0.0f, 80.0f / 180, 1.0f }, { Act::tick, Pr, 0.0f, 120.0f / 180, 1.0f },
        { Act::tick, Pr, 0.0f, 160.0f / 180, 1.0f }, { Act::tick, I, 0.0f, 1.0f, 1.0f } } },

    // Starting a phase never shortens another: the release keeps the animation going past the press.
    { "later phase keeps the timer", 120,
      { { Act::down, Pr, 0.0f, 0.0f, 1.0f }, { Act::tick, Pr, 0.0f, third, 1.0f },
        { Act::tick, Pr, 0.0f, 2 * third, 1.0f }, { Act::up, Re, 0.0f, 2 * third, 0.0f },
        { Act::tick, Re, 0.0f, 1.0f, third }, { Act::tick, Re, 0.0f, 1.0f, 2 * third },
        { Act::tick, I, 0.0f, 1.0f, 1.0f } } },

    // Disabled (here or on the parent): hover 0, press and release 1, whatever the animator does.
    { "disabled reads rest values", 120,
      { { Act::enter, En, 0.0f, 1.0f, 1.0f }, { Act::tick, En, third, 1.0f, 1.0f },
        { Act::down, Pr, third, 0.0f, 1.0f }, { Act::disable, Pr, 0.0f, 1.0f, 1.0f },
        { Act::tick, Pr, 0.0f, 1.0f, 1.0f }, { Act::enable, Pr, 2 * third, third, 1.0f } } },

    { "becoming visible runs the show phase", 120,
      { { Act::hide, I, 0.0f, 1.0f, 1.0f }, { Act::show, Sh, 0.0f, 1.0f, 1.0f },
        { Act::tick, Sh, 0.0f, 1.0f, 1.0f }, { Act::tick, Sh, 0.0f, 1.0f, 1.0f },
        { Act::tick, I, 0.0f, 1.0f, 1.0f } } },
};

TEST (ComponentMouseAnimator, PhasesFollowTheMouseAndTheTimer)
{
    for (auto& c : phaseCases)
    {
        SCOPED_TRACE (c.name);
        // A new parent and button per case keep state from carrying over; the parent lets the
        // disable act reach the button through its ancestor.
        juce::Component parent;
        Button button ("b");
        parent.addAndMakeVisible (button);
        button.setBounds (0, 0, 40, 20);
        button.animator.setComponent (&button, c.duration);
        auto& animator = button.animator;

        // At rest: idle, every phase finished, resting values.
        EXPECT_EQ (animator.getPhase(), I);
        EXPECT_FALSE (animator.isTimerRunning());
        // 0.5 is only the reader's fallback; an attached animator at rest must give hover 0 and
        // press and release 1 instead.
        EXPECT_EQ (GenericComponentAnimator::getHoverAmount (&button, 0.5f), 0.0f);
        EXPECT_EQ (GenericComponentAnimator::getPressProgress (&button, 0.5f), 1.0f);
        EXPECT_EQ (GenericComponentAnimator::getReleaseProgress (&button, 0.5f), 1.0f);

        int index = 0;

        for (auto& step : c.steps)
        {
            SCOPED_TRACE ("step " + std::to_string (index++));
            // Each step gets a new event built on the button.
            const auto e = ombrel::test::makeMouseEvent (button);

            switch (step.act)
            {
                case Act::enter:   animator.mouseEnter (e); break;
                case Act::exit:    animator.mouseExit (e); break;
                case Act::down:    animator.mouseDown (e); break;
                case Act::up:      animator.mouseUp (e); break;
                case Act::tick:    animator.timerCallback(); break;
                case Act::disable: parent.setEnabled (false); break;
                case Act::enable:  parent.setEnabled (true); break;
                case Act::hide:    button.setVisible (false); break;
                case Act::show:    button.setVisible (true); break;
            }

            EXPECT_EQ (animator.getPhase(), step.phase);
            // The timer is expected to run exactly while the phase is not idle.
            EXPECT_EQ (animator.isTimerRunning(), step.phase != I);
            // The tolerance absorbs float rounding in thirds and in fractions of 180.
            EXPECT_NEAR (GenericComponentAnimator::getHoverAmount (&button, 0.5f), step.hover, 1.0e-5f);
            EXPECT_NEAR (GenericComponentAnimator::getPressProgress (&button, 0.5f), step.press, 1.0e-5f);
            EXPECT_NEAR (GenericComponentAnimator::getReleaseProgress (&button, 0.5f), step.release, 1.0e-5f);
        }
    }
}

TEST (ComponentMouseAnimator, ReadersGiveTheDefaultWithoutAnAnimatorAndRestValuesWhenDetached)
{
    // A plain TextButton has no animator, so every reader hands back the 0.25 default unchanged.
    juce::TextButton plain;
    EXPECT_EQ (GenericComponentAnimator::getHoverAmount (&plain, 0.25f), 0.25f);
    EXPECT_EQ (GenericComponentAnimator::getPressProgress (&plain, 0.25f), 0.25f);
    EXPECT_EQ (GenericComponentAnimator::getReleaseProgress (&plain, 0.25f), 0.25f);

    // Unattached: idle with zero durations.
    Button button ("b");
    EXPECT_EQ (button.animator.getComponent(), nullptr);
    // Even unattached, the animated button reads rest values, not the caller's default.
    EXPECT_EQ (GenericComponentAnimator::getHoverAmount (&button, 0.25f), 0.0f);
    EXPECT_EQ (GenericComponentAnimator::getPressProgress (&button, 0.25f), 1.0f);

    // Detaching mid-animation stops the timer and finishes every phase; later events go elsewhere.
    button.animator.setComponent (&button, 120);
    button.animator.mouseDown (ombrel::test::makeMouseEvent (button));
    ASSERT_TRUE (button.animator.isTimerRunning());
    button.animator.setComponent (nullptr, 120);
    EXPECT_FALSE (button.animator.isTimerRunning());
    EXPECT_EQ (button.animator.getComponent(), nullptr);
    // A finished phase has its counter equal to its duration, so 120 here means the press was
    // finished by detaching.
    EXPECT_EQ (button.animator.getCounter (ComponentMouseAnimator::press), 120);

    // After detaching, visibility changes must not start the show phase, since the animator no
    // longer watches this button.
    button.setVisible (true);
    EXPECT_NE (button.animator.getPhase(), ComponentMouseAnimator::show);
}

TEST (ComponentMouseAnimator, EnterPhaseCanBeShortenedAlone)
{
    Button button ("b");
    button.animator.setComponent (&button, 180);
    // Only the enter phase changes; its counter is set to 90 as well, so the phase stays finished
    // until an enter starts it.
    button.animator.setPhaseDuration (ComponentMouseAnimator::enter, 90);
    EXPECT_EQ (button.animator.getDuration (ComponentMouseAnimator::enter), 90);
    EXPECT_EQ (button.animator.getCounter (ComponentMouseAnimator::enter), 90);
    EXPECT_EQ (button.animator.getDuration (ComponentMouseAnimator::exit), 180);

    button.animator.mouseEnter (ombrel::test::makeMouseEvent (button));
    // Ticks reach 40, 80 and 120 ms; the third passes 90, so hover reaches 1 and the phase returns
    // to idle, while a 180 ms enter would still be running.
    button.animator.timerCallback();
    button.animator.timerCallback();
    button.animator.timerCallback();
    EXPECT_EQ (GenericComponentAnimator::getHoverAmount (&button, 0.0f), 1.0f);
    EXPECT_EQ (button.animator.getPhase(), ComponentMouseAnimator::idle);
}

// Regression: the animator part of an animated component is destroyed before ~Component tells its
// listeners, and a free-standing animator may die before the component it watches. Either way no
// listener pointer may be left behind (run under AddressSanitizer).
TEST (ComponentMouseAnimator, DestroyedMidAnimationLeavesNoListenerBehind)
{
    {
        // First case: the animated component is destroyed while its timer runs; second case: a
        // free-standing animator dies before the component it watches.
        auto button = std::make_unique<Button> ("b");
        button->animator.setComponent (button.get(), 120);
        button->animator.mouseEnter (ombrel::test::makeMouseEvent (*button));
        button->animator.timerCallback();
        ASSERT_TRUE (button->animator.isTimerRunning());
        button.reset();
    }

    {
        juce::Component watched;
        auto animator = std::make_unique<ComponentMouseAnimator>();
        animator->setComponent (&watched, 120);
        animator->mouseDown (ombrel::test::makeMouseEvent (watched));
        animator.reset();

        // Visibility changes and the component's destructor notify listeners, so a pointer left to
        // the freed animator would be used here.
        watched.setVisible (true);   // tells the component listeners
        watched.setVisible (false);
    }                                // ~Component tells them again
}

// Real mouse events through a window: moving onto a child or back is no exit, nor is leaving while
// dragging; leaving the component and its children is. (Linux has no touch sources to lift.)
TEST (ComponentMouseAnimator, MovingOntoAChildOrDraggingOutIsNoExit)
{
    // A real peer needs an X display, so the test is skipped without one.
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "needs an X server";

    const auto left = juce::ModifierKeys::leftButtonModifier;
    // hovered and phase are the expected animator state after each move.
    struct Move { const char* name; float x, y; juce::ModifierKeys mods; bool hovered; int phase; };
    // First sequence: moving onto the child and back keeps the enter phase, and leaving to
    // (500,500) starts exit. Second: dragging out with the left button held keeps the press, and
    // releasing outside ends the hover and starts exit.
    const std::vector<std::vector<Move>> cases = {
        { { "in", 10, 10, {}, true, En }, { "onto child", 60, 60, {}, true, En }, { "back", 10, 10, {}, true, En },
          { "child again", 70, 70, {}, true, En }, { "out", 500, 500, {}, false, Ex } },
        { { "in", 10, 10, {}, true, En }, { "press", 10, 10, left, true, Pr }, { "drag out", 500, 500, left, true, Pr },
          { "release outside", 500, 500, {}, false, Ex } },
    };

    for (auto& moves : cases)
    {
        Button button ("b");
        juce::Component child;
        button.addAndMakeVisible (child);
        child.setBounds (50, 50, 40, 40);
        button.setBounds (20, 20, 120, 120);
        button.animator.setComponent (&button, 120);
        button.setVisible (true);
        // Putting the button on the desktop gives it a peer, so handleMouseEvent goes through
        // JUCE's real hover and drag tracking.
        button.addToDesktop (0);
        auto* peer = button.getPeer();
        ASSERT_NE (peer, nullptr);

        for (auto& m : moves)
        {
            SCOPED_TRACE (m.name);
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, { m.x, m.y }, m.mods,
                                    juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                    juce::Time::currentTimeMillis());
            EXPECT_EQ (button.animator.isHovered(), m.hovered);
            EXPECT_EQ (button.animator.getPhase(), m.phase);
            // No tick runs between moves, so the exit counter is 0 right after an exit starts and
            // 120, its finished value, otherwise.
            EXPECT_EQ (button.animator.getCounter (ComponentMouseAnimator::exit), m.phase == Ex ? 0 : 120);
        }

        // An exit handed over while the mouse rests on the component is ignored too.
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, { 10.0f, 10.0f }, {},
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                juce::Time::currentTimeMillis());
        ASSERT_TRUE (button.animator.isHovered());
        // A direct mouseExit while the mouse rests at (10,10) must leave the hover on.
        button.animator.mouseExit (ombrel::test::makeMouseEvent (button));
        EXPECT_TRUE (button.animator.isHovered());

        // The window is removed before the button goes out of scope at the end of the iteration.
        button.removeFromDesktop();
    }
}

} // namespace
