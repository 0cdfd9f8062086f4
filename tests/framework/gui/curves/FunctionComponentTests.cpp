/*
 * Exercises the curve editor component over a frequency-range curve. It covers editing through
 * hand-built mouse events, the hover value bubble, curve loads from another thread during drags,
 * and what the framework look-and-feel paints. Most tests use an Editor fixture that owns the
 * look-and-feel, the curve, an undo manager and the component, and they compare curve states as
 * XML text. No message loop runs on its own: posted updates run through handleAsyncUpdate or
 * dispatchPendingMessages, and the bubble's delay through its timer callback, so each test fixes
 * when these happen.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "framework/gui/curves/FendleFunctionComponent.h"
#include "framework/gui/lookandfeel/FendleLookAndFeel.h"
#include "framework/gui/tooltips/FendlePopupBubbleComponent.h"

namespace juce
{
    // The dependency's own step of its message loop (Linux).
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace
{

using fendle::FendleFunction;
using fendle::FendleLookAndFeel;
using fendle::FunctionComponent;

constexpr int editorWidth = 400;
constexpr int editorHeight = 200;

void dispatchPendingMessages()
{
    // Runs queued messages until none are pending. The cap of 100 keeps a queue that keeps
    // refilling from stalling the test.
    for (int i = 0; i < 100 && juce::dispatchNextMessageOnSystemQueue (true); ++i) {}
}

juce::MouseEvent mouseEvent (juce::Component& c, juce::Point<float> position, juce::Point<float> downPosition,
                             juce::ModifierKeys mods = {}, int clicks = 1)
{
    const auto now = juce::Time::getCurrentTime();
    // The press position is given separately here. The event counts as dragged exactly when the
    // press position differs from the current one, and clicks sets the click count for double
    // clicks.
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, &c, &c, now, downPosition, now, clicks,
                             position != downPosition);
}

// Antialiased lines cover their pixels only in part.
bool mostlyBlue (juce::Colour c)
{
    // Over a black background, a partly covered blue pixel still keeps blue above half and over
    // twice its red and green. A test for pure blue would fail on antialiased edges.
    return c.getBlue() > 128 && c.getBlue() > 2 * c.getRed() && c.getBlue() > 2 * c.getGreen();
}

juce::String stateOf (FendleFunction& curve)
{
    // Serialising the curve to text lets a whole state, points and bends alike, compare with one
    // string equality.
    juce::XmlElement element ("CURVE");
    curve.writeState (element);
    return element.toString();
}

juce::XmlElement curveElement (std::initializer_list<std::array<float, 3>> points)
{
    // Builds a state in the form loadState reads. Each array holds the x, y and curve value of one
    // point.
    juce::XmlElement element ("CURVE");
    element.setAttribute ("norm", "1");

    for (auto& p : points)
    {
        auto* child = element.createNewChildElement ("point");
        child->setAttribute ("x", p[0]);
        child->setAttribute ("y", p[1]);
        child->setAttribute ("curve", p[2]);
    }

    return element;
}

/** A curve editor of 400 x 200 over a frequency curve, with the framework look-and-feel and an undo manager. */
struct Editor
{
    Editor()
    {
        editor.setLookAndFeel (&lf);
        editor.setSize (editorWidth, editorHeight);
    }

    // Detaches the look-and-feel before the members, lf included, are destroyed.
    ~Editor() { editor.setLookAndFeel (nullptr); }

    static juce::Point<float> pixelOf (float x, float y)
    {
        // Converts normalised curve coordinates to editor pixels with y flipped, so (0.5, 0.75)
        // gives (200, 50).
        return { x * (float) editorWidth, (1.0f - y) * (float) editorHeight };
    }

    void click (juce::Point<float> at, juce::ModifierKeys mods = {})
    {
        // A press and a release at the same place, with no drag between them, make a click.
        editor.mouseDown (mouseEvent (editor, at, at, mods));
        editor.mouseUp (mouseEvent (editor, at, at, mods));
    }

    void clickPoint (float x, float y, juce::ModifierKeys mods = {}) { click (pixelOf (x, y), mods); }

    // Index 0 is the pinned start and the last index is the pinned end. Inner points lie between
    // them in x order.
    FendleFunction::Point* pointAt (int index) { return curve.getPoints()[index]; }

