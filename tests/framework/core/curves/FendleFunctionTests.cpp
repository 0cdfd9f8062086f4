/*
 * Tests fendle::FendleFunction, a curve of points whose x, y and curvature are kept in 0..1 and
 * mapped to given x and y ranges. The tests cover its default shape, value lookup and rendering,
 * edits that keep the points sorted, listener order, undo coalescing, XML save and load with
 * rejection of malformed input, and a reader thread that sees only whole curves. Helpers copy the
 * points out under the curve's lock, build curves and XML elements, and record notifications from
 * both listener interfaces. The last test shows that an owner must clear its undo history before
 * its curves are destroyed.
 */
#include <gtest/gtest.h>

#include "framework/core/curves/FendleFunction.h"

#include <atomic>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

using fendle::FendleFunction;

namespace
{
    // Plain copy of a point's fields so whole curves can be compared with EXPECT_EQ; the
    // comparison is exact, with no tolerance.
    struct P
    {
        float x, y, curve;
        bool operator== (const P& o) const { return x == o.x && y == o.y && curve == o.curve; }
    };

    std::ostream& operator<< (std::ostream& os, const P& p)
    {
        return os << "(" << p.x << ", " << p.y << ", " << p.curve << ")";
    }

    // hertz is the x range where a test exercises real units; unit stands for both ranges where
    // conversion doesn't matter.
    const juce::Range<float> hertz { 20.0f, 20000.0f };
    const juce::Range<float> unit { 0.0f, 1.0f };

    std::vector<P> pointsOf (const FendleFunction& f)
    {
        // Holds the curve's lock while copying, so the point list is read as one consistent set.
        const juce::ScopedLock sl (f.getLock());
        std::vector<P> result;

        for (auto* p : f.getPoints())
            result.push_back ({ p->x, p->y, p->curve });

        return result;
    }

    void setPoints (FendleFunction& f, const std::vector<P>& list)
    {
        // Builds the complete list and hands it to restorePoints in one call, bypassing the
        // per-point editing methods and their undo records.
        FendleFunction::PointList points;

        for (auto& p : list)
            points.add (new FendleFunction::Point { p.x, p.y, p.curve });

        f.restorePoints (points);
    }

    /** The curve holds what every reader relies on: two or more finite points in 0..1, sorted, ends at 0 and 1. */
    void expectWellFormed (const FendleFunction& f)
    {
        const auto pts = pointsOf (f);
        ASSERT_GE (pts.size(), 2u);
        EXPECT_EQ (pts.front().x, 0.0f);
        EXPECT_EQ (pts.back().x, 1.0f);

        for (size_t i = 0; i < pts.size(); ++i)
        {
            EXPECT_TRUE (pts[i].x >= 0.0f && pts[i].x <= 1.0f) << pts[i];
            EXPECT_TRUE (pts[i].y >= 0.0f && pts[i].y <= 1.0f) << pts[i];
            EXPECT_TRUE (pts[i].curve >= -1.0f && pts[i].curve <= 1.0f) << pts[i];

            if (i > 0)
            {
                // Equal x values are allowed, because a vertical step needs two points at one x.
                EXPECT_LE (pts[i - 1].x, pts[i].x);
            }
        }
    }

    std::unique_ptr<juce::XmlElement> normElement (const std::vector<P>& list)
    {
        // The tag is the upper-cased name of a "densityFunction" curve. norm="1" marks x and y as
        // already normalised, so they are not converted from the curve's ranges.
        auto e = std::make_unique<juce::XmlElement> ("DENSITYFUNCTION");
        e->setAttribute ("norm", "1");

        for (auto& p : list)
        {
            auto* c = e->createNewChildElement ("point");
            c->setAttribute ("x", (double) p.x);
            c->setAttribute ("y", (double) p.y);
            c->setAttribute ("curve", (double) p.curve);
        }

        return e;
    }

