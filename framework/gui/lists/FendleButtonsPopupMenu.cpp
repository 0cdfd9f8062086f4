/*
 * Shows a set of owned buttons as a grid inside a juce::PopupMenu. show() splits the buttons into
 * rows of numColumns, and each row becomes one custom menu item that borrows those buttons as
 * children. A click on any button closes every open menu and selects that button, which sets all
 * toggle states and can notify listeners. The shown flag stops a second menu from opening until
 * the async callback clears it. The shared alive token lets that callback tell whether the menu
 * object still exists.
 */
#include "framework/gui/lists/FendleButtonsPopupMenu.h"
#include "framework/core/common/FendleListeners.h"

namespace fendle
{

ButtonsPopupMenu::MultipleButtonMenuItem::MultipleButtonMenuItem (juce::Array<juce::Button*> rowButtons)
    : juce::PopupMenu::CustomComponent (false)
{
    for (auto* b : rowButtons)
    {
        // Null entries are dropped, so cell positions count only real buttons.
        if (b == nullptr)
            continue;

        buttons.add (b);
        addAndMakeVisible (b);
    }
}

ButtonsPopupMenu::MultipleButtonMenuItem::~MultipleButtonMenuItem()
{
    stopTimer();

    // The buttons belong to the menu: hand them back.
    for (auto& b : buttons)
        if (auto* button = b.getComponent())
            removeChildComponent (button);
}

void ButtonsPopupMenu::MultipleButtonMenuItem::getIdealSize (int& idealWidth, int& idealHeight)
{
    idealWidth = idealHeight = 0;

    // Every cell is taken to be the size of the first live button, and show() gives them all the
    // target's size. Example: three 80x24 buttons ask for 240x24.
    if (auto* first = buttons.isEmpty() ? nullptr : buttons.getReference (0).getComponent())
    {
        idealWidth = first->getWidth() * buttons.size();
        idealHeight = first->getHeight();
    }
}

int ButtonsPopupMenu::MultipleButtonMenuItem::getCellWidth() const noexcept
{
    // Integer division: a 250-pixel item with three buttons gets 83-pixel cells and leaves one
    // pixel at the right.
    return buttons.isEmpty() ? 0 : getWidth() / buttons.size();
}

void ButtonsPopupMenu::MultipleButtonMenuItem::resized()
{
    const int cellWidth = getCellWidth();

    for (int i = buttons.size(); --i >= 0;)
        if (auto* button = buttons.getReference (i).getComponent())
            button->setBounds (i * cellWidth, 0, cellWidth, getHeight());
}

void ButtonsPopupMenu::MultipleButtonMenuItem::paint (juce::Graphics&)
{
    int hoveredIndex = -1;

    // While the item is highlighted, a 40 ms timer keeps repainting so that the hovered cell
    // follows the mouse. The timer stops once the highlight goes.
    if (isItemHighlighted())
    {
        const auto x = getMouseXYRelative().x;
        const int cellWidth = getCellWidth();

        // Cell i covers i * cellWidth < x <= (i + 1) * cellWidth.
        for (int i = 0; i < buttons.size() && cellWidth > 0; ++i)
            if (x > i * cellWidth && x <= (i + 1) * cellWidth)
                hoveredIndex = i;

        if (! isTimerRunning())
            startTimer (40);
    }
    else
    {
        stopTimer();
    }

    // A pressed button keeps its down state, and the rest become hovered or normal. Example: with
    // 83-pixel cells, x = 100 marks cell 1.
    for (int i = 0; i < buttons.size(); ++i)
        if (auto* button = buttons.getReference (i).getComponent())
            if (button->getState() != juce::Button::buttonDown)
                button->setState (i == hoveredIndex ? juce::Button::buttonOver : juce::Button::buttonNormal);
}

void ButtonsPopupMenu::MultipleButtonMenuItem::timerCallback()
{
    repaint();
}

//==============================================================================
ButtonsPopupMenu::ButtonsPopupMenu (int columns) : numColumns (juce::jmax (1, columns)) {}

ButtonsPopupMenu::~ButtonsPopupMenu()
{
    // Unhooks from each owned button before the OwnedArray deletes them.
    for (auto* b : buttons)
        b->removeListener (this);
}

void ButtonsPopupMenu::addButton (juce::Button* button)
{
    if (button == nullptr)
        return;

    buttons.add (button);
    // Clicks do not toggle a button directly, so toggle states change only through setSelected.
    button->setClickingTogglesState (false);
    button->addListener (this);
    button->setLookAndFeel (&getLookAndFeel());
}

void ButtonsPopupMenu::show (juce::Component& target, juce::PopupMenu::Options options)
{
    // A second call while the menu is open does nothing.
    if (shown)
        return;

    shown = true;
    auto& lf = target.getLookAndFeel();

    for (auto* b : buttons)
    {
        b->setLookAndFeel (&lf);
        // Each button takes the target's size, which getIdealSize then multiplies by the number of
        // buttons in its row.
        b->setSize (target.getWidth(), target.getHeight());
    }

    juce::PopupMenu menu;
    menu.setLookAndFeel (&lf);

    // Item ids start at 1 and count rows, so button i sits in item i / numColumns + 1. With 3
    // columns, buttons 0 to 2 form item 1 and button 7 sits in item 3.
    for (int start = 0, id = 1; start < buttons.size(); start += numColumns, ++id)
    {
        juce::Array<juce::Button*> row;
        juce::StringArray names; // what a screen reader says of the row

        for (int i = start; i < juce::jmin (start + numColumns, buttons.size()); ++i)
        {
            row.add (buttons[i]);
            names.add (buttons[i] != nullptr ? buttons[i]->getButtonText() : juce::String());
        }

        // The accessible title is the row's button texts joined, and a row with no text is titled
        // by its id.
        names.removeEmptyStrings();
        const auto title = names.isEmpty() ? juce::String (id) : names.joinIntoString (" ");
        menu.addCustomItem (id, std::make_unique<MultipleButtonMenuItem> (row), nullptr, title);
    }

    // The callback holds only a weak reference, so if this menu is destroyed before the popup
    // closes, shown is never touched.
    std::weak_ptr<bool> token = alive;
    // Item 0 asks for no particular item. Otherwise the row holding the selected button is kept in
    // view.
    menu.showMenuAsync (options.withItemThatMustBeVisible (selectedIndex >= 0 ? selectedIndex / numColumns + 1 : 0)
                               .withMaximumNumColumns (numColumns),
                        [this, token] (int)
                        {
                            if (! token.expired())
                                shown = false;
                        });
}

void ButtonsPopupMenu::setSelected (int index, bool notify)
{
    // Selecting the current index again only turns its button back on and notifies no one. An
    // index with no button, such as -1, does nothing.
    if (index == selectedIndex)
    {
        if (auto* b = buttons[index])
            b->setToggleState (true, juce::dontSendNotification);

        return;
    }

    selectedIndex = index;

    // A new index turns on only its own button, and an out-of-range index turns every button off.
    for (int i = 0; i < buttons.size(); ++i)
        buttons[i]->setToggleState (i == index, juce::dontSendNotification);

    if (notify)
        callListenersLastToFirst (listeners, [&] (Listener& l) { l.buttonsPopupMenuItemSelected (this, index); });
}

void ButtonsPopupMenu::addListener (Listener* l)
{
    if (l != nullptr)
        listeners.addIfNotAlreadyThere (l);
}

void ButtonsPopupMenu::removeListener (Listener* l)
{
    listeners.removeFirstMatchingValue (l);
}

void ButtonsPopupMenu::buttonClicked (juce::Button* button)
{
    const int index = buttons.indexOf (button);

    if (index < 0)
        return;

    // Every open menu is dismissed before the selection changes, so any click in the grid closes
    // the popup.
    juce::PopupMenu::dismissAllActiveMenus();
    setSelected (index, true);
}

void ButtonsPopupMenu::lookAndFeelChanged()
{
    for (auto* b : buttons)
        b->setLookAndFeel (&getLookAndFeel());
}

void ButtonsPopupMenu::resized()
{
    // Buttons follow this component's size until show() resizes them to the target.
    for (auto* b : buttons)
        b->setSize (getWidth(), getHeight());
}

} // namespace fendle
