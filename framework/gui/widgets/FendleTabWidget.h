#pragma once

#include "framework/gui/widgets/FendlePluginWidget.h"

namespace fendle
{

/** A parameter shown as a row (or rows) of tabs: the value is the index of the selected tab. */
class TabWidget : public PluginWidget,
                  public juce::Button::Listener
{
public:
    TabWidget (PluginProcessor* processor, const juce::String& paramId, int numRows = 1);
    ~TabWidget() override;

    /** Takes ownership of the tab button. */
    void addTab (juce::Button* tab, const juce::String& tooltip = {});
    juce::Button* getTab (int index) const noexcept { return tabs[index]; }
    int getNumTabs() const noexcept { return tabs.size(); }

    void updateFromParams() override;
    void resized() override;
    void mouseEnter (const juce::MouseEvent&) override;
    void buttonClicked (juce::Button*) override;

private:
    juce::OwnedArray<juce::Button> tabs;
    juce::StringArray tooltips;
    int numRows = 1;
    juce::UndoManager* undoManager = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TabWidget)
};

} // namespace fendle
