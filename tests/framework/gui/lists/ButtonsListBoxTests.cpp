/*
 * Tests ButtonsListBox and ExtendedComboBox. Most list tests build a ListFixture: a box of "item
 * N" rows under the framework look-and-feel, with a Recorder attached as a listener. Rows are
 * clicked by calling the row button's mouse handlers directly and then pumping the message loop,
 * so listener callbacks have arrived before the expectations run. The cases cover stretched row
 * heights, single and multiple selection, clearing, a listener that removes itself, sizing and
 * opacity, text-button rows and the fallback row height. The combo box case needs a real display
 * and skips without one.
 */
#include <gtest/gtest.h>

#include "framework/gui/lists/FendleButtonListBoxComponent.h"
#include "framework/gui/lists/FendleButtonsListBox.h"
#include "framework/gui/lists/FendleExtendedComboBox.h"
#include "framework/gui/lookandfeel/FendleLookAndFeel.h"
#include "tests/framework/gui/widgets/WidgetTestSupport.h"

using namespace fendle;
using namespace fendle::test;

namespace
{
    // Keeps every item-selected call in order in texts and rows, but only the latest selection
    // array, so tests read the last entries for the most recent event.
    struct Recorder : public ButtonsListBox::Listener
    {
        void buttonsListBoxItemSelected (ButtonsListBox*, const juce::String& text, int row) override
        {
            texts.add (text);
            rows.add (row);
        }

        void buttonsListBoxSelectionChanged (ButtonsListBox*, const juce::StringArray&, juce::Array<bool> s) override
        {
            selection = s;
        }

        juce::StringArray texts;
        juce::Array<int> rows;
        juce::Array<bool> selection;
    };

    struct ListFixture
    {
        // The look-and-feel is set before items and bounds, so row heights are worked out under
        // it. The recorder is attached last, so it only hears events caused by the test body.
        explicit ListFixture (int numItems, int height = 300)
        {
            box.setLookAndFeel (&lf);

            for (int i = 0; i < numItems; ++i)
                box.addItem ("item " + juce::String (i));

            box.setBounds (0, 0, 200, height);
            box.addListener (&recorder);
        }

        // Detaches the look-and-feel in the destructor body, which runs before any member is
        // destroyed, so the box never refers to a destroyed lf.
        ~ListFixture() { box.setLookAndFeel (nullptr); }

        ButtonListBoxComponent* row (int r)
        {
            // Null when the list has no component for that row, which is why callers check the
            // result before using it.
            return dynamic_cast<ButtonListBoxComponent*> (box.getList().getComponentForRowNumber (r));
        }

        void clickRow (int r)
        {
            auto* rowComponent = row (r);
            ASSERT_NE (rowComponent, nullptr);
            auto& button = rowComponent->getButton();
            // Firing on mouse down makes the synthetic press itself trigger the click, so no real
            // mouse state is needed for the down/up pair.
            button.setTriggeredOnMouseDown (true);
            // Called through a Component reference to reach the handlers declared on the base
            // class; virtual dispatch still runs the button's own versions.
            static_cast<juce::Component&> (button).mouseDown (mouseAt (button, 2, 2));
            static_cast<juce::Component&> (button).mouseUp (mouseAt (button, 2, 2, {}));
            settleMessages();
        }

        FendleLookAndFeel lf;
        ButtonsListBox box;
        Recorder recorder;
    };
}

TEST (ButtonsListBox, RowsStretchToFillAShortList)
{
    struct Case { int items; int rowHeight; bool scrolls; };

    // 3 items in 300 px stretch to 100 px rows with no scrollbar; 40 items at 20 px need 800 px,
    // so the vertical scrollbar shows.
    for (auto c : { Case { 3, 100, false }, Case { 40, 20, true } })
    {
        SCOPED_TRACE (c.items);
        ListFixture f (c.items);
        EXPECT_EQ (f.box.getList().getRowHeight(), c.rowHeight);
        EXPECT_EQ (f.box.getList().getViewport()->getVerticalScrollBar().isVisible(), c.scrolls);
        EXPECT_EQ (f.box.getList().getBounds(), f.box.getLocalBounds());
        ASSERT_NE (f.row (0), nullptr);
        EXPECT_EQ (f.row (0)->getButton().getButtonText(), "item 0");
    }
}

TEST (ButtonsListBox, MultipleSelectionKeepsEveryClickedRow)
{
    ListFixture f (6);
    f.box.setMultipleSelection (true);
    f.clickRow (2);
    f.clickRow (5);
    // Both clicked rows stay selected, yet the last item-selected report names row 2 rather than
    // the later click on 5.
    EXPECT_EQ (f.recorder.selection, (juce::Array<bool> { false, false, true, false, false, true }));
    EXPECT_EQ (f.recorder.rows.getLast(), 2);
    EXPECT_EQ (f.recorder.texts[f.recorder.texts.size() - 1], "item 2");
    // Rows of a multiple-selection list carry no radio group, so toggling one leaves the others
    // alone.
    EXPECT_EQ (f.row (2)->getButton().getRadioGroupId(), 0);

    // Clicking a selected row of a multiple-selection list deselects it.
    f.clickRow (2);
    EXPECT_EQ (f.recorder.selection, (juce::Array<bool> { false, false, false, false, false, true }));
}

