#pragma once

#include "framework/gui/widgets/FendlePluginWidget.h"

namespace fendle
{

/** A parameter shown as one of a set of drawables; a click opens a menu of all of them. The
    value is the selected item id minus 1. */
class DrawableDropDownList : public PluginWidget,
                             public juce::Button::Listener
{
public:
    /** A menu entry drawing one drawable on black (dark grey while highlighted). */
    class DrawableMenuItem : public juce::PopupMenu::CustomComponent
    {
    public:
        DrawableMenuItem (const juce::Drawable& drawable, int width, int height);
        void getIdealSize (int& idealWidth, int& idealHeight) override;
        void paint (juce::Graphics&) override;

    private:
        std::unique_ptr<juce::Drawable> drawable;
        int width, height;
    };

    DrawableDropDownList (PluginProcessor* processor, const juce::String& paramId);
    ~DrawableDropDownList() override;

    void addItem (std::unique_ptr<juce::Drawable> drawable);
    int getNumItems() const noexcept { return items.size(); }
    juce::PopupMenu createMenu();
    void menuFinished (int result);
    void selectItem (int itemId);
    int getSelectedId() const noexcept { return selectedId; }
    juce::DrawableButton& getMainButton() noexcept { return mainButton; }

    void updateFromParams() override;
    void resized() override;
    void buttonClicked (juce::Button*) override;

private:
    juce::OwnedArray<juce::Drawable> items;
    juce::DrawableButton mainButton { "selected", juce::DrawableButton::ImageFitted };
    int selectedId = 0;
    bool shown = false;
    juce::UndoManager* undoManager = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DrawableDropDownList)
};

} // namespace fendle