    // Implements both listener interfaces so that one shared log shows the order of curve and
    // state notifications across several recorders.
    struct Recorder : public FendleFunction::Listener,
                      public fendle::PresetStateManager::Listener
    {
        Recorder (std::vector<juce::String>& logIn, juce::String nameIn) : log (logIn), name (nameIn) {}

        void functionChanged (FendleFunction* f) override
        {
            log.push_back ("curve " + name);
            // Taken during the notification, to check what listeners see at that moment.
            pointsSeen = f->getNumPoints();
            ++functionCalls;
        }

        void presetStateChanged (fendle::PresetStateManager*) override
        {
            log.push_back ("state " + name);
        }

        // These upcasts choose which addListener or removeListener overload receives the object.
        FendleFunction::Listener* asCurve() { return this; }
        fendle::PresetStateManager::Listener* asState() { return this; }

        std::vector<juce::String>& log;
        juce::String name;
        int pointsSeen = 0;
        int functionCalls = 0;
    };
}

//==============================================================================
TEST (FendleFunction, NewCurveIsFlatAtHalfWithUpperCaseNameAndType)
{
    FendleFunction f ("densityFunction", hertz, unit);

    EXPECT_EQ (f.getName(), "DENSITYFUNCTION");
    EXPECT_EQ (f.getType(), "FUNCTION");
    EXPECT_EQ (pointsOf (f), (std::vector<P> { { 0.0f, 0.5f, 0.0f }, { 1.0f, 0.5f, 0.0f } }));

    for (float x : { 0.0f, 0.3f, 1.0f })
        EXPECT_EQ (f.getValueAt (x), 0.5f);
}

TEST (FendleFunction, SegmentShapeAndGetValueAtTable)
{
    struct Case
    {
        const char* what;
        std::vector<P> points;
        float x;
        double expected;
    };

    const std::vector<P> up { { 0, 0, 0 }, { 1, 1, 0 } };
    const std::vector<P> step { { 0, 0, 0 }, { 0.5f, 0, 0 }, { 0.5f, 1, 0 }, { 1, 1, 0 } };
    const std::vector<P> peak { { 0, 0, 0 }, { 0.5f, 1, 0 }, { 1, 0, 0 } };

    // Curvature is read from a segment's first point. On a rising 0→1 segment, curve +1 expects 1
    // − 0.5^1000 at x 0.5, effectively 1, and −1 expects effectively 0; curve 0.001 already
    // expects 1 − 0.5^1.999, about 0.75 instead of 0.5. On a falling segment the sign still picks
    // the bow, up or down. Beyond the ends the outer segment's line continues: for peak at x 2,
    // the line from (0.5, 1) to (1, 0) has slope −2, giving 1 − 2 × 1.5 = −2.
    const Case cases[] = {
        { "straight", up, 0.25f, 0.25 },
        { "rising, curve +1 bows up", { { 0, 0, 1 }, { 1, 1, 0 } }, 0.5f, 1.0 - std::pow (0.5, 1000.0) },
        { "rising, curve -1 bows down", { { 0, 0, -1 }, { 1, 1, 0 } }, 0.5f, std::pow (0.5, 1000.0) },
        { "falling, curve +1 bows up", { { 0, 1, 1 }, { 1, 0, 0 } }, 0.5f, 1.0 },
        { "falling, curve -1 bows down", { { 0, 1, -1 }, { 1, 0, 0 } }, 0.5f, 0.0 },
        { "slight curvature", { { 0, 0, 0.001f }, { 1, 1, 0 } }, 0.5f, 1.0 - std::pow (0.5, 1.999) },
        { "flat segment ignores curvature", { { 0, 0.3f, 1 }, { 1, 0.3f, 0 } }, 0.7f, 0.3 },
        { "a point's own x ends the segment", step, 0.5f, 0.0 },
        { "just after a vertical step", step, 0.5001f, 1.0 },
        { "peak at its own x", peak, 0.5f, 1.0 },
        { "extrapolates right", up, 1.5f, 1.5 },
        { "extrapolates left", up, -0.5f, -0.5 },
        { "extrapolates the last segment", peak, 2.0f, -2.0 },
    };

    for (auto& c : cases)
    {
        // unit is used for both ranges, so x and the expected values are read directly.
        FendleFunction f ("f", unit, unit);
        setPoints (f, c.points);
        EXPECT_NEAR (f.getValueAt (c.x), c.expected, 1.0e-5) << c.what;
    }
}

