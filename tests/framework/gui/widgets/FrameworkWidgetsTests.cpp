/*
 * Unit tests for the framework's GUI widgets: the multi-slider and its look-and-feel, the
 * parameter-bound multislider widget, the draggable-item slot with undoable swaps, draggable
 * items, the tab widget and three drop-down lists. Each test builds a widget directly and drives
 * it by calling its mouse or menu handlers with synthetic events from mouseAt. It then checks
 * bounds, parameter values, gesture brackets recorded by GestureSpy, listener callbacks or pixels
 * from a component snapshot. Every test that installs a look-and-feel sets it back to nullptr
 * before returning. The test that opens a value bubble on the desktop is skipped when no display
 * is available.
 */
#include <gtest/gtest.h>

#include "framework/gui/lookandfeel/FendleLookAndFeel.h"
#include "framework/gui/widgets/FendleButtonsDropDownListWidget.h"
#include "framework/gui/widgets/FendleDraggableComponent.h"
#include "framework/gui/widgets/FendleDraggableComponentsSlot.h"
#include "framework/gui/widgets/FendleDrawableDropDownList.h"
#include "framework/gui/widgets/FendleImageDropDownList.h"
#include "framework/gui/widgets/FendleMultiSliderComponent.h"
#include "framework/gui/widgets/FendleMultisliderWidget.h"
#include "framework/gui/widgets/FendleTabWidget.h"
#include "tests/framework/gui/widgets/WidgetTestSupport.h"

using namespace fendle;
using namespace fendle::test;

namespace
{
    // Records each value change as a (column, value) pair and each drag start or end as a string,
    // so a test can compare the exact order of callbacks.
    struct MultiRecorder : public MultiSliderComponent::Listener
    {
        void multiSliderValueChanged (juce::Slider* s, int column) override { changes.add ({ column, s->getValue() }); }
        void multiSliderDragStarted (juce::Slider*, int column) override { events.add ("start " + juce::String (column)); }
        void multiSliderDragEnded (juce::Slider*, int column) override { events.add ("end " + juce::String (column)); }

        juce::Array<std::pair<int, double>> changes;
        juce::StringArray events;
    };
}

// A drag that jumps several columns in one move fills the skipped columns by linear interpolation.
// Pressing at y 80 gives 100 - 80 = 20 in column 0, and y 0 gives 100 in column 4; the three
// columns between step by 20, giving 40, 60 and 80.
TEST (MultiSliderComponent, FastDragFillsTheSkippedColumns)
{
    // Ten columns of 20 px, values 0 (bottom) to 100 (top) over 100 px.
    MultiSliderComponent multi (10, 0.0, 100.0);
    multi.setBounds (0, 0, 200, 100);
    MultiRecorder recorder;
    multi.addListener (&recorder);

    multi.mouseDown (mouseAt (multi, 15, 80));  // column 0, value 20
    multi.mouseDrag (mouseAt (multi, 95, 0));   // column 4, value 100: columns 1 to 3 interpolated
    multi.mouseUp (mouseAt (multi, 95, 0, {}));

    const double expected[] = { 20, 40, 60, 80, 100 };

    for (int c = 0; c < 5; ++c)
        EXPECT_NEAR (multi.getColumnSlider (c)->getValue(), expected[c], 1.0e-4) << c;

    // Column 5 lies beyond the drag, so it keeps its starting value of 0.
    EXPECT_EQ (multi.getColumnSlider (5)->getValue(), 0.0);
    // Start and end are reported only for the pressed column and the column under the cursor.
    // Moving into column 4 ends column 0's drag first; the interpolated columns 1 to 3 get values
    // but no start or end.
    EXPECT_EQ (recorder.events.joinIntoString (", "), "start 0, end 0, start 4, end 4");
    // Five changes: one each for columns 0 to 4.
    EXPECT_EQ (recorder.changes.size(), 5);
}

