#pragma once

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>
#include <juce_events/juce_events.h>

#include "framework/core/state/FendlePresetStateManager.h"

namespace fendle
{

/** An editable curve over the unit square: points sorted by x, each bending the segment to its right.

    The first point always sits at x = 0 and the last at x = 1. Every reader and editor holds the
    curve's re-entrant lock, and listeners are called with that lock held on the changing thread.

    Undo records keep a raw pointer to their curve: whoever owns a curve must clear (or destroy)
    the undo manager that recorded its edits before the curve is destroyed.
*/
class FendleFunction : public PresetStateManager
{
public:
    struct Point
    {
        float x = 0.0f;
        float y = 0.0f;
        float curve = 0.0f;
    };

    using PointList = juce::OwnedArray<Point>;

    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void functionChanged (FendleFunction* function) = 0;
    };

    /** A loaded element holding more points than this is rejected. */
    static constexpr int maxLoadedPoints = 1000;

    //==============================================================================
    /** Changes one field (0 x, 1 y, 2 curvature) of one point; a drag coalesces into one record. */
    class PointSetAction : public juce::UndoableAction
    {
    public:
        PointSetAction (FendleFunction& curve, int index, int field, float newValue);

        bool perform() override;
        bool undo() override;
        int getSizeInUnits() override { return 10; }
        juce::UndoableAction* createCoalescedAction (juce::UndoableAction* nextAction) override;

    private:
        FendleFunction& curve;
        PointList before, after;
        bool hasAfter = false;
        int index, field;
        float newValue;
    };

    /** Inserts a point (when one is given) or removes the point at an index. */
    class PointInsertRemoveAction : public juce::UndoableAction
    {
    public:
        PointInsertRemoveAction (FendleFunction& curve, int index, Point* pointToInsert);

        bool perform() override;
        bool undo() override;
        int getSizeInUnits() override { return 10; }

    private:
        FendleFunction& curve;
        int index;
        std::unique_ptr<Point> point;
        PointList before;
        bool isRemoval;
    };

    /** Loads a whole curve element; undo loads the state the curve had when the record was made.
        perform() fails, and nothing is recorded, when the element cannot give a valid curve. */
    class LoadXmlAction : public juce::UndoableAction
    {
    public:
        LoadXmlAction (FendleFunction& curve, const juce::XmlElement& elementToLoad);

        bool perform() override;
        bool undo() override;
        int getSizeInUnits() override { return 10; }

    private:
        FendleFunction& curve;
        juce::XmlElement toLoad, toRestore;
    };

    //==============================================================================
    FendleFunction (const juce::String& name, juce::Range<float> xRange, juce::Range<float> yRange);
    ~FendleFunction() override;

    void addListener (Listener* listener);
    void removeListener (Listener* listener);
    using PresetStateManager::addListener;
    using PresetStateManager::removeListener;

    /** Hold this while walking getPoints() from another thread. */
    const juce::CriticalSection& getLock() const noexcept { return lock; }

    int getNumPoints() const;
    const PointList& getPoints() const noexcept { return points; }
    int indexOf (const Point* point) const;
    bool contains (const Point* point) const;

    Point* addPoint (float x, float y, juce::UndoManager* undoManager);
    Point* insertPoint (int index, Point* point, juce::UndoManager* undoManager);
    void removePointAt (int index, juce::UndoManager* undoManager);
    void removePoint (Point* point, juce::UndoManager* undoManager);
    void clear (juce::UndoManager* undoManager);

    void setPointX (int index, float x, juce::UndoManager* undoManager);
    void setPointY (int index, float y, juce::UndoManager* undoManager);
    void setPointCurve (int index, float curve, juce::UndoManager* undoManager);
    void setPointX (Point* point, float x, juce::UndoManager* undoManager);
    void setPointY (Point* point, float y, juce::UndoManager* undoManager);
    void setPointCurve (Point* point, float curve, juce::UndoManager* undoManager);

    float getValueAt (float x) const;
    void renderValues (float* out, int numValues) const;

    void restorePoints (const PointList& list);

    void writeState (juce::XmlElement& element) override;

    /** Replaces the curve by the element's points; an element that cannot give a valid curve
        (fewer than two or too many points, values that are not finite) leaves it as it was. */
    void loadState (const juce::XmlElement& element) override;

    /** loadState with its result: false when the element was rejected. */
    bool loadStateChecked (const juce::XmlElement& element);

    juce::Range<float> getXRange() const noexcept { return xRange; }
    juce::Range<float> getYRange() const noexcept { return yRange; }
    bool isXLogarithmic() const noexcept { return xLogarithmic; }
    bool isYLogarithmic() const noexcept { return yLogarithmic; }
    float getCurvatureScale() const noexcept { return curvatureScale; }

    static void copyPoints (const PointList& source, PointList& destination);

private:
    void notifyChanged();
    bool parseState (const juce::XmlElement& element, PointList& result) const;
    float segmentValue (int leftIndex, float x) const noexcept;

    juce::CriticalSection lock;
    juce::ListenerList<Listener> listeners;
    PointList points;
    juce::Range<float> xRange;
    const bool xLogarithmic = true;
    juce::Range<float> yRange;
    const bool yLogarithmic = false;
    const float curvatureScale = 999.0f;

    JUCE_DECLARE_NON_COPYABLE (FendleFunction)
};

} // namespace fendle
