/*
 * Keeps a list of owned drawables and a button that shows the selected one. A click on the button
 * builds a popup menu with one picture item per drawable, and the chosen item id, counted from 1,
 * becomes the new selection. That replaces the button and notifies listeners. A safe pointer
 * guards the asynchronous menu result in case this component is deleted meanwhile.
 */
#include "framework/gui/lists/FendleDrawablePopupMenu.h"
#include "framework/core/common/FendleListeners.h"

namespace fendle
{

DrawablePopupMenu::DrawableMenuItem::DrawableMenuItem (DrawablePopupMenu& o, const juce::Drawable& d)
    : juce::PopupMenu::CustomComponent (true), owner (o), drawable (d.createCopy())
{
    // Each item paints its own copy of the drawable. The copy ignores clicks so that they reach
    // the menu item.
    drawable->setInterceptsMouseClicks (false, false);
}

void DrawablePopupMenu::DrawableMenuItem::getIdealSize (int& idealWidth, int& idealHeight)
{
    // Items are as large as this component, and never smaller than 1x1.
    idealWidth = juce::jmax (1, owner.getWidth());
    idealHeight = juce::jmax (1, owner.getHeight());
}

void DrawablePopupMenu::DrawableMenuItem::paint (juce::Graphics& g)
{
    g.fillAll (owner.findColour (isItemHighlighted() ? highlightedItemColourId : itemBackgroundColourId));

    const int w = getWidth(), h = getHeight();
    // A 10% margin on each side: a 100x40 item draws the picture within 80x32 at (10, 4).
    const int dx = juce::roundToInt (0.1 * w), dy = juce::roundToInt (0.1 * h);
    drawable->drawWithin (g, juce::Rectangle<int> (dx, dy, w - 2 * dx, h - 2 * dy).toFloat(),
                          juce::RectanglePlacement::centred, 1.0f);
}

//==============================================================================
DrawablePopupMenu::DrawablePopupMenu() = default;

DrawablePopupMenu::~DrawablePopupMenu()
{
    if (mainButton != nullptr)
        mainButton->removeListener (this);
}

void DrawablePopupMenu::addItem (std::unique_ptr<juce::Drawable> drawable)
{
    if (drawable != nullptr)
        items.add (drawable.release());
}

void DrawablePopupMenu::setSelectedId (int id)
{
    // Ids start at 1. If there is no drawable for the id (0 or past the end), or the id is already
    // selected, nothing changes.
    auto* drawable = items[id - 1];

    if (id == selectedId || drawable == nullptr)
        return;

    selectedId = id;

    // The old button is unhooked and replaced rather than updated, and resized() sizes the new one
    // straight away.
    if (mainButton != nullptr)
    {
        mainButton->removeListener (this);
        removeChildComponent (mainButton.get());
    }

    mainButton = std::make_unique<juce::DrawableButton> ("selected", juce::DrawableButton::ImageFitted);
    mainButton->setImages (drawable);
    mainButton->addListener (this);
    addAndMakeVisible (*mainButton);
    resized();

    callListenersLastToFirst (listeners, [&] (Listener& l) { l.drawablePopupMenuChanged (this, id); });
}

juce::PopupMenu DrawablePopupMenu::createMenu()
{
    juce::PopupMenu menu;

    // Menu ids are index + 1 to match setSelectedId, and an unnamed drawable's accessible title is
    // its id.
    for (int i = 0; i < items.size(); ++i)
        menu.addCustomItem (i + 1, std::make_unique<DrawableMenuItem> (*this, *items[i]), nullptr,
                            items[i]->getName().isNotEmpty() ? items[i]->getName() : juce::String (i + 1));

    return menu;
}

void DrawablePopupMenu::menuFinished (int result)
{
    // A result of 0 means the menu closed without a choice, so only the shown flag resets.
    shown = false;

    if (result != 0)
        setSelectedId (result);
}

void DrawablePopupMenu::addListener (Listener* l)
{
    if (l != nullptr)
        listeners.addIfNotAlreadyThere (l);
}

void DrawablePopupMenu::removeListener (Listener* l)
{
    listeners.removeFirstMatchingValue (l);
}

void DrawablePopupMenu::buttonClicked (juce::Button* b)
{
    // Ignores clicks while a menu from this component is open.
    if (b != mainButton.get() || shown)
        return;

    shown = true;
    juce::Component::SafePointer<DrawablePopupMenu> safeThis (this);
    createMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this),
                                [safeThis] (int result)
                                {
                                    if (auto* menu = safeThis.getComponent())
                                        menu->menuFinished (result);
                                });
}

void DrawablePopupMenu::resized()
{
    if (mainButton != nullptr)
        mainButton->setBounds (getLocalBounds());
}

} // namespace fendle
