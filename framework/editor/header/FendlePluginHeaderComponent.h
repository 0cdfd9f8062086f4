#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "framework/core/presets/FendlePresetFileManagerListener.h"
#include "framework/core/presets/FendlePresetValidityCache.h"
#include "framework/core/state/FendleABStateSlots.h"
#include "framework/editor/FendleMessageThreadCalls.h"
#include "framework/editor/FendlePresetMenuTree.h"
#include "framework/editor/FendlePresetNameButton.h"
#include "framework/gui/colourids/FendlePluginHeaderComponentColourIds.h"
#include "framework/gui/lookandfeel/methods/FendlePluginHeaderComponentLookAndFeelMethods.h"

#include <functional>

namespace fendle
{

class PluginProcessor;
class PresetFileManager;
class AnimatedFilledPathButton;

/** The bar at the top of every editor: two logos, the current preset's name on a button that opens
    the presets menu (left click) or the clipboard menu (right click), previous and next arrows shown
    while the mouse is over the bar, undo and redo, the A/B states with their copy button and, when
    the processor has a parameter randomiser, a randomise button.

    Preset notifications may come from a host thread (a state load): there the header only records
    the new name and path and rebuilds on the message thread.
*/
class PluginHeaderComponent : public juce::Component,
                              public juce::Button::Listener,
                              public juce::ChangeListener,
                              public PresetFileManagerListener,
                              public juce::AsyncUpdater,
                              public juce::Timer,
                              public PluginHeaderComponentColourIds
{
public:
    using FendleLookAndFeelMethods = PluginHeaderComponentLookAndFeelMethods;
    using SwitchActiveStateAction = ABStateSlots::SwitchActiveStateAction;

    /** Shows the preset name; a right click opens the clipboard menu, any other the presets menu. */
    class PresetNameButton : public fendle::PresetNameButton
    {
    public:
        explicit PresetNameButton (PluginHeaderComponent& owner);
        using fendle::PresetNameButton::clicked;
        void clicked (const juce::ModifierKeys& modifiers) override;

    private:
        PluginHeaderComponent& owner;
    };

    PluginHeaderComponent (juce::Component* editor, PluginProcessor& processor);
    ~PluginHeaderComponent() override;

    std::function<void()> onLeftLogoClick, onRightLogoClick, onNextPresetClick;

    void setLeftLogo (const juce::Path& path);
    void setRightLogo (const juce::Path& path);

    void switchActiveState();
    void rebuildPresetsMenu();
    void showPresetsMenu();
    void showClipboardMenu();

    /** The menus' actions, as their asynchronous callbacks run them. */
    void presetsMenuCallback (int result);
    void clipboardMenuCallback (int result);

    //==============================================================================
    void buttonClicked (juce::Button*) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void handleAsyncUpdate() override;
    void timerCallback() override;

    void presetFileSaved (PresetFileManager*, const juce::File&, const juce::String&) override;
    void presetFileLoaded (PresetFileManager*, const juce::File&, const juce::String&) override;
    void factoryFolderChanged (PresetFileManager*, const juce::File&) override {}
    void designersFolderChanged (PresetFileManager*, const juce::File&) override {}
    void userFolderChanged (PresetFileManager*, const juce::File&) override {}
    void factoryPresetsScanned (PresetFileManager*) override;
    void designersPresetsScanned (PresetFileManager*) override;
    void userPresetsScanned (PresetFileManager*) override;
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
    juce::Button* getLeftLogoButton() const noexcept      { return leftLogoButton.get(); }
    juce::Button* getRightLogoButton() const noexcept     { return rightLogoButton.get(); }
    juce::Button* getStateAButton() const noexcept        { return stateAButton.get(); }
    juce::Button* getStateBButton() const noexcept        { return stateBButton.get(); }
    juce::Button* getCopyStateButton() const noexcept     { return copyStateButton.get(); }
    juce::Button* getUndoButton() const noexcept          { return undoButton.get(); }
    juce::Button* getRedoButton() const noexcept          { return redoButton.get(); }
    juce::Button* getRandomizeButton() const noexcept;
    juce::Button* getPreviousPresetButton() const noexcept { return previousPresetButton.get(); }
    juce::Button* getNextPresetButton() const noexcept    { return nextPresetButton.get(); }
    PresetNameButton* getPresetNameButton() const noexcept { return presetNameButton.get(); }
    juce::PopupMenu& getPresetsMenu()                     { ensurePresetsMenu(); return presetsMenu; }
    juce::PopupMenu& getClipboardMenu() noexcept          { return clipboardMenu; }
    int getFirstPresetItemId()                            { ensurePresetsMenu(); return firstPresetItemId; }
    bool hasInitPresetItem()                              { ensurePresetsMenu(); return hasInitItem; }
    bool isStateAActive() const noexcept                  { return abSlots.isStateAActive(); }
    const juce::String& getCurrentPresetName() const noexcept { return currentPresetName; }
    const juce::String& getCurrentPresetPath() const noexcept { return currentPresetPath; }
    bool isCurrentPresetUser() const noexcept             { return currentPresetIsUser; }
    const juce::StringArray& getMenuPresetPaths()         { ensurePresetsMenu(); return menuPresetPaths; }

    static constexpr int stateRadioGroup = 786;

private:
    struct PendingPreset
    {
        juce::String name, path;
        bool isUser = false;
    };

    /** The library changed: the menu is built again when it is next needed, once however many
        changes came meanwhile, and never inside a preset step or load. */
    void invalidatePresetsMenu() noexcept { presetsMenuIsStale = true; }
    void ensurePresetsMenu();
    void addPresetFolderToMenu (juce::PopupMenu& menu, const PresetMenuTree::Folder& folder, int& nextId);
    void updateUndoRedo();
    void recreateIconButtons();
    void performSwitch();
    std::unique_ptr<juce::Button> rebuildIconButton (std::unique_ptr<juce::Button> old, const juce::Path& path);
    static void showMenu (juce::PopupMenu& menu, juce::Button& target, juce::Component* parent,
                          std::function<void (int)> callback);

    PluginProcessor& processor;
    juce::Component* editor = nullptr;
    juce::UndoManager* undoManager = nullptr;
    PresetFileManager* presetsManager = nullptr;
    ABStateSlots& abSlots;
    bool randomizeEnabled = false;

    std::unique_ptr<juce::Button> leftLogoButton, rightLogoButton;
    juce::Path leftLogoPath, rightLogoPath;
    std::unique_ptr<juce::Button> stateAButton, stateBButton, copyStateButton;
    std::unique_ptr<juce::Button> undoButton, redoButton;
    std::unique_ptr<AnimatedFilledPathButton> randomizeButton;
    bool hasInitItem = false;
    juce::PopupMenu presetsMenu, clipboardMenu;
    bool presetsMenuIsStale = true;
    juce::StringArray menuPresetPaths;
    int firstPresetItemId = -1;
    bool currentPresetIsUser = false;
    std::unique_ptr<juce::Button> previousPresetButton, nextPresetButton;
    std::unique_ptr<PresetNameButton> presetNameButton;
    juce::String currentPresetPath;
    juce::String currentPresetName;

    // The menu is rebuilt after every load: unchanged folders are not listed again, nor
    // unchanged files parsed again.
    PresetMenuTree presetFolders;
    PresetValidityCache presetValidity;

    // Notifications that arrive on another thread (a host's state load) wait here for the message thread.
    MessageThreadCalls messageThreadCalls;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginHeaderComponent)
};

} // namespace fendle