TEST (FendleFunction, RenderValuesUsesRepeatedSinglePrecisionSteps)
{
    for (int n : { 500, 5000 })
    {
        FendleFunction f ("f", unit, unit);
        setPoints (f, { { 0, 0, 0 }, { 1, 1, 0 } });

        // One extra slot filled with NaN shows any write beyond n samples.
        std::vector<float> out ((size_t) n + 1, std::numeric_limits<float>::quiet_NaN());
        f.renderValues (out.data(), n);

        // On a straight ramp the value is the sample position itself.
        const float step = 1.0f / (float) n;
        // Accumulates the position by repeated float addition. ASSERT_EQ then requires
        // renderValues to produce this exact running sum, not j / n.
        float s = 0.0f;

        for (int j = 0; j < n; ++j, s += step)
            ASSERT_EQ (out[(size_t) j], s) << "n " << n << " j " << j;

        // The accumulated sum drifts from (n − 1) / n, but stays within 1e-4 even at n 5000.
        EXPECT_NEAR (out[(size_t) n - 1], (n - 1) / (double) n, 1.0e-4);
        EXPECT_TRUE (std::isnan (out[(size_t) n])) << "wrote past the end";
    }

    // A sample exactly at a point's x takes the segment that starts there.
    FendleFunction f ("f", unit, unit);
    setPoints (f, { { 0, 0, 0 }, { 0.5f, 0, 0 }, { 0.5f, 1, 0 }, { 1, 1, 0 } });
    float four[4];
    f.renderValues (four, 4);
    // Samples land at x 0, 0.25, 0.5 and 0.75. The third gives 1, whereas getValueAt (0.5) on the
    // same step gives 0 in the table above.
    EXPECT_EQ (std::vector<float> (four, four + 4), (std::vector<float> { 0, 0, 1, 1 }));
}

TEST (FendleFunction, SetPointXKeepsTheListOrderedAndThePointObject)
{
    struct Case
    {
        int index;
        float x;
        int expectedIndex;
    };

    // The points start at x 0, 0.2, 0.4, 0.6 and 1. Moving index 1 to 0.7 passes 0.4 and 0.6 and
    // lands at index 3. A tie with a neighbour keeps the current order. An x outside 0..1 is
    // clamped, but the point still stays strictly inside the two end points.
    const Case cases[] = {
        { 1, 0.7f, 3 },  // past two right neighbours
        { 3, 0.1f, 1 },  // past two left neighbours
        { 2, 0.4f, 2 },  // unchanged x
        { 1, 0.4f, 1 },  // equal to a neighbour: stays in place
        { 2, 5.0f, 3 },  // clamped to 1, still before the last point
        { 2, -1.0f, 1 }, // clamped to 0, still after the first point
    };

    for (auto& c : cases)
    {
        FendleFunction f ("f", unit, unit);
        setPoints (f, { { 0, 0, 0 }, { 0.2f, 0.1f, 0 }, { 0.4f, 0.2f, 0 }, { 0.6f, 0.3f, 0 }, { 1, 1, 0 } });

        // Kept as a pointer to check that the same Point object is reordered, not replaced.
        auto* moved = f.getPoints()[c.index];
        f.setPointX (c.index, c.x, nullptr);

        EXPECT_EQ (f.indexOf (moved), c.expectedIndex) << c.index << " -> " << c.x;
        expectWellFormed (f);
    }

    FendleFunction f ("f", unit, unit);
    // The ends keep x 0 and 1 whatever is asked.
    f.setPointX (0, 0.5f, nullptr);
    f.setPointX (1, 0.5f, nullptr);
    EXPECT_EQ (pointsOf (f), (std::vector<P> { { 0, 0.5f, 0 }, { 1, 0.5f, 0 } })) << "ends never move in x";
}

TEST (FendleFunction, EditsNotifyCurveListenersThenStateListenersLastToFirst)
{
    std::vector<juce::String> log;
    Recorder a (log, "a"), b (log, "b");
    FendleFunction f ("f", unit, unit);
    f.addListener (a.asCurve());
    f.addListener (b.asCurve());
    f.addListener (a.asState());
    f.addListener (b.asState());

    f.setPointY (0, 0.9f, nullptr);
    // Each recorder was added under both interfaces. All curve listeners are notified before any
    // state listener.
    EXPECT_EQ (log, (std::vector<juce::String> { "curve b", "curve a", "state b", "state a" }));

    log.clear();
    // y is already 0.9, so nothing is logged.
    f.setPointY (0, 0.9f, nullptr);
    f.setPointY (0, 1.7f, nullptr); // clamped to 1
    f.setPointY (0, 1.2f, nullptr); // clamped to 1 again: no change
    f.setPointCurve (0, 0.0f, nullptr);
    // Four entries are one edit reaching two curve and two state listeners. Only the 1.7 edit
    // notifies; curve 0 was already 0.
    EXPECT_EQ (log.size(), 4u) << "only the change to 1.0 notifies";
    EXPECT_EQ (pointsOf (f).front().y, 1.0f);

    f.removeListener (a.asCurve());
    f.removeListener (b.asCurve());
}

