#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace fendle
{

/** A grid of buttons shown in a popup menu, a row of buttons per menu item; clicking one closes
    the menu and selects it. */
class ButtonsPopupMenu : public juce::Component,
                         public juce::Button::Listener
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void buttonsPopupMenuItemSelected (ButtonsPopupMenu* menu, int index) = 0;
    };

    /** One menu row: some of the menu's buttons side by side in equal cells (not owned). The menu
        window keeps the mouse to itself, so the item draws the cell under the pointer as hovered
        and checks it again on a timer while it is highlighted. */
    class MultipleButtonMenuItem : public juce::PopupMenu::CustomComponent,
                                   public juce::Timer
    {
    public:
        explicit MultipleButtonMenuItem (juce::Array<juce::Button*> buttons);
        ~MultipleButtonMenuItem() override;

        /** The first button's width times the number of buttons, and its height. */
        void getIdealSize (int& idealWidth, int& idealHeight) override;
        void resized() override;
        void paint (juce::Graphics&) override;
        void timerCallback() override;

        int getNumButtons() const noexcept { return buttons.size(); }

    private:
        int getCellWidth() const noexcept;

        juce::Array<juce::Component::SafePointer<juce::Button>> buttons;
    };

    explicit ButtonsPopupMenu (int numColumns = 1);
    ~ButtonsPopupMenu() override;

    /** Takes ownership of the button. */
    void addButton (juce::Button* button);
    juce::Button* getButton (int index) const noexcept { return buttons[index]; }
    int getNumButtons() const noexcept { return buttons.size(); }

    /** Shows the grid for the target unless it is shown already. */
    void show (juce::Component& target, juce::PopupMenu::Options options);
    bool isShown() const noexcept { return shown; }

    void setSelected (int index, bool notify);
    int getSelected() const noexcept { return selectedIndex; }
    int getNumColumns() const noexcept { return numColumns; }

    void addListener (Listener* l);
    void removeListener (Listener* l);

    void buttonClicked (juce::Button*) override;
    void lookAndFeelChanged() override;
    void resized() override;

private:
    juce::OwnedArray<juce::Button> buttons;
    int numColumns = 1;
    int selectedIndex = -1;
    bool shown = false;
    juce::Array<Listener*> listeners;
    std::shared_ptr<bool> alive = std::make_shared<bool> (true);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ButtonsPopupMenu)
};

} // namespace fendle
