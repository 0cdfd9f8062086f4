#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>

#include "framework/core/state/FendleFrozenPresetStateManager.h"
#include "framework/gui/lists/FendleButtonsListBox.h"
#include "framework/gui/lookandfeel/methods/FendlePresetsFreezerComponentLookAndFeelMethods.h"

namespace fendle
{

class PluginProcessor;

/** The page on which the user picks the frozen parameters: one check row per freezable
    parameter, an explanation and buttons to store, recall or clear the choice.

    Rows are keyed by parameter identifier (ids holds one entry per row), so parameters that
    share a name still get a row each. The frozen flags may change on a host thread while a
    state is restored: such a change only schedules a resync, done on the message thread.
*/
class PresetsFreezerComponent : public juce::Component,
                                public juce::Button::Listener,
                                public ButtonsListBox::Listener,
                                public FrozenPresetStateManager::Listener,
                                private juce::AsyncUpdater
{
public:
    using FendleLookAndFeelMethods = PresetsFreezerComponentLookAndFeelMethods;

    explicit PresetsFreezerComponent (PluginProcessor* processor);
    ~PresetsFreezerComponent() override;

    /** The parameter identifier of each row, in row order. */
    const juce::StringArray& getIds() const noexcept { return ids; }

    ButtonsListBox& getParamsList() noexcept         { return paramsList; }
    juce::Label& getExplanationLabel() noexcept      { return explanationLabel; }
    juce::TextButton& getSaveDefaultButton() noexcept   { return saveDefaultButton; }
    juce::TextButton& getRecallDefaultButton() noexcept { return recallDefaultButton; }
    juce::TextButton& getClearAllButton() noexcept      { return clearAllButton; }
    juce::TextButton& getCloseButton() noexcept         { return closeButton; }

    //==============================================================================
    void lookAndFeelChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void buttonClicked (juce::Button*) override;
    void buttonsListBoxItemSelected (ButtonsListBox*, const juce::String&, int) override {}
    void buttonsListBoxSelectionChanged (ButtonsListBox*, const juce::StringArray& items, juce::Array<bool> selection) override;
    void frozenChanged (FrozenPresetStateManager*, const juce::String& parameterId, bool frozen) override;

private:
    void handleAsyncUpdate() override;
    void showFrozen (int row, bool frozen);

    PluginProcessor* processor = nullptr;
    FrozenPresetStateManager* frozenManager = nullptr;
    juce::Label explanationLabel;
    juce::TextButton saveDefaultButton, recallDefaultButton, clearAllButton, closeButton;
    ButtonsListBox paramsList;
    juce::StringArray ids;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetsFreezerComponent)
};

} // namespace fendle