TEST (FendleFunction, UnchangedValuesMakeNoUndoRecord)
{
    juce::UndoManager um;
    FendleFunction f ("f", unit, unit);

    um.beginNewTransaction();
    // The end's default y is 0.5, so the clamped 1.0 is a real change and is recorded.
    f.setPointY (1, 1.7f, &um);
    EXPECT_EQ (um.getNumActionsInCurrentTransaction(), 1);
    EXPECT_EQ (pointsOf (f).back().y, 1.0f);

    um.beginNewTransaction();
    // 1.2 clamps to the 1.0 already there.
    f.setPointY (1, 1.2f, &um);
    f.setPointCurve (1, 0.0f, &um);
    f.setPointX (1, 0.5f, &um); // the last point never moves
    // End points can't be removed, so this records nothing either.
    f.removePointAt (0, &um);
    EXPECT_EQ (um.getNumActionsInCurrentTransaction(), 0);
}

TEST (FendleFunction, TwentyStepDragUndoesInOneStepAndRedoesExactly)
{
    juce::UndoManager um;
    FendleFunction f ("f", unit, unit);
    setPoints (f, { { 0, 0, 0 }, { 0.2f, 0.1f, 0 }, { 0.4f, 0.2f, 0.5f }, { 0.6f, 0.3f, 0 }, { 1, 1, 0 } });
    const auto before = pointsOf (f);

    um.beginNewTransaction ("function change");
    auto* dragged = f.getPoints()[1];

    for (int i = 1; i <= 20; ++i)
        f.setPointX (dragged, 0.2f + 0.035f * (float) i, &um); // ends at 0.9, past both neighbours

    const auto after = pointsOf (f);
    // After the drag the order is 0, 0.4, 0.6, 0.9, 1, so the dragged point is at index 3.
    EXPECT_EQ (f.indexOf (dragged), 3);
    EXPECT_EQ (um.getNumActionsInCurrentTransaction(), 1);

    ASSERT_TRUE (um.undo());
    EXPECT_EQ (pointsOf (f), before);
    // One undo restores the state from before the whole drag and leaves nothing more to undo.
    EXPECT_FALSE (um.canUndo());

    ASSERT_TRUE (um.redo());
    // Redo must reproduce the final drag position exactly, not an intermediate step.
    EXPECT_EQ (pointsOf (f), after);

    ASSERT_TRUE (um.undo());
    EXPECT_EQ (pointsOf (f), before);
}

TEST (FendleFunction, RedoAfterCoalescedMultiPointEditRestoresEveryPoint)
{
    juce::UndoManager um;
    FendleFunction f ("f", unit, unit);
    setPoints (f, { { 0, 0, 0 }, { 0.2f, 0.1f, 0 }, { 0.4f, 0.2f, 0 }, { 0.6f, 0.3f, 0 }, { 1, 1, 0 } });
    const auto before = pointsOf (f);

    um.beginNewTransaction ("function change");
    f.setPointY (1, 0.8f, &um);
    f.setPointY (2, 0.7f, &um);
    f.setPointY (3, 0.6f, &um);
    const auto after = pointsOf (f);
    // Edits of three different points of one curve still merge into one action, and redo must
    // restore all three.
    EXPECT_EQ (um.getNumActionsInCurrentTransaction(), 1);

    ASSERT_TRUE (um.undo());
    EXPECT_EQ (pointsOf (f), before);
    ASSERT_TRUE (um.redo());
    EXPECT_EQ (pointsOf (f), after);
}