// Three columns over 100 px are each trunc (100 / 3) = 33 px wide, and the value runs from the
// maximum at the top to the minimum at the bottom.
TEST (MultiSliderComponent, ColumnsAndValuesFromPositions)
{
    MultiSliderComponent multi (3, -1.0, 1.0);
    multi.setBounds (0, 0, 100, 50);
    // Positions left of the component clamp to the first column and positions past its width clamp
    // to the last; x 34 falls just inside column 1, which starts at 33.
    EXPECT_EQ (multi.getColumnAt (-5.0f), 0);
    EXPECT_EQ (multi.getColumnAt (34.0f), 1);
    EXPECT_EQ (multi.getColumnAt (150.0f), 2);
    EXPECT_EQ (multi.getColumnBounds (1), juce::Rectangle<int> (33, 0, 33, 50));
    EXPECT_DOUBLE_EQ (multi.getValueAt (0.0f), 1.0);
    // 50 px covers a span of 2, so y 25 is the midpoint of -1 to 1, which is 0.
    EXPECT_DOUBLE_EQ (multi.getValueAt (25.0f), 0.0);
    EXPECT_DOUBLE_EQ (multi.getValueAt (50.0f), -1.0);

    // A disabled component ignores the press, so the listener hears no drag start.
    multi.setEnabled (false);
    MultiRecorder recorder;
    multi.addListener (&recorder);
    multi.mouseDown (mouseAt (multi, 10, 10));
    EXPECT_TRUE (recorder.events.isEmpty());
}

// Checks that the look-and-feel's gaps grow with the component's size, and that the outline and
// background drawing decide opacity.
TEST (MultiSliderComponent, LookAndFeelGapsBackgroundAndOpacity)
{
    FendleLookAndFeel lf;
    MultiSliderComponent multi (2, 0.0, 1.0);
    multi.setLookAndFeel (&lf);

    struct Case { int w, h; float hGap, vGap; };
    // From 50×50 to 1000×1000 the horizontal gap goes from 1 to 4 px and the vertical gap from 2
    // to 8 px.
    for (auto c : { Case { 50, 50, 1.0f, 2.0f }, Case { 300, 200, 3.0f, 4.0f }, Case { 1000, 1000, 4.0f, 8.0f } })
    {
        multi.setSize (c.w, c.h);
        EXPECT_FLOAT_EQ (lf.getMultiSliderHorizontalGap (multi), c.hGap);
        EXPECT_FLOAT_EQ (lf.getMultiSliderVerticalGap (multi), c.vGap);
    }

    EXPECT_FLOAT_EQ (lf.getMultiSliderOutlineThickness (multi), 1.0f);
    EXPECT_TRUE (multi.isOpaque());
    multi.setSize (40, 40);
    // At 40×40 the test expects the outline colour at x 1 and a brightened version of it at x 2.
    auto image = multi.createComponentSnapshot (multi.getLocalBounds());
    const auto outline = juce::Colour (0xff555555);
    EXPECT_EQ (image.getPixelAt (1, 20), outline);
    EXPECT_EQ (image.getPixelAt (2, 20), outline.brighter (0.8f));
    // The component reports itself opaque only while its background colour is opaque; a
    // transparent background turns that off.
    multi.setColour (MultiSliderComponent::backgroundColourId, juce::Colours::transparentBlack);
    EXPECT_FALSE (multi.isOpaque());
    multi.setLookAndFeel (nullptr);
}

