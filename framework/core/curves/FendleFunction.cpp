/*
 * Implements an editable curve over the unit square: an ordered list of points, each shaping the
 * segment to its right by a curve amount, read at one x or rendered into a table. Every edit takes
 * the lock and either applies at once and notifies, or, given an undo manager, is wrapped in an
 * action whose perform calls the same method with no undo manager. Actions undo by restoring a
 * snapshot of the whole list. State is saved as point children and read back through a parse that
 * replaces the live list only when the whole element is acceptable.
 */
#include "framework/core/curves/FendleFunction.h"

#include <cmath>

namespace fendle
{

namespace
{
    enum Field
    {
        fieldX = 0,
        fieldY = 1,
        fieldCurve = 2
    };

    // Single precision throughout, so that tables come out the same on every build.
    float shapeOf (const FendleFunction::Point& p0, const FendleFunction::Point& p1, float x, float scale) noexcept
    {
        const float dx = p1.x - p0.x;
        // A segment of zero width, a vertical step, gives t = 0 and so the left point's y.
        const float t = dx > 0.0f ? (x - p0.x) / dx : 0.0f;
        const float delta = p1.y - p0.y;

        if (p0.curve == 0.0f || delta == 0.0f)
            return p0.y + delta * t;

        // The exponent grows with the curve amount: curve 0.5 with scale 2 gives m = 2.
        const float m = std::abs (p0.curve) * scale + 1.0f;

        // A positive curve on a falling segment or a negative one on a rising segment starts
        // slowly (t^m); the other cases start fast. For y from 0 to 1, curve 0.5 and m = 2, t =
        // 0.5 gives 1 - 0.5^2 = 0.75.
        if ((p0.curve > 0.0f && p0.y > p1.y) || (p0.curve < 0.0f && p0.y < p1.y))
            return p0.y + delta * std::pow (t, m);

        return p0.y + delta * (1.0f - std::pow (1.0f - t, m));
    }

