#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "framework/core/services/FendlePluginMoveDetector.h"
#include "framework/core/services/FendleUpdateChecker.h"
#include "framework/editor/FendleUpdateChangeLogComponent.h"
#include "framework/gui/lookandfeel/FendleAboutAndPrefsLookAndFeel.h"
#include "framework/gui/lookandfeel/FendleLookAndFeel.h"
#include "framework/gui/lookandfeel/FendlePluginHeaderLookAndFeel.h"
#include "framework/gui/lookandfeel/FendlePluginWindowsLookAndFeel.h"

#include <array>
#include <functional>

namespace fendle
{

class PluginProcessor;
class PluginWidget;
class PluginHeaderComponent;
class PluginFooterComponent;
class PluginWindowsHolder;

/** The editor base of every product of the framework.

    It owns the editor shell (header, footer, the non-modal windows, the update notice, the update
    checker and the move detector), joins the process-wide framework look-and-feel, keeps the
    editor's size within the display and the product's limits, remembers the size, checks for
    updates once a day, loads preset files dropped on it, refreshes the parameter widgets every
    40 ms and switches them into and out of MIDI-learn mode. Message thread only.
*/
class PluginEditor : public juce::AudioProcessorEditor,
                     public UpdateChecker::Listener,
                     public UpdateChangeLogComponent::Listener,
                     public juce::Timer,
                     public juce::FileDragAndDropTarget,
                     public PluginMoveDetector::Listener
{
public:
    explicit PluginEditor (PluginProcessor& processor);
    ~PluginEditor() override;

    /** The second construction step, run by the processor once the product's editor exists. */
    virtual void initialise();

    PluginProcessor& getPluginProcessor() noexcept { return *pluginProcessor; }

    //==============================================================================
    /** The widgets refreshed by the timer and switched by MIDI-learn mode. The product adds every
        widget it makes; a widget leaves the list by itself when it is deleted, so nothing here
        ever reaches a widget that is gone. */
    class WidgetList : private juce::ComponentListener
    {
    public:
        WidgetList() = default;
        ~WidgetList() override;

        void add (PluginWidget* widget);
        void remove (PluginWidget* widget);
        bool contains (PluginWidget* widget) const { return widgets.contains (widget); }
        int size() const noexcept { return widgets.size(); }
        PluginWidget* operator[] (int index) const { return widgets[index]; }
        PluginWidget* const* begin() const noexcept { return widgets.begin(); }
        PluginWidget* const* end() const noexcept { return widgets.end(); }

    private:
        void componentBeingDeleted (juce::Component&) override;
        juce::Array<PluginWidget*> widgets;

        JUCE_DECLARE_NON_COPYABLE (WidgetList)
    };

    //==============================================================================
    // The hooks of the product. The base answers neutrally (no update address, the dependency's
    // size limits, no fixed ratio), so that a bare editor can be made for components to live in.
    /** The base address of the update checker's requests; empty: no update check. */
    virtual juce::String getReleaseNotesUrl()   { return {}; }
    /** The address opened by the update notice's download button. */
    virtual juce::String getProductPageUrl()    { return {}; }
    /** Minimum width, minimum height, maximum width, maximum height. */
    virtual std::array<int, 4> getSizeLimits()  { return { 0, 0, 0x3fffffff, 0x3fffffff }; }
    /** Width divided by height; 0 or less means none. */
    virtual double getFixedAspectRatio()        { return 0.0; }
    virtual void setMidiLearnMode (bool learning);
    virtual void setHiResDisplay (bool hiRes);

    //==============================================================================
    bool isCheckVersionOnStartup() const noexcept { return checkVersionOnStartup; }
    void setCheckVersionOnStartup (bool shouldCheck);

    /** Closes the widgets' MIDI-learn call-outs (ending the learn they started) and tooltip bubbles. */
    void closeWidgetPopups();

    /** Runs after every size change of the editor. */
    void editorResized();

    //==============================================================================
    // The editor's windows, opened by the header and the footer.
    void showPresetSaveConfirmation (const juce::String& presetPath);
    void showSavePresetWindow();
    void showPresetsBrowserWindow();
    void showFreezerWindow();
    void showMidiSavePresetWindow();
    void showMidiPresetsBrowserWindow();
    void showPreferencesWindow (int tabIndex);

    /** Tells the user that a preset could not be written. */
    void reportFailedSave (const juce::File& file);
    int getNumFailedSavesReported() const noexcept { return numFailedSavesReported; }

    //==============================================================================
    void mouseDown (const juce::MouseEvent&) override {}
    void paint (juce::Graphics&) override;
    void colourChanged() override;
    void focusLost (FocusChangeType) override;
    int getControlParameterIndex (juce::Component&) override;

    void versionCheckFinished (UpdateChecker*, bool newerAvailable, juce::int64 releaseDate) override;
    void changeLogReceived (UpdateChecker*, const juce::String& text) override;
    void changeLogClosed (UpdateChangeLogComponent*, bool downloadPressed, bool closePressed) override;
    void timerCallback() override;

    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void fileDragEnter (const juce::StringArray&, int, int) override {}
    void fileDragExit (const juce::StringArray&) override {}
    void filesDropped (const juce::StringArray& files, int x, int y) override;

    void editorMoved (PluginMoveDetector*) override;
    void hostFocusChanged (PluginMoveDetector*, bool inBackground) override;
    void hiResDisplayChanged (PluginMoveDetector*, bool hiRes) override;

    //==============================================================================
    UpdateChecker* getUpdateChecker() const noexcept { return updateChecker.get(); }
    PluginMoveDetector* getMoveDetector() const noexcept { return moveDetector.get(); }
    juce::ComponentBoundsConstrainer& getSizeConstrainer() noexcept { return sizeConstrainer; }
    juce::Button& getDialogWorkaroundButton() noexcept { return dialogWorkaroundButton; }
    juce::int64 getLastVersionCheck() const noexcept { return lastVersionCheck; }
    juce::int64 getLastChangeLogTime() const noexcept { return lastChangeLogTime; }
    bool isHiResUIAllowed() const noexcept { return allowHiResUI; }

    /** The clock of the update schedule; tests replace it. */
    std::function<juce::int64()> currentTimeMillis = [] { return juce::Time::currentTimeMillis(); };

    /** The user area of the display holding the editor; empty uses the desktop's. Tests replace it. */
    std::function<juce::Rectangle<int> (juce::Point<int>)> displayUserArea;

private:
    class PluginEditorListener : public juce::ComponentListener
    {
    public:
        explicit PluginEditorListener (PluginEditor& e) : editor (e) {}
        void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;

    private:
        PluginEditor& editor;
    };

    struct SharedFrameworkLookAndFeel
    {
        SharedFrameworkLookAndFeel();
        ~SharedFrameworkLookAndFeel();
        FendleLookAndFeel* lookAndFeel = nullptr;
    };

    void dismissPopups();
    void setChildrenEnabled (bool enabled);
    juce::Rectangle<int> findUserArea() const;

    SharedFrameworkLookAndFeel sharedLookAndFeel;

public:
    PluginWindowsLookAndFeel windowsLookAndFeel;
    AboutAndPrefsLookAndFeel aboutAndPrefsLookAndFeel;

private:
    std::unique_ptr<PluginEditorListener> editorListener;

public:
    PluginHeaderLookAndFeel headerLookAndFeel;
    std::unique_ptr<PluginHeaderComponent> header;
    std::unique_ptr<PluginFooterComponent> footer;

private:
    PluginProcessor* pluginProcessor = nullptr;

public:
    std::unique_ptr<PluginWindowsHolder> windowsHolder;
    UpdateChangeLogComponent changeLogComponent;

private:
    std::unique_ptr<PluginMoveDetector> moveDetector;
    juce::ComponentBoundsConstrainer sizeConstrainer;

public:
    WidgetList pluginWidgets;

private:
    std::unique_ptr<UpdateChecker> updateChecker;
    bool checkVersionOnStartup = true;
    juce::int64 lastVersionCheck = 0;
    juce::int64 lastChangeLogTime = 0;
    bool allowHiResUI = true;
    juce::TextButton dialogWorkaroundButton { "dialogWorkaroundTb", "dialogWorkaroundTb" };
    int numFailedSavesReported = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginEditor)
};

} // namespace fendle