// Each column of the widget drives one parameter. A press at x 150 of 200 lands in column 1,
// baseFreq, and y 20 of 100 maps to 80 of 100.
TEST (MultisliderWidget, DragSetsEachColumnsParameterInsideItsGesture)
{
    if (! ombrel::test::isDisplayAvailable())
        GTEST_SKIP() << "the value bubble goes on the desktop";

    auto p = makeWidgetProcessor();
    GestureSpy gestures (*p);
    juce::Array<Param*> params { p->getParam ("width"), p->getParam ("baseFreq") };
    MultisliderWidget widget (p.get(), params);
    widget.setBounds (0, 0, 200, 100);
    auto& multi = widget.getMultiSlider();
    EXPECT_EQ (multi.getNumColumns(), 2);
    // The inner multi-slider fills the whole widget.
    EXPECT_EQ (multi.getBounds(), widget.getLocalBounds());

    multi.mouseDown (mouseAt (multi, 150, 20));
    // The value bubble exists only while the mouse is held down.
    EXPECT_NE (widget.getValueBubble(), nullptr);
    multi.mouseUp (mouseAt (multi, 150, 20, {}));
    EXPECT_EQ (widget.getValueBubble(), nullptr);

    // The index is looked up rather than written out, so the expected string holds wherever
    // baseFreq sits among the processor's parameters.
    const auto index = juce::String (indexOfParam (*p, "baseFreq"));
    EXPECT_EQ (gestures.events.joinIntoString (", "), "begin " + index + ", end " + index);
    EXPECT_NEAR (p->getParam ("baseFreq")->getValue(), 80.0, 0.1); // the first parameter's range, 0 to 100
    // A single undo step reverts the whole gesture to the value before the press, 50.
    ASSERT_TRUE (p->getUndoManager().undo());
    EXPECT_EQ (p->getParam ("baseFreq")->getValue(), 50.0);
}

//==============================================================================
namespace
{
    // Joins each reported order with commas, so a test can compare the whole sequence of orders as
    // one string.
    struct SlotRecorder : public DraggableComponentsSlot::Listener
    {
        void draggableItemsOrderChanged (DraggableComponentsSlot*, juce::StringArray names) override { orders.add (names.joinIntoString (",")); }
        juce::StringArray orders;
    };
}

// A 2×2 slot in 200×100 has 100×50 cells, and the fourth place is the bottom-right one at (100,
// 50). With a zero animation duration the items land in their cells as soon as the animator is
// flushed.
TEST (DraggableComponentsSlot, SwapUndoesAndRedoes)
{
    juce::UndoManager undo;
    DraggableComponentsSlot slot (2, 2, &undo);
    slot.setMaximumAnimationDuration (0);

    for (auto* name : { "a", "b", "c", "d" })
        slot.addItem (new DraggableComponent(), name);

    slot.setBounds (0, 0, 200, 100);
    SlotRecorder recorder;
    slot.addListener (&recorder);
    auto* a = slot.getItem (0, 0);
    auto* d = slot.getItem (1, 1);
    EXPECT_EQ (a->getBounds(), juce::Rectangle<int> (0, 0, 100, 50));
    EXPECT_EQ (slot.getPlaces()[3], juce::Rectangle<int> (100, 50, 100, 50));

    // Swapping a cell with itself records nothing for undo.
    slot.swapItems (0, 0, 0, 0, true);
    EXPECT_FALSE (undo.canUndo());

    undo.beginNewTransaction();
    // Swapping (0, 0) with (1, 1) exchanges a and d, so the names read in place order become
    // d,b,c,a.
    slot.swapItems (0, 0, 1, 1, true);
    EXPECT_EQ (slot.getItem (0, 0), d);
    EXPECT_EQ (slot.getItemNames().joinIntoString (","), "d,b,c,a");

    ASSERT_TRUE (undo.undo());
    EXPECT_EQ (slot.getItem (0, 0), a);
    EXPECT_EQ (slot.getItemNames().joinIntoString (","), "a,b,c,d");

    ASSERT_TRUE (undo.redo());
    EXPECT_EQ (slot.getItem (1, 1), a);
    // The listener is told of the swap, the undo and the redo, which gives three orders.
    EXPECT_EQ (recorder.orders.joinIntoString ("|"), "d,b,c,a|a,b,c,d|d,b,c,a");

    // Without animation time the items are in their cells once the animator has run.
    slot.getAnimator().cancelAllAnimations (true);
    EXPECT_EQ (a->getBounds(), juce::Rectangle<int> (100, 50, 100, 50));
}

