/*
 * Implements the shell shared by every product editor. The constructor wires the header, footer,
 * windows holder, update checker, move detector and change-log notice to this editor. initialise()
 * then applies the product's virtual hooks, which a base constructor cannot reach, and may start
 * the daily update check. Each size change reaches editorResized() through a component listener;
 * it keeps the editor inside the display's user area, stores the size on the processor and hands
 * the look-and-feels their reference size. The widget list feeds the 40 ms refresh and MIDI-learn
 * switching, and popups close when the editor moves, loses focus or the host goes to the
 * background.
 */
#include "framework/editor/FendlePluginEditor.h"
#include "framework/core/presets/FendlePresetFileManager.h"
#include "framework/core/processor/FendlePluginProcessor.h"
#include "framework/core/settings/FendleSettingsFile.h"
#include "framework/editor/footer/FendlePluginFooterComponent.h"
#include "framework/editor/header/FendlePluginHeaderComponent.h"
#include "framework/editor/windows/FendlePluginWindowsHolder.h"
#include "framework/gui/lookandfeel/FendleColourLookup.h"
#include "framework/gui/lookandfeel/FendleSharedLookAndFeel.h"
#include "framework/gui/widgets/FendlePluginWidget.h"

namespace fendle
{

namespace
{
    // A day and a week in milliseconds (24 × 3600 × 1000, and seven times that) for the update
    // schedule.
    constexpr juce::int64 oneDayMs = 86400000;
    constexpr juce::int64 oneWeekMs = 604800000;

