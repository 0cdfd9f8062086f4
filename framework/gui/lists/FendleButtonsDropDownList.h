#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "framework/gui/colourids/FendleButtonsDropDownListColourIds.h"
#include "framework/gui/lists/FendleButtonsPopupMenu.h"

namespace fendle
{

/** A drop-down button that opens a ButtonsPopupMenu of its items; the button shows the chosen
    item (its text, its pictures or its paths) unless its face is fixed. */
class ButtonsDropDownList : public juce::Component,
                            public juce::Button::Listener,
                            public ButtonsPopupMenu::Listener,
                            public ButtonsDropDownListColourIds
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void buttonsDropDownListChanged (ButtonsDropDownList* list, int index) = 0;
    };

    /** mainButton: a juce::TextButton when null; a juce::DrawableButton or a FilledPathButton
        shows the items' pictures or paths. */
    explicit ButtonsDropDownList (juce::Button* mainButton = nullptr, int numColumns = 1);
    ~ButtonsDropDownList() override;

    void addItem (const juce::String& text);
    /** A picture item: its normal, over and down drawables. */
    void addItem (std::unique_ptr<juce::Drawable> normal, std::unique_ptr<juce::Drawable> over,
                  std::unique_ptr<juce::Drawable> down);
    /** A path item: a FilledPathButton with its three paths and inset. */
    void addItem (const juce::Path& normal, const juce::Path& on, const juce::Path& over,
                  juce::BorderSize<int> insets);

    void setSelectedIndex (int index, bool notify);
    int getSelectedIndex() const noexcept { return selectedIndex; }

    void setFixedFace (bool shouldKeepFace) noexcept { fixedFace = shouldKeepFace; }
    void setPopupFactors (float minimumWidthFactor, float itemHeightFactor) noexcept;

    juce::Button& getMainButton() noexcept { return *mainButton; }
    ButtonsPopupMenu& getPopupMenu() noexcept { return popupMenu; }

    void addListener (Listener* l);
    void removeListener (Listener* l);

    void buttonClicked (juce::Button*) override;
    void buttonsPopupMenuItemSelected (ButtonsPopupMenu*, int index) override;
    void colourChanged() override;
    void resized() override;

private:
    ButtonsPopupMenu popupMenu;
    std::unique_ptr<juce::Button> mainButton;
    juce::OwnedArray<juce::Drawable> normalImages, overImages, downImages;
    bool fixedFace = false;
    int selectedIndex = -1;
    float popupMinimumWidthFactor = 1.0f, popupItemHeightFactor = 1.0f;
    juce::Array<Listener*> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ButtonsDropDownList)
};

} // namespace fendle