// One row of three 100 px cells. Dragging a over x 150 enters b's cell, a direct neighbour, so the
// two swap.
TEST (DraggableComponentsSlot, DragOverANeighbourSwapsThroughTheUndoManager)
{
    juce::UndoManager undo;
    DraggableComponentsSlot slot (1, 3, &undo);

    for (auto* name : { "a", "b", "c" })
        slot.addItem (new DraggableComponent(), name);

    slot.setBounds (0, 0, 300, 100);
    auto* a = slot.getItem (0, 0);

    juce::DragAndDropTarget::SourceDetails overB ("x", a, { 150, 50 });
    EXPECT_TRUE (slot.isInterestedInDragSource (overB));
    slot.itemDragMove (overB);
    EXPECT_EQ (slot.getItemNames().joinIntoString (","), "b,a,c");

    // Two cells away is not a neighbour.
    juce::DragAndDropTarget::SourceDetails farAway ("x", slot.getItem (0, 0), { 250, 50 });
    // The dragged item is now b at (0, 0), and x 250 is c's cell two places away, so nothing
    // moves.
    slot.itemDragMove (farAway);
    EXPECT_EQ (slot.getItemNames().joinIntoString (","), "b,a,c");

    // Only the neighbour swap was recorded, so one undo restores a,b,c.
    ASSERT_TRUE (undo.undo());
    EXPECT_EQ (slot.getItemNames().joinIntoString (","), "a,b,c");

    juce::Component stranger;
    // A component that is not one of the slot's items is refused as a drag source.
    EXPECT_FALSE (slot.isInterestedInDragSource ({ "x", &stranger, { 1, 1 } }));
}

// The content component is placed in the look-and-feel's content area. The strip above that area
// and the area itself are painted in different colours.
TEST (DraggableComponent, ContentFillsTheLookAndFeelsArea)
{
    FendleLookAndFeel lf;
    auto* content = new juce::Component();
    DraggableComponent item (content);
    item.setLookAndFeel (&lf);
    item.setSize (100, 200);
    // (0, trunc (0.06 H), W, trunc (0.94 H))
    EXPECT_EQ (item.getContentArea(), juce::Rectangle<int> (0, 12, 100, 188));
    EXPECT_EQ (content->getBounds(), item.getContentArea());
    item.setText ("label");
    EXPECT_EQ (item.getLabel().getText(), "label");

    auto image = item.createComponentSnapshot (item.getLocalBounds());
    // y 4 lies in the 12 px strip above the content, which is painted in the foreground colour.
    EXPECT_EQ (image.getPixelAt (50, 4), juce::Colour (lf.findColour (DraggableComponent::foregroundColourId)));
    EXPECT_EQ (image.getPixelAt (50, 100), juce::Colour (lf.findColour (DraggableComponent::itemColourId)));
    item.setLookAndFeel (nullptr);
}

// The grip in the top strip gets the same rounded corners as the item.
TEST (DraggableComponent, GripCornersFollowTheItemsRoundedCorners)
{
    FendleLookAndFeel lf;
    lf.setColour (DraggableComponent::itemColourId, juce::Colours::red);
    lf.setColour (DraggableComponent::foregroundColourId, juce::Colours::lime);

    DraggableComponent item (new juce::Component());
    item.setLookAndFeel (&lf);
    item.setSize (200, 2000);

    // Content (0, 120, 200, 1880): corner 37 for the item and the grip. With control points
    // 0.45 of the radius from the corner a rounded corner crosses its diagonal 10.9 px in from
    // each edge; pixel (11, 11) lies wholly inside both shapes, pixel (5, 5) outside both.
    const auto image = item.createComponentSnapshot ({ 0, 0, 200, 40 });

    // The right-hand checks mirror the left across the 200 px width: 199 - 11 = 188 and 199 - 5 =
    // 194.
    for (auto x : { 11, 188 })
    {
        EXPECT_EQ (image.getPixelAt (x, 11), juce::Colours::lime) << x;
        EXPECT_EQ (image.getPixelAt (x == 11 ? 5 : 194, 5).getAlpha(), 0) << x;
    }

    // The grip colour reaches the top row in the middle of the item.
    EXPECT_EQ (image.getPixelAt (100, 0), juce::Colours::lime);
    item.setLookAndFeel (nullptr);
}

