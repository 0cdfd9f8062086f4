#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <memory>

#include "framework/core/curves/FendleFunction.h"
#include "framework/gui/colourids/FendleFunctionComponentColourIds.h"
#include "framework/gui/lookandfeel/methods/FendleFunctionComponentLookAndFeelMethods.h"

namespace fendle
{

class PopupBubbleComponent;

/** Editor for one curve: click on an empty area to add a point, drag selected points, double-click
    a point to delete it, right-click for the menu. Every edit goes through the curve's undoable
    operations, one transaction per mouse press. The look-and-feel draws everything.

    Threads: the curve may be replaced at any moment on another thread (state and preset loads).
    functionChanged only records that and posts an update; the selection and the hover are
    re-read against the curve on the message thread, under the curve's lock, before any of them
    is used. Everything else runs on the message thread. The component must be destroyed before
    its curve.
*/
class FunctionComponent : public juce::Component,
                          public juce::SettableTooltipClient,
                          public FendleFunction::Listener,
                          public juce::AsyncUpdater,
                          public FunctionComponentColourIds
{
public:
    using FendleLookAndFeelMethods = FunctionComponentLookAndFeelMethods;
    using CurvePoint = FendleFunction::Point;

    enum MenuItemIds
    {
        createPointItem = 1,
        deleteSelectedItem,
        selectAllItem,
        unselectAllItem,
        clearItem
    };

    /** undoManager may be null: edits are then not undoable. */
    FunctionComponent (FendleFunction& curve, juce::UndoManager* undoManager);
    ~FunctionComponent() override;

    //==============================================================================
    void setMargin (int pixels);
    int getMargin() const noexcept { return margin; }
    void setYUnit (const juce::String& unit);

    FendleFunction& getCurve() const noexcept { return curve; }
    bool hasPinnedEnds() const noexcept { return pinnedEnds; }

    /** Hit test at a normalised position; null when no point is there. */
    CurvePoint* getPointAt (float x, float y);

    void selectPoint (CurvePoint* point);
    void deselectPoint (CurvePoint* point);
    void deselectAllPoints();
    void selectAllPoints();
    bool isPointSelected (const CurvePoint* point) const noexcept { return selectedPoints.contains (const_cast<CurvePoint*> (point)); }
    const juce::Array<CurvePoint*>& getSelectedPoints() const noexcept { return selectedPoints; }
    const CurvePoint* getHoveredPoint() const noexcept { return hoveredPoint; }

    /** While set, the look-and-feel draws a curvature handle at the middle of every segment whose
        ends differ in height. Off unless the owner turns it on. */
    void setShowCurvatureHandles (bool shouldShow);
    bool isShowingCurvatureHandles() const noexcept { return showCurvatureHandles; }

    /** The point whose segment's handle is drawn as active; null for none. A point the curve
        does not hold is ignored. */
    void setActiveCurvaturePoint (CurvePoint* point);
    const CurvePoint* getActiveCurvaturePoint() const noexcept { return activeCurvaturePoint; }

    void addPointAt (float x, float y);
    void deleteSelectedPoints();
    void clearPoints();
    void syncEndPoints();

    void updateValueBubble();
    /** The value bubble, a hidden child until a point is hovered. */
    PopupBubbleComponent& getValueBubble() const noexcept { return *bubble; }

    virtual juce::String getYValueText (float y);
    virtual juce::String getXValueText (float x);

    /** The menu of the last right click, and the handler its result goes to. */
    const juce::PopupMenu& getContextMenu() const noexcept { return contextMenu; }
    void contextMenuItemChosen (int result, float x, float y);

    //==============================================================================
    void functionChanged (FendleFunction* function) override;
    void handleAsyncUpdate() override;

    void paint (juce::Graphics& g) override;
    void colourChanged() override;
    void lookAndFeelChanged() override;
    juce::MouseCursor getMouseCursor() override;

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;

private:
    struct DragStart
    {
        CurvePoint* point;
        float x, y;
    };

    juce::Point<float> normalise (juce::Point<float> position) const noexcept;
    void refreshFromCurve();
    void hideValueBubble();

    juce::UndoManager* const undoManager;
    const bool pinnedEnds = true;
    FendleFunction& curve;
    juce::Array<CurvePoint*> selectedPoints;
    CurvePoint* hoveredPoint = nullptr;
    bool showCurvatureHandles = false;
    CurvePoint* activeCurvaturePoint = nullptr;
    juce::Range<float> xRange, yRange;
    juce::String yUnit;
    std::unique_ptr<PopupBubbleComponent> bubble;
    juce::PopupMenu contextMenu;
    juce::Array<DragStart> dragStartPositions;
    int margin = 0;

    // Raised by functionChanged on whichever thread changed the curve; the message thread
    // consumes it under the curve's lock.
    std::atomic<bool> curveChanged { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FunctionComponent)
};

} // namespace fendle