    /** Whether now is at least span milliseconds after since, for any stored or served times:
        since + span could overflow. */
    bool hasPassedSince (juce::int64 since, juce::int64 now, juce::int64 span) noexcept
    {
        // now - since is exact in unsigned arithmetic once since <= now.
        return since <= now && (juce::uint64) now - (juce::uint64) since >= (juce::uint64) span;
    }
}

//==============================================================================
PluginEditor::WidgetList::~WidgetList()
{
    // Deleted widgets have already left the list through componentBeingDeleted, so each pointer
    // reached here is still live.
    for (auto* widget : widgets)
        widget->removeComponentListener (this);
}

void PluginEditor::WidgetList::add (PluginWidget* widget)
{
    // Null and repeated widgets are ignored, so each widget is listed and listened to once.
    if (widget == nullptr || widgets.contains (widget))
        return;

    widgets.add (widget);
    widget->addComponentListener (this);
}

void PluginEditor::WidgetList::remove (PluginWidget* widget)
{
    // A widget not in the list is ignored.
    if (widgets.contains (widget))
    {
        widget->removeComponentListener (this);
        widgets.removeAllInstancesOf (widget);
    }
}

// Walks backwards so that removing entry i leaves the entries still to visit where they were.
void PluginEditor::WidgetList::componentBeingDeleted (juce::Component& component)
{
    // The widget part is already destroyed here: compare addresses only.
    for (int i = widgets.size(); --i >= 0;)
        if (static_cast<juce::Component*> (widgets.getUnchecked (i)) == &component)
            widgets.remove (i);
}

//==============================================================================
PluginEditor::SharedFrameworkLookAndFeel::SharedFrameworkLookAndFeel()
    : lookAndFeel (SharedLookAndFeel<FendleLookAndFeel>::acquire())
{
}

// Declared before the windows holder and the look-and-feel members, this object is destroyed after
// them, so the release comes once they are gone.
PluginEditor::SharedFrameworkLookAndFeel::~SharedFrameworkLookAndFeel()
{
    SharedLookAndFeel<FendleLookAndFeel>::release();
}

void PluginEditor::PluginEditorListener::componentMovedOrResized (juce::Component&, bool, bool wasResized)
{
    // Moves alone do not rerun the size rules.
    if (wasResized)
        editor.editorResized();
}

//==============================================================================
PluginEditor::PluginEditor (PluginProcessor& p)
    : juce::AudioProcessorEditor (p),
      pluginProcessor (&p)
{
    // The look-and-feel compares the name itself and changes nothing when it is the same.
    juce::LookAndFeel::getDefaultLookAndFeel().setDefaultSansSerifTypefaceName ("Verdana");

    moveDetector = std::make_unique<PluginMoveDetector> (*this);
    moveDetector->addListener (this);

    // Without a settings file the member defaults hold: update check on, hi-res allowed and both
    // times 0, which makes the first check due at once.
    if (auto* settings = p.getSettingsFile())
    {
        lastVersionCheck = settings->getLastVersionCheck();
        lastChangeLogTime = settings->getLastChangeLogTime();
        checkVersionOnStartup = settings->getCheckVersionOnStartup();
        allowHiResUI = settings->getAllowHiResUI();
    }

    windowsHolder = std::make_unique<PluginWindowsHolder> (this, &p);
    windowsHolder->setWindowsLookAndFeel (&windowsLookAndFeel);
    windowsHolder->setPreferencesLookAndFeel (&aboutAndPrefsLookAndFeel);
    // Saves that fail inside the windows end in a warning box over this editor.
    windowsHolder->onSaveFailed = [this] (const juce::File& file) { reportFailedSave (file); };

    header = std::make_unique<PluginHeaderComponent> (this, p);
    addAndMakeVisible (header.get());
    header->setLookAndFeel (&headerLookAndFeel);
    // Both logos open the preferences on tab 0; the footer's button opens tab 1.
    header->onLeftLogoClick = [this] { showPreferencesWindow (0); };
    header->onRightLogoClick = [this] { showPreferencesWindow (0); };

    footer = std::make_unique<PluginFooterComponent> (*this, p);
    addAndMakeVisible (footer.get());
    footer->setConfirmWindowLookAndFeel (&windowsLookAndFeel);
    footer->setLookAndFeel (&headerLookAndFeel);
    footer->onPreferencesClick = [this] { showPreferencesWindow (1); };

    // The constrainer keeps its default limits until initialise() sets the product's.
    setConstrainer (&sizeConstrainer);
    setResizable (true, true);

    addAndMakeVisible (dialogWorkaroundButton);

    // Every 40 ms the timer calls refreshIfChanged() on each listed widget.
    startTimer (40);

    editorListener = std::make_unique<PluginEditorListener> (*this);
    addComponentListener (editorListener.get());

    updateChecker = std::make_unique<UpdateChecker> (p);
    updateChecker->addListener (this);

    addChildComponent (changeLogComponent);
    changeLogComponent.setLookAndFeel (&windowsLookAndFeel);
    changeLogComponent.addListener (this);

    // Registers for the mouse events of all child components as well as its own.
    addMouseListener (this, true);
}

PluginEditor::~PluginEditor()
{
    // The header and footer, built with this editor, are destroyed first, before the rest of the
    // teardown.
    header.reset();
    footer.reset();
    moveDetector->removeListener (this);
    updateChecker->removeListener (this);
    removeComponentListener (editorListener.get());
    stopTimer();
    // Widget call-outs are closed while the listed widgets still exist.
    closeWidgetPopups();
    juce::PopupMenu::dismissAllActiveMenus();
    changeLogComponent.removeListener (this);
    changeLogComponent.setLookAndFeel (nullptr);
    removeMouseListener (this);

    // Releasing the shared look-and-feel below sends this editor a colour change: the windows
    // must be gone by then, not half destroyed.
    windowsHolder.reset();
}

void PluginEditor::initialise()
{
    const auto releaseNotesUrl = getReleaseNotesUrl();
    // Set even when empty; the thread below then does not start.
    updateChecker->setBaseURL (juce::URL (releaseNotesUrl));

    // E.g. a last check stored 30 hours ago starts the thread, one stored 20 hours ago does not,
    // and a stored time ahead of the clock never does.
    if (releaseNotesUrl.isNotEmpty() && checkVersionOnStartup && hasPassedSince (lastVersionCheck, currentTimeMillis(), oneDayMs))
        updateChecker->startThread();

    changeLogComponent.setDownloadUrl (getProductPageUrl());

    const auto limits = getSizeLimits();
    // Order: min width, min height, max width, max height.
    sizeConstrainer.setSizeLimits (limits[0], limits[1], limits[2], limits[3]);
    const auto ratio = getFixedAspectRatio();
    // A ratio of 0 or less is passed as 0, which the constrainer takes as no fixed ratio.
    sizeConstrainer.setFixedAspectRatio (ratio > 0.0 ? ratio : 0.0);
    // Applies the new limits to the current size at once.
    sizeConstrainer.checkComponentBounds (this);

    // The move detector's first report ran inside the base constructor, before the header, the
    // product's look-and-feel and the hi-res setting existed: apply it again now.
    hiResDisplayChanged (moveDetector.get(), moveDetector->isHiRes());
}

void PluginEditor::setCheckVersionOnStartup (bool shouldCheck)
{
    checkVersionOnStartup = shouldCheck;

    // The choice is kept in memory even without a settings file.
    if (auto* settings = pluginProcessor->getSettingsFile())
        settings->setCheckVersionOnStartup (shouldCheck);
}

//==============================================================================
void PluginEditor::versionCheckFinished (UpdateChecker* checker, bool newerAvailable, juce::int64 releaseDate)
{
    const auto now = currentTimeMillis();
    auto* settings = pluginProcessor->getSettingsFile();

    // A release less than a day old, or a last fetch more than a week ago.
    if (newerAvailable && (! hasPassedSince (releaseDate, now, oneDayMs) || hasPassedSince (lastChangeLogTime, now, oneWeekMs + 1)))
    {
        // E.g. a release 3 hours old always fetches; one 3 days old fetches only if the last fetch
        // is over a week old. The time is stored before the fetch starts, so a fetch that brings
        // no text still counts.
        lastChangeLogTime = now;

        if (settings != nullptr)
            settings->setLastChangeLogTime (now);

        if (checker != nullptr)
            checker->startChangeLogFetch();
    }

    // Stamped after every finished check, with or without a newer release.
    lastVersionCheck = now;

    if (settings != nullptr)
        settings->setLastVersionCheck (now);
}

void PluginEditor::changeLogReceived (UpdateChecker*, const juce::String& text)
{
    // Empty text leaves the editor as it is.
    if (text.isEmpty())
        return;

    changeLogComponent.setChangeLogText (text);
    changeLogComponent.toFront (false);
    changeLogComponent.setVisible (true);
    // Every child, header and footer included, is disabled, and the notice is then enabled again,
    // so among the children only it takes input.
    setChildrenEnabled (false);
    changeLogComponent.setEnabled (true);
}

void PluginEditor::changeLogClosed (UpdateChangeLogComponent*, bool, bool)
{
    changeLogComponent.setVisible (false);
    // Enables every child, including any that was disabled before the notice appeared.
    setChildrenEnabled (true);
}

void PluginEditor::setChildrenEnabled (bool enabled)
{
    for (auto* child : getChildren())
        child->setEnabled (enabled);
}

//==============================================================================
void PluginEditor::timerCallback()
{
    for (auto* widget : pluginWidgets)
        widget->refreshIfChanged();
}

void PluginEditor::setMidiLearnMode (bool learning)
{
    // The widget disables itself while learning and shows its frame when it is learnable.
    for (auto* widget : pluginWidgets)
        widget->setMidiLearnMode (learning);
}

void PluginEditor::setHiResDisplay (bool hiRes)
{
    // Without a framework look-and-feel found for the editor, only the repaint happens.
    if (auto* lf = FendleLookAndFeel::findFor (*this))
        lf->hiResDisplay = hiRes;

    repaint();
}

void PluginEditor::closeWidgetPopups()
{
    for (auto* widget : pluginWidgets)
        widget->closePopups();
}

void PluginEditor::dismissPopups()
{
    juce::PopupMenu::dismissAllActiveMenus();
    closeWidgetPopups();
}

void PluginEditor::paint (juce::Graphics& g)
{
    // JUCE's VST2 wrapper marks the editor opaque, so every pixel is ours to paint, also those the
    // product's components leave uncovered at some size or during a layout change: in the
    // shell's own background, as the header and the footer draw it.
    g.fillAll (findSpecifiedColour (*this, PluginHeaderComponent::backgroundColourId).value_or (juce::Colours::black));
}

void PluginEditor::colourChanged()
{
    // The windows holder is built before a product editor gives the editor its look-and-feel.
    if (windowsHolder != nullptr)
        windowsHolder->applyWindowBackgroundColour();
}

void PluginEditor::focusLost (FocusChangeType)
{
    // Losing focus closes open menus and widget popups.
    dismissPopups();
}

int PluginEditor::getControlParameterIndex (juce::Component& component)
{
    // The result is -1 when there are no parameters, no widget, a widget without a first
    // parameter, or an id the processor does not list.
    const auto& params = pluginProcessor->getParams();

    if (params.size() == 0)
        return -1;

    // Parents first, nearest first; the component itself only when no parent is a widget.
    auto* widget = component.findParentComponentOfClass<PluginWidget>();

    if (widget == nullptr)
        widget = dynamic_cast<PluginWidget*> (&component);

    if (widget == nullptr || widget->getParam (0) == nullptr)
        return -1;

    // Only the widget's first parameter counts; its position among the processor's ids is the
    // index.
    return params.getIds().indexOf (widget->getParam (0)->getId());
}

//==============================================================================
bool PluginEditor::isInterestedInFileDrag (const juce::StringArray& files)
{
    // Only the first file's extension is compared, case-insensitively, with the manager's preset
    // extension.
    auto* manager = pluginProcessor->getPresetsManager();
    return manager != nullptr && ! files.isEmpty()
        && juce::File (files[0]).getFileExtension().equalsIgnoreCase (manager->getExtension());
}

void PluginEditor::filesDropped (const juce::StringArray& files, int, int)
{
    auto* manager = pluginProcessor->getPresetsManager();

    // Any files after the first in the drop are ignored.
    if (manager == nullptr || files.isEmpty() || ! isInterestedInFileDrag (files))
        return;

    // The user chose this file: saving over it later may write it where it is.
    const juce::File file (files[0]);
    manager->noteFileChosenByUser (file);
    manager->loadPresetFile (file, &pluginProcessor->getUndoManager());
}

//==============================================================================
void PluginEditor::editorMoved (PluginMoveDetector*)
{
    dismissPopups();
}

void PluginEditor::hostFocusChanged (PluginMoveDetector*, bool inBackground)
{
    if (inBackground)
        dismissPopups();
}

void PluginEditor::hiResDisplayChanged (PluginMoveDetector*, bool hiRes)
{
    // The display's hi-res state counts only when the settings allow it. The flag goes to the
    // windows, preferences and header look-and-feels and, through setHiResDisplay, to the editor's
    // own.
    const bool flag = hiRes && allowHiResUI;
    windowsLookAndFeel.hiResDisplay = flag;
    aboutAndPrefsLookAndFeel.hiResDisplay = flag;

    // The header may not exist yet when this runs, and only a header look-and-feel of the
    // framework's type is updated.
    if (header != nullptr)
        if (auto* headerLf = dynamic_cast<PluginHeaderLookAndFeel*> (&header->getLookAndFeel()))
            headerLf->hiResDisplay = flag;

    // Virtual, so a product's override receives the combined flag.
    setHiResDisplay (flag);
}

//==============================================================================
juce::Rectangle<int> PluginEditor::findUserArea() const
{
    const auto position = getScreenPosition();

    // A supplied function wins over the desktop lookup.
    if (displayUserArea)
        return displayUserArea (position);

    // An editor that no window shows (painted off screen) lies on no display.
    if (getPeer() == nullptr)
        return {};

    // The display is chosen by the editor's top-left corner on screen.
    if (auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForPoint (position))
        return display->userArea;

    return {};
}

void PluginEditor::editorResized()
{
    // The change-log notice always covers the whole editor.
    changeLogComponent.setBounds (getLocalBounds());

    const auto area = findUserArea();
    const int areaWidth = area.getWidth(), areaHeight = area.getHeight();

    // With no known user area, only the bookkeeping below runs.
    if (areaWidth > 0 && areaHeight > 0)
    {
        // The maximum follows the display but never drops below the minimums: e.g. a 1920 × 1080
        // area with 400 × 300 minimums allows up to 1920 × 990.
        sizeConstrainer.setSizeLimits (sizeConstrainer.getMinimumWidth(), sizeConstrainer.getMinimumHeight(),
                                       juce::jmax (sizeConstrainer.getMinimumWidth(), areaWidth),
                                       juce::jmax (sizeConstrainer.getMinimumHeight(), areaHeight - 90));

        // Without a fixed ratio the other side is kept as it is.
        const double ratio = getFixedAspectRatio();

        // Too wide: the width drops to 10 pixels under the area and the height follows the ratio,
        // e.g. area width 1920 and ratio 1.5 give 1910 × 1273. setSize() brings this method back
        // through the listener, so this pass stops.
        if (getWidth() > areaWidth)
        {
            const int width = juce::jmax (0, areaWidth - 10);
            const int height = ratio > 0.0 ? juce::jmax (0, (int) std::nearbyint (width / ratio)) : getHeight();
            setSize (width, height);
            return;
        }

        // Too tall: e.g. an area 1080 high gives height 980 and, at ratio 1.5, width 1470.
        if (getHeight() > areaHeight)
        {
            const int height = juce::jmax (0, areaHeight - 100);
            const int width = ratio > 0.0 ? juce::jmax (0, (int) std::nearbyint (ratio * height)) : getWidth();
            setSize (width, height);
            return;
        }
    }

    // Reached only when no shrink was needed.
    juce::PopupMenu::dismissAllActiveMenus();

    // The size becomes the stored default only while the mouse is over or dragging the resizable
    // corner; the processor gets every size.
    const bool usersOwnResize = resizableCorner != nullptr && resizableCorner->isMouseOverOrDragging();
    pluginProcessor->editorWidth = getWidth();
    pluginProcessor->editorHeight = getHeight();

    if (usersOwnResize)
        if (auto* settings = pluginProcessor->getSettingsFile())
            settings->setDefaultSize (getWidth(), getHeight());

    // The windows and preferences look-and-feels, and the header's below, receive the editor's
    // current size as their reference.
    for (FendleLookAndFeel* lf : { static_cast<FendleLookAndFeel*> (&windowsLookAndFeel),
                                   static_cast<FendleLookAndFeel*> (&aboutAndPrefsLookAndFeel) })
    {
        lf->referenceHeight = getHeight();
        lf->referenceWidth = getWidth();
    }

    if (header != nullptr)
    {
        if (auto* headerLf = dynamic_cast<PluginHeaderLookAndFeel*> (&header->getLookAndFeel()))
        {
            headerLf->referenceHeight = getHeight();
            headerLf->referenceWidth = getWidth();
        }
    }
}

//==============================================================================
void PluginEditor::showPresetSaveConfirmation (const juce::String& presetPath) { windowsHolder->showConfirmWindow (presetPath); }
void PluginEditor::showSavePresetWindow()           { windowsHolder->showSavePresetWindow(); }
void PluginEditor::showPresetsBrowserWindow()       { windowsHolder->showPresetsBrowserWindow(); }
void PluginEditor::showFreezerWindow()              { windowsHolder->showFreezerWindow(); }
void PluginEditor::showMidiSavePresetWindow()       { windowsHolder->showMidiSavePresetWindow(); }
void PluginEditor::showMidiPresetsBrowserWindow()   { windowsHolder->showMidiPresetsBrowserWindow(); }
void PluginEditor::showPreferencesWindow (int tab)  { windowsHolder->showPreferencesWindow (tab); }

void PluginEditor::reportFailedSave (const juce::File& file)
{
    // Counted before the box is shown; the box is asynchronous, so this returns at once.
    ++numFailedSavesReported;
    juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, TRANS ("Save Preset"),
                                            TRANS ("The preset could not be saved") + ":\n" + file.getFullPathName(),
                                            {}, this);
}

} // namespace fendle