    FendleLookAndFeel lf;
    // Maps x 0..1 onto 20 to 20000 and y onto 0 to 1. The curve starts with just its two pinned
    // ends.
    FendleFunction curve { "densityFunction", { 20.0f, 20000.0f }, { 0.0f, 1.0f } };
    juce::UndoManager undoManager;
    // Declared after the curve and the undo manager, which it refers to, so both exist when it is
    // built and both outlive it.
    FunctionComponent editor { curve, &undoManager };
};

//==============================================================================
TEST (FunctionComponentEditing, ClickOnEmptyAreaAddsAnInnerPointAfterTheEndsAndOneUndoRestoresTheCurve)
{
    // x = 0 used to insert a new first point in front of the pinned start.
    for (const float x : { 0.0f, 0.5f, 1.0f })
    {
        SCOPED_TRACE (x);
        Editor e;
        // The end points are kept by address, to show that inserting a point leaves them in place
        // rather than replacing them.
        auto* start = e.pointAt (0);
        auto* end = e.pointAt (1);
        const auto before = stateOf (e.curve);

        // Even at x 0 or x 1, the new point must go between the ends and must not replace or
        // precede them.
        e.clickPoint (x, 0.75f);

        ASSERT_EQ (e.curve.getNumPoints(), 3);
        EXPECT_EQ (e.pointAt (0), start);
        EXPECT_EQ (e.pointAt (2), end);
        EXPECT_EQ (start->x, 0.0f);
        EXPECT_EQ (end->x, 1.0f);
        EXPECT_FLOAT_EQ (e.pointAt (1)->x, x);
        EXPECT_FLOAT_EQ (e.pointAt (1)->y, 0.75f);
        // With one inner point, the ends are expected to take its height of 0.75.
        EXPECT_FLOAT_EQ (start->y, 0.75f);
        EXPECT_FLOAT_EQ (end->y, 0.75f);
        // The added point becomes the only selected point.
        EXPECT_EQ (e.editor.getSelectedPoints(), juce::Array<FendleFunction::Point*> { e.pointAt (1) });

        // The add, including the change to the ends' height, is a single undo step.
        EXPECT_TRUE (e.undoManager.undo());
        EXPECT_EQ (stateOf (e.curve), before);
        EXPECT_FALSE (e.undoManager.canUndo());

        // Runs the update that the undo posted, which must drop the removed point from the
        // selection.
        e.editor.handleAsyncUpdate();
        EXPECT_TRUE (e.editor.getSelectedPoints().isEmpty());
    }
}

TEST (FunctionComponentEditing, DraggedPointsStopAtTheBoundaryIndependentlyAndUndoAsOneStep)
{
    Editor e;
    e.curve.addPoint (0.3f, 0.5f, nullptr);
    e.curve.addPoint (0.6f, 0.8f, nullptr);
    auto* a = e.pointAt (1);
    auto* b = e.pointAt (2);

    // A plain click and then a shift-click select both inner points.
    e.clickPoint (0.3f, 0.5f);
    e.clickPoint (0.6f, 0.8f, juce::ModifierKeys::shiftModifier);
    ASSERT_EQ (e.editor.getSelectedPoints(), (juce::Array<FendleFunction::Point*> { a, b }));

    const auto before = stateOf (e.curve);
    const auto down = Editor::pixelOf (0.6f, 0.8f);
    // The drag starts on b, and both selected points move by the same offset.
    e.editor.mouseDown (mouseEvent (e.editor, down, down));

    // 40 px up is 0.2: b stops at 1 while a goes on.
    e.editor.mouseDrag (mouseEvent (e.editor, down + juce::Point<float> (0.0f, -40.0f), down));
    // a moves the full 0.2, from 0.5 to 0.7, because the clamp applies to each point on its own
    // and not to the group.
    EXPECT_FLOAT_EQ (a->y, 0.7f);
    EXPECT_FLOAT_EQ (b->y, 1.0f);

    // Far up and right: both end at the top right corner, still inside the pinned ends.
    const auto up = down + juce::Point<float> (300.0f, -150.0f);
    // 300 px right is 0.75 in x, so a would reach 1.05 and b would reach 1.35. 150 px up is 0.75
    // in y, so both points clamp to (1, 1).
    e.editor.mouseDrag (mouseEvent (e.editor, up, down));
    e.editor.mouseUp (mouseEvent (e.editor, up, down));

    // Clamped points that share the end's x are kept, not merged or removed.
    ASSERT_EQ (e.curve.getNumPoints(), 4);
    for (auto* p : { a, b })
    {
        EXPECT_TRUE (e.curve.contains (p));
        EXPECT_EQ (p->x, 1.0f);
        EXPECT_EQ (p->y, 1.0f);
    }
    EXPECT_EQ (e.pointAt (0)->x, 0.0f);
    EXPECT_EQ (e.pointAt (3)->x, 1.0f);
    // The ends' heights also follow the drag, up to 1.
    EXPECT_EQ (e.pointAt (0)->y, 1.0f);
    EXPECT_EQ (e.pointAt (3)->y, 1.0f);

    const auto after = stateOf (e.curve);

    // The whole drag, every mouseDrag in it, undoes as one step, and redo restores the final
    // state.
    EXPECT_TRUE (e.undoManager.undo());
    EXPECT_EQ (stateOf (e.curve), before);
    EXPECT_FALSE (e.undoManager.canUndo());

    EXPECT_TRUE (e.undoManager.redo());
    EXPECT_EQ (stateOf (e.curve), after);
}