TEST (FendleFunction, EditsOfDifferentCurvesDoNotCoalesce)
{
    juce::UndoManager um;
    FendleFunction f ("f", unit, unit), g ("g", unit, unit);
    // The new point at x 0.5 becomes index 1 of each curve.
    f.addPoint (0.5f, 0.5f, nullptr);
    g.addPoint (0.5f, 0.5f, nullptr);

    um.beginNewTransaction();
    f.setPointY (1, 0.9f, &um);
    g.setPointY (1, 0.1f, &um);
    // Records for different curves stay separate. One undo still reverts both, because they share
    // a transaction.
    EXPECT_EQ (um.getNumActionsInCurrentTransaction(), 2);

    ASSERT_TRUE (um.undo());
    EXPECT_EQ (f.getPoints()[1]->y, 0.5f);
    EXPECT_EQ (g.getPoints()[1]->y, 0.5f);
}

TEST (FendleFunction, InsertRemoveAndClearUndoAndRedo)
{
    juce::UndoManager um;
    FendleFunction f ("f", unit, unit);
    const auto initial = pointsOf (f);

    um.beginNewTransaction();
    auto* p = f.addPoint (0.5f, 0.25f, &um);
    ASSERT_NE (p, nullptr);
    EXPECT_EQ (f.indexOf (p), 1);
    f.addPoint (0.5f, 0.75f, &um); // the same x goes before the existing point
    f.addPoint (0.8f, 0.1f, &um);
    const auto three = pointsOf (f);
    // Of the two points at x 0.5, the one added later comes first.
    EXPECT_EQ (three, (std::vector<P> { { 0, 0.5f, 0 }, { 0.5f, 0.75f, 0 }, { 0.5f, 0.25f, 0 }, { 0.8f, 0.1f, 0 }, { 1, 0.5f, 0 } }));

    um.beginNewTransaction();
    f.removePointAt (2, &um);
    // Index 2 is the point (0.5, 0.25), so four points are left.
    EXPECT_EQ (f.getNumPoints(), 4);

    um.beginNewTransaction();
    // clear removes the two inner points and leaves the two ends, matching the initial flat curve.
    f.clear (&um);
    EXPECT_EQ (pointsOf (f), initial);
    EXPECT_EQ (um.getNumActionsInCurrentTransaction(), 2) << "one record per removed point";

    // The three undos step back through clear, the single removal and the three adds, in that
    // order.
    ASSERT_TRUE (um.undo());
    EXPECT_EQ (f.getNumPoints(), 4);
    ASSERT_TRUE (um.undo());
    EXPECT_EQ (pointsOf (f), three);
    ASSERT_TRUE (um.undo());
    EXPECT_EQ (pointsOf (f), initial);

    ASSERT_TRUE (um.redo());
    // Redo re-applies the whole transaction of three adds.
    EXPECT_EQ (pointsOf (f), three);

    // Points that are not in the curve, and the ends, are left alone.
    FendleFunction::Point stranger;
    f.removePoint (&stranger, nullptr);
    f.removePointAt (0, nullptr);
    f.removePointAt (f.getNumPoints() - 1, nullptr);
    f.removePointAt (99, nullptr);
    EXPECT_EQ (pointsOf (f), three);
}

//==============================================================================
TEST (FendleFunction, WriteStateAndLoadStateRoundTrip)
{
    FendleFunction f ("densityFunction", hertz, unit);
    // A vertical step: two points that share an x must come back in the same order.
    setPoints (f, { { 0, 0.1f, 0.25f }, { 0.3f, 0.2f, -1 }, { 0.3f, 0.9f, 0 }, { 0.7f, 0.123456f, 1 }, { 1, 0.4f, 0 } });

    juce::XmlElement parent ("STATE");
    f.saveToXml (parent);

    auto* element = parent.getChildByName ("DENSITYFUNCTION");
    ASSERT_NE (element, nullptr);
    EXPECT_EQ (element->getStringAttribute ("norm"), "1");
    EXPECT_EQ (element->getStringAttribute ("type"), "FUNCTION");
    // Attribute order is fixed: norm comes first, then x, y and curve on each point.
    EXPECT_EQ (element->getAttributeName (0), "norm");
    EXPECT_EQ (element->getNumChildElements(), 5);
    auto* first = element->getFirstChildElement();
    EXPECT_EQ (first->getTagName(), "point");
    EXPECT_EQ (first->getAttributeName (0), "x");
    EXPECT_EQ (first->getAttributeName (1), "y");
    EXPECT_EQ (first->getAttributeName (2), "curve");

    // Through text, as in a preset file.
    auto reparsed = juce::parseXML (parent.toString());
    ASSERT_NE (reparsed, nullptr);

    FendleFunction g ("densityFunction", hertz, unit);
    EXPECT_TRUE (g.loadFromXml (*reparsed));
    // Exact equality: 0.123456 survives the text round trip, and the two points at x 0.3 keep
    // their order.
    EXPECT_EQ (pointsOf (g), pointsOf (f));
}