    float clamp01 (double v) noexcept
    {
        return (float) juce::jlimit (0.0, 1.0, v);
    }
}

//==============================================================================
FendleFunction::PointSetAction::PointSetAction (FendleFunction& c, int i, int f, float v)
    : curve (c), index (i), field (f), newValue (v)
{
    const juce::ScopedLock sl (curve.lock);
    // The list as it was before the change is copied at construction, under the lock, for undo.
    copyPoints (curve.points, before);
}

bool FendleFunction::PointSetAction::perform()
{
    // A redo puts back exactly the list that the change (or the whole coalesced drag) left.
    if (hasAfter)
    {
        curve.restorePoints (after);
        return true;
    }

    const juce::ScopedLock sl (curve.lock);

    switch (field)
    {
        case fieldX:     curve.setPointX (index, newValue, nullptr); break;
        case fieldY:     curve.setPointY (index, newValue, nullptr); break;
        case fieldCurve: curve.setPointCurve (index, newValue, nullptr); break;
        default: break;
    }

    // The first perform applies the change through the plain setter, which for x may also reorder
    // the list, then records the result.
    copyPoints (curve.points, after);
    hasAfter = true;
    return true;
}

bool FendleFunction::PointSetAction::undo()
{
    curve.restorePoints (before);
    return true;
}

juce::UndoableAction* FendleFunction::PointSetAction::createCoalescedAction (juce::UndoableAction* nextAction)
{
    auto* next = dynamic_cast<PointSetAction*> (nextAction);

    // Only changes of the same field on the same curve are merged; the merged action keeps this
    // one's before list and the next one's after list, so one undo returns to the state before the
    // whole run.
    if (next == nullptr || &next->curve != &curve || next->field != field)
        return nullptr;

    // A change aimed at the first or last point is never merged.
    if (next->index <= 0 || next->index >= next->before.size() - 1)
        return nullptr;

    auto* merged = new PointSetAction (curve, next->index, next->field, next->newValue);
    copyPoints (before, merged->before);
    copyPoints (next->after, merged->after);
    merged->hasAfter = next->hasAfter;
    return merged;
}

//==============================================================================
FendleFunction::PointInsertRemoveAction::PointInsertRemoveAction (FendleFunction& c, int i, Point* p)
    : curve (c), index (i), point (p), isRemoval (p == nullptr)
{
    const juce::ScopedLock sl (curve.lock);
    copyPoints (curve.points, before);
}

bool FendleFunction::PointInsertRemoveAction::perform()
{
    // A removal goes through removePointAt, which leaves the end points alone; an insertion adds a
    // fresh copy of the stored point each time it is performed.
    if (isRemoval)
        curve.removePointAt (index, nullptr);
    else
        curve.insertPoint (index, new Point (*point), nullptr);

    return true;
}

bool FendleFunction::PointInsertRemoveAction::undo()
{
    curve.restorePoints (before);
    return true;
}

//==============================================================================
FendleFunction::LoadXmlAction::LoadXmlAction (FendleFunction& c, const juce::XmlElement& element)
    : curve (c), toLoad (element), toRestore ("previousStateXml")
{
    // The current state is written out now so that undo can reload it.
    curve.writeState (toRestore);
}

bool FendleFunction::LoadXmlAction::perform()
{
    // Returns false, leaving the curve unchanged, when the element does not parse.
    return curve.loadStateChecked (toLoad);
}

bool FendleFunction::LoadXmlAction::undo()
{
    curve.loadStateChecked (toRestore);
    return true;
}

//==============================================================================
FendleFunction::FendleFunction (const juce::String& nameIn, juce::Range<float> xRangeIn, juce::Range<float> yRangeIn)
    : PresetStateManager (nameIn, "function"),
      xRange (xRangeIn),
      yRange (yRangeIn)
{
    points.add (new Point { 0.0f, 0.5f, 0.0f });
    points.add (new Point { 1.0f, 0.5f, 0.0f });
}

FendleFunction::~FendleFunction() = default;

void FendleFunction::addListener (Listener* listener)
{
    if (listener != nullptr)
        listeners.add (listener);
}

void FendleFunction::removeListener (Listener* listener)
{
    listeners.remove (listener);
}

void FendleFunction::notifyChanged()
{
    // Function listeners are told first, then the preset-state listeners of the base class.
    listeners.call ([this] (Listener& l) { l.functionChanged (this); });
    notifyStateChanged();
}

void FendleFunction::copyPoints (const PointList& source, PointList& destination)
{
    destination.clear();
    destination.ensureStorageAllocated (source.size());

    for (auto* p : source)
        destination.add (new Point (*p));
}

int FendleFunction::getNumPoints() const
{
    const juce::ScopedLock sl (lock);
    return points.size();
}

int FendleFunction::indexOf (const Point* point) const
{
    const juce::ScopedLock sl (lock);
    return points.indexOf (point);
}

bool FendleFunction::contains (const Point* point) const
{
    return indexOf (point) >= 0;
}

//==============================================================================
FendleFunction::Point* FendleFunction::addPoint (float x, float y, juce::UndoManager* undoManager)
{
    const juce::ScopedLock sl (lock);

    int index = 0;

    // The new point goes before the first point whose x is not smaller: with x values 0, 0.5, 1,
    // adding at 0.5 gives index 1, ahead of the existing 0.5.
    while (index < points.size() && points.getUnchecked (index)->x < x)
        ++index;

    if (undoManager != nullptr)
    {
        undoManager->perform (new PointInsertRemoveAction (*this, index, new Point { x, y, 0.0f }));
        // Through the undo manager the list holds a copy made by the action, so the pointer is
        // read back from the list.
        return points[index];
    }

    points.insert (index, new Point { x, y, 0.0f });
    notifyChanged();
    return points[index];
}

FendleFunction::Point* FendleFunction::insertPoint (int index, Point* point, juce::UndoManager* undoManager)
{
    if (point == nullptr)
        return nullptr;

    const juce::ScopedLock sl (lock);

    if (index < 0 || index > points.size())
        index = points.size();

    if (undoManager != nullptr)
    {
        undoManager->perform (new PointInsertRemoveAction (*this, index, point));
        return points[index];
    }

    points.insert (index, point);
    notifyChanged();
    return point;
}

void FendleFunction::removePointAt (int index, juce::UndoManager* undoManager)
{
    const juce::ScopedLock sl (lock);

    // The first and last points are never removed here, so the list keeps its ends.
    if (index <= 0 || index >= points.size() - 1)
        return;

    if (undoManager != nullptr)
    {
        undoManager->perform (new PointInsertRemoveAction (*this, index, nullptr));
        return;
    }

    points.remove (index);
    notifyChanged();
}

void FendleFunction::removePoint (Point* point, juce::UndoManager* undoManager)
{
    const juce::ScopedLock sl (lock);
    const int index = points.indexOf (point);

    if (index >= 0)
        removePointAt (index, undoManager);
}

void FendleFunction::clear (juce::UndoManager* undoManager)
{
    const juce::ScopedLock sl (lock);

    // A fixed count: an undo manager that refuses a record must not make this loop forever.
    for (int i = points.size() - 2; --i >= 0;)
        removePointAt (1, undoManager);

    notifyChanged();
}

//==============================================================================
void FendleFunction::setPointX (int index, float x, juce::UndoManager* undoManager)
{
    const juce::ScopedLock sl (lock);

    // The end points' x never changes here; parseState pins them to 0 and 1.
    if (index <= 0 || index >= points.size() - 1 || std::isnan (x))
        return;

    x = juce::jlimit (0.0f, 1.0f, x);
    auto* point = points.getUnchecked (index);

    if (x == point->x)
        return;

    if (undoManager != nullptr)
    {
        undoManager->perform (new PointSetAction (*this, index, fieldX, x));
        return;
    }

    point->x = x;

    // Keep the list ordered; the point object itself moves, so pointers to it stay valid.
    int current = index;

    // Moving left: the point goes to the first index whose x exceeds the new x. With x values 0,
    // 0.2, 0.4, 0.6, 1, setting index 3 to 0.3 moves it to index 2.
    for (int i = 0; i < current; ++i)
    {
        if (points.getUnchecked (i)->x > x)
        {
            points.move (current, i);
            current = i;
            break;
        }
    }

    // Moving right: scanning down from the last inner point, it goes to the highest index whose x
    // is below the new x; setting index 1 to 0.5 in the same list moves it to index 2. The last
    // point is never passed.
    for (int i = points.size() - 2; i > current; --i)
    {
        if (points.getUnchecked (i)->x < x)
        {
            points.move (current, i);
            break;
        }
    }

    notifyChanged();
}

void FendleFunction::setPointY (int index, float y, juce::UndoManager* undoManager)
{
    const juce::ScopedLock sl (lock);

    // Unlike x, y and curve may also be set on the end points; a bad index or NaN asserts in debug
    // builds and is ignored.
    if (! juce::isPositiveAndBelow (index, points.size()) || std::isnan (y))
    {
        jassertfalse;
        return;
    }

    y = juce::jlimit (0.0f, 1.0f, y);
    auto* point = points.getUnchecked (index);

    if (y == point->y)
        return;

    if (undoManager != nullptr)
    {
        undoManager->perform (new PointSetAction (*this, index, fieldY, y));
        return;
    }

    point->y = y;
    notifyChanged();
}

void FendleFunction::setPointCurve (int index, float curve, juce::UndoManager* undoManager)
{
    const juce::ScopedLock sl (lock);

    if (! juce::isPositiveAndBelow (index, points.size()) || std::isnan (curve))
    {
        jassertfalse;
        return;
    }

    curve = juce::jlimit (-1.0f, 1.0f, curve);
    auto* point = points.getUnchecked (index);

    if (curve == point->curve)
        return;

    if (undoManager != nullptr)
    {
        undoManager->perform (new PointSetAction (*this, index, fieldCurve, curve));
        return;
    }

    point->curve = curve;
    notifyChanged();
}

void FendleFunction::setPointX (Point* point, float x, juce::UndoManager* undoManager)
{
    const juce::ScopedLock sl (lock);
    const int index = points.indexOf (point);
    jassert (index >= 0);

    if (index >= 0)
        setPointX (index, x, undoManager);
}

void FendleFunction::setPointY (Point* point, float y, juce::UndoManager* undoManager)
{
    const juce::ScopedLock sl (lock);
    const int index = points.indexOf (point);
    jassert (index >= 0);

    if (index >= 0)
        setPointY (index, y, undoManager);
}

void FendleFunction::setPointCurve (Point* point, float curve, juce::UndoManager* undoManager)
{
    const juce::ScopedLock sl (lock);
    const int index = points.indexOf (point);
    jassert (index >= 0);

    if (index >= 0)
        setPointCurve (index, curve, undoManager);
}

//==============================================================================
float FendleFunction::segmentValue (int leftIndex, float x) const noexcept
{
    return shapeOf (*points.getUnchecked (leftIndex), *points.getUnchecked (leftIndex + 1), x, curvatureScale);
}

float FendleFunction::getValueAt (float x) const
{
    const juce::ScopedLock sl (lock);
    const int n = points.size();

    // A point's own x belongs to the segment that ends there.
    int b = n - 1;

    // Only inner points are searched; with none at or after x the last segment is used. With x
    // values 0, 0.5, 1, x = 0.5 gives b = 1 and so the segment from 0 to 0.5.
    for (int i = 1; i <= n - 2; ++i)
    {
        if (points.getUnchecked (i)->x >= x)
        {
            b = i;
            break;
        }
    }

    return segmentValue (b - 1, x);
}

void FendleFunction::renderValues (float* out, int numValues) const
{
    if (out == nullptr || numValues <= 0)
        return;

    const juce::ScopedLock sl (lock);

    // Sample j sits at about j / numValues: four values over x 0, 0.5, 1 put 0 and 0.25 on the
    // first segment and 0.5 and 0.75 on the second, since a sample exactly at a point's x goes to
    // the segment starting there.
    const float step = 1.0f / (float) numValues;
    float s = 0.0f;
    int j = 0;

    for (int i = 1; i < points.size(); ++i)
    {
        const float end = points.getUnchecked (i)->x;

        while (s < end && j < numValues)
        {
            out[j++] = segmentValue (i - 1, s);
            s += step;
        }
    }

    // Only rounding of the running position can leave samples here; never leave them unwritten.
    while (j < numValues)
    {
        out[j++] = segmentValue (points.size() - 2, s);
        s += step;
    }
}

void FendleFunction::restorePoints (const PointList& list)
{
    const juce::ScopedLock sl (lock);

    // Copying first keeps the stored snapshot intact for later undos and redos; pointers taken
    // from the old list no longer refer to list entries afterwards.
    PointList copy;
    copyPoints (list, copy);
    points.swapWith (copy);
    notifyChanged();
}

//==============================================================================
void FendleFunction::writeState (juce::XmlElement& element)
{
    const juce::ScopedLock sl (lock);

    // norm marks the values as already in 0..1, so parseState reads them without range conversion.
    element.setAttribute ("norm", "1");

    for (auto* p : points)
    {
        auto* child = element.createNewChildElement ("point");
        child->setAttribute ("x", (double) p->x);
        child->setAttribute ("y", (double) p->y);
        child->setAttribute ("curve", (double) p->curve);
    }
}

bool FendleFunction::parseState (const juce::XmlElement& element, PointList& result) const
{
    const bool norm = element.getBoolAttribute ("norm", false);

    auto toUnit = [] (double v, juce::Range<float> range, bool logarithmic) -> float
    {
        const double lo = range.getStart(), hi = range.getEnd();

        if (logarithmic)
        {
            // Log mapping needs a positive value and a positive, increasing range, else it gives
            // 0. With range 20 to 20000, 632.46 maps to log(31.62) / log(1000), about 0.5.
            if (v <= 0.0 || lo <= 0.0 || hi <= lo)
                return 0.0f;

            return clamp01 (std::log (v / lo) / std::log (hi / lo));
        }

        // Linear mapping: with range 0 to 10, 2.5 maps to 0.25; an empty or reversed range gives
        // 0.
        return hi > lo ? clamp01 ((v - lo) / (hi - lo)) : 0.0f;
    };

    for (auto* child : element.getChildIterator())
    {
        if (! child->getTagName().equalsIgnoreCase ("point"))
            continue;

        // More point children than maxLoadedPoints fail the whole load rather than being cut off.
        if (result.size() >= maxLoadedPoints)
            return false;

        // A missing attribute reads as 0; a non-finite one fails the whole load.
        const double x = child->getDoubleAttribute ("x");
        const double y = child->getDoubleAttribute ("y");
        const double c = child->getDoubleAttribute ("curve");

        if (! (std::isfinite (x) && std::isfinite (y) && std::isfinite (c)))
            return false;

        auto* p = new Point();
        p->x = norm ? clamp01 (x) : toUnit (x, xRange, xLogarithmic);
        p->y = norm ? clamp01 (y) : toUnit (y, yRange, yLogarithmic);
        p->curve = (float) juce::jlimit (-1.0, 1.0, c);

        // Stable: points that share an x keep their order from the element, so a vertical
        // step written by writeState reads back the same way round.
        int index = result.size();

        while (index > 0 && result.getUnchecked (index - 1)->x > p->x)
            --index;

        result.insert (index, p);
    }

    // Fewer than two points cannot form a segment, so such an element is refused.
    if (result.size() < 2)
        return false;

    // The ends are pinned to x 0 and 1 whatever the element said, so a loaded curve spans the
    // whole unit range.
    result.getFirst()->x = 0.0f;
    result.getLast()->x = 1.0f;
    return true;
}

bool FendleFunction::loadStateChecked (const juce::XmlElement& element)
{
    // Parsing fills a separate list, so a rejected element leaves the current points untouched and
    // only the swap needs the lock.
    PointList loaded;

    if (! parseState (element, loaded))
        return false;

    {
        const juce::ScopedLock sl (lock);
        points.swapWith (loaded);
        notifyChanged();
    }

    return true;
}

void FendleFunction::loadState (const juce::XmlElement& element)
{
    loadStateChecked (element);
}

} // namespace fendle
