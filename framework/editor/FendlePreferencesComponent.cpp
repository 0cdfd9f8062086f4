/*
 * Shows a list of page names on the left and one borrowed page on the right. Selecting a row hides
 * the shown page and shows the page stored at the same index. addPage appends to the list and to
 * pages together, so row numbers match indices in pages. The look-and-feel found for this
 * component does the layout, and the destructor detaches pages without deleting them.
 */
#include "framework/editor/FendlePreferencesComponent.h"

#include "framework/gui/lookandfeel/FendleLookAndFeel.h"

namespace fendle
{

PreferencesComponent::PreferencesComponent()
{
    addAndMakeVisible (pageList);
    pageList.addListener (this);
}

PreferencesComponent::~PreferencesComponent()
{
    pageList.removeListener (this);

    // The pages belong to someone else: detach them, never delete them.
    for (auto* page : pages)
        if (page != nullptr && page->getParentComponent() == this)
            removeChildComponent (page);

    pages.clear();
}

void PreferencesComponent::addPage (const juce::String& name, juce::Component* page)
{
    // A null page is still stored so that rows and pages keep the same indices.
    pages.add (page);

    if (page != nullptr)
        addChildComponent (page);

    pageList.addItem (name);
    resized();
}

void PreferencesComponent::showPage (juce::Component* page)
{
    if (auto* shown = currentPage.getComponent())
        shown->setVisible (false);

    currentPage = page;

    if (page == nullptr)
        return;

    if (page->getParentComponent() != this)
        addChildComponent (page);

    page->setVisible (true);
    resized();
}

void PreferencesComponent::buttonsListBoxItemSelected (ButtonsListBox* box, const juce::String&, int row)
{
    if (box != &pageList)
        return;

    // A row outside pages, such as -1, hides the current page and leaves none shown.
    showPage (juce::isPositiveAndBelow (row, pages.size()) ? pages.getUnchecked (row) : nullptr);
}

void PreferencesComponent::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    // The list takes 30% of the width: at 500 pixels it fills 0 to 150, and the page area covers
    // 150 to 500.
    const auto listWidth = juce::roundToInt (0.3f * w);

    g.setColour (findColour (listBackgroundColourId));
    g.fillRect (0, 0, listWidth, getHeight());

    g.setColour (findColour (pageBackgroundColourId));
    g.fillRect (listWidth, 0, juce::roundToInt (0.7f * w), getHeight());
}

void PreferencesComponent::resized()
{
    // Without the framework look-and-feel, neither the list nor the page is placed.
    if (auto* lf = FendleLookAndFeel::findFor (*this))
        static_cast<FendleLookAndFeelMethods*> (lf)->layoutPreferencesComponent (*this, &pageList, currentPage.getComponent());
}

void PreferencesComponent::colourChanged()
{
    repaint();
}

} // namespace fendle
