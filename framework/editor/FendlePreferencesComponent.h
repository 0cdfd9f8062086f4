#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "framework/gui/colourids/FendlePreferencesComponentColourIds.h"
#include "framework/gui/lists/FendleButtonsListBox.h"
#include "framework/gui/lookandfeel/methods/FendlePreferencesComponentLookAndFeelMethods.h"

namespace fendle
{

/** Preferences pages with their names in a list on the left and one page shown at a time on the
    right. The pages are not owned. */
class PreferencesComponent : public juce::Component,
                             public ButtonsListBox::Listener,
                             public PreferencesComponentColourIds
{
public:
    using FendleLookAndFeelMethods = PreferencesComponentLookAndFeelMethods;

    PreferencesComponent();
    ~PreferencesComponent() override;

    /** Adds a row named name to the list and the page, hidden, as a child; its row selects it. */
    void addPage (const juce::String& name, juce::Component* page);

    /** Hides the page shown; then shows page, unless it is null. */
    void showPage (juce::Component* page);

    juce::Component* getCurrentPage() const noexcept { return currentPage.getComponent(); }
    ButtonsListBox& getPageList() noexcept { return pageList; }

    void buttonsListBoxItemSelected (ButtonsListBox* box, const juce::String& itemText, int row) override;
    void buttonsListBoxSelectionChanged (ButtonsListBox*, const juce::StringArray&, juce::Array<bool>) override {}

    void paint (juce::Graphics&) override;
    void resized() override;
    void colourChanged() override;

private:
    ButtonsListBox pageList;
    juce::Array<juce::Component*> pages;
    juce::Component::SafePointer<juce::Component> currentPage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PreferencesComponent)
};

} // namespace fendle