TEST (FunctionComponentEditing, ShiftClickTogglesSelectionAndAPlainClickSelectsOnlyThatPoint)
{
    Editor e;
    e.curve.addPoint (0.25f, 0.5f, nullptr);
    e.curve.addPoint (0.75f, 0.5f, nullptr);
    auto* a = e.pointAt (1);
    auto* b = e.pointAt (2);
    const auto shift = juce::ModifierKeys::shiftModifier;
    using Selection = juce::Array<FendleFunction::Point*>;

    e.clickPoint (0.25f, 0.5f);
    EXPECT_EQ (e.editor.getSelectedPoints(), Selection { a });
    e.clickPoint (0.75f, 0.5f, shift);
    EXPECT_EQ (e.editor.getSelectedPoints(), (Selection { a, b }));
    // A shift-click on a selected point removes it from the selection.
    e.clickPoint (0.25f, 0.5f, shift);
    EXPECT_EQ (e.editor.getSelectedPoints(), Selection { b });
    // A plain click on an unselected point replaces the selection.
    e.clickPoint (0.25f, 0.5f);
    EXPECT_EQ (e.editor.getSelectedPoints(), Selection { a });

    // Clicking a selected point keeps the others selected, so that they can be dragged together.
    e.clickPoint (0.75f, 0.5f, shift);
    e.clickPoint (0.25f, 0.5f);
    EXPECT_EQ (e.editor.getSelectedPoints(), (Selection { a, b }));

    // The pinned ends cannot be hit, so nothing selects or deletes them.
    EXPECT_EQ (e.editor.getPointAt (0.0f, 0.5f), nullptr);
    EXPECT_EQ (e.editor.getPointAt (1.0f, 0.5f), nullptr);
    // Select-all takes only the two inner points.
    e.editor.selectAllPoints();
    EXPECT_EQ (e.editor.getSelectedPoints().size(), 2);
    // A double click on the start is ignored, so the count stays at 2 ends plus 2 inner points.
    e.editor.mouseDoubleClick (mouseEvent (e.editor, Editor::pixelOf (0.0f, 0.5f), Editor::pixelOf (0.0f, 0.5f), {}, 2));
    EXPECT_EQ (e.curve.getNumPoints(), 4);

    // A disabled editor (or one inside a disabled parent) ignores the mouse.
    juce::Component parent;
    parent.addAndMakeVisible (e.editor);
    parent.setEnabled (false);
    e.clickPoint (0.5f, 0.9f);
    e.clickPoint (0.25f, 0.5f);
    // Neither the add at (0.5, 0.9) nor the selection change at a took effect.
    EXPECT_EQ (e.curve.getNumPoints(), 4);
    EXPECT_EQ (e.editor.getSelectedPoints().size(), 2);
    parent.removeChildComponent (&e.editor);
}

