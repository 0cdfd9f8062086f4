/*
 * Tests the popup and drop-down list widgets: ButtonsPopupMenu and its MultipleButtonMenuItem,
 * ButtonsDropDownList, and DrawablePopupMenu. Recorders capture listener indices in order.
 * StateColourLookAndFeel paints each button state in its own flat colour, so a pixel read shows
 * which state a cell was drawn in. ButtonRow owns sized TextButtons and hands them out as raw
 * pointers. Cases that show real menus or move the pointer need a display and skip without one.
 */
#include <gtest/gtest.h>

#include "framework/gui/animation/FendleFilledPathButton.h"
#include "framework/gui/lists/FendleButtonsDropDownList.h"
#include "framework/gui/lists/FendleButtonsPopupMenu.h"
#include "framework/gui/lists/FendleDrawablePopupMenu.h"
#include "tests/framework/gui/widgets/WidgetTestSupport.h"

using namespace fendle;
using namespace fendle::test;

namespace
{
    struct MenuRecorder : public ButtonsPopupMenu::Listener
    {
        // Appends each reported index, so a test can check both how many notifications arrived and
        // which was last.
        void buttonsPopupMenuItemSelected (ButtonsPopupMenu*, int index) override { indices.add (index); }
        juce::Array<int> indices;
    };

    struct ListRecorder : public ButtonsDropDownList::Listener
    {
        void buttonsDropDownListChanged (ButtonsDropDownList*, int index) override { indices.add (index); }
        juce::Array<int> indices;
    };

    /** Paints a button's face in one colour per state, so that a snapshot tells the states apart. */
    struct StateColourLookAndFeel : public juce::LookAndFeel_V4
    {
        // The three face colours compared against in cellStates; the values only need to differ.
        static constexpr juce::uint32 normal = 0xff2040a0, over = 0xffe03020, down = 0xff20c040;

        void drawButtonBackground (juce::Graphics& g, juce::Button&, const juce::Colour&, bool isOver, bool isDown) override
        {
            // Down takes precedence over over, so a pressed cell reads "d" even under the pointer.
            g.fillAll (juce::Colour (isDown ? down : isOver ? over : normal));
        }

        // Text is not drawn, so sampled pixels only ever show the background colour.
        void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override {}
    };

    /** A row of n text buttons of the given size, owned by the test as the menu owns its own. */
    struct ButtonRow
    {
        // The OwnedArray owns the buttons; pointers() returns non-owning copies that must not
        // outlive the row.
        ButtonRow (int n, int width, int height)
        {
            for (int i = 0; i < n; ++i)
            {
                auto* b = buttons.add (new juce::TextButton());
                b->setSize (width, height);
            }
        }

        juce::Array<juce::Button*> pointers() const
        {
            juce::Array<juce::Button*> result;
            for (auto* b : buttons)
                result.add (b);
            return result;
        }

        juce::OwnedArray<juce::TextButton> buttons;
    };

    // A 10 x 10 rectangle drawable filled with the given colour, used as a menu item image.
    std::unique_ptr<juce::Drawable> square (juce::Colour colour)
    {
        auto d = std::make_unique<juce::DrawableRectangle>();
        d->setRectangle (juce::Parallelogram<float> (juce::Rectangle<float> (0, 0, 10, 10)));
        d->setFill (colour);
        return d;
    }
}

TEST (ButtonsPopupMenu, SelectionSwitchesOneButtonOnAndTellsOnlyWhenAsked)
{
    ButtonsPopupMenu menu (3);

    for (int i = 0; i < 5; ++i)
        menu.addButton (new juce::TextButton (juce::String (i)));

    MenuRecorder recorder;
    menu.addListener (&recorder);

    // The second argument chooses notification: false changes the selection silently.
    menu.setSelected (2, false);
    EXPECT_TRUE (recorder.indices.isEmpty());
    menu.setSelected (4, true);
    EXPECT_EQ (recorder.indices, juce::Array<int> { 4 });

    // Only the selected index is toggled on; every other button is off.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (menu.getButton (i)->getToggleState(), i == 4);

    // Re-selecting the current index only switches its button on again.
    menu.getButton (4)->setToggleState (false, juce::dontSendNotification);
    menu.setSelected (4, true);
    EXPECT_EQ (recorder.indices.size(), 1);
    EXPECT_TRUE (menu.getButton (4)->getToggleState());

    // A click on a button selects it with notification.
    menu.buttonClicked (menu.getButton (1));
    EXPECT_EQ (recorder.indices.getLast(), 1);
    EXPECT_EQ (menu.getSelected(), 1);

    // Resizing the menu gives each button the new width, here 40.
    menu.setSize (40, 20);
    EXPECT_EQ (menu.getButton (3)->getWidth(), 40);
}

