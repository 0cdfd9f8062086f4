#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "framework/gui/colourids/FendleDrawablePopupMenuColourIds.h"

namespace fendle
{

/** A drop-down of pictures: the button shows the chosen drawable, a click opens a menu of all
    of them. Item ids start at 1. */
class DrawablePopupMenu : public juce::Component,
                          public juce::Button::Listener,
                          public DrawablePopupMenuColourIds
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void drawablePopupMenuChanged (DrawablePopupMenu* menu, int selectedId) = 0;
    };

    /** A menu entry painting one of the drawables. */
    class DrawableMenuItem : public juce::PopupMenu::CustomComponent
    {
    public:
        DrawableMenuItem (DrawablePopupMenu& owner, const juce::Drawable& drawable);
        void getIdealSize (int& idealWidth, int& idealHeight) override;
        void paint (juce::Graphics&) override;

    private:
        DrawablePopupMenu& owner;
        std::unique_ptr<juce::Drawable> drawable;
    };

    DrawablePopupMenu();
    ~DrawablePopupMenu() override;

    void addItem (std::unique_ptr<juce::Drawable> drawable);
    int getNumItems() const noexcept { return items.size(); }

    void setSelectedId (int id);
    int getSelectedId() const noexcept { return selectedId; }
    bool isShown() const noexcept { return shown; }
    juce::Button* getMainButton() const noexcept { return mainButton.get(); }

    /** The menu of all items, as shown by a click. */
    juce::PopupMenu createMenu();

    /** What the menu's end does with its result. */
    void menuFinished (int result);

    void addListener (Listener* l);
    void removeListener (Listener* l);

    void buttonClicked (juce::Button*) override;
    void resized() override;

private:
    juce::OwnedArray<juce::Drawable> items;
    std::unique_ptr<juce::DrawableButton> mainButton;
    int selectedId = 0;
    bool shown = false;
    juce::Array<Listener*> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DrawablePopupMenu)
};

} // namespace fendle
