/*
 * Shows one integer parameter as the selected drawable from an owned list, on a button; a click
 * opens an asynchronous popup menu of copies of all the drawables. Menu id n stands for parameter
 * value n - 1. A menu choice goes through selectItem, which updates the button and writes the
 * parameter inside a host gesture. Parameter changes come back through updateFromParams into the
 * same method.
 */
#include "framework/gui/widgets/FendleDrawableDropDownList.h"
#include "framework/core/processor/FendlePluginProcessor.h"

namespace fendle
{

// Each menu entry draws its own copy, so the menu shares nothing with the list's drawables; sizes
// below 1 become 1.
DrawableDropDownList::DrawableMenuItem::DrawableMenuItem (const juce::Drawable& d, int w, int h)
    : juce::PopupMenu::CustomComponent (true), drawable (d.createCopy()), width (juce::jmax (1, w)), height (juce::jmax (1, h))
{
}

void DrawableDropDownList::DrawableMenuItem::getIdealSize (int& idealWidth, int& idealHeight)
{
    idealWidth = width;
    idealHeight = height;
}

void DrawableDropDownList::DrawableMenuItem::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (isItemHighlighted() ? 0xff555555 : 0xff000000));

    const int w = getWidth(), h = getHeight();
    // A 10% margin on each side: a 100 x 40 entry draws within 80 x 32 at (10, 4).
    const int dx = juce::roundToInt (0.1 * w), dy = juce::roundToInt (0.1 * h);
    drawable->drawWithin (g, juce::Rectangle<int> (dx, dy, w - 2 * dx, h - 2 * dy).toFloat(),
                          juce::RectanglePlacement::centred, 1.0f);
}

//==============================================================================
DrawableDropDownList::DrawableDropDownList (PluginProcessor* p, const juce::String& paramId)
    : PluginWidget (p, paramId)
{
    if (processor != nullptr)
        undoManager = &processor->getUndoManager();

    addAndMakeVisible (mainButton);
    mainButton.addListener (this);

    if (auto* param = getParam (0))
        param->addListener (this);
}

DrawableDropDownList::~DrawableDropDownList()
{
    if (auto* param = getParam (0))
        param->removeListener (this);

    mainButton.removeListener (this);
}

void DrawableDropDownList::addItem (std::unique_ptr<juce::Drawable> drawable)
{
    if (drawable != nullptr)
        items.add (drawable.release());
}

juce::PopupMenu DrawableDropDownList::createMenu()
{
    juce::PopupMenu menu;

    // Ids start at 1 because a popup menu reports 0 when it closes without a choice. Entries
    // without a name are labelled with their id.
    for (int i = 0; i < items.size(); ++i)
        menu.addCustomItem (i + 1, std::make_unique<DrawableMenuItem> (*items[i], getWidth(), getHeight()), nullptr,
                            items[i]->getName().isNotEmpty() ? items[i]->getName() : juce::String (i + 1));

    return menu;
}

void DrawableDropDownList::menuFinished (int result)
{
    shown = false;

    // A result of 0 means the menu was dismissed, so the selection stays as it was.
    if (result != 0)
        selectItem (result);
}

void DrawableDropDownList::selectItem (int itemId)
{
    // Id 3 picks the third drawable; ids out of range give null and are ignored.
    auto* drawable = items[itemId - 1];

    if (drawable == nullptr)
        return;

    selectedId = itemId;
    mainButton.setImages (drawable);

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

void DrawableDropDownList::updateFromParams()
{
    // A value of 2 selects id 3; selectItem then finds the value unchanged and writes nothing
    // back.
    if (auto* param = getParam (0))
        selectItem ((int) param->getValue() + 1);
}

void DrawableDropDownList::resized()
{
    mainButton.setBounds (getLocalBounds());

    // The drawables are kept at the widget's size.
    for (auto* d : items)
        d->setSize (getWidth(), getHeight());
}

void DrawableDropDownList::buttonClicked (juce::Button* b)
{
    // While a menu is open, further clicks are ignored, so only one menu shows at a time.
    if (b != &mainButton || shown)
        return;

    shown = true;
    // The menu callback runs later; the SafePointer skips it if the list has been deleted by then.
    juce::Component::SafePointer<DrawableDropDownList> safeThis (this);
    createMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this),
                                [safeThis] (int result)
                                {
                                    if (auto* list = safeThis.getComponent())
                                        list->menuFinished (result);
                                });
}

} // namespace fendle