TEST (FunctionComponentEditing, DoubleClickOnEmptyAreaLeavesTheCurveAsItWas)
{
    Editor e;
    e.curve.addPoint (0.25f, 0.5f, nullptr);
    e.curve.addPoint (0.75f, 0.5f, nullptr);
    const auto before = stateOf (e.curve);
    const auto at = Editor::pixelOf (0.5f, 0.8f);

    // The first press adds a point, the second hits it and the double click removes it again.
    e.editor.mouseDown (mouseEvent (e.editor, at, at));
    e.editor.mouseUp (mouseEvent (e.editor, at, at));
    // Two ends, two inner points and the new point.
    EXPECT_EQ (e.curve.getNumPoints(), 5);
    // The second press carries a click count of 2, as in a real double click.
    e.editor.mouseDown (mouseEvent (e.editor, at, at, {}, 2));
    e.editor.mouseUp (mouseEvent (e.editor, at, at, {}, 2));
    e.editor.mouseDoubleClick (mouseEvent (e.editor, at, at, {}, 2));

    EXPECT_EQ (stateOf (e.curve), before);
    EXPECT_TRUE (e.editor.getSelectedPoints().isEmpty());
    EXPECT_EQ (e.editor.getHoveredPoint(), nullptr);

    // The add and the removal are two undo steps, so undoing the removal brings back the added
    // point, 5 points in all.
    EXPECT_TRUE (e.undoManager.undo());
    EXPECT_EQ (e.curve.getNumPoints(), 5);
    EXPECT_TRUE (e.undoManager.undo());
    EXPECT_EQ (stateOf (e.curve), before);
}

TEST (FunctionComponentEditing, MenuOffersCreateOnlyOffAPointAndItsActionsJoinTheRightClickTransaction)
{
    // The test is skipped where no display is set, because the popup needs a window.
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "the menu is a desktop window";

    Editor e;
    e.curve.addPoint (0.5f, 0.5f, nullptr);
    juce::Component parent;
    parent.setSize (editorWidth, editorHeight);
    parent.addAndMakeVisible (e.editor);
    // On the desktop the editor has a peer, so the menu can be shown.
    parent.addToDesktop (0);

    auto itemsOfRightClickAt = [&] (juce::Point<float> at)
    {
        // The right press opens the menu. It is then dismissed and the queue is run so that no
        // menu stays open, and getContextMenu gives the items built for that press.
        e.editor.mouseDown (mouseEvent (e.editor, at, at, juce::ModifierKeys::rightButtonModifier));
        juce::PopupMenu::dismissAllActiveMenus();
        dispatchPendingMessages();

        juce::StringArray items;
        for (juce::PopupMenu::MenuItemIterator it (e.editor.getContextMenu()); it.next();)
            if (! it.getItem().isSeparator)
                items.add (juce::String (it.getItem().itemID) + " " + it.getItem().text);
        return items;
    };

    // Over a point, the create item (id 1) is left out while the other ids stay the same.
    EXPECT_EQ (itemsOfRightClickAt (Editor::pixelOf (0.5f, 0.5f)),
               (juce::StringArray { "2 Delete selected points", "3 Select all points", "4 Unselect all points", "5 Clear" }));

    const auto empty = Editor::pixelOf (0.25f, 0.9f);
    EXPECT_EQ (itemsOfRightClickAt (empty),
               (juce::StringArray { "1 Create new point", "2 Delete selected points", "3 Select all points",
                                    "4 Unselect all points", "5 Clear" }));

    const auto before = stateOf (e.curve);
    // Item ids come with normalised coordinates. (0.25, 0.9) adds a point before the one at 0.5,
    // so it lands at index 1 and becomes selected.
    e.editor.contextMenuItemChosen (FunctionComponent::createPointItem, 0.25f, 0.9f);
    ASSERT_EQ (e.curve.getNumPoints(), 4);
    EXPECT_FLOAT_EQ (e.pointAt (1)->x, 0.25f);
    EXPECT_TRUE (e.editor.isPointSelected (e.pointAt (1)));

    e.editor.contextMenuItemChosen (FunctionComponent::selectAllItem, 0.0f, 0.0f);
    // Deleting both selected inner points leaves only the ends.
    e.editor.contextMenuItemChosen (FunctionComponent::deleteSelectedItem, 0.0f, 0.0f);
    EXPECT_EQ (e.curve.getNumPoints(), 2);

    // Create, select-all and delete all joined one transaction, so one undo returns to the state
    // before the create.
    EXPECT_TRUE (e.undoManager.undo());
    EXPECT_EQ (stateOf (e.curve), before);

    parent.removeFromDesktop();
}

