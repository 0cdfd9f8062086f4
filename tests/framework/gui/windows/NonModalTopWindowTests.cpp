/*
 * Checks the non-modal top window against a fixture editor. Showing the window disables the
 * editor's other children, and hiding it restores exactly what it changed. Repeated shows and
 * hides do nothing, and a shown window centres on its owner. A fake foreground query drives
 * timerCallback, so tests can hide the window while another application is in front and bring it
 * back, unless the user hid it. Listeners hear the close button only after the window hides, and
 * neither window form takes a desktop peer until it is first shown.
 */
#include <gtest/gtest.h>

#include "framework/core/platform/FendleForegroundQuery.h"
#include "framework/gui/windows/FendleNonModalTopWindow.h"
#include "support/TestEnvironment.h"

namespace
{

using fendle::NonModalTopWindow;

// Answers the window's foreground check from inFront, so each test decides what every
// timerCallback sees; it starts true.
struct FakeForeground : fendle::ForegroundQuery
{
    bool inFront = true;
    bool isProcessInForeground() override { return inFront; }
};

/** An editor with the children a real one has: ordinary ones, one already disabled, the zero-size
    workaround button, and a panel that holds a window. */
struct EditorFixture
{
    juce::Component editor;
    juce::Component first, alreadyDisabled, panel;
    juce::TextButton workaround { "dialogWorkaroundTb" };
    FakeForeground foreground;

    // The three plain children share one rectangle. alreadyDisabled is disabled here so the tests
    // can check that a hide leaves it disabled.
    EditorFixture()
    {
        editor.setBounds (0, 0, 640, 480);

        for (auto* c : { &first, &alreadyDisabled, &panel })
        {
            c->setBounds (10, 10, 200, 100);
            editor.addAndMakeVisible (c);
        }

        // The window leaves the child with this name alone; the show-and-hide cases set its
        // enabled state both ways to check that.
        workaround.setName ("dialogWorkaroundTb");
        editor.addAndMakeVisible (workaround);
        alreadyDisabled.setEnabled (false);
    }

    // Each window gets the fixture's foreground query and a fixed 200 x 120 size. With a null
    // parent it is added to nothing. The caller owns the window in every case.
    std::unique_ptr<NonModalTopWindow> makeWindow (bool alwaysOnTop, juce::Component* parent, juce::Component* owner = nullptr)
    {
        auto window = std::make_unique<NonModalTopWindow> ("w", juce::Colours::lightgrey, nullptr, owner, false,
                                                           alwaysOnTop, &editor);
        window->setForegroundQuery (&foreground);
        window->setSize (200, 120);

        if (parent != nullptr)
            parent->addChildComponent (*window);

        return window;
    }

