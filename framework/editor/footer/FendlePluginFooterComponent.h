#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "framework/core/presets/FendlePresetFileManagerListener.h"
#include "framework/core/processor/FendlePluginProcessor.h"
#include "framework/editor/FendleMessageThreadCalls.h"
#include "framework/editor/FendlePresetMenuTree.h"
#include "framework/gui/colourids/FendlePluginFooterComponentColourIds.h"
#include "framework/gui/lookandfeel/methods/FendlePluginFooterComponentLookAndFeelMethods.h"
#include "framework/gui/tooltips/FendleTooltipDisplayComponent.h"
#include "framework/gui/windows/FendleConfirmDialogComponent.h"
#include "framework/gui/windows/FendleNonModalTopWindow.h"

#include <functional>

namespace fendle
{

class PluginEditor;
class PresetFileManager;

/** The bar at the bottom of every editor: the tooltip strip on the left; on the right the MIDI
    toggle, the "MIDI..." button with the MIDI menu (input channel, MIDI learn, MIDI-mapping
    presets), the "Stop Midi Learn" button that replaces it while learning, and the freezer and
    preferences buttons. It owns the window that asks before the current MIDI-mapping preset is
    overwritten.

    The processor's MIDI switches and the MIDI-mapping presets may change on a host thread (a state
    load): the footer then records the change and applies it on the message thread.
*/
class PluginFooterComponent : public juce::Component,
                              public PluginProcessor::Listener,
                              public juce::Button::Listener,
                              public ConfirmDialogComponent::Listener,
                              public PresetFileManagerListener,
                              public juce::Timer,
                              public juce::AsyncUpdater,
                              public PluginFooterComponentColourIds
{
public:
    using FendleLookAndFeelMethods = PluginFooterComponentLookAndFeelMethods;

    PluginFooterComponent (PluginEditor& editor, PluginProcessor& processor);
    ~PluginFooterComponent() override;

    std::function<void()> onPreferencesClick;

    /** Starts or ends the MIDI-learn look of the footer and the editor. */
    void setMidiLearnActive (bool active);
    bool isMidiLearnActive() const noexcept { return learning; }

    void rebuildMidiMenu();

    /** The MIDI menu's action, as its asynchronous callback runs it. */
    void midiMenuCallback (int result);

    /** Gives the confirmation window its look-and-feel (the editor's windows look-and-feel). */
    void setConfirmWindowLookAndFeel (juce::LookAndFeel* newLookAndFeel);

    /** The menu id of the MIDI preset entry at an index: 5 up to 999, then on from 1017, so that
        no entry ever takes one of the input-channel ids 1000 to 1016. -1 for a negative index. */
    static int getMidiPresetItemId (int index) noexcept;
    /** The entry index of a menu id, or -1 when the id is no preset entry's. */
    static int getMidiPresetIndexForId (int itemId) noexcept;

    static constexpr int firstChannelItemId = 1000;
    static constexpr int lastChannelItemId = 1016;

    //==============================================================================
    void midiEnabledChanged (PluginProcessor*, bool enabled) override;
    void midiProgramChangeEnabledChanged (PluginProcessor*, bool) override {}
    void ccMidiChannelChanged (PluginProcessor*, int channel) override;
    void midiLearnStateChanged (PluginProcessor*, bool) override {}

    void buttonClicked (juce::Button*) override;
    void confirmDialogClosed (ConfirmDialogComponent* dialog, bool cancelled) override;
    void timerCallback() override;
    void handleAsyncUpdate() override;

    void presetFileSaved (PresetFileManager*, const juce::File&, const juce::String&) override;
    void presetFileLoaded (PresetFileManager*, const juce::File&, const juce::String&) override;
    void factoryFolderChanged (PresetFileManager*, const juce::File&) override {}
    void designersFolderChanged (PresetFileManager*, const juce::File&) override {}
    void userFolderChanged (PresetFileManager*, const juce::File&) override {}
    void factoryPresetsScanned (PresetFileManager*) override {}
    void designersPresetsScanned (PresetFileManager*) override {}
    void userPresetsScanned (PresetFileManager*) override {}
    void presetFileRenamed (PresetFileManager*, const juce::File&, const juce::File&) override;
    void presetFileRemoved (PresetFileManager*, const juce::File&) override;
    void presetFileDeleted (PresetFileManager*, const juce::File&, const juce::String&) override;
    void recentPresetsChanged (PresetFileManager*, const juce::StringArray&) override {}
    void reservedNotification (PresetFileManager*) override {}
    void presetFolderCreated (PresetFileManager*, const juce::File&) override;
    void currentPresetDirtyChanged (PresetFileManager*, const juce::File&, bool dirty) override;

    void resized() override;
    void paint (juce::Graphics&) override;
    void lookAndFeelChanged() override;
    void colourChanged() override;
    void enablementChanged() override;

    //==============================================================================
    TooltipDisplayComponent& getTooltipDisplay() noexcept { return tooltipDisplay; }
    juce::Button* getMidiToggleButton() const noexcept      { return midiToggleButton.get(); }
    juce::Button* getFreezeButton() const noexcept          { return freezeButton.get(); }
    juce::Button* getPreferencesButton() const noexcept     { return preferencesButton.get(); }
    juce::TextButton* getMidiMenuButton() const noexcept    { return midiMenuButton.get(); }
    juce::TextButton* getStopMidiLearnButton() const noexcept { return stopMidiLearnButton.get(); }
    juce::PopupMenu& getMidiMenu() noexcept                 { return midiMenu; }
    NonModalTopWindow& getConfirmWindow() noexcept          { return *confirmWindow; }
    ConfirmDialogComponent& getConfirmDialog() noexcept     { return *confirmDialog; }
    int getMidiChannel() const noexcept                     { return midiChannel; }
    const juce::String& getCurrentMidiPresetPath() const noexcept { return currentMidiPresetPath; }
    const juce::StringArray& getMidiPresetPaths() const noexcept  { return midiPresetPaths; }
    int getFirstMidiPresetItemId() const noexcept           { return firstMidiPresetItemId; }

private:
    std::unique_ptr<juce::Button> createFooterIconButton (const juce::Path& path);
    std::unique_ptr<juce::Button> recolourFooterIconButton (std::unique_ptr<juce::Button> old, const juce::Path& path);
    void addMidiPresetFolderToMenu (juce::PopupMenu& menu, const PresetMenuTree::Folder& folder, int& nextIndex);
    void loadMidiPresetAt (int index);
    void updateToggleTooltip (bool enabled);
    void hideMidiControlsWithoutParams();

    PluginProcessor& processor;
    PluginEditor& editor;
    TooltipDisplayComponent tooltipDisplay;
    PresetFileManager* midiPresetsManager = nullptr;
    std::unique_ptr<juce::Button> midiToggleButton, freezeButton, preferencesButton;
    std::unique_ptr<juce::TextButton> midiMenuButton, stopMidiLearnButton;
    juce::PopupMenu midiMenu;
    int midiChannel = 0;
    juce::StringArray midiPresetPaths;
    int firstMidiPresetItemId = -1;
    bool currentMidiPresetIsUser = false;
    juce::String currentMidiPresetPath;
    std::unique_ptr<ConfirmDialogComponent> confirmDialog;
    std::unique_ptr<NonModalTopWindow> confirmWindow;
    juce::ComponentBoundsConstrainer confirmWindowConstrainer;
    bool stopButtonBlinkPhase = false;
    juce::String midiButtonText { "MIDI..." };
    bool learning = false;
    // The MIDI menu is rebuilt after every MIDI preset load: unchanged folders are not listed again.
    PresetMenuTree midiPresetFolders;

    // Switch and MIDI-preset changes that arrive on another thread (a host's state load) wait here
    // for the message thread.
    MessageThreadCalls messageThreadCalls;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginFooterComponent)
};

} // namespace fendle