TEST (ButtonsPopupMenu, ShowsRowsOfColumnsOnce)
{
    if (! ombrel::test::isDisplayAvailable())
        GTEST_SKIP() << "needs an X server";

    // Two columns: five buttons form rows of 2, 2 and 1.
    ButtonsPopupMenu menu (2);

    for (int i = 0; i < 5; ++i)
        menu.addButton (new juce::TextButton (juce::String (i)));

    juce::Component target;
    target.setBounds (100, 100, 30, 12);
    // Each button takes the size of the target screen area, 30 x 12.
    menu.show (target, juce::PopupMenu::Options().withTargetScreenArea ({ 100, 100, 30, 12 }));
    EXPECT_TRUE (menu.isShown());
    EXPECT_EQ (menu.getButton (0)->getWidth(), 30);
    EXPECT_EQ (menu.getButton (0)->getHeight(), 12);
    settleMessages();

    // Three rows: two, two and the remaining one.
    auto* row = menu.getButton (4)->getParentComponent();
    ASSERT_NE (row, nullptr);
    EXPECT_EQ (row->getNumChildComponents(), 1);
    EXPECT_EQ (menu.getButton (0)->getParentComponent(), menu.getButton (1)->getParentComponent());

    // Dismissing goes through the message loop, so the messages are settled before isShown is
    // checked.
    juce::PopupMenu::dismissAllActiveMenus();
    settleMessages();
    EXPECT_FALSE (menu.isShown());
}

TEST (ButtonsPopupMenu, MultipleButtonItemIsSizedByItsFirstButtonAndSplitIntoEqualCells)
{
    // Only the first button's size counts for the ideal size; null buttons are left out.
    ButtonRow row (3, 30, 12);
    // The second button grows to 80 x 40, but the ideal size comes from the first: 3 buttons x 30
    // = 90 wide, 12 high. The inserted null is dropped, leaving 3 buttons.
    row.buttons[1]->setSize (80, 40);
    auto pointers = row.pointers();
    pointers.insert (1, nullptr);
    ButtonsPopupMenu::MultipleButtonMenuItem item (pointers);
    EXPECT_EQ (item.getNumButtons(), 3);

    int w = -1, h = -1;
    item.getIdealSize (w, h);
    EXPECT_EQ (w, 90);
    EXPECT_EQ (h, 12);

    // With no buttons the ideal size is 0 x 0.
    ButtonsPopupMenu::MultipleButtonMenuItem empty ({});
    empty.getIdealSize (w, h);
    EXPECT_EQ (juce::Point<int> (w, h), juce::Point<int> (0, 0));

    struct Case { int buttons, width, height, cell; };

    // The cell width is the item width divided by the button count in whole pixels: 90/3 = 30,
    // 100/3 = 33 (one pixel left over), 3/4 = 0 and 1/2 = 0. Each cell is the full height and
    // starts at i x cell, replacing the buttons' own 17 x 5 size.
    for (auto c : { Case { 3, 90, 12, 30 }, Case { 3, 100, 20, 33 }, Case { 1, 50, 7, 50 },
                    Case { 4, 3, 10, 0 }, Case { 2, 1, 3, 0 } })
    {
        SCOPED_TRACE (juce::String (c.buttons) + " in " + juce::String (c.width) + "x" + juce::String (c.height));
        ButtonRow cells (c.buttons, 17, 5);
        ButtonsPopupMenu::MultipleButtonMenuItem cellItem (cells.pointers());
        cellItem.setSize (c.width, c.height);

        for (int i = 0; i < c.buttons; ++i)
        {
            EXPECT_EQ (cells.buttons[i]->getBounds(), juce::Rectangle<int> (i * c.cell, 0, c.cell, c.height)) << i;
            // The buttons are reparented into the item and made visible.
            EXPECT_EQ (cells.buttons[i]->getParentComponent(), &cellItem);
            EXPECT_TRUE (cells.buttons[i]->isVisible());
        }
    }
}