TEST (FendleFunction, RealUnitElementIsConvertedAndClamped)
{
    auto e = juce::parseXML (R"(<DECAYFUNCTION>
        <point x="20" y="105" curve="0.5"/>
        <point x="2000" y="400" curve="3"/>
        <point x="20000" y="-50" curve="0"/>
    </DECAYFUNCTION>)");

    FendleFunction f ("decayFunction", hertz, { 10.0f, 200.0f });
    ASSERT_TRUE (f.loadStateChecked (*e));

    const auto pts = pointsOf (f);
    ASSERT_EQ (pts.size(), 3u);
    EXPECT_EQ (pts[0].x, 0.0f);
    // Without norm, y is linear in 10..200: (105 − 10) / 190 = 0.5.
    EXPECT_NEAR (pts[0].y, 0.5f, 1.0e-6);
    // x is converted logarithmically over 20..20000: log(2000 / 20) / log(20000 / 20) = 2 / 3.
    EXPECT_NEAR (pts[1].x, 2.0f / 3.0f, 1.0e-6);
    EXPECT_EQ (pts[1].y, 1.0f) << "real-unit linear y is clamped";
    // Curvature 3 is clamped to 1.
    EXPECT_EQ (pts[1].curve, 1.0f);
    EXPECT_EQ (pts[2].x, 1.0f);
    // y −50 lies below the range and is clamped to 0.
    EXPECT_EQ (pts[2].y, 0.0f);
}