//==============================================================================
TEST (FunctionComponentValueBubble, ValuesInRealUnitsWithTwoDecimals)
{
    FendleFunction curve ("f", { 0.0f, 100.0f }, { 0.0f, 1.0f });
    FunctionComponent editor (curve, nullptr);

    // x 0.5 of 0..100 is 50.00. y 0.25 of 0..1 is 0.25, followed by a space and the empty unit.
    EXPECT_EQ (editor.getXValueText (0.5f) + " : " + editor.getYValueText (0.25f), "50.00 : 0.25 ");

    editor.setYUnit ("dB");
    EXPECT_EQ (editor.getYValueText (1.0f), "1.00 dB");
    EXPECT_EQ (editor.getXValueText (0.0f), "0.00");
    // 0.123 of 100 is 12.3, padded to two decimals.
    EXPECT_EQ (editor.getXValueText (0.123f), "12.30");
}

TEST (FunctionComponentValueBubble, HoveredPointShowsItsValuesAtThePointInsideTheMargin)
{
    FendleLookAndFeel lf;
    FendleFunction curve ("f", { 0.0f, 100.0f }, { 0.0f, 1.0f });
    curve.addPoint (0.5f, 0.25f, nullptr);
    FunctionComponent editor (curve, nullptr);
    editor.setLookAndFeel (&lf);
    editor.setSize (editorWidth, editorHeight);
    // With a 40 px margin the plot is 320 x 120, so x 0.5 lands at 40 + 160 = 200.
    editor.setMargin (40);
    auto& bubble = editor.getValueBubble();

    // (200, 130) is where the point is drawn: 40 + 0.75 x 120 down, not 0.75 x 120 - 40.
    const juce::Point<float> at (200.0f, 130.0f);
    editor.mouseMove (mouseEvent (editor, at, at));
    ASSERT_EQ (editor.getHoveredPoint(), curve.getPoints()[1]);
    EXPECT_EQ (bubble.getText(), "50.00 : 0.25 ");
    // The text is set at once, but the bubble waits for its timer before showing.
    EXPECT_FALSE (bubble.isVisible());

    // The timer callback is called directly, as if the delay had run out.
    bubble.timerCallback();
    ASSERT_TRUE (bubble.isVisible());
    // The bubble must touch the point's pixel, within one pixel, in the frame that includes the
    // margin.
    EXPECT_TRUE (bubble.getBounds().expanded (1).intersects (juce::Rectangle<int> (200, 130, 1, 1))) << bubble.getBounds().toString();

    editor.mouseExit (mouseEvent (editor, at, at));
    EXPECT_FALSE (bubble.isVisible());

    // Leaving before the delay is over cancels the show.
    editor.mouseMove (mouseEvent (editor, at, at));
    editor.mouseExit (mouseEvent (editor, at, at));
    // Exit stops the pending timer, so the bubble never appears after the pointer has left.
    EXPECT_FALSE (bubble.isTimerRunning());
    EXPECT_FALSE (bubble.isVisible());

    editor.setLookAndFeel (nullptr);
}

//==============================================================================
// The host loads a state while the user drags: the loading thread may only record the change.
TEST (FunctionComponentThreads, CurveReplacedOnAnotherThreadDuringADragIsNeverEditedThroughStalePoints)
{
    Editor e;
    e.curve.addPoint (0.3f, 0.4f, nullptr);
    e.curve.addPoint (0.6f, 0.6f, nullptr);
    // Both inner points are selected, so the drag would move them.
    e.editor.selectAllPoints();

    const auto down = Editor::pixelOf (0.6f, 0.6f);
    e.editor.mouseDown (mouseEvent (e.editor, down, down));
    e.editor.mouseDrag (mouseEvent (e.editor, down + juce::Point<float> (10.0f, -10.0f), down));

    const auto loaded = curveElement ({ { 0.0f, 0.1f, 0.0f }, { 0.3f, 0.2f, 0.5f }, { 0.6f, 0.3f, 0.0f }, { 1.0f, 0.4f, 0.0f } });
    // The load runs on its own thread and is joined. It has fully finished while its posted update
    // is still waiting.
    std::thread host ([&] { e.curve.loadState (loaded); });
    host.join();
    // The loaded state is recorded to show that the drag below changes none of it.
    const auto reloaded = stateOf (e.curve);

    // The drag goes on before the posted update has run: nothing of the new curve may move.
    for (int step = 2; step < 6; ++step)
        e.editor.mouseDrag (mouseEvent (e.editor, down + juce::Point<float> (10.0f * (float) step, -10.0f), down));
    e.editor.mouseUp (mouseEvent (e.editor, down + juce::Point<float> (50.0f, -10.0f), down));

    // The later drags and the release leave the loaded state untouched.
    EXPECT_EQ (stateOf (e.curve), reloaded);
    // No point, old or loaded, remains selected.
    EXPECT_TRUE (e.editor.getSelectedPoints().isEmpty());
}

