#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

#include "framework/editor/browser/FendlePresetsBrowserTabbedComponent.h"
#include "framework/editor/presets/FendlePresetsFreezerComponent.h"
#include "framework/editor/presets/FendleSavePresetWindow.h"
#include "framework/gui/animation/FendleAnimatedTabbedComponent.h"
#include "framework/gui/windows/FendleConfirmDialogComponent.h"
#include "framework/gui/windows/FendleNonModalTopWindow.h"

namespace fendle
{

class PluginProcessor;
class PresetFileManager;

/** Creates and owns the extra windows of one editor: save preset, presets browser, the
    "Save Preset" confirmation, the freezer, the MIDI-mapping save and browse windows and the
    tabbed preferences window. All are hidden children of the editor, sized from fixed defaults
    or from fractions of the editor's size, and kept sized when the editor is resized.

    Positions are in the editor's own coordinates, since every window is its child.
*/
class PluginWindowsHolder : public juce::ComponentListener,
                            public ConfirmDialogComponent::Listener
{
public:
    PluginWindowsHolder (juce::Component* editor, PluginProcessor* processor);
    ~PluginWindowsHolder() override;

    void showConfirmWindow (const juce::String& presetPath);
    void placeWindowOverEditor (juce::ResizableWindow* window, const juce::Rectangle<float>& relativeSize);
    void showPreferencesWindow (int tabIndex);
    void showFreezerWindow();
    void showSavePresetWindow();
    void showPresetsBrowserWindow();
    void showMidiSavePresetWindow();
    void showMidiPresetsBrowserWindow();

    /** The page is deleted by the tabs when no longer needed. */
    void addPreferencesTab (const juce::String& name, juce::Colour tabColour, juce::Component* page);

    void setPreferencesLookAndFeel (juce::LookAndFeel* lookAndFeel);
    /** Every window except the preferences window. */
    void setWindowsLookAndFeel (juce::LookAndFeel* lookAndFeel);

    /** Gives the windows the editor's window background colour, once the editor's look-and-feel holds it. */
    void applyWindowBackgroundColour();

    /** Re-applies sizes, title bars and tab depths after the editor changed size. */
    void relayoutWindows();

    void componentMovedOrResized (juce::Component& component, bool wasMoved, bool wasResized) override;
    void confirmDialogClosed (ConfirmDialogComponent* dialog, bool cancelled) override;

    //==============================================================================
    float titleBarHeightFactor = 0.0f;
    juce::Rectangle<float> preferencesRelativeSize, freezerRelativeSize, saveRelativeSize, browserRelativeSize,
        confirmRelativeSize;
    float tabDepthFactor = -1.0f;

    /** Called when the confirmed overwrite of the current preset was refused or failed. */
    std::function<void (const juce::File&)> onSaveFailed;

    PluginProcessor* pluginProcessor = nullptr;
    juce::Component::SafePointer<juce::Component> editor;
    PresetFileManager* presetsManager = nullptr;
    juce::Array<juce::Component::SafePointer<juce::Component>> windows;

    std::unique_ptr<SavePresetWindow> savePresetWindow;
    juce::ComponentBoundsConstrainer saveWindowConstrainer;
    std::unique_ptr<PresetsBrowserTabbedComponent> presetsBrowser;
    std::unique_ptr<NonModalTopWindow> presetsBrowserWindow;
    juce::ComponentBoundsConstrainer presetsBrowserConstrainer;
    std::unique_ptr<PresetsFreezerComponent> freezer;
    std::unique_ptr<NonModalTopWindow> freezerWindow;
    juce::ComponentBoundsConstrainer freezerConstrainer;
    juce::String presetToOverwrite;
    std::unique_ptr<ConfirmDialogComponent> confirmDialog;
    std::unique_ptr<NonModalTopWindow> confirmWindow;
    juce::ComponentBoundsConstrainer confirmWindowConstrainer;
    std::unique_ptr<SavePresetWindow> midiSavePresetWindow;
    std::unique_ptr<PresetsBrowserTabbedComponent> midiPresetsBrowser;
    std::unique_ptr<NonModalTopWindow> midiPresetsBrowserWindow;
    std::unique_ptr<AnimatedTabbedComponent> preferencesTabs;
    std::unique_ptr<NonModalTopWindow> preferencesWindow;
    juce::ComponentBoundsConstrainer preferencesConstrainer;

private:
    void addWindow (juce::ResizableWindow& window, juce::ComponentBoundsConstrainer& constrainer, int width, int height);
    juce::Rectangle<int> getSizeOverEditor (const juce::Rectangle<float>& relativeSize) const;
    juce::Point<int> getConfirmWindowPosition() const;
    void keepTitleBarInsideEditor (juce::DocumentWindow& window);
    void showAtDefaultOrRelativeSize (juce::ResizableWindow& window, const juce::Rectangle<float>& relativeSize,
                                      int defaultWidth, int defaultHeight);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginWindowsHolder)
};

} // namespace fendle
