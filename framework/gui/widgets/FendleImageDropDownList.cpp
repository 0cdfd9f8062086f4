/*
 * Shows one integer parameter as one cell cut from a vertical strip image, on an image button; a
 * click opens an asynchronous popup menu with every cell. Menu id n stands for value n - 1. Menu
 * choices and parameter updates both go through selectItem. That method shows the cell and writes
 * the parameter, inside a host gesture, only when the value differs.
 */
#include "framework/gui/widgets/FendleImageDropDownList.h"
#include "framework/core/processor/FendlePluginProcessor.h"

namespace fendle
{

ImageDropDownList::ImageMenuItem::ImageMenuItem (juce::Image i, juce::Image hi, int w, int h)
    : juce::PopupMenu::CustomComponent (true), image (i), highlightedImage (hi), width (w), height (h)
{
}

void ImageDropDownList::ImageMenuItem::getIdealSize (int& idealWidth, int& idealHeight)
{
    idealWidth = width;
    idealHeight = height;
}

void ImageDropDownList::ImageMenuItem::paint (juce::Graphics& g)
{
    // The chosen image is stretched over the entry's bounds.
    g.drawImage (isItemHighlighted() && highlightedImage.isValid() ? highlightedImage : image, getLocalBounds().toFloat());
}

//==============================================================================
ImageDropDownList::ImageDropDownList (PluginProcessor* p, const juce::String& paramId, juce::Image s,
                                      juce::Image hs, int w, int h)
    : PluginWidget (p, paramId), strip (s), highlightedStrip (hs), cellWidth (juce::jmax (1, w)), cellHeight (juce::jmax (1, h))
{
    if (processor != nullptr)
        undoManager = &processor->getUndoManager();

    addAndMakeVisible (mainButton);
    mainButton.addListener (this);

    if (auto* param = getParam (0))
        param->addListener (this);
}

ImageDropDownList::~ImageDropDownList()
{
    if (auto* param = getParam (0))
        param->removeListener (this);

    mainButton.removeListener (this);
}

int ImageDropDownList::getNumItems() const noexcept
{
    // Truncated: a 300 px strip with 40 px cells gives 7 items, and the last 20 px rows are never
    // shown.
    return strip.isValid() ? strip.getHeight() / cellHeight : 0;
}

juce::Image ImageDropDownList::getCell (int index, bool highlighted) const
{
    // Without a valid highlighted strip, the plain strip is used for highlighted cells too.
    const auto& source = highlighted && highlightedStrip.isValid() ? highlightedStrip : strip;

    if (! source.isValid() || ! juce::isPositiveAndBelow (index, getNumItems()))
        return {};

    // With 40 px cells, cell 2 starts at y 80.
    return source.getClippedImage ({ 0, index * cellHeight, cellWidth, cellHeight });
}

juce::PopupMenu ImageDropDownList::createMenu()
{
    juce::PopupMenu menu;

    // Ids start at 1 because a dismissed menu reports 0; entries are labelled with their id.
    for (int i = 0; i < getNumItems(); ++i)
        menu.addCustomItem (i + 1, std::make_unique<ImageMenuItem> (getCell (i, false), getCell (i, true), cellWidth, cellHeight), nullptr,
                            juce::String (i + 1));

    return menu;
}

void ImageDropDownList::menuFinished (int result)
{
    shown = false;

    // A result of 0 means the menu was dismissed, so the selection stays as it was.
    if (result != 0)
        selectItem (result);
}

void ImageDropDownList::selectItem (int itemId)
{
    // Ids outside 1 to getNumItems are ignored.
    if (! juce::isPositiveAndBelow (itemId - 1, getNumItems()))
        return;

    selectedId = itemId;
    const auto cell = getCell (itemId - 1, false);
    // The same cell is used for the normal, over and down states at full opacity with no overlay
    // colour. The flags size the button to the cell now and rescale it, keeping proportions, on
    // later resizes.
    mainButton.setImages (true, true, true, cell, 1.0f, {}, cell, 1.0f, {}, cell, 1.0f, {});

    auto* param = getParam (0);

    // A refresh to the value the parameter has already tells the host nothing.
    if (param == nullptr || (int) param->getValue() == itemId - 1)
        return;

    // The begin and end calls wrap the single write, so the host sees one gesture per choice.
    if (processor != nullptr)
        processor->beginParamChangeGesture (param);

    param->setValue (itemId - 1, ChangeSource::userInterface, undoManager);

    if (processor != nullptr)
        processor->endParamChangeGesture (param);
}

void ImageDropDownList::updateFromParams()
{
    // A value of 0 selects id 1; fractional values are truncated by the cast.
    if (auto* param = getParam (0))
        selectItem ((int) param->getValue() + 1);
}

void ImageDropDownList::resized()
{
    mainButton.setBounds (getLocalBounds());
}

void ImageDropDownList::buttonClicked (juce::Button* b)
{
    // While a menu is open, further clicks are ignored, so only one menu shows at a time.
    if (b != &mainButton || shown)
        return;

    shown = true;
    // The menu callback runs later; the SafePointer skips it if the list has been deleted by then.
    juce::Component::SafePointer<ImageDropDownList> safeThis (this);
    createMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this),
                                [safeThis] (int result)
                                {
                                    if (auto* list = safeThis.getComponent())
                                        list->menuFinished (result);
                                });
}

} // namespace fendle
