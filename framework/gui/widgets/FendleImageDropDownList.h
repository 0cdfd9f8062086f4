#pragma once

#include "framework/gui/widgets/FendlePluginWidget.h"

namespace fendle
{

/** A parameter shown as one cell of a vertical strip image; a click opens a menu of all cells.
    The value is the selected item id minus 1. */
class ImageDropDownList : public PluginWidget,
                          public juce::Button::Listener
{
public:
    /** A menu entry showing one cell (and its highlighted variant). */
    class ImageMenuItem : public juce::PopupMenu::CustomComponent
    {
    public:
        ImageMenuItem (juce::Image image, juce::Image highlightedImage, int width, int height);
        void getIdealSize (int& idealWidth, int& idealHeight) override;
        void paint (juce::Graphics&) override;

    private:
        juce::Image image, highlightedImage;
        int width, height;
    };

    /** strip: the cells one above the other, each cellWidth x cellHeight; highlightedStrip the
        same cells highlighted (may be invalid: the strip is used). */
    ImageDropDownList (PluginProcessor* processor, const juce::String& paramId, juce::Image strip,
                       juce::Image highlightedStrip, int cellWidth, int cellHeight);
    ~ImageDropDownList() override;

    int getNumItems() const noexcept;
    juce::Image getCell (int index, bool highlighted) const;
    juce::PopupMenu createMenu();
    void menuFinished (int result);
    void selectItem (int itemId);
    int getSelectedId() const noexcept { return selectedId; }
    juce::ImageButton& getMainButton() noexcept { return mainButton; }

    void updateFromParams() override;
    void resized() override;
    void buttonClicked (juce::Button*) override;

private:
    juce::Image strip, highlightedStrip;
    int cellWidth, cellHeight;
    juce::ImageButton mainButton;
    int selectedId = 0;
    bool shown = false;
    juce::UndoManager* undoManager = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ImageDropDownList)
};

} // namespace fendle