TEST (FunctionComponentThreads, DragsAndPaintsWhileAnotherThreadKeepsReplacingTheCurve)
{
    Editor e;
    // The three states hold 3, 5 and 2 points, so the point count changes on every load.
    const juce::XmlElement states[] = {
        curveElement ({ { 0.0f, 0.5f, 0.0f }, { 0.4f, 0.2f, 0.3f }, { 1.0f, 0.5f, 0.0f } }),
        curveElement ({ { 0.0f, 0.1f, 0.0f }, { 0.2f, 0.9f, 0.0f }, { 0.5f, 0.5f, -0.4f }, { 0.8f, 0.3f, 0.0f }, { 1.0f, 0.7f, 0.0f } }),
        curveElement ({ { 0.0f, 0.5f, 0.0f }, { 1.0f, 0.5f, 0.0f } })
    };

    // The flag is atomic because one thread writes it while another reads it.
    std::atomic<bool> stop { false };
    std::thread host ([&]
    {
        // Loads the states in a cycle until the main thread sets stop.
        for (int i = 0; ! stop.load(); ++i)
        {
            e.curve.loadState (states[i % 3]);
            std::this_thread::yield();
        }
    });

    juce::Image image (juce::Image::ARGB, editorWidth, editorHeight, true);

    for (int round = 0; round < 200; ++round)
    {
        // The points are reselected each round, because a load may have dropped the selection.
        e.editor.selectAllPoints();
        const auto down = Editor::pixelOf (0.5f, 0.5f);
        // A shift press, then five steps that drag 3 px right and 2 px up each.
        e.editor.mouseDown (mouseEvent (e.editor, down, down, juce::ModifierKeys::shiftModifier));

        for (int step = 1; step <= 5; ++step)
            e.editor.mouseDrag (mouseEvent (e.editor, down + juce::Point<float> (3.0f * (float) step, -2.0f * (float) step), down));

        e.editor.mouseUp (mouseEvent (e.editor, down, down));

        // Plain selection calls take no lock: only the message thread may ever touch the selection.
        if (round % 2 == 0)
            for (int i = 0; i < 100; ++i)
                e.editor.deselectAllPoints();

        // Every 20th round paints into an offscreen image and runs the queued updates, both while
        // the host keeps loading.
        if (round % 20 == 0)
        {
            juce::Graphics g (image);
            e.editor.paintEntireComponent (g, false);
            dispatchPendingMessages();
        }
    }

    stop.store (true);
    // The host is stopped and joined before the checks, so the curve no longer changes.
    host.join();
    // The last posted update brings the editor in line with the final curve.
    e.editor.handleAsyncUpdate();

    // Holds the curve's lock while reading its points.
    const juce::ScopedLock sl (e.curve.getLock());
    for (auto* p : e.editor.getSelectedPoints())
        EXPECT_TRUE (e.curve.contains (p));
    // However loads and drags interleave, the ends stay pinned at x 0 and x 1.
    EXPECT_EQ (e.curve.getPoints().getFirst()->x, 0.0f);
    EXPECT_EQ (e.curve.getPoints().getLast()->x, 1.0f);

    e.undoManager.clearUndoHistory();
}

//==============================================================================
struct PaintedEditor : Editor
{
    PaintedEditor()
    {
        // Each element gets a distinct colour, so a pixel shows which element drew it.
        lf.setColour (FunctionComponent::backgroundColourId, juce::Colours::black);
        lf.setColour (FunctionComponent::pointColourId, juce::Colours::red);
        lf.setColour (FunctionComponent::selectedPointColourId, juce::Colours::lime);
        lf.setColour (FunctionComponent::curveColourId, juce::Colours::blue);
    }

