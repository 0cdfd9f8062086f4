/*
 * Builds, owns and lays out the editor's auxiliary windows. Each window is added as a hidden child
 * of the editor with its own bounds constrainer and is recorded in a list of SafePointers for the
 * colour, look-and-feel and relayout passes. Each show method sizes its window before making it
 * visible. The holder listens to the editor, so every resize reruns relayoutWindows, and to the
 * confirmation dialog, whose ok becomes a save of the remembered path through the presets manager.
 * Relative sizes and factors are public fields the owner sets; zero or negative values keep the
 * fixed defaults.
 */
#include "framework/editor/windows/FendlePluginWindowsHolder.h"
#include "framework/core/presets/FendlePresetFileManager.h"
#include "framework/core/processor/FendlePluginProcessor.h"
#include "framework/gui/lookandfeel/FendleColourLookup.h"
#include "framework/gui/lookandfeel/FendleLookAndFeel.h"

namespace fendle
{

PluginWindowsHolder::PluginWindowsHolder (juce::Component* editorIn, PluginProcessor* processor)
    : pluginProcessor (processor),
      editor (editorIn),
      presetsManager (processor != nullptr ? processor->getPresetsManager() : nullptr)
{
    // The editor is asserted but still tested below; a null processor only leaves both managers
    // null and the name empty.
    jassert (editorIn != nullptr);

    const auto name = processor != nullptr ? processor->getName() : juce::String();
    auto* midiManager = processor != nullptr ? processor->getMidiPresetsManager() : nullptr;
    const auto transparent = juce::Colours::transparentWhite;

    // In JUCE the four amounts are top, left, bottom and right: how much of a window must stay
    // over the editor when it is dragged past that edge. The left and right values are also what
    // keepTitleBarInsideEditor keeps in view after a resize.
    for (auto* c : { &saveWindowConstrainer, &presetsBrowserConstrainer, &freezerConstrainer })
        c->setMinimumOnscreenAmounts (300, 30, 30, 30);

    saveWindowConstrainer.setMinimumSize (450, 300);
    presetsBrowserConstrainer.setMinimumSize (600, 300);
    freezerConstrainer.setMinimumSize (300, 300);
    confirmWindowConstrainer.setMinimumSize (320, 100);
    confirmWindowConstrainer.setMinimumOnscreenAmounts (130, 300, 130, 300);
    preferencesConstrainer.setMinimumSize (350, 250);
    preferencesConstrainer.setMinimumOnscreenAmounts (350, 350, 350, 350);

    // Save preset: centred on the editor, not resizable.
    savePresetWindow = std::make_unique<SavePresetWindow> (presetsManager, 2, name + TRANS (" - Save Preset"), transparent, editorIn);
    // The minimum size set above equals this first size, so the constrainer starts at its lower
    // limit.
    addWindow (*savePresetWindow, saveWindowConstrainer, 450, 300);
    savePresetWindow->setResizable (false, false);

    // Presets browser.
    presetsBrowser = std::make_unique<PresetsBrowserTabbedComponent> (presetsManager, 2, 15);
    presetsBrowserWindow = std::make_unique<NonModalTopWindow> (name + TRANS (" - Presets Browser"), transparent,
                                                                presetsBrowser.get(), editorIn, false, true, nullptr);
    presetsBrowserWindow->setContentBorder (juce::BorderSize<int> (5));
    addWindow (*presetsBrowserWindow, presetsBrowserConstrainer, 600, 300);
    presetsBrowserWindow->setResizable (true, false);

    // Confirmation before the current preset is overwritten: blocks the editor.
    confirmDialog = std::make_unique<ConfirmDialogComponent> (TRANS ("Update preset with current settings") + "?",
                                                              TRANS ("cancel"), TRANS ("ok"));
    // The result arrives in confirmDialogClosed, which hides this window and performs the save.
    confirmDialog->addListener (this);
    confirmWindow = std::make_unique<NonModalTopWindow> (TRANS ("Save Preset"), juce::Colours::lightgrey, confirmDialog.get(),
                                                         nullptr, false, true, editorIn);
    // With no title-bar buttons, the dialog can only be left through its own cancel or ok.
    confirmWindow->setTitleBarButtonsRequired (0, false);
    addWindow (*confirmWindow, confirmWindowConstrainer, 320, 100);

    // Freezer.
    freezer = std::make_unique<PresetsFreezerComponent> (processor);
    freezerWindow = std::make_unique<NonModalTopWindow> (TRANS ("Freeze Parameters"), transparent, freezer.get(), editorIn,
                                                         false, true, nullptr);
    addWindow (*freezerWindow, freezerConstrainer, 300, 300);

    // MIDI-mapping presets: save and browse.
    midiSavePresetWindow = std::make_unique<SavePresetWindow> (midiManager, 3, name + TRANS (" - Save MIDI Preset"), transparent, editorIn);
    // Shares saveWindowConstrainer with the preset save window, so both keep the same limits.
    addWindow (*midiSavePresetWindow, saveWindowConstrainer, 450, 300);
    midiSavePresetWindow->setResizable (false, false);

    midiPresetsBrowser = std::make_unique<PresetsBrowserTabbedComponent> (midiManager, 3, 12);
    midiPresetsBrowserWindow = std::make_unique<NonModalTopWindow> (name + TRANS (" - MIDI Presets Browser"), transparent,
                                                                    midiPresetsBrowser.get(), editorIn, false, true, nullptr);
    midiPresetsBrowserWindow->setContentBorder (juce::BorderSize<int> (10));
    addWindow (*midiPresetsBrowserWindow, saveWindowConstrainer, 600, 300);
    midiPresetsBrowserWindow->setResizable (false, false);

    // Preferences: tabs the product fills; blocks the editor, not always on top.
    preferencesTabs = std::make_unique<AnimatedTabbedComponent> (juce::TabbedButtonBar::TabsAtTop);
    preferencesTabs->setOutline (0);
    preferencesTabs->setOpaque (false);
    preferencesWindow = std::make_unique<NonModalTopWindow> (name, transparent, preferencesTabs.get(), editorIn, false,
                                                             false, editorIn);
    preferencesWindow->setContentBorder (juce::BorderSize<int> (0, 0, 2, 0));
    addWindow (*preferencesWindow, preferencesConstrainer, 350, 250);

    // Subscribing routes every editor resize through componentMovedOrResized to relayoutWindows.
    if (editorIn != nullptr)
        editorIn->addComponentListener (this);

    // Runs once here; if the colour is not specified yet, the owner must call it again after the
    // editor's look-and-feel is set.
    applyWindowBackgroundColour();
}

PluginWindowsHolder::~PluginWindowsHolder()
{
    // If the editor is already gone, its SafePointer reads null and there is no listener to
    // remove.
    if (auto* e = editor.getComponent())
        e->removeComponentListener (this);

    // Removed while both objects still exist, before the resets below.
    confirmDialog->removeListener (this);

    // Reverse order of declaration, each window before the component it holds.
    preferencesWindow.reset();
    // Resetting in the body, rather than leaving it to member destruction, also removes every
    // window before the constrainer members it points to are destroyed.
    preferencesTabs.reset();
    midiPresetsBrowserWindow.reset();
    midiPresetsBrowser.reset();
    midiSavePresetWindow.reset();
    confirmWindow.reset();
    confirmDialog.reset();
    freezerWindow.reset();
    freezer.reset();
    presetsBrowserWindow.reset();
    presetsBrowser.reset();
    savePresetWindow.reset();
}

void PluginWindowsHolder::addWindow (juce::ResizableWindow& window, juce::ComponentBoundsConstrainer& constrainer,
                                     int width, int height)
{
    // A SafePointer, so the bulk loops skip any window that has already been deleted.
    windows.add (juce::Component::SafePointer<juce::Component> (&window));

    // As a child of the editor, the window's position is in editor coordinates; addChildComponent
    // does not make it visible.
    if (auto* e = editor.getComponent())
        e->addChildComponent (window);

    // The window keeps only a pointer to the constrainer, which is a member of this holder.
    window.setConstrainer (&constrainer);
    window.setSize (width, height);
}

void PluginWindowsHolder::applyWindowBackgroundColour()
{
    auto* e = editor.getComponent();

    if (e == nullptr)
        return;

    // An editor that has not been given the framework look-and-feel yet leaves the windows as they are.
    const auto colour = findSpecifiedColour (*e, FendleLookAndFeel::windowBackgroundColourId);

    if (! colour.has_value())
        return;

    for (auto& w : windows)
        if (auto* window = w.getComponent())
            window->setColour (juce::ResizableWindow::backgroundColourId, *colour);
}

//==============================================================================
juce::Rectangle<int> PluginWindowsHolder::getSizeOverEditor (const juce::Rectangle<float>& relativeSize) const
{
    // Only the width and height of relativeSize are used, as fractions of the editor. An 800 by
    // 600 editor with 0.5 by 0.4 gives 400 by 240, placed at the origin. Without an editor the
    // result is an empty rectangle.
    auto* e = editor.getComponent();

    if (e == nullptr)
        return {};

    // Single precision, truncated.
    return { (int) ((float) e->getWidth() * relativeSize.getWidth()), (int) ((float) e->getHeight() * relativeSize.getHeight()) };
}

void PluginWindowsHolder::placeWindowOverEditor (juce::ResizableWindow* window, const juce::Rectangle<float>& relativeSize)
{
    // A non-positive fraction means the window keeps its fixed size, so callers can leave a
    // relative size at zero.
    if (window == nullptr || editor == nullptr || relativeSize.getWidth() <= 0.0f || relativeSize.getHeight() <= 0.0f)
        return;

    const auto previous = window->getBounds();
    const auto size = getSizeOverEditor (relativeSize);
    // The old top-left is kept at first, so the constrainer limits the new size against the
    // current place; the centring follows.
    const juce::Rectangle<int> target (previous.getX(), previous.getY(), size.getWidth(), size.getHeight());

    // The constrainer may change both the size and the position to meet its minimum size and
    // onscreen amounts.
    if (auto* constrainer = window->getConstrainer())
        constrainer->setBoundsForComponent (window, target, false, false, false, false);
    else
        window->setBounds (target);

    // Keep the centre where it was.
    const auto now = window->getBounds();
    // Shifting by half the growth restores the old centre. A window at x 100 that was 450 wide and
    // is now 600 wide has its right edge move from 550 to 700, so x becomes 100 - 150 / 2 = 25.
    const int x = now.getX() - (now.getRight() - previous.getRight()) / 2;
    const int y = now.getY() - (now.getBottom() - previous.getBottom()) / 2;
    window->setTopLeftPosition (x, y);
}

void PluginWindowsHolder::relayoutWindows()
{
    auto* e = editor.getComponent();

    if (e == nullptr)
        return;

    for (auto& w : windows)
    {
        // The cast keeps only the entries that have a title bar; any other entry is skipped.
        if (auto* window = dynamic_cast<juce::DocumentWindow*> (w.getComponent()))
        {
            // Re-applies the constrainer to the current bounds, pulling the window back within its
            // onscreen amounts now that the editor's size has changed.
            window->setBoundsConstrained (window->getBounds());

            // The default factor of zero leaves title bars alone. Otherwise, for example, a
            // 600-high editor with 0.05 gives 30, and the result is never below 20.
            if (titleBarHeightFactor > 0.0f)
                window->setTitleBarHeight (juce::jmax (20, juce::roundToInt ((float) e->getHeight() * titleBarHeightFactor)));
        }
    }

    // Each call does nothing for a relative size left at zero, so only windows given a fraction
    // follow the editor. The two save windows share one fraction, and so do the two browsers.
    placeWindowOverEditor (preferencesWindow.get(), preferencesRelativeSize);
    placeWindowOverEditor (freezerWindow.get(), freezerRelativeSize);
    placeWindowOverEditor (savePresetWindow.get(), saveRelativeSize);
    placeWindowOverEditor (midiSavePresetWindow.get(), saveRelativeSize);
    placeWindowOverEditor (presetsBrowserWindow.get(), browserRelativeSize);
    placeWindowOverEditor (midiPresetsBrowserWindow.get(), browserRelativeSize);
    placeWindowOverEditor (confirmWindow.get(), confirmRelativeSize);

    // Windows keep the place the user gave them; only one whose title bar the resize left out of
    // reach comes back just inside, where it can still be dragged.
    for (auto& w : windows)
        if (auto* window = dynamic_cast<juce::DocumentWindow*> (w.getComponent()))
            keepTitleBarInsideEditor (*window);

    // tabDepthFactor starts at -1, so tab bar depths change only once it is set positive; for
    // example, 0.06 of a 500-high editor rounds to 30.
    if (tabDepthFactor > 0.0f)
    {
        const int depth = juce::roundToInt ((float) e->getHeight() * tabDepthFactor);

        for (auto* tabs : std::initializer_list<juce::TabbedComponent*> { preferencesTabs.get(), midiPresetsBrowser.get(),
                                                                          presetsBrowser.get() })
            tabs->setTabBarDepth (depth);
    }
}

void PluginWindowsHolder::keepTitleBarInsideEditor (juce::DocumentWindow& window)
{
    auto* e = editor.getComponent();

    if (e == nullptr)
        return;

    const auto bounds = window.getBounds();
    const int width = bounds.getWidth();

    // Across, the window keeps as much over the editor as its own rules ask of a drag; down, the
    // whole title bar stays inside.
    auto* constrainer = window.getConstrainer();
    // A positive amount is capped at the window width; zero, or no constrainer, keeps the whole
    // width in view.
    const auto kept = [width] (int amount) { return amount > 0 ? juce::jmin (width, amount) : width; };
    const int keptLeft = kept (constrainer != nullptr ? constrainer->getMinimumWhenOffTheLeft() : 0);
    const int keptRight = kept (constrainer != nullptr ? constrainer->getMinimumWhenOffTheRight() : 0);
    // With 30 kept on each side, a 450-wide window over an 800-wide editor may sit anywhere from x
    // -420 to 770. Without a constrainer it must fit entirely, from x 0 to 350, or stay at 0 when
    // it is wider than the editor.
    const int minX = keptLeft - width;
    const int maxX = juce::jmax (minX, e->getWidth() - keptRight);
    const int x = juce::jlimit (minX, maxX, bounds.getX());
    // Vertically, y runs from 0 to the editor height less the title bar height, or stays at 0 when
    // the editor is shorter than the bar.
    const int y = juce::jlimit (0, juce::jmax (0, e->getHeight() - window.getTitleBarHeight()), bounds.getY());

    // Moving only when a limit applied leaves a window that is already in reach exactly where the
    // user put it.
    if (x != bounds.getX() || y != bounds.getY())
        window.setTopLeftPosition (x, y);
}

void PluginWindowsHolder::componentMovedOrResized (juce::Component&, bool, bool wasResized)
{
    // Moves alone change nothing, since the windows are children of the editor and move with it.
    if (wasResized)
        relayoutWindows();
}

//==============================================================================
juce::Point<int> PluginWindowsHolder::getConfirmWindowPosition() const
{
    auto* e = editor.getComponent();

    if (e == nullptr)
        return {};

    // The window is a child of the editor: its position is in the editor's own coordinates.
    const int x = juce::roundToInt ((float) e->getWidth() * 0.5f) - juce::roundToInt ((float) confirmWindow->getWidth() * 0.5f);
    // One fifth of the editor's height from the top. With an 800 by 600 editor and a 320-wide
    // window, the position is 240, 120.
    const int y = juce::roundToInt ((float) e->getHeight() * 0.2f);
    return { x, y };
}

void PluginWindowsHolder::showConfirmWindow (const juce::String& presetPath)
{
    // Kept until the dialog answers; confirmDialogClosed reads it.
    presetToOverwrite = presetPath;

    // Sized first, so that the centring uses the width the window ends up with.
    if (confirmRelativeSize.getWidth() > 0.0f && confirmRelativeSize.getHeight() > 0.0f)
    {
        const auto size = getSizeOverEditor (confirmRelativeSize);
        const auto position = confirmWindow->getPosition();
        // The constrainer may raise the size to its 320 by 100 minimum.
        confirmWindowConstrainer.setBoundsForComponent (confirmWindow.get(),
                                                        { position.x, position.y, size.getWidth(), size.getHeight() },
                                                        false, false, false, false);
    }

    confirmWindow->setTopLeftPosition (getConfirmWindowPosition());
    confirmWindow->setWindowVisible (true);
}

void PluginWindowsHolder::confirmDialogClosed (ConfirmDialogComponent* dialog, bool cancelled)
{
    // Ignores results from any other dialog this holder might be listening to.
    if (dialog != confirmDialog.get())
        return;

    // Hidden whatever the answer, before any save is tried.
    confirmWindow->setWindowVisible (false);

    // Cancel, or no presets manager because there was no processor, ends here with no save and no
    // call to onSaveFailed.
    if (cancelled || presetsManager == nullptr)
        return;

    // The manager writes the user bank, or a file the user picked themselves; anything it refuses
    // or fails to write is told to the user.
    const bool saved = juce::File::isAbsolutePath (presetToOverwrite)
                    && presetsManager->savePresetFile (juce::File (presetToOverwrite));

    // A path that is not absolute is never passed to the manager, and the handler then gets a
    // default-constructed File. With no handler set, a failure passes silently.
    if (! saved && onSaveFailed != nullptr)
        onSaveFailed (juce::File::isAbsolutePath (presetToOverwrite) ? juce::File (presetToOverwrite) : juce::File());
}

void PluginWindowsHolder::showPreferencesWindow (int tabIndex)
{
    const int numTabs = preferencesTabs->getNumTabs();
    // An index outside 0 to numTabs - 1 falls back to the first tab; for example, -1 or 5 with
    // three tabs both select tab 0.
    preferencesTabs->setCurrentTabIndex (juce::isPositiveAndBelow (tabIndex, numTabs) ? tabIndex : 0);

    // The other preset windows are hidden first; the confirmation window is left as it is.
    for (auto* window : { presetsBrowserWindow.get(), static_cast<NonModalTopWindow*> (savePresetWindow.get()), freezerWindow.get(),
                          midiPresetsBrowserWindow.get(), static_cast<NonModalTopWindow*> (midiSavePresetWindow.get()) })
        window->setWindowVisible (false);

    // Sized from the fraction at the current position and held to preferencesConstrainer's 350 by
    // 250 minimum; without a fraction the window returns to that default.
    if (preferencesRelativeSize.getWidth() > 0.0f && preferencesRelativeSize.getHeight() > 0.0f)
    {
        const auto size = getSizeOverEditor (preferencesRelativeSize);
        const auto position = preferencesWindow->getPosition();
        preferencesConstrainer.setBoundsForComponent (preferencesWindow.get(),
                                                      { position.x, position.y, size.getWidth(), size.getHeight() },
                                                      false, false, false, false);
    }
    else
    {
        preferencesWindow->setSize (350, 250);
    }

    preferencesWindow->setWindowVisible (true);
}

void PluginWindowsHolder::showAtDefaultOrRelativeSize (juce::ResizableWindow& window, const juce::Rectangle<float>& relativeSize,
                                                       int defaultWidth, int defaultHeight)
{
    // With a fraction, the window is resized around its centre. Without one, it gets the default
    // size again on each show, dropping any size the user dragged.
    if (relativeSize.getWidth() > 0.0f && relativeSize.getHeight() > 0.0f)
        placeWindowOverEditor (&window, relativeSize);
    else
        window.setSize (defaultWidth, defaultHeight);
}

void PluginWindowsHolder::showFreezerWindow()
{
    showAtDefaultOrRelativeSize (*freezerWindow, freezerRelativeSize, 300, 300);
    freezerWindow->setWindowVisible (true);
}

void PluginWindowsHolder::showSavePresetWindow()
{
    showAtDefaultOrRelativeSize (*savePresetWindow, saveRelativeSize, 450, 300);
    savePresetWindow->setWindowVisible (true);
}

void PluginWindowsHolder::showMidiSavePresetWindow()
{
    showAtDefaultOrRelativeSize (*midiSavePresetWindow, saveRelativeSize, 450, 300);
    midiSavePresetWindow->setWindowVisible (true);
}

void PluginWindowsHolder::showPresetsBrowserWindow()
{
    // A browser sized from the editor is not resizable by the user, because relayoutWindows
    // overwrites its size on the next editor resize. The flag is set on every show because the
    // fraction may have changed.
    const bool relative = browserRelativeSize.getWidth() > 0.0f && browserRelativeSize.getHeight() > 0.0f;
    presetsBrowserWindow->setResizable (! relative, false);
    showAtDefaultOrRelativeSize (*presetsBrowserWindow, browserRelativeSize, 600, 300);
    presetsBrowserWindow->setWindowVisible (true);
}

void PluginWindowsHolder::showMidiPresetsBrowserWindow()
{
    // Follows the same rule as the preset browser, with the same shared fraction.
    const bool relative = browserRelativeSize.getWidth() > 0.0f && browserRelativeSize.getHeight() > 0.0f;
    midiPresetsBrowserWindow->setResizable (! relative, false);
    showAtDefaultOrRelativeSize (*midiPresetsBrowserWindow, browserRelativeSize, 600, 300);
    midiPresetsBrowserWindow->setWindowVisible (true);
}

//==============================================================================
void PluginWindowsHolder::addPreferencesTab (const juce::String& name, juce::Colour tabColour, juce::Component* page)
{
    // A null page is dropped, so no empty tab is added.
    if (page == nullptr)
        return;

    // Because the page's look-and-feel is now set explicitly, a later setPreferencesLookAndFeel on
    // the window no longer reaches it.
    page->setLookAndFeel (&preferencesTabs->getLookAndFeel());
    preferencesTabs->addTab (name, tabColour, page, true);

    auto& bar = preferencesTabs->getTabbedButtonBar();

    // Every tab switches on mouse-down rather than on release; buttons that were already set are
    // set again, which changes nothing for them.
    for (int i = 0; i < bar.getNumTabs(); ++i)
        if (auto* button = bar.getTabButton (i))
            button->setTriggeredOnMouseDown (true);
}

void PluginWindowsHolder::setPreferencesLookAndFeel (juce::LookAndFeel* lookAndFeel)
{
    // Reaches the window and the tabbed component, but not pages that were given their own
    // look-and-feel in addPreferencesTab.
    preferencesWindow->setLookAndFeel (lookAndFeel);
}

void PluginWindowsHolder::setWindowsLookAndFeel (juce::LookAndFeel* lookAndFeel)
{
    // Skipping the preferences window lets it keep whatever setPreferencesLookAndFeel gave it.
    for (auto& w : windows)
        if (auto* window = w.getComponent())
            if (window != preferencesWindow.get())
                window->setLookAndFeel (lookAndFeel);
}

} // namespace fendle
