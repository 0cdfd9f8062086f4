/*
 * Edits a FendleFunction, a list of points in normalised 0..1 space: clicks select, add and drag
 * points, double-clicks delete them, a context menu offers the same edits, and a bubble shows the
 * hovered point's value in the curve's ranges. The curve may change on another thread, so
 * functionChanged only raises a flag and queues an async update; each message-thread entry takes
 * the curve's lock and calls refreshFromCurve, which drops pointers the curve no longer holds.
 * Edits pass the undo manager; with pinnedEnds the ends cannot be hit and syncEndPoints copies
 * their neighbours' y.
 */
#include "framework/gui/curves/FendleFunctionComponent.h"

#include "framework/core/parameters/FendleParam.h"
#include "framework/gui/tooltips/FendlePopupBubbleComponent.h"
#include "framework/gui/lookandfeel/FendleColourLookup.h"
#include "framework/gui/lookandfeel/FendleLookAndFeel.h"

namespace fendle
{

namespace
{
    // Names the undo transaction each mouse-down opens, so a click and the drag after it undo as
    // one step.
    constexpr const char* transactionName = "function change";

    // Until the owner gives it the framework look-and-feel, the dependency's default one holds
    // none of these colours: black stands in.
    juce::Colour colourOrBlack (const juce::Component& c, int colourId)
    {
        return findSpecifiedColour (c, colourId).value_or (juce::Colours::black);
    }
}

//==============================================================================
FunctionComponent::FunctionComponent (FendleFunction& curveToEdit, juce::UndoManager* undoManagerToUse)
    : undoManager (undoManagerToUse),
      curve (curveToEdit),
      xRange (curveToEdit.getXRange()),
      yRange (curveToEdit.getYRange())
{
    // Added as a hidden child; updateValueBubble shows it.
    bubble = std::make_unique<PopupBubbleComponent> (this);
    addChildComponent (*bubble);
    colourChanged();

    {
        // The curve notifies under its lock, possibly on another thread: join its list under it too.
        const juce::ScopedLock sl (curve.getLock());
        curve.addListener (this);
    }

    colourChanged();
}

FunctionComponent::~FunctionComponent()
{
    {
        const juce::ScopedLock sl (curve.getLock());
        curve.removeListener (this);
    }

    // The listener is removed first, so no new trigger can arrive after the pending update is
    // cancelled.
    cancelPendingUpdate();
    // Drops the look-and-feel that lookAndFeelChanged handed to the menu.
    contextMenu.setLookAndFeel (nullptr);
}

//==============================================================================
void FunctionComponent::setMargin (int pixels)
{
    margin = pixels;
    repaint();
}

void FunctionComponent::setYUnit (const juce::String& unit)
{
    yUnit = unit;
}

// Example: width 200 and margin 10 give w = 180, so x = 100 maps to 90 / 180 = 0.5; y is flipped
// so the top of the inner area is 1. A size with no room inside the margins gives (0, 0).
juce::Point<float> FunctionComponent::normalise (juce::Point<float> position) const noexcept
{
    const auto w = (float) (getWidth() - 2 * margin);
    const auto h = (float) (getHeight() - 2 * margin);

    if (w <= 0.0f || h <= 0.0f)
        return {};

    return { juce::jlimit (0.0f, 1.0f, (position.x - (float) margin) / w),
             juce::jlimit (0.0f, 1.0f, 1.0f - (position.y - (float) margin) / h) };
}

void FunctionComponent::refreshFromCurve()
{
    // Callers hold the curve's lock, so no other thread can change the points until they are done.
    if (! curveChanged.exchange (false))
        return;

    // exchange clears the flag, so only the first caller after a change prunes; walking backwards
    // keeps the unvisited indices valid as entries go.
    for (int i = selectedPoints.size(); --i >= 0;)
        if (! curve.contains (selectedPoints.getUnchecked (i)))
            selectedPoints.remove (i);

    if (hoveredPoint != nullptr && ! curve.contains (hoveredPoint))
    {
        hoveredPoint = nullptr;
        // updateValueBubble calls back into refreshFromCurve, but the flag is already cleared so
        // that call returns at once; the curve's lock is re-entrant.
        updateValueBubble();
    }

    if (activeCurvaturePoint != nullptr && ! curve.contains (activeCurvaturePoint))
        activeCurvaturePoint = nullptr;
}

//==============================================================================
FunctionComponent::CurvePoint* FunctionComponent::getPointAt (float x, float y)
{
    const juce::ScopedLock sl (curve.getLock());

    if (getWidth() <= 0 || getHeight() <= 0)
        return nullptr;

    // Without the framework look-and-feel dx and dy stay 5; otherwise they are the point size in
    // pixels over the full size, e.g. 10 pixels on a 200-wide component give dx = 0.05.
    float dx = 5.0f, dy = 5.0f;

    if (auto* lf = dynamic_cast<FendleLookAndFeel*> (&getLookAndFeel()))
    {
        const auto s = (float) lf->getFunctionPointSize (*this);
        dx = s / (float) getWidth();
        dy = s / (float) getHeight();
    }

    const auto& points = curve.getPoints();
    // With pinned ends the first and last points are never hit.
    const int first = pinnedEnds ? 1 : 0;
    const int end = pinnedEnds ? points.size() - 1 : points.size();

    // The box is half-open, and the first point in list order that falls inside it wins.
    for (int i = first; i < end; ++i)
    {
        auto* p = points.getUnchecked (i);

        if (x - dx <= p->x && p->x < x + dx && y - dy <= p->y && p->y < y + dy)
            return p;
    }

    return nullptr;
}

void FunctionComponent::selectPoint (CurvePoint* point)
{
    if (point != nullptr)
        selectedPoints.addIfNotAlreadyThere (point);

    repaint();
}

void FunctionComponent::setShowCurvatureHandles (bool shouldShow)
{
    if (showCurvatureHandles != shouldShow)
    {
        showCurvatureHandles = shouldShow;
        repaint();
    }
}

// A null point clears the active one; a point the curve does not hold is ignored.
void FunctionComponent::setActiveCurvaturePoint (CurvePoint* point)
{
    {
        const juce::ScopedLock sl (curve.getLock());

        if (point == activeCurvaturePoint || (point != nullptr && ! curve.contains (point)))
            return;

        activeCurvaturePoint = point;
    }

    repaint();
}

void FunctionComponent::deselectPoint (CurvePoint* point)
{
    selectedPoints.removeFirstMatchingValue (point);
    repaint();
}

void FunctionComponent::deselectAllPoints()
{
    selectedPoints.clearQuick();
    repaint();
}

void FunctionComponent::selectAllPoints()
{
    const juce::ScopedLock sl (curve.getLock());
    refreshFromCurve();

    const auto& points = curve.getPoints();
    const int first = pinnedEnds ? 1 : 0;
    const int end = pinnedEnds ? points.size() - 1 : points.size();

    for (int i = first; i < end; ++i)
        selectedPoints.addIfNotAlreadyThere (points.getUnchecked (i));

    repaint();
}

void FunctionComponent::addPointAt (float x, float y)
{
    const juce::ScopedLock sl (curve.getLock());
    refreshFromCurve();

    // The ends stay the ends: a point at x = 0 goes after the first one, never before it.
    const auto& points = curve.getPoints();
    int index = 0;

    while (index < points.size() && points.getUnchecked (index)->x < x)
        ++index;

    // Example with points at x 0, 0.5 and 1: x = 0.7 stops at index 2, between the last two; x = 0
    // gives 0, clamped up to 1; x = 1.2 gives 3, clamped down to 2, still before the last point.
    index = juce::jlimit (1, juce::jmax (1, points.size() - 1), index);

    // Only a point the curve accepted is selected.
    if (auto* added = curve.insertPoint (index, new CurvePoint { x, y, 0.0f }, undoManager))
        selectPoint (added);

    syncEndPoints();
}

void FunctionComponent::deleteSelectedPoints()
{
    const juce::ScopedLock sl (curve.getLock());
    refreshFromCurve();

    while (! selectedPoints.isEmpty())
    {
        // removePoint leaves the ends and any point the curve no longer holds alone.
        curve.removePoint (selectedPoints.removeAndReturn (selectedPoints.size() - 1), undoManager);
        // Run after each removal so the ends follow their current neighbours.
        syncEndPoints();
    }

    repaint();
}

void FunctionComponent::clearPoints()
{
    const juce::ScopedLock sl (curve.getLock());
    // Cleared first so no selection outlives the points.
    deselectAllPoints();
    curve.clear (undoManager);
    syncEndPoints();
}

void FunctionComponent::syncEndPoints()
{
    if (! pinnedEnds)
        return;

    const juce::ScopedLock sl (curve.getLock());
    const auto& points = curve.getPoints();
    const int n = points.size();

    if (n < 2)
        return;

    // Example: four points with y 0.2, 0.4, 0.6, 0.8 become 0.4, 0.4, 0.6, 0.6.
    curve.setPointY (0, points.getUnchecked (1)->y, undoManager);
    curve.setPointY (n - 1, points.getUnchecked (n - 2)->y, undoManager);
}

//==============================================================================
void FunctionComponent::updateValueBubble()
{
    const juce::ScopedLock sl (curve.getLock());
    refreshFromCurve();

    if (hoveredPoint == nullptr)
    {
        hideValueBubble();
        return;
    }

    const int w = getWidth(), h = getHeight();
    const auto x = hoveredPoint->x, y = hoveredPoint->y;

    // Back from normalised to pixels: width 200, margin 10 and x = 0.5 give 180 * 0.5 + 10 = 100.
    const int px = juce::jlimit (0, w, juce::roundToInt ((float) (w - 2 * margin) * x + (float) margin));
    const int py = juce::jlimit (0, h, juce::roundToInt ((float) (h - 2 * margin) * (1.0f - y) + (float) margin));

    // The anchor stays at least 10 pixels from the left and top, at most w - 2 * margin - 10
    // across and h - 10 down.
    const int bx = px < 10 ? 10 : juce::jmin (w - 2 * margin - 10, px);
    const int by = py < 10 ? 10 : juce::jmin (juce::jmax (h - 10, 10), py);

    bubble->setTextAt ({ bx, by }, getXValueText (x) + " : " + getYValueText (y));

    if (! bubble->isVisible())
        bubble->showAfterDelay();

    bubble->repaint();
}

void FunctionComponent::hideValueBubble()
{
    // A show still waiting for its delay would bring the bubble back after the pointer left.
    bubble->stopTimer();
    bubble->setVisible (false);
}

juce::String FunctionComponent::getYValueText (float y)
{
    // Example: a y range of -24 to 24 and y = 0.75 give 12, written with two decimals and followed
    // by a space and the unit.
    const auto value = yRange.getStart() + (yRange.getEnd() - yRange.getStart()) * y;
    return formatWithDecimals (value, 2) + " " + yUnit;
}

juce::String FunctionComponent::getXValueText (float x)
{
    const auto value = xRange.getStart() + (xRange.getEnd() - xRange.getStart()) * x;
    return formatWithDecimals (value, 2);
}

//==============================================================================
void FunctionComponent::contextMenuItemChosen (int result, float x, float y)
{
    // Reached from the menu callback with the normalised position of the click that opened the
    // menu.
    switch (result)
    {
        case createPointItem:    addPointAt (x, y); break;
        case deleteSelectedItem: deleteSelectedPoints(); break;
        case selectAllItem:      selectAllPoints(); break;
        case unselectAllItem:    deselectAllPoints(); break;
        case clearItem:          clearPoints(); break;
        default: break;
    }
}

//==============================================================================
void FunctionComponent::functionChanged (FendleFunction*)
{
    // Any thread: only record, the message thread re-reads the curve.
    curveChanged.store (true);
    // Several changes before the message thread runs fold into one update.
    triggerAsyncUpdate();
}

void FunctionComponent::handleAsyncUpdate()
{
    {
        const juce::ScopedLock sl (curve.getLock());
        refreshFromCurve();
    }

    repaint();
}

void FunctionComponent::paint (juce::Graphics& g)
{
    auto* lf = dynamic_cast<FendleLookAndFeel*> (&getLookAndFeel());

    if (lf == nullptr)
        return;

    const juce::ScopedLock sl (curve.getLock());
    // The lock is held for the whole paint so the points cannot change under the look-and-feel.
    refreshFromCurve();

    const auto& points = curve.getPoints();

    lf->drawFunctionBackground (g, *this);
    // The curve is drawn through every point, ends included; only the markers skip pinned ends.
    lf->drawFunctionCurve (g, *this, points.begin(), points.size());

    const int first = pinnedEnds ? 1 : 0;
    const int end = pinnedEnds ? points.size() - 1 : points.size();

    for (int i = first; i < end; ++i)
        lf->drawFunctionPoint (g, *this, points.getUnchecked (i));
}

void FunctionComponent::colourChanged()
{
    // Copies the component's bubble colours into the ids the bubble draws with, and the text
    // colour into this component's tooltip text colour as well.
    bubble->setColour (juce::BubbleComponent::backgroundColourId, colourOrBlack (*this, bubbleBackgroundColourId));
    bubble->setColour (juce::BubbleComponent::outlineColourId, colourOrBlack (*this, bubbleOutlineColourId));

    const auto text = colourOrBlack (*this, bubbleTextColourId);
    bubble->setColour (juce::TooltipWindow::textColourId, text);
    setColour (juce::TooltipWindow::textColourId, text);
    repaint();
}

void FunctionComponent::lookAndFeelChanged()
{
    auto& lf = getLookAndFeel();

    // Bubble and menu follow this component's look-and-feel; the check skips re-setting the bubble
    // when it already has it.
    if (&bubble->getLookAndFeel() != &lf)
        bubble->setLookAndFeel (&lf);

    contextMenu.setLookAndFeel (&lf);
}

juce::MouseCursor FunctionComponent::getMouseCursor()
{
    return isEnabled() && isMouseOverOrDragging() ? juce::MouseCursor::CrosshairCursor
                                                   : juce::MouseCursor::NormalCursor;
}

//==============================================================================
void FunctionComponent::mouseMove (const juce::MouseEvent& e)
{
    if (! isEnabled())
        return;

    const juce::ScopedLock sl (curve.getLock());
    refreshFromCurve();

    const auto pos = normalise (e.position);
    auto* p = getPointAt (pos.x, pos.y);

    // The bubble and the repaint happen only when the point under the pointer changes.
    if (p != hoveredPoint)
    {
        hoveredPoint = p;
        updateValueBubble();
        repaint();
    }
}

void FunctionComponent::mouseExit (const juce::MouseEvent&)
{
    // Also while disabled: a bubble must not outlive the pointer's stay.
    hoveredPoint = nullptr;
    hideValueBubble();
    repaint();
}

void FunctionComponent::mouseDown (const juce::MouseEvent& e)
{
    if (! isEnabled())
        return;

    const juce::ScopedLock sl (curve.getLock());
    refreshFromCurve();

    const auto pos = normalise (e.position);
    auto* p = getPointAt (pos.x, pos.y);
    hoveredPoint = p;

    // Opened before any edit below, whichever branch runs.
    if (undoManager != nullptr)
        undoManager->beginNewTransaction (transactionName);

    if (e.mods.isPopupMenu())
    {
        contextMenu.clear();

        // Creating a point is only offered when the click is not on a point.
        if (p == nullptr)
            contextMenu.addItem (createPointItem, TRANS ("Create new point"));

        contextMenu.addItem (deleteSelectedItem, TRANS ("Delete selected points"));
        contextMenu.addSeparator();
        contextMenu.addItem (selectAllItem, TRANS ("Select all points"));
        contextMenu.addItem (unselectAllItem, TRANS ("Unselect all points"));
        contextMenu.addSeparator();
        contextMenu.addItem (clearItem, TRANS ("Clear"));

        // The item height is a tenth of the component's height, at least 10: a height of 300 gives
        // 30.
        const auto options = juce::PopupMenu::Options()
                                 .withTargetComponent (this)
                                 .withStandardItemHeight (juce::jmax (10, (int) (0.1f * (float) getHeight())));

        // The SafePointer drops the choice if the component is gone when the menu closes; pos is
        // the normalised click position.
        contextMenu.showMenuAsync (options, [safeThis = SafePointer<FunctionComponent> (this), pos] (int result)
        {
            if (safeThis != nullptr)
                safeThis->contextMenuItemChosen (result, pos.x, pos.y);
        });
    }
    else if (p != nullptr)
    {
        const bool shift = e.mods.isShiftDown();

        // Shift-clicking a selected point deselects it; a plain click keeps the selection, so a
        // drag moves the whole group. An unselected point replaces the selection, or joins it with
        // shift.
        if (selectedPoints.contains (p))
        {
            if (shift)
                deselectPoint (p);
        }
        else
        {
            if (! shift)
                deselectAllPoints();

            selectPoint (p);
        }
    }
    else
    {
        if (! e.mods.isShiftDown())
            deselectAllPoints();

        // addPointAt selects the new point; the hit test then makes it the hovered one.
        addPointAt (pos.x, pos.y);
        hoveredPoint = getPointAt (pos.x, pos.y);
        updateValueBubble();
    }

    // The snapshot records where every selected point starts; mouseDrag offsets from it.
    refreshFromCurve();
    dragStartPositions.clearQuick();

    for (auto* selected : selectedPoints)
        dragStartPositions.add ({ selected, selected->x, selected->y });
}

void FunctionComponent::mouseDrag (const juce::MouseEvent& e)
{
    if (! isEnabled())
        return;

    const auto w = (float) (getWidth() - 2 * margin);
    const auto h = (float) (getHeight() - 2 * margin);

    if (w <= 0.0f || h <= 0.0f)
        return;

    // Held for the whole step: no other thread can replace the curve between a look-up and its use.
    const juce::ScopedLock sl (curve.getLock());
    refreshFromCurve();

    // Offsets run from the mouse-down position onto the recorded starts, so no error builds up
    // over many drag events. Example: inner width 180 and 45 pixels right give dx = 0.25, so a
    // point starting at 0.4 goes to 0.65; y is negated so moving up raises the value.
    const auto dx = (float) juce::roundToInt (e.position.x - e.mouseDownPosition.x) / w;
    const auto dy = -(float) juce::roundToInt (e.position.y - e.mouseDownPosition.y) / h;

    bool anyMoved = false;

    for (auto* p : selectedPoints)
    {
        const DragStart* start = nullptr;

        for (auto& s : dragStartPositions)
            if (s.point == p)
                start = &s;

        if (start == nullptr)
            continue;

        // Points the curve no longer holds were trimmed above; the look-ups stay checked all the same.
        const int xIndex = curve.indexOf (p);

        if (xIndex < 0)
            continue;

        anyMoved = true;

        curve.setPointX (xIndex, start->x + dx, undoManager);

        // Moving in x can change the point's place in the list.
        const int yIndex = curve.indexOf (p);

        if (yIndex >= 0)
            curve.setPointY (yIndex, juce::jlimit (0.0f, 1.0f, start->y + dy), undoManager);
    }

    // A drag whose points went with a reload has nothing left to edit: the loaded ends stay as loaded.
    if (! anyMoved)
        return;

    syncEndPoints();
    updateValueBubble();
}

// Re-runs the hover look-up at the release point to update the bubble.
void FunctionComponent::mouseUp (const juce::MouseEvent& e)
{
    mouseMove (e);
}

void FunctionComponent::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (! isEnabled())
        return;

    const juce::ScopedLock sl (curve.getLock());
    refreshFromCurve();

    const auto pos = normalise (e.position);
    // Pinned ends are never hit, so they cannot be deleted this way.
    auto* p = getPointAt (pos.x, pos.y);

    if (p == nullptr)
        return;

    if (! e.mods.isShiftDown())
        deselectAllPoints();

    deselectPoint (p);

    if (hoveredPoint == p)
        hoveredPoint = nullptr;

    curve.removePoint (p, undoManager);
    syncEndPoints();

    // After removal the point now under the pointer, if any, becomes the hovered one.
    hoveredPoint = getPointAt (pos.x, pos.y);
    updateValueBubble();
}

} // namespace fendle
