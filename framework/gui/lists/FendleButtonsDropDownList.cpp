/*
 * Shows a main button that opens a ButtonsPopupMenu of items; the menu's choice comes back through
 * buttonsPopupMenuItemSelected into setSelectedIndex, which copies the chosen item's face onto the
 * main button, marks the item in the menu and tells listeners. Three owned drawable arrays run
 * parallel to the menu's buttons, one entry per item and null for items without pictures, so an
 * item's index also finds its images.
 */
#include "framework/gui/lists/FendleButtonsDropDownList.h"
#include "framework/core/common/FendleListeners.h"
#include "framework/gui/animation/FendleFilledPathButton.h"
#include "framework/gui/lookandfeel/FendleColourLookup.h"

namespace fendle
{

ButtonsDropDownList::ButtonsDropDownList (juce::Button* button, int numColumns)
    : popupMenu (numColumns),
      mainButton (button != nullptr ? button : new juce::TextButton())
{
    addAndMakeVisible (*mainButton);
    mainButton->addListener (this);
    popupMenu.addListener (this);
    // Run once so colours already set at construction reach the main button.
    colourChanged();
}

ButtonsDropDownList::~ButtonsDropDownList()
{
    popupMenu.removeListener (this);
    mainButton->removeListener (this);
}

void ButtonsDropDownList::addItem (const juce::String& text)
{
    popupMenu.addButton (new juce::TextButton (text));
    // Null placeholders keep the three image arrays aligned with the menu's item indices.
    normalImages.add (nullptr);
    overImages.add (nullptr);
    downImages.add (nullptr);
}

void ButtonsDropDownList::addItem (std::unique_ptr<juce::Drawable> normal, std::unique_ptr<juce::Drawable> over,
                                   std::unique_ptr<juce::Drawable> down)
{
    auto* b = new juce::DrawableButton ("item", juce::DrawableButton::ImageFitted);
    // Ownership of the drawables moves to the arrays below, where setSelectedIndex finds them
    // again by index.
    b->setImages (normal.get(), over.get(), down.get());
    popupMenu.addButton (b);
    normalImages.add (normal.release());
    overImages.add (over.release());
    downImages.add (down.release());
}

void ButtonsDropDownList::addItem (const juce::Path& normal, const juce::Path& on, const juce::Path& over,
                                   juce::BorderSize<int> insets)
{
    auto* b = new FilledPathButton ("item", normal);
    b->setPaths (normal, on, over);
    b->setPathInsets (insets);
    popupMenu.addButton (b);
    normalImages.add (nullptr);
    overImages.add (nullptr);
    downImages.add (nullptr);
}

void ButtonsDropDownList::setPopupFactors (float minimumWidthFactor, float itemHeightFactor) noexcept
{
    popupMinimumWidthFactor = minimumWidthFactor;
    popupItemHeightFactor = itemHeightFactor;
}

void ButtonsDropDownList::setSelectedIndex (int index, bool notify)
{
    // Choosing the current index again does nothing, and listeners are not told.
    if (index == selectedIndex)
        return;

    selectedIndex = index;
    auto* item = popupMenu.getButton (index);

    // With a fixed face, or no item at the index, only the menu mark and listeners are updated.
    // Otherwise the face follows the main button's type: a path button copies paths only from a
    // path item, so a text item leaves it unchanged.
    if (! fixedFace && item != nullptr)
    {
        if (auto* pathButton = dynamic_cast<FilledPathButton*> (mainButton.get()))
        {
            if (auto* itemPaths = dynamic_cast<FilledPathButton*> (item))
            {
                pathButton->setPaths (itemPaths->getNormalPath(), itemPaths->getOnPath(), itemPaths->getOverPath());
                pathButton->setPathInsets (itemPaths->getPathInsets());
            }
        }
        else if (auto* drawableButton = dynamic_cast<juce::DrawableButton*> (mainButton.get()))
        {
            // For text or path items these entries are null.
            drawableButton->setImages (normalImages[index], overImages[index], downImages[index]);
        }
        else
        {
            mainButton->setButtonText (item->getButtonText());
        }
    }

    popupMenu.setSelected (index, false);

    // Listeners are called last to first; only a menu pick passes notify as true.
    if (notify)
        callListenersLastToFirst (listeners, [&] (Listener& l) { l.buttonsDropDownListChanged (this, index); });
}

void ButtonsDropDownList::addListener (Listener* l)
{
    if (l != nullptr)
        listeners.addIfNotAlreadyThere (l);
}

void ButtonsDropDownList::removeListener (Listener* l)
{
    listeners.removeFirstMatchingValue (l);
}

void ButtonsDropDownList::buttonClicked (juce::Button* b)
{
    if (b != mainButton.get())
        return;

    // The factors scale this component's size: a 120 by 24 list with factors 1.5 and 1.0 opens a
    // menu at least 180 wide with 24-pixel items.
    popupMenu.show (*this, juce::PopupMenu::Options()
                               .withTargetScreenArea (getScreenBounds())
                               .withMinimumWidth (juce::roundToInt (popupMinimumWidthFactor * (float) getWidth()))
                               .withStandardItemHeight (juce::roundToInt (popupItemHeightFactor * (float) getHeight())));
}

void ButtonsDropDownList::buttonsPopupMenuItemSelected (ButtonsPopupMenu*, int index)
{
    setSelectedIndex (index, true);
}

void ButtonsDropDownList::colourChanged()
{
    // Without the framework look-and-feel (not yet given, or taken away) the button keeps its colours.
    if (const auto text = findSpecifiedColour (*this, textColourId))
        mainButton->setColour (juce::TextButton::textColourOffId, *text);

    // Only the text and background colours are passed on, and only while the look-and-feel
    // specifies them.
    if (const auto button = findSpecifiedColour (*this, buttonColourId))
        mainButton->setColour (juce::TextButton::buttonColourId, *button);
}

void ButtonsDropDownList::resized()
{
    mainButton->setBounds (getLocalBounds());
}

} // namespace fendle