TEST (FendleFunction, MalformedElementsNeverLeaveABrokenCurve)
{
    // Built as text: appending children one by one to an element is quadratic.
    auto many = [] (int n)
    {
        juce::MemoryOutputStream text;
        text << "<F norm=\"1\">";

        for (int i = 0; i < n; ++i)
            text << "<point x=\"" << juce::String (i / (double) (n - 1)) << "\" y=\"0.25\"/>";

        text << "</F>";
        return juce::parseXML (text.toString());
    };

    struct Case
    {
        const char* what;
        std::unique_ptr<juce::XmlElement> element;
        bool accepted;
        std::vector<P> expected; // when accepted
    };

    std::vector<Case> cases;
    cases.push_back ({ "no points", juce::parseXML ("<F norm=\"1\"/>"), false, {} });
    cases.push_back ({ "two children, no points", juce::parseXML ("<F norm=\"1\"><a/><b/></F>"), false, {} });
    cases.push_back ({ "two children, one point", juce::parseXML ("<F norm=\"1\"><point x=\"0\" y=\"1\"/><b/></F>"), false, {} });
    // A single point is refused; at least two are required.
    cases.push_back ({ "one point", juce::parseXML ("<F norm=\"1\"><point x=\"0.5\" y=\"1\"/></F>"), false, {} });
    cases.push_back ({ "NaN", juce::parseXML ("<F norm=\"1\"><point x=\"0\" y=\"nan\"/><point x=\"1\" y=\"0\"/></F>"), false, {} });
    cases.push_back ({ "infinity", juce::parseXML ("<F norm=\"1\"><point x=\"0\" y=\"0\"/><point x=\"inf\" y=\"0\"/></F>"), false, {} });
    cases.push_back ({ "100 000 points", many (100000), false, {} });
    // 1001 points is refused while 1000 (ok1000 below) is accepted.
    cases.push_back ({ "1001 points", many (1001), false, {} });
    // x 5 is clamped to 1 rather than rejected.
    cases.push_back ({ "x = 5", juce::parseXML ("<F norm=\"1\"><point x=\"0\" y=\"0.2\"/><point x=\"5\" y=\"0.7\"/></F>"), true, { { 0, 0.2f, 0 }, { 1, 0.7f, 0 } } });
    cases.push_back ({ "y and curve out of range", juce::parseXML ("<F norm=\"1\"><point x=\"0\" y=\"-3\" curve=\"7\"/><point x=\"1\" y=\"9\" curve=\"-7\"/></F>"), true, { { 0, 0, 1 }, { 1, 1, -1 } } });
    cases.push_back ({ "ends off 0 and 1", juce::parseXML ("<F norm=\"1\"><point x=\"0.2\" y=\"0.1\"/><point x=\"0.5\" y=\"0.5\"/><point x=\"0.8\" y=\"0.9\"/></F>"), true, { { 0, 0.1f, 0 }, { 0.5f, 0.5f, 0 }, { 1, 0.9f, 0 } } });
    // Sorting puts the points in order, and the child tagged POINT is still read as a point.
    cases.push_back ({ "unsorted", juce::parseXML ("<F norm=\"1\"><point x=\"1\" y=\"1\"/><point x=\"0.5\" y=\"0.3\"/><POINT x=\"0\" y=\"0\"/></F>"), true, { { 0, 0, 0 }, { 0.5f, 0.3f, 0 }, { 1, 1, 0 } } });
    // Without norm, x is read in hertz: −5 and 0 both lie below 20 and clamp to 0, and 40000
    // clamps to 1.
    cases.push_back ({ "real units below the range", juce::parseXML ("<F><point x=\"-5\" y=\"0.5\"/><point x=\"0\" y=\"0.5\"/><point x=\"40000\" y=\"0.5\"/></F>"), true, { { 0, 0.5f, 0 }, { 0, 0.5f, 0 }, { 1, 0.5f, 0 } } });

    // Built before the loop so the 1000-point success can be checked after the rejection cases.
    auto ok1000 = many (1000);
    ASSERT_EQ (ok1000->getNumChildElements(), 1000);

    for (auto& c : cases)
    {
        ASSERT_NE (c.element, nullptr) << c.what;

        std::vector<juce::String> log;
        Recorder r (log, "r");
        FendleFunction f ("f", hertz, unit);
        // A non-default starting curve, so a rejected load visibly leaves it unchanged.
        setPoints (f, { { 0, 0.3f, 0 }, { 0.4f, 0.6f, 0.2f }, { 1, 0.8f, 0 } });
        const auto previous = pointsOf (f);
        f.addListener (r.asCurve());

        EXPECT_EQ (f.loadStateChecked (*c.element), c.accepted) << c.what;

        if (c.accepted)
            EXPECT_EQ (pointsOf (f), c.expected) << c.what;
        else
            EXPECT_EQ (pointsOf (f), previous) << c.what << ": a rejected element leaves the curve as it was";

        // An accepted load notifies exactly once, a rejected one not at all.
        EXPECT_EQ (r.functionCalls, c.accepted ? 1 : 0) << c.what;
        expectWellFormed (f);
        f.removeListener (r.asCurve());
    }

    FendleFunction f ("f", hertz, unit);
    EXPECT_TRUE (f.loadStateChecked (*ok1000));
    EXPECT_EQ (f.getNumPoints(), 1000);
}

TEST (FendleFunction, LoadNotifiesOnceWithTheWholeNewList)
{
    std::vector<P> list;

    for (int i = 0; i < 50; ++i)
        list.push_back ({ i / 49.0f, (float) (i % 7) / 7.0f, 0 });

    auto e = normElement (list);
    juce::XmlElement parent ("STATE");
    // loadFromXml is given the parent, matching saveToXml, which adds the curve's element as a
    // named child.
    parent.addChildElement (new juce::XmlElement (*e));

    std::vector<juce::String> log;
    Recorder r (log, "r");
    FendleFunction f ("densityFunction", hertz, unit);
    f.addListener (r.asCurve());

    EXPECT_TRUE (f.loadFromXml (parent));
    EXPECT_EQ (r.functionCalls, 1);
    EXPECT_EQ (r.pointsSeen, 50) << "listeners see only the complete new curve";
    EXPECT_EQ (pointsOf (f), list);
    f.removeListener (r.asCurve());
}