    // Renders the editor offscreen with its current look-and-feel.
    juce::Image snapshot() { return editor.createComponentSnapshot (editor.getLocalBounds()); }
};

TEST (FunctionComponentPainting, PinnedEndsAreNotDrawnAndASelectedPointTakesItsColour)
{
    PaintedEditor e;
    e.curve.addPoint (0.5f, 0.5f, nullptr);
    // The point size is 1.2% of the width: 0.012 x 400 = 4.8, rounded to 5.
    const int s = juce::roundToInt (0.012f * editorWidth);
    const auto centre = Editor::pixelOf (0.5f, 0.5f).roundToInt();

    // Off the centre vertically, clear of the flat curve and of the selection's black dot.
    const auto handlePixel = [&] (const juce::Image& image, juce::Point<int> c) { return image.getPixelAt (c.x, c.y - s + 2); };

    auto image = e.snapshot();
    // At (200, 97), the inner point's handle shows red.
    EXPECT_EQ (handlePixel (image, centre), juce::Colour (juce::Colours::red));
    // At x 2 and x 397, where the ends sit, there is only background, because the ends are not
    // drawn.
    EXPECT_EQ (handlePixel (image, { 2, centre.y }), juce::Colour (juce::Colours::black));
    EXPECT_EQ (handlePixel (image, { editorWidth - 3, centre.y }), juce::Colour (juce::Colours::black));
    // At a quarter of the width, the flat curve at height 0.5 passes through y 100.
    EXPECT_TRUE (mostlyBlue (image.getPixelAt (editorWidth / 4, centre.y)));

    e.editor.selectPoint (e.pointAt (1));
    image = e.snapshot();
    EXPECT_EQ (handlePixel (image, centre), juce::Colour (juce::Colours::lime));
    // A selected point gets a black dot at its centre.
    EXPECT_EQ (image.getPixelAt (centre.x, centre.y), juce::Colour (juce::Colours::black));
}

TEST (FunctionComponentPainting, BentSegmentIsDrawnColumnByColumnAndTooFewPointsDrawNoCurve)
{
    PaintedEditor e;
    // A curve value of 1 on the first point bends the segment from (0, 0) to (1, 1).
    e.curve.loadState (curveElement ({ { 0.0f, 0.0f, 1.0f }, { 1.0f, 1.0f, 0.0f } }));

    // Bent fully upward: at mid-width the curve runs along the top, not along the diagonal.
    auto image = e.snapshot();
    // At x 200 the bent curve runs along the top row, y 0. A straight diagonal would pass through
    // y 100, which stays background.
    EXPECT_TRUE (mostlyBlue (image.getPixelAt (editorWidth / 2, 0)));
    EXPECT_EQ (image.getPixelAt (editorWidth / 2, editorHeight / 2), juce::Colour (juce::Colours::black));

    const FendleFunction::Point p { 0.5f, 0.5f, 0.0f };
    const FendleFunction::Point* one[] = { &p };

    for (int count : { 0, 1 })
    {
        auto canvas = juce::Image (juce::Image::ARGB, editorWidth, editorHeight, true);
        juce::Graphics g (canvas);
        // With 0 or 1 points, the look-and-feel must draw nothing onto the transparent canvas,
        // checked on a 7 px grid.
        e.lf.drawFunctionCurve (g, e.editor, one, count);

        for (int x = 0; x < editorWidth; x += 7)
            for (int y = 0; y < editorHeight; y += 7)
                ASSERT_EQ (canvas.getPixelAt (x, y).getAlpha(), 0);
    }
}

/** The strongest red (point colour) and lime (selected colour) near a spot of the image. */
struct HandleRing
{
    // The largest margin of red over green and blue, and of green over red and blue.
    int red = 0, lime = 0;

    HandleRing (const juce::Image& image, juce::Point<float> centre)
    {
        // Scans 25 x 25 pixels around the spot, wide enough to hold a 16.8 px handle.
        for (int y = (int) centre.y - 12; y <= (int) centre.y + 12; ++y)
            for (int x = (int) centre.x - 12; x <= (int) centre.x + 12; ++x)
            {
                const auto c = image.getPixelAt (x, y);
                // Pure red scores 255, while white, black or blue score 0 or less, so the curve
                // and the background never count as a handle.
                red = juce::jmax (red, c.getRed() - juce::jmax ((int) c.getGreen(), (int) c.getBlue()));
                lime = juce::jmax (lime, c.getGreen() - juce::jmax ((int) c.getRed(), (int) c.getBlue()));
            }
    }
};