// One item in a 1×2 slot. The place under an item is filled with the place colour and outlined; an
// empty place shows only the background.
TEST (DraggableComponentsSlot, LookAndFeelFillsThePlaces)
{
    FendleLookAndFeel lf;
    lf.setColour (DraggableComponentsSlot::backgroundColourId, juce::Colours::black);
    lf.setColour (DraggableComponentsSlot::placeColourId, juce::Colours::green);
    lf.setColour (DraggableComponentsSlot::placeOutlineColourId, juce::Colours::white);

    DraggableComponentsSlot slot (1, 2, nullptr);
    slot.setLookAndFeel (&lf);
    auto* item = new DraggableComponent();
    slot.addItem (item, "a");
    slot.setBounds (0, 0, 200, 100);
    // Hiding the item exposes what the slot itself paints under it.
    item->setVisible (false);

    auto image = slot.createComponentSnapshot (slot.getLocalBounds());
    EXPECT_EQ (image.getPixelAt (50, 50), juce::Colours::green);
    EXPECT_EQ (image.getPixelAt (150, 50), juce::Colours::black); // no item there
    // The top row of the occupied place is drawn in the outline colour.
    EXPECT_EQ (image.getPixelAt (50, 0), juce::Colours::white);
    slot.setLookAndFeel (nullptr);
}

//==============================================================================
TEST (TabWidget, TabsFillRowsAndSelectTheValue)
{
    auto p = makeWidgetProcessor();
    GestureSpy gestures (*p);
    // Five tabs in two rows need three columns, and the tabs fill the first row before the second.
    TabWidget tabs (p.get(), "choice", 2);

    for (int i = 0; i < 5; ++i)
        tabs.addTab (new juce::TextButton (juce::String (i)), "tab " + juce::String (i));

    tabs.setBounds (0, 0, 300, 40);
    // Two rows of 20; three columns of 100.
    EXPECT_EQ (tabs.getTab (0)->getBounds(), juce::Rectangle<int> (0, 0, 100, 20));
    // Tabs 0 to 2 fill row one, so tab 4 is the second cell of row two.
    EXPECT_EQ (tabs.getTab (4)->getBounds(), juce::Rectangle<int> (100, 20, 100, 20));

    auto* third = tabs.getTab (2);
    // Triggering on mouse down lets a single mouseDown click the button. The cast reaches the
    // public Component handler, because Button's override is protected.
    third->setTriggeredOnMouseDown (true);
    static_cast<juce::Component&> (*third).mouseDown (mouseAt (*third, 2, 2));
    // Choosing tab 2 sets the choice parameter to 2 inside one gesture: one begin and one end.
    EXPECT_EQ (p->getParam ("choice")->getValue(), 2.0);
    EXPECT_EQ (gestures.events.size(), 2);

    // A host change shows only after refreshIfChanged, which moves the toggle from tab 2 to tab 4.
    p->getParam ("choice")->setValue (4.0, ChangeSource::host);
    tabs.refreshIfChanged();
    EXPECT_TRUE (tabs.getTab (4)->getToggleState());
    EXPECT_FALSE (tabs.getTab (2)->getToggleState());

    // The event is relative to tab 3, and the widget takes that tab's tooltip as its own.
    tabs.mouseEnter (mouseAt (*tabs.getTab (3), 1, 1, {}));
    EXPECT_EQ (tabs.getTooltip(), "tab 3");
    EXPECT_EQ (tabs.getTab (3)->getTooltip(), "tab 3");
}

