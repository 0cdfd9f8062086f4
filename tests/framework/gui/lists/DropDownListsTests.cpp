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
        void buttonsPopupMenuItemSelected (ButtonsPopupMenu*, int index) override { indices.add (index); }
        juce::Array<int> indices;
    };

    struct ListRecorder : public ButtonsDropDownList::Listener
    {
        void buttonsDropDownListChanged (ButtonsDropDownList*, int index) override { indices.add (index); }
        juce::Array<int> indices;
    };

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

    menu.setSelected (2, false);
    EXPECT_TRUE (recorder.indices.isEmpty());
    menu.setSelected (4, true);
    EXPECT_EQ (recorder.indices, juce::Array<int> { 4 });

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

    menu.setSize (40, 20);
    EXPECT_EQ (menu.getButton (3)->getWidth(), 40);
}

TEST (ButtonsPopupMenu, ShowsRowsOfColumnsOnce)
{
    if (! ombrel::test::isDisplayAvailable())
        GTEST_SKIP() << "needs an X server";

    ButtonsPopupMenu menu (2);

    for (int i = 0; i < 5; ++i)
        menu.addButton (new juce::TextButton (juce::String (i)));

    juce::Component target;
    target.setBounds (100, 100, 30, 12);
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

    juce::PopupMenu::dismissAllActiveMenus();
    settleMessages();
    EXPECT_FALSE (menu.isShown());
}

TEST (ButtonsDropDownList, MainButtonShowsTheChosenItem)
{
    ButtonsDropDownList list;
    list.addItem ("one");
    list.addItem ("two");
    ListRecorder recorder;
    list.addListener (&recorder);

    list.setSelectedIndex (1, false);
    EXPECT_EQ (list.getMainButton().getButtonText(), "two");
    EXPECT_EQ (list.getPopupMenu().getSelected(), 1);
    EXPECT_TRUE (recorder.indices.isEmpty());

    // Choosing in the popup selects with notification; the current index changes nothing.
    list.buttonsPopupMenuItemSelected (&list.getPopupMenu(), 0);
    EXPECT_EQ (recorder.indices, juce::Array<int> { 0 });
    list.setSelectedIndex (0, true);
    EXPECT_EQ (recorder.indices.size(), 1);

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

    ButtonsDropDownList list (new FilledPathButton ("main", juce::Path()));
    list.addItem (normal, on, over, juce::BorderSize<int> (2));
    list.setSelectedIndex (0, false);
    auto& main = dynamic_cast<FilledPathButton&> (list.getMainButton());
    EXPECT_EQ (main.getOnPath().getBounds(), on.getBounds());
    EXPECT_EQ (main.getPathInsets(), juce::BorderSize<int> (2));
}

TEST (ButtonsDropDownList, ColoursReachTheMainButton)
{
    ButtonsDropDownList list;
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

    for (juce::PopupMenu::MenuItemIterator it (items); it.next();)
        EXPECT_EQ (it.getItem().itemID, ++count);

    EXPECT_EQ (count, 2);

    menu.menuFinished (0);
    EXPECT_EQ (menu.getSelectedId(), 0);
    menu.menuFinished (2);
    EXPECT_EQ (menu.getSelectedId(), 2);
    ASSERT_NE (menu.getMainButton(), nullptr);
    EXPECT_EQ (menu.getMainButton()->getBounds(), menu.getLocalBounds());
    EXPECT_EQ (recorder.ids, juce::Array<int> { 2 });

    auto* first = menu.getMainButton();
    menu.menuFinished (1);
    EXPECT_NE (menu.getMainButton(), first);
    EXPECT_EQ (menu.getNumChildComponents(), 1);
}

TEST (DrawablePopupMenu, ItemPaintsItsBackgroundAndTheDrawableInset)
{
    DrawablePopupMenu menu;
    menu.setColour (DrawablePopupMenu::itemBackgroundColourId, juce::Colours::blue);
    auto red = square (juce::Colours::red);
    DrawablePopupMenu::DrawableMenuItem item (menu, *red);
    item.setSize (50, 50);

    auto image = item.createComponentSnapshot (item.getLocalBounds());
    EXPECT_EQ (image.getPixelAt (2, 2), juce::Colours::blue);  // inside the 10 % margin
    EXPECT_EQ (image.getPixelAt (25, 25), juce::Colours::red);
    EXPECT_EQ (image.getPixelAt (47, 47), juce::Colours::blue);
}