TEST (FunctionComponentPainting, CurvatureHandlesSitOnTheCurveOnlyWhileTheFlagIsSet)
{
    // 1000 x 400: point size 12, handles 16.8 across. Inner point at (0.5, 0.8); both segments
    // change height, the second is straight and has its handle at (750, 200).
    for (auto bend : { 0.0f, 0.3f })
    {
        PaintedEditor e;
        e.editor.setSize (1000, 400);
        e.curve.loadState (curveElement ({ { 0.0f, 0.2f, bend }, { 0.5f, 0.8f, 0.0f }, { 1.0f, 0.2f, 0.0f } }));
        auto* inner = e.pointAt (1);

        // Each handle sits at the middle of its segment in x. The first is at 250 px, with y taken
        // from the curve's value at 0.25. The second is at 750 px, and because that segment runs
        // straight from 0.8 to 0.2 its value is 0.5, which is y 200.
        const juce::Point<float> first (250.0f, (1.0f - e.curve.getValueAt (0.25f)) * 400.0f), second (750.0f, 200.0f);
        // With a bend of 0.3, the first handle must be above y 150, that is a value above 0.625,
        // higher than the chord's midpoint value of 0.5.
        EXPECT_TRUE (bend == 0.0f || first.y < 150.0f) << "a bent segment's handle follows the curve, off the chord";

        EXPECT_FALSE (e.editor.isShowingCurvatureHandles());
        auto image = e.snapshot();
        EXPECT_LT (HandleRing (image, first).red, 100) << "no handles by default";
        EXPECT_LT (HandleRing (image, second).red, 100);

        e.editor.setShowCurvatureHandles (true);
        image = e.snapshot();

        for (auto centre : { first, second })
        {
            const HandleRing ring (image, centre);
            EXPECT_GT (ring.red, 150) << "bend " << bend << ", handle at " << centre.x;
            EXPECT_LT (ring.lime, 100);
            EXPECT_EQ (image.getPixelAt ((int) centre.x, (int) centre.y), juce::Colour (juce::Colours::black))
                << "filled in the background colour over the curve";
        }

        // The active point's segment, and only that one, takes the selected colour.
        e.editor.setActiveCurvaturePoint (inner);
        image = e.snapshot();
        // With inner active, the segment from inner to the end, with its handle at 750, is drawn
        // in lime, and the segment before inner is not.
        EXPECT_GT (HandleRing (image, second).lime, 150);
        EXPECT_LT (HandleRing (image, first).lime, 100);

        // A point the curve does not hold is refused; a removed point stops being active.
        FendleFunction::Point stranger;
        e.editor.setActiveCurvaturePoint (&stranger);
        // The refused call leaves inner active.
        EXPECT_EQ (e.editor.getActiveCurvaturePoint(), inner);
        e.curve.removePoint (inner, nullptr);
        // The active point is checked after one more paint, once the removed point is gone.
        e.snapshot();
        EXPECT_EQ (e.editor.getActiveCurvaturePoint(), nullptr);
    }

    // Segments whose ends are level get no handle.
    PaintedEditor level;
    level.editor.setShowCurvatureHandles (true);
    // The default two-point curve is level, so its centre shows no red.
    EXPECT_LT (HandleRing (level.snapshot(), { editorWidth / 2.0f, editorHeight / 2.0f }).red, 100);
}

TEST (FunctionComponentPainting, AnotherLookAndFeelPaintsNothing)
{
    FendleFunction curve ("f", { 0.0f, 1.0f }, { 0.0f, 1.0f });
    FunctionComponent editor (curve, nullptr);
    juce::LookAndFeel_V4 other;
    editor.setLookAndFeel (&other);
    editor.setSize (100, 50);

    // A look-and-feel other than the framework's draws nothing, so the whole snapshot stays
    // transparent.
    const auto image = editor.createComponentSnapshot (editor.getLocalBounds());

    for (int x = 0; x < 100; x += 3)
        for (int y = 0; y < 50; y += 3)
            ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0);

    editor.setLookAndFeel (nullptr);
}

} // namespace