// Selecting a list item sets the parameter inside one gesture, and after an undo refreshIfChanged
// brings the list and its main button back to the first item.
TEST (ButtonsDropDownListWidget, ChoiceSetsTheParameterAndRefreshSelects)
{
    auto p = makeWidgetProcessor();
    GestureSpy gestures (*p);
    ButtonsDropDownListWidget widget (p.get(), "bypassFilter");
    widget.getList().addItem ("off");
    widget.getList().addItem ("on");
    widget.setSize (60, 20);
    EXPECT_EQ (widget.getList().getBounds(), widget.getLocalBounds());

    widget.getList().setSelectedIndex (1, true);
    EXPECT_EQ (p->getParam ("bypassFilter")->getValue(), 1.0);
    EXPECT_EQ (gestures.events.size(), 2);
    ASSERT_TRUE (p->getUndoManager().undo());

    widget.refreshIfChanged();
    EXPECT_EQ (widget.getList().getSelectedIndex(), 0);
    EXPECT_EQ (widget.getList().getMainButton().getButtonText(), "off");
}

TEST (DrawableDropDownList, SelectionSetsTheValueAndRefreshDoesNotTellTheHost)
{
    auto p = makeWidgetProcessor();
    DrawableDropDownList list (p.get(), "bypassFilter");

    for (auto colour : { juce::Colours::red, juce::Colours::green })
    {
        auto d = std::make_unique<juce::DrawableRectangle>();
        d->setRectangle (juce::Parallelogram<float> (juce::Rectangle<float> (0, 0, 10, 10)));
        d->setFill (colour);
        list.addItem (std::move (d));
    }

    list.setSize (40, 20);
    // The spy is created after setup, so it counts only the events that follow.
    GestureSpy gestures (*p);
    // Menu ids start at 1, so id 2 is the second item and sets the parameter to 1.
    list.menuFinished (2);
    EXPECT_EQ (p->getParam ("bypassFilter")->getValue(), 1.0);
    EXPECT_EQ (list.getSelectedId(), 2);
    EXPECT_EQ (gestures.events.size(), 2);

    // A forced refresh updates only the display and starts no gesture.
    list.changed = true;
    list.refreshIfChanged();
    EXPECT_EQ (gestures.events.size(), 2);

    // A host change to 0 selects id 1, again without any gesture.
    p->getParam ("bypassFilter")->setValue (0.0, ChangeSource::host);
    list.refreshIfChanged();
    EXPECT_EQ (list.getSelectedId(), 1);
    EXPECT_EQ (gestures.events.size(), 2);

    DrawableDropDownList::DrawableMenuItem item (*juce::Drawable::createFromSVG (*juce::parseXML ("<svg/>")), 30, 30);
    item.setSize (30, 30);
    // The test expects an opaque black pixel from an item drawn from an empty SVG.
    EXPECT_EQ (item.createComponentSnapshot (item.getLocalBounds()).getPixelAt (1, 1), juce::Colours::black);
}

// A 10×30 strip cut into 10×10 cells from the top gives three items, in strip order.
TEST (ImageDropDownList, CellsOfTheStripBecomeItems)
{
    auto p = makeWidgetProcessor();
    juce::Image strip (juce::Image::ARGB, 10, 30, true);
    strip.clear ({ 0, 0, 10, 10 }, juce::Colours::red);
    strip.clear ({ 0, 10, 10, 10 }, juce::Colours::green);
    strip.clear ({ 0, 20, 10, 10 }, juce::Colours::blue);

    ImageDropDownList list (p.get(), "choice", strip, {}, 10, 10);
    EXPECT_EQ (list.getNumItems(), 3);
    EXPECT_EQ (list.getCell (1, false).getPixelAt (5, 5), juce::Colours::green);

    // Menu id 3 selects the third cell, which sets the choice parameter to 3 - 1 = 2.
    list.menuFinished (3);
    EXPECT_EQ (list.getSelectedId(), 3);
    EXPECT_EQ (p->getParam ("choice")->getValue(), 2.0);
    // A result of 0 leaves the selection unchanged.
    list.menuFinished (0);
    EXPECT_EQ (list.getSelectedId(), 3);

    ImageDropDownList::ImageMenuItem item (list.getCell (0, false), {}, 10, 10);
    int w = 0, h = 0;
    // A menu item's ideal size is the cell size passed to it.
    item.getIdealSize (w, h);
    EXPECT_EQ (w, 10);
    EXPECT_EQ (h, 10);
}