// The menu window keeps the mouse, so the buttons never heard it: the item draws the cell under
// the pointer as hovered and checks again every 40 ms while it is highlighted.
TEST (ButtonsPopupMenu, MultipleButtonItemDrawsTheCellUnderThePointerHovered)
{
    if (! ombrel::test::isDisplayAvailable())
        GTEST_SKIP() << "needs an X server to place the pointer";

    StateColourLookAndFeel lf;
    ButtonRow row (3, 30, 12);
    ButtonsPopupMenu::MultipleButtonMenuItem item (row.pointers());
    item.setLookAndFeel (&lf);
    const juce::Point<int> origin (200, 150); // a component off the desktop sits at its own position on screen
    item.setBounds ({ origin.x, origin.y, 90, 12 });

    // Moves the real pointer, runs one timer tick so the item re-checks hover, then samples the
    // centre of each 30-px cell at y 6 in a snapshot.
    auto cellStates = [&] (int pointerX)
    {
        juce::Desktop::setMousePosition (origin + juce::Point<int> (pointerX, 6));
        item.timerCallback();
        const auto image = item.createComponentSnapshot (item.getLocalBounds());
        juce::String states;

        for (int i = 0; i < 3; ++i)
        {
            const auto colour = image.getPixelAt (i * 30 + 15, 6).getARGB();
            // Maps each sampled colour to a letter, with "?" for any colour none of the three
            // states paints.
            states << (colour == lf.over ? "o" : colour == lf.down ? "d" : colour == lf.normal ? "n" : "?");
        }

        return states;
    };

    EXPECT_EQ (cellStates (45), "nnn") << "an item that is not highlighted shows no hover";
    EXPECT_FALSE (item.isTimerRunning());

    // Highlighting starts the hover timer.
    item.setHighlighted (true);
    struct Case { int x; const char* states; };

    // The cases pin the edges: x 1 and 30 hover the first cell, 31 the second, 89 the third, while
    // 0, -20 and 120 hover none.
    for (auto c : { Case { 45, "non" }, Case { 30, "onn" }, Case { 31, "non" }, Case { 89, "nno" },
                    Case { 0, "nnn" }, Case { -20, "nnn" }, Case { 120, "nnn" }, Case { 1, "onn" } })
        EXPECT_EQ (cellStates (c.x), c.states) << c.x;

    EXPECT_TRUE (item.isTimerRunning());
    EXPECT_EQ (item.getTimerInterval(), 40);

    // A pressed button keeps its state wherever the pointer is.
    row.buttons[2]->setState (juce::Button::buttonDown);
    EXPECT_EQ (cellStates (75), "nnd");
    EXPECT_EQ (cellStates (15), "ond");

    // Unhighlighting stops the timer and removes the hover, but the pressed cell stays "d".
    item.setHighlighted (false);
    EXPECT_EQ (cellStates (15), "nnd");
    EXPECT_FALSE (item.isTimerRunning());

    item.setLookAndFeel (nullptr);
}

TEST (ButtonsDropDownList, MainButtonShowsTheChosenItem)
{
    ButtonsDropDownList list;
    list.addItem ("one");
    list.addItem ("two");
    ListRecorder recorder;
    list.addListener (&recorder);

    // Silent selection still copies the item text onto the main button and selects the same index
    // in the popup.
    list.setSelectedIndex (1, false);
    EXPECT_EQ (list.getMainButton().getButtonText(), "two");
    EXPECT_EQ (list.getPopupMenu().getSelected(), 1);
    EXPECT_TRUE (recorder.indices.isEmpty());

    // Choosing in the popup selects with notification; the current index changes nothing.
    list.buttonsPopupMenuItemSelected (&list.getPopupMenu(), 0);
    EXPECT_EQ (recorder.indices, juce::Array<int> { 0 });
    list.setSelectedIndex (0, true);
    EXPECT_EQ (recorder.indices.size(), 1);

    // With a fixed face the main button keeps the text it had ("one") after the selection moves to
    // "two".
    list.setFixedFace (true);
    list.setSelectedIndex (1, true);
    EXPECT_EQ (list.getMainButton().getButtonText(), "one");
}

