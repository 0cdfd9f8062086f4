#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "framework/core/presets/FendlePresetFileManagerListener.h"
#include "framework/editor/browser/FendlePresetsBrowserTabbedComponent.h"
#include "framework/gui/colourids/FendlePresetsManagerComponentColourIds.h"
#include "framework/gui/lookandfeel/methods/FendlePresetsManagerComponentLookAndFeelMethods.h"

namespace fendle
{

class PresetFileManager;

/** A presets page of the framework: the tabbed browser over a line naming the current preset
    (bank, path inside the bank, " *" while it is modified) and a button that shows the file in
    the system's file browser. Manager notifications from other threads are acted on in the
    message thread.
*/
class PresetsManagerComponent : public juce::Component,
                                public PresetFileManagerListener,
                                public PresetsBrowserTabbedComponentListener,
                                public juce::Button::Listener,
                                public PresetsManagerComponentColourIds
{
public:
    using FendleLookAndFeelMethods = PresetsManagerComponentLookAndFeelMethods;

    explicit PresetsManagerComponent (PresetFileManager* manager);
    ~PresetsManagerComponent() override;

    PresetsBrowserTabbedComponent& getBrowser() noexcept { return *browser; }
    juce::Label& getTitleLabel() noexcept              { return titleLabel; }
    juce::Label& getCurrentPresetLabel() noexcept      { return currentPresetLabel; }
    juce::TextButton& getRevealButton() noexcept       { return revealButton; }

    /** The label text for a preset file: translated bank name, " :  ", the path inside the bank
        without the extension; empty for a file outside the three roots. */
    juce::String getTextForPreset (const juce::File& file) const;

    //==============================================================================
    void paint (juce::Graphics&) override;
    void resized() override;
    void colourChanged() override;
    void buttonClicked (juce::Button*) override;

    void presetFileSaved (PresetFileManager*, const juce::File&, const juce::String&) override {}
    void presetFileLoaded (PresetFileManager*, const juce::File& file, const juce::String&) override;
    void factoryFolderChanged (PresetFileManager*, const juce::File& folder) override;
    void designersFolderChanged (PresetFileManager*, const juce::File& folder) override;
    void userFolderChanged (PresetFileManager*, const juce::File& folder) override;
    void factoryPresetsScanned (PresetFileManager*) override {}
    void designersPresetsScanned (PresetFileManager*) override {}
    void userPresetsScanned (PresetFileManager*) override {}
    void presetFileRenamed (PresetFileManager*, const juce::File&, const juce::File&) override {}
    void presetFileRemoved (PresetFileManager*, const juce::File& file) override;
    void presetFileDeleted (PresetFileManager*, const juce::File& file, const juce::String&) override;
    void recentPresetsChanged (PresetFileManager*, const juce::StringArray&) override {}
    void reservedNotification (PresetFileManager*) override {}
    void presetFolderCreated (PresetFileManager*, const juce::File&) override {}
    void currentPresetDirtyChanged (PresetFileManager*, const juce::File&, bool dirty) override;

    void browserTabChanged (PresetsBrowserTabbedComponent*, int, const juce::String&) override {}

private:
    template <typename Function>
    void onMessageThread (Function&& function);

    void forgetPreset (const juce::File& file);

    PresetFileManager* manager = nullptr;
    std::unique_ptr<PresetsBrowserTabbedComponent> browser;
    juce::Label titleLabel, currentPresetLabel;
    juce::TextButton revealButton;
    juce::String factoryRoot, designersRoot, userRoot, currentPreset;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetsManagerComponent)
};

} // namespace fendle