TEST (ButtonsListBox, SingleSelectionKeepsTheReclickedRow)
{
    ListFixture f (6);
    f.clickRow (2);
    f.clickRow (5);
    EXPECT_EQ (f.recorder.selection, (juce::Array<bool> { false, false, false, false, false, true }));
    // In single selection the rows share radio group 1, so selecting row 5 switched row 2 off.
    EXPECT_EQ (f.row (5)->getButton().getRadioGroupId(), 1);

    // Re-clicking the selected row keeps it selected and toggled on, and it is still reported as
    // row 5.
    f.clickRow (5);
    EXPECT_TRUE (f.box.getList().isRowSelected (5));
    EXPECT_TRUE (f.row (5)->getButton().getToggleState());
    EXPECT_EQ (f.recorder.rows.getLast(), 5);
}

TEST (ButtonsListBox, ClearingReportsNoRowAndNoText)
{
    ListFixture f (4);
    f.box.selectRow (1);
    settleMessages();
    EXPECT_EQ (f.recorder.texts[f.recorder.texts.size() - 1], "item 1");

    f.box.getList().deselectAllRows();
    settleMessages();
    // Clearing reports row -1 with empty text and an all-false selection array.
    EXPECT_EQ (f.recorder.rows.getLast(), -1);
    EXPECT_EQ (f.recorder.texts[f.recorder.texts.size() - 1], "");
    EXPECT_EQ (f.recorder.selection, (juce::Array<bool> { false, false, false, false }));
}

TEST (ButtonsListBox, ListenerMayLeaveDuringANotification)
{
    ListFixture f (3);

    struct Leaver : public ButtonsListBox::Listener
    {
        void buttonsListBoxItemSelected (ButtonsListBox* box, const juce::String&, int) override { ++calls; box->removeListener (this); }
        void buttonsListBoxSelectionChanged (ButtonsListBox*, const juce::StringArray&, juce::Array<bool>) override { ++calls; }
        int calls = 0;
    } leaver;

    // Registered twice; calls must still end at 1 across both callbacks once the leaver removes
    // itself inside the first one, while the recorder still hears row 0.
    f.box.addListener (&leaver);
    f.box.addListener (&leaver);
    f.box.selectRow (0);
    settleMessages();
    EXPECT_EQ (leaver.calls, 1);
    EXPECT_EQ (f.recorder.rows.getLast(), 0);
}

TEST (ButtonsListBox, HeightForRowsAndOpacity)
{
    ListFixture f (5);
    f.box.setTopLeftPosition (10, 20);
    // 5 rows of 30 px give 150 px; position and width stay as they were.
    f.box.setHeightForRows (30);
    EXPECT_EQ (f.box.getBounds(), juce::Rectangle<int> (10, 20, 200, 150));

    // Opacity follows the background colour: not opaque by default, opaque once an opaque colour
    // is set.
    EXPECT_FALSE (f.box.isOpaque());
    f.box.setColour (ButtonsListBox::backgroundColourId, juce::Colours::black);
    EXPECT_TRUE (f.box.isOpaque());
}

TEST (ButtonsListBox, TextButtonRowsToggleOnClick)
{
    ListFixture f (3);
    // Kind 1 switches rows to TextButtons. updateItems and updateContent rebuild the row
    // components so the new kind shows.
    f.box.getModel().buttonKind = 1;
    f.box.updateItems();
    f.box.getList().updateContent();
    ASSERT_NE (f.row (1), nullptr);
    EXPECT_NE (dynamic_cast<juce::TextButton*> (&f.row (1)->getButton()), nullptr);
    EXPECT_TRUE (f.row (1)->getButton().getClickingTogglesState());
    f.clickRow (1);
    EXPECT_EQ (f.recorder.rows.getLast(), 1);
}

TEST (ButtonsListBox, WithoutTheFrameworkLookAndFeelRowsKeepTheListHeight)
{
    juce::LookAndFeel_V4 v4;
    ButtonsListBox box;
    box.setLookAndFeel (&v4);
    box.addItem ("a");
    // Under another look-and-feel one item in 300 px is not stretched.
    box.setBounds (0, 0, 100, 300);
    EXPECT_EQ (box.getList().getRowHeight(), 22); // the dependency's own default
    box.setLookAndFeel (nullptr);
}

TEST (ExtendedComboBox, RepaintsWhenTheMouseEntersAndLeaves)
{
    if (! ombrel::test::isDisplayAvailable())
        GTEST_SKIP() << "needs an X server";

    struct Counting : public ExtendedComboBox
    {
        void paint (juce::Graphics& g) override { ++paints; ExtendedComboBox::paint (g); }
        int paints = 0;
    } box;

    EXPECT_TRUE (box.getName().isEmpty());
    box.setBounds (0, 0, 100, 20);
    // On the desktop the box gets a peer and is really painted, which the paint counter relies on.
    box.addToDesktop (0);
    box.setVisible (true);
    auto* peer = box.getPeer();
    ASSERT_NE (peer, nullptr);
    // Polls for up to 20 rounds until the first paint, so the baseline count is taken after it.
    for (int i = 0; i < 20 && box.paints == 0; ++i)
    {
        settleMessages();
        peer->performAnyPendingRepaintsNow();
        juce::Thread::sleep (5);
    }

    for (bool enter : { true, false })
    {
        SCOPED_TRACE (enter ? "enter" : "exit");
        const int before = box.paints;
        auto* part = box.getChildComponent (0); // its label: the box listens to its parts too
        // The event is made on the child label, as mouse events from the box's parts would be.
        auto e = mouseAt (*part, 5, 5, {});

        if (enter)
            box.mouseEnter (e);
        else
            box.mouseExit (e);

        // Polls until a new paint arrives, or gives up after 20 rounds so the expectation fails
        // instead of hanging.
        for (int i = 0; i < 20 && box.paints == before; ++i)
        {
            settleMessages();
            peer->performAnyPendingRepaintsNow();
            juce::Thread::sleep (5);
        }

        EXPECT_GT (box.paints, before);
    }

    box.removeFromDesktop();
}