TEST (ButtonsDropDownList, PathItemsGiveTheMainButtonTheirPaths)
{
    juce::Path normal, on, over;
    normal.addRectangle (0, 0, 1, 1);
    on.addEllipse (0, 0, 1, 1);
    over.addTriangle (0, 0, 1, 0, 0, 1);

    // Built with a custom main button; path items pass their paths and insets to it when selected.
    ButtonsDropDownList list (new FilledPathButton ("main", juce::Path()));
    list.addItem (normal, on, over, juce::BorderSize<int> (2));
    list.setSelectedIndex (0, false);
    auto& main = dynamic_cast<FilledPathButton&> (list.getMainButton());
    // Only bounds are compared, enough to tell the ellipse "on" path from the other two shapes.
    EXPECT_EQ (main.getOnPath().getBounds(), on.getBounds());
    EXPECT_EQ (main.getPathInsets(), juce::BorderSize<int> (2));
}

TEST (ButtonsDropDownList, ColoursReachTheMainButton)
{
    ButtonsDropDownList list;
    // The list's colour ids are forwarded to the main button's TextButton colour ids.
    list.setColour (ButtonsDropDownList::textColourId, juce::Colours::red);
    list.setColour (ButtonsDropDownList::buttonColourId, juce::Colours::blue);
    EXPECT_EQ (list.getMainButton().findColour (juce::TextButton::textColourOffId), juce::Colours::red);
    EXPECT_EQ (list.getMainButton().findColour (juce::TextButton::buttonColourId), juce::Colours::blue);
}

TEST (DrawablePopupMenu, MenuResultReplacesTheMainButton)
{
    DrawablePopupMenu menu;
    menu.addItem (square (juce::Colours::red));
    menu.addItem (square (juce::Colours::green));
    menu.setSize (40, 20);

    struct Recorder : public DrawablePopupMenu::Listener
    {
        void drawablePopupMenuChanged (DrawablePopupMenu*, int id) override { ids.add (id); }
        juce::Array<int> ids;
    } recorder;
    menu.addListener (&recorder);

    auto items = menu.createMenu();
    int count = 0;

    // Item ids run from 1 in the order the items were added.
    for (juce::PopupMenu::MenuItemIterator it (items); it.next();)
        EXPECT_EQ (it.getItem().itemID, ++count);

    EXPECT_EQ (count, 2);

    // A result of 0 leaves the selection at 0 and sends nothing. Result 2 selects the second item,
    // builds a main button that fills the bounds, and notifies once.
    menu.menuFinished (0);
    EXPECT_EQ (menu.getSelectedId(), 0);
    menu.menuFinished (2);
    EXPECT_EQ (menu.getSelectedId(), 2);
    ASSERT_NE (menu.getMainButton(), nullptr);
    EXPECT_EQ (menu.getMainButton()->getBounds(), menu.getLocalBounds());
    EXPECT_EQ (recorder.ids, juce::Array<int> { 2 });

    // Each selection builds a new main button; the child count staying at 1 shows the previous one
    // is removed.
    auto* first = menu.getMainButton();
    menu.menuFinished (1);
    EXPECT_NE (menu.getMainButton(), first);
    EXPECT_EQ (menu.getNumChildComponents(), 1);
}

TEST (DrawablePopupMenu, ItemPaintsItsBackgroundAndTheDrawableInset)
{
    DrawablePopupMenu menu;
    // The item's background colour is read from the menu it is built with.
    menu.setColour (DrawablePopupMenu::itemBackgroundColourId, juce::Colours::blue);
    auto red = square (juce::Colours::red);
    DrawablePopupMenu::DrawableMenuItem item (menu, *red);
    item.setSize (50, 50);

    auto image = item.createComponentSnapshot (item.getLocalBounds());
    EXPECT_EQ (image.getPixelAt (2, 2), juce::Colours::blue);  // inside the 10 % margin
    // The centre of the 50 px item shows the red drawable, scaled into the area inside the margin.
    EXPECT_EQ (image.getPixelAt (25, 25), juce::Colours::red);
    // Pixel 47 lies in the 5 px right and bottom margin, so it shows the background.
    EXPECT_EQ (image.getPixelAt (47, 47), juce::Colours::blue);
}