TEST (FendleFunction, LoadXmlActionUndoesAndRejectsBadElements)
{
    juce::UndoManager um;
    FendleFunction f ("f", hertz, unit);
    const auto initial = pointsOf (f);
    const std::vector<P> loaded { { 0, 0, 0 }, { 0.5f, 1, -0.5f }, { 1, 0, 0 } };

    um.beginNewTransaction();
    EXPECT_TRUE (um.perform (new FendleFunction::LoadXmlAction (f, *normElement (loaded))));
    EXPECT_EQ (pointsOf (f), loaded);

    ASSERT_TRUE (um.undo());
    EXPECT_EQ (pointsOf (f), initial);
    ASSERT_TRUE (um.redo());
    EXPECT_EQ (pointsOf (f), loaded);

    // A damaged file: nothing changes and no undo step is recorded.
    um.beginNewTransaction();
    // A single point is too few, so perform returns false and records nothing.
    EXPECT_FALSE (um.perform (new FendleFunction::LoadXmlAction (f, *juce::parseXML ("<F norm=\"1\"><point x=\"0\"/></F>"))));
    EXPECT_EQ (pointsOf (f), loaded);
    // The undo therefore skips the failed attempt and reverts the earlier successful load.
    ASSERT_TRUE (um.undo());
    EXPECT_EQ (pointsOf (f), initial);
}

//==============================================================================
TEST (FendleFunction, ReaderOnAnotherThreadSeesEitherTheOldOrTheNewCurve)
{
    FendleFunction f ("f", hertz, unit);

    std::vector<P> a, b;

    for (int i = 0; i < 40; ++i)
    {
        a.push_back ({ i / 39.0f, 0.25f, 0 });
        // Both curves have 40 points but differ everywhere, so any blend of them shows up in a
        // render.
        b.push_back ({ i / 39.0f, (i % 2) ? 1.0f : 0.0f, 0.5f });
    }

    auto ea = normElement (a), eb = normElement (b);
    constexpr int n = 64;
    float renderA[n], renderB[n];
    // Reference renders of each curve, taken before the writer thread starts.
    f.loadState (*ea);
    f.renderValues (renderA, n);
    f.loadState (*eb);
    f.renderValues (renderB, n);

    std::atomic<bool> done { false };
    std::thread writer ([&]
    {
        for (int i = 0; i < 300; ++i)
            f.loadState (i % 2 ? *ea : *eb);

        done = true;
    });

    int mixed = 0, reads = 0;

    // Reads at least ten times even if the writer finishes first.
    while (! done.load() || reads < 10)
    {
        float out[n];
        f.renderValues (out, n);
        ++reads;

        if (! std::equal (out, out + n, renderA) && ! std::equal (out, out + n, renderB))
            ++mixed;

        const int count = f.getNumPoints();
        // Both curves have 40 points, so any other count would mean a half-loaded list.
        EXPECT_EQ (count, 40);
    }

    writer.join();
    EXPECT_EQ (mixed, 0);
}

//==============================================================================
namespace
{
    /** Owns curves the way the product does, with an undo manager that lives longer than they do. */
    struct SmallCurveOwner
    {
        explicit SmallCurveOwner (juce::UndoManager& um) : undoManager (um) {}

        // The records point at the curves: the history goes before the curves do.
        ~SmallCurveOwner() { undoManager.clearUndoHistory(); }

        juce::UndoManager& undoManager;
        FendleFunction density { "densityFunction", hertz, unit };
        // The decay curve uses y range 10..200, as in the real-unit test.
        FendleFunction decay { "decayFunction", hertz, { 10.0f, 200.0f } };
    };
}

TEST (FendleFunction, OwnerClearsUndoHistoryBeforeItsCurvesAreDestroyed)
{
    juce::UndoManager um;

    {
        SmallCurveOwner owner (um);
        um.beginNewTransaction();
        owner.density.addPoint (0.5f, 0.9f, &um);
        um.beginNewTransaction();
        owner.decay.setPointY (0, 0.1f, &um);
        EXPECT_TRUE (um.canUndo());
    }

    // Without the rule this undo would write through a dangling pointer.
    EXPECT_FALSE (um.canUndo());
    // Clearing the history removes redo as well as undo.
    EXPECT_FALSE (um.canRedo());
    EXPECT_FALSE (um.undo());
}