    /** Enabled state of every child of the editor except the window, in child order. */
    std::vector<bool> pattern (const juce::Component* window) const
    {
        std::vector<bool> p;

        // The window is skipped so the list has the same length whether or not the window is one
        // of the editor's children.
        for (auto* c : editor.getChildren())
            if (c != window)
                p.push_back (c->isEnabled());

        return p;
    }
};

TEST (NonModalTopWindow, ConstructionGivesTitleBarCloseButtonAndBorder)
{
    EditorFixture f;
    auto window = f.makeWindow (false, &f.editor);

    EXPECT_FALSE (window->isOnDesktop());
    EXPECT_EQ (window->getTitleBarHeight(), 20);
    EXPECT_FALSE (window->isUsingNativeTitleBar());
    EXPECT_NE (window->getCloseButton(), nullptr);
    EXPECT_EQ (window->getMinimiseButton(), nullptr);
    EXPECT_EQ (window->getMaximiseButton(), nullptr);
    EXPECT_FALSE (window->isOpaque());
    EXPECT_FALSE (window->isVisible());
    EXPECT_FALSE (window->isShownByUser());
    EXPECT_EQ (window->findColour (juce::ResizableWindow::backgroundColourId), juce::Colours::lightgrey);

    const auto before = window->getContentComponentBorder();
    // setContentBorder adds to the border the window already has: 5 more on each side, with the
    // top already at least the 20-pixel title bar.
    window->setContentBorder (juce::BorderSize<int> (5));
    const auto after = window->getContentComponentBorder();

    EXPECT_EQ (after.getTop(), before.getTop() + 5);
    EXPECT_EQ (after.getLeft(), before.getLeft() + 5);
    EXPECT_EQ (after.getBottom(), before.getBottom() + 5);
    EXPECT_EQ (after.getRight(), before.getRight() + 5);
    EXPECT_GE (before.getTop(), 20) << "the title bar sits above the content";
}

TEST (NonModalTopWindow, ShowDisablesOthersAndHideRestoresExactlyWhatItChanged)
{
    // nested puts the window inside panel instead of directly in the editor. The last two cases
    // start with the workaround button or the panel disabled.
    struct Case { const char* name; bool nested; bool workaroundEnabled; bool panelEnabled; };
    const Case cases[] = {
        { "direct child", false, true, true },
        { "inside a panel", true, true, true },
        { "workaround disabled before", false, false, true },
        { "ancestor disabled before", true, true, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EditorFixture f;
        f.workaround.setEnabled (c.workaroundEnabled);
        f.panel.setEnabled (c.panelEnabled);
        auto window = f.makeWindow (false, c.nested ? &f.panel : &f.editor);

        const auto before = f.pattern (window.get());
        window->setWindowVisible (true);

        EXPECT_TRUE (window->isVisible());
        EXPECT_TRUE (window->isEnabled());
        EXPECT_TRUE (window->isShownByUser());
        EXPECT_FALSE (f.first.isEnabled());
        EXPECT_FALSE (f.alreadyDisabled.isEnabled());
        EXPECT_EQ (f.workaround.isEnabled(), c.workaroundEnabled) << "the workaround button is never touched";
        // With the window inside panel, panel is enabled while the window is shown, even in the
        // last case where it started disabled. Otherwise panel is just another child and gets
        // disabled.
        EXPECT_EQ (f.panel.isEnabled(), c.nested) << "only the window's ancestors stay enabled";
        // The editor has no peer here and is not showing, so this check only constrains the window
        // when the editor is on screen.
        EXPECT_TRUE (window->isShowing() || ! f.editor.isShowing());

        window->setWindowVisible (false);

        EXPECT_FALSE (window->isVisible());
        EXPECT_FALSE (window->isShownByUser());
        // In the last case, the panel that was enabled for the show goes back to disabled.
        EXPECT_EQ (f.pattern (window.get()), before) << "a child disabled for its own reasons stays disabled";
    }
}

TEST (NonModalTopWindow, SecondShowOrHideIsANoOp)
{
    EditorFixture f;
    auto window = f.makeWindow (false, &f.editor);

    const auto untouched = f.pattern (window.get());
    window->setWindowVisible (false);
    EXPECT_EQ (f.pattern (window.get()), untouched) << "hiding a hidden window changes nothing";

    window->setWindowVisible (true);
    // first is re-enabled while the window is up; the second show leaves it enabled, so that show
    // neither disabled nor recorded anything again.
    f.first.setEnabled (true); // the editor re-enables a child while the window is up
    window->setWindowVisible (true);
    EXPECT_TRUE (f.first.isEnabled()) << "showing a visible window only brings it to the front";

    window->setWindowVisible (false);
    // first is disabled by hand after the hide; a second hide that restored again would turn it
    // back on.
    f.first.setEnabled (false);
    window->setWindowVisible (false);
    EXPECT_FALSE (f.first.isEnabled()) << "a second hide restores nothing again";
}

TEST (NonModalTopWindow, WindowOutsideTheEditorDisablesTheWholeEditor)
{
    for (auto editorEnabled : { true, false })
    {
        EditorFixture f;
        f.editor.setEnabled (editorEnabled);
        juce::Component elsewhere;
        // elsewhere is not inside the editor, so no ancestors are kept enabled and the editor
        // itself is disabled. Hiding returns the editor to its previous state, enabled or not.
        auto window = f.makeWindow (false, &elsewhere);

        window->setWindowVisible (true);
        EXPECT_FALSE (f.editor.isEnabled());

        window->setWindowVisible (false);
        EXPECT_EQ (f.editor.isEnabled(), editorEnabled);
    }
}

TEST (NonModalTopWindow, ShowCentresOnTheOwner)
{
    EditorFixture f;
    // The panel's centre is (450, 300). The window keeps its 200 x 120 size, so its top-left lands
    // near (350, 240), within a pixel for rounding.
    f.panel.setBounds (300, 200, 300, 200);
    auto window = f.makeWindow (false, &f.editor, &f.panel);

    window->setWindowVisible (true);

    EXPECT_EQ (window->getWidth(), 200);
    EXPECT_EQ (window->getHeight(), 120);
    EXPECT_NEAR (window->getBounds().getCentreX(), f.panel.getBounds().getCentreX(), 1);
    EXPECT_NEAR (window->getBounds().getCentreY(), f.panel.getBounds().getCentreY(), 1);
}

TEST (NonModalTopWindow, ForegroundTimerHidesAndBringsBackTheWindow)
{
    EditorFixture f;
    auto window = f.makeWindow (true, &f.editor);

    window->setWindowVisible (true);
    EXPECT_TRUE (window->isAlwaysOnTop());
    const auto whileShown = f.pattern (window.get());

    f.foreground.inFront = false;
    // timerCallback is called directly, so each foreground check runs exactly when the test wants
    // it to.
    window->timerCallback();
    EXPECT_FALSE (window->isVisible()) << "another application is in front";
    // The timer hid the window, but it still counts as shown by the user; that is what lets a
    // later tick bring it back.
    EXPECT_TRUE (window->isShownByUser());
    EXPECT_EQ (f.pattern (window.get()), whileShown) << "the editor stays blocked while the host is away";

    window->timerCallback();
    EXPECT_FALSE (window->isVisible());

    f.foreground.inFront = true;
    window->timerCallback();
    EXPECT_TRUE (window->isVisible()) << "the host is back in front";

    // A user hide also clears always-on-top, and after it no foreground state brings the window
    // back.
    window->setWindowVisible (false);
    EXPECT_FALSE (window->isAlwaysOnTop());

    for (auto inFront : { true, false, true })
    {
        f.foreground.inFront = inFront;
        window->timerCallback();
        EXPECT_FALSE (window->isVisible()) << "a window the user hid stays hidden whatever is in front";
    }
}

TEST (NonModalTopWindow, HidingWhileTheTimerHidItRestoresTheEditor)
{
    EditorFixture f;
    auto window = f.makeWindow (true, &f.editor);
    const auto before = f.pattern (window.get());

    window->setWindowVisible (true);
    f.foreground.inFront = false;
    window->timerCallback();
    ASSERT_FALSE (window->isVisible());

    // The user hides the window while the timer has it hidden. The editor must still be restored,
    // because the show disabled it.
    window->setWindowVisible (false);
    EXPECT_FALSE (window->isShownByUser());
    EXPECT_EQ (f.pattern (window.get()), before) << "the editor is not left disabled";

    f.foreground.inFront = true;
    window->timerCallback();
    EXPECT_FALSE (window->isVisible()) << "the window does not come back later";

    // Shown again while the timer hides it: it comes back without disabling twice.
    window->setWindowVisible (true);
    f.foreground.inFront = false;
    window->timerCallback();
    // Showing the window while the timer hides it makes it visible again. The final pattern
    // matching before shows that one hide undoes everything.
    window->setWindowVisible (true);
    EXPECT_TRUE (window->isVisible());
    window->setWindowVisible (false);
    EXPECT_EQ (f.pattern (window.get()), before);
}

TEST (NonModalTopWindow, CloseButtonHidesThenTellsListenersLastToFirst)
{
    EditorFixture f;
    auto window = f.makeWindow (false, &f.editor);

    struct Recorder : NonModalTopWindow::Listener
    {
        Recorder (std::vector<int>& o, int i) : order (o), id (i) {}
        void nonModalWindowClosed (NonModalTopWindow* w) override
        {
            EXPECT_FALSE (w->isVisible()) << "hidden before the listeners hear of it";
            order.push_back (id);
        }
        std::vector<int>& order;
        int id;
    };

    std::vector<int> order;
    Recorder a (order, 1), b (order, 2);
    window->addListener (&a);
    window->addListener (&b);
    // Adding a a second time has no effect, so each listener is told once and b, added last, is
    // told first.
    window->addListener (&a);

    const auto before = f.pattern (window.get());
    window->setWindowVisible (true);
    // This hides the window and restores the editor; from inside its call, Recorder checks that
    // the hide came first.
    window->closeButtonPressed();

    EXPECT_EQ (order, (std::vector<int> { 2, 1 }));
    EXPECT_EQ (f.pattern (window.get()), before);
}

TEST (NonModalTopWindow, DeletedEditorAndOwnerAreSkipped)
{
    auto editor = std::make_unique<juce::Component>();
    auto owner = std::make_unique<juce::Component>();
    FakeForeground foreground;
    // The window gets an owner and an editor, and both are destroyed before the first show.
    // Showing and hiding must still work with neither present.
    NonModalTopWindow window ("w", juce::Colours::grey, nullptr, owner.get(), false, true, editor.get());
    window.setForegroundQuery (&foreground);

    editor.reset();
    owner.reset();

    window.setWindowVisible (true);
    EXPECT_TRUE (window.isVisible());
    window.setWindowVisible (false);
    EXPECT_FALSE (window.isVisible());
}

// A peer made while the window is built opens an X window in a host that never asked for one.
TEST (NonModalTopWindow, NeitherFormTakesADesktopPeerWhileBuilt)
{
    if (! ombrel::test::isDisplayAvailable())
        GTEST_SKIP() << "needs an X server";

    // Counted before three windows are built: the desktop form, one with no editor, and one whose
    // editor is its own content.
    const int peersBefore = juce::ComponentPeer::getNumPeers();
    juce::Component content;
    NonModalTopWindow desktopForm ("desktop", juce::Colours::lightgrey);
    NonModalTopWindow withoutEditor ("no editor", juce::Colours::lightgrey, &content, nullptr, false, true, nullptr);
    NonModalTopWindow withEditor ("editor", juce::Colours::lightgrey, &content, nullptr, false, false, &content);

    for (auto* window : { &desktopForm, &withoutEditor, &withEditor })
        EXPECT_FALSE (window->isOnDesktop()) << window->getName();

    EXPECT_EQ (juce::ComponentPeer::getNumPeers(), peersBefore);
}

TEST (NonModalTopWindow, DesktopFormIsAlwaysOnTopWhileShown)
{
    if (! ombrel::test::isDisplayAvailable())
        GTEST_SKIP() << "needs an X server";

    FakeForeground foreground;
    NonModalTopWindow window ("desktop", juce::Colours::lightgrey);
    window.setForegroundQuery (&foreground);
    window.setSize (240, 160);

    // The peer comes with the first show, never with construction.
    EXPECT_FALSE (window.isOnDesktop());
    // isAlwaysOnTopWindow reports the form's setting before any peer exists; isAlwaysOnTop is
    // checked only once the window is shown.
    EXPECT_TRUE (window.isAlwaysOnTopWindow());

    window.setWindowVisible (true);
    EXPECT_TRUE (window.isOnDesktop());
    EXPECT_TRUE (window.isVisible());
    EXPECT_TRUE (window.isAlwaysOnTop());

    foreground.inFront = false;
    window.timerCallback();
    EXPECT_FALSE (window.isVisible());

    foreground.inFront = true;
    window.timerCallback();
    EXPECT_TRUE (window.isVisible());

    window.setWindowVisible (false);
    EXPECT_FALSE (window.isVisible());
    // Hiding drops always-on-top here as well, just as in the editor form.
    EXPECT_FALSE (window.isAlwaysOnTop());
}

} // namespace
