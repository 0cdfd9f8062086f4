/*
 * Builds the editor's footer: a MIDI on/off toggle, a MIDI menu button, a stop-learn button,
 * freeze and preferences icon buttons, and a tooltip display. The MIDI popup menu is rebuilt from
 * the processor's input channel and the MIDI preset manager's user and factory banks. Its item ids
 * select commands 1–4, a channel inside the channel id range, or a preset whose path is stored at
 * the same index in midiPresetPaths. Callbacks from the processor and the preset manager are
 * passed through messageThreadCalls before any component is touched. Learn mode disables the other
 * buttons and blinks the stop button on a timer. Colour changes rebuild the icon buttons and carry
 * over their state.
 */
#include "framework/editor/footer/FendlePluginFooterComponent.h"
#include "framework/core/presets/FendlePresetFileManager.h"
#include "framework/editor/FendleCurrentPresetRules.h"
#include "framework/editor/FendlePluginEditor.h"
#include "framework/gui/animation/FendleAnimatedDrawableButton.h"
#include "framework/gui/artwork/FendleIconPaths.h"
#include "framework/gui/colourids/FendlePluginHeaderComponentColourIds.h"
#include "framework/gui/lookandfeel/FendleLookAndFeel.h"

namespace fendle
{

namespace
{
    // Preset ids start after the four command ids and skip the channel id range. They run from 5
    // up to just below firstChannelItemId, then continue just above lastChannelItemId.
    constexpr int firstPresetId = 5;
    constexpr int lastLowPresetId = PluginFooterComponent::firstChannelItemId - 1;
    constexpr int firstHighPresetId = PluginFooterComponent::lastChannelItemId + 1;
    constexpr int numLowPresetIds = lastLowPresetId - firstPresetId + 1;
}

int PluginFooterComponent::getMidiPresetItemId (int index) noexcept
{
    if (index < 0)
        return -1;

    // For example, index 0 gives id 5, and index numLowPresetIds gives firstHighPresetId, the
    // first id past the channel range.
    return index < numLowPresetIds ? firstPresetId + index : firstHighPresetId + (index - numLowPresetIds);
}

int PluginFooterComponent::getMidiPresetIndexForId (int itemId) noexcept
{
    // The inverse of getMidiPresetItemId. The command ids 1–4 and ids inside the channel range
    // give -1.
    if (itemId >= firstPresetId && itemId <= lastLowPresetId)
        return itemId - firstPresetId;

    if (itemId >= firstHighPresetId)
        return numLowPresetIds + (itemId - firstHighPresetId);

    return -1;
}

//==============================================================================
PluginFooterComponent::PluginFooterComponent (PluginEditor& e, PluginProcessor& p)
    : processor (p), editor (e), midiPresetsManager (p.getMidiPresetsManager())
{
    addAndMakeVisible (tooltipDisplay);

    midiToggleButton = createFooterIconButton (IconPaths::createMidiPlugPath());
    midiToggleButton->setClickingTogglesState (true);
    // The state is set before the listener is attached, so no click is reported for it.
    midiToggleButton->setToggleState (processor.isMidiEnabled(), juce::dontSendNotification);
    updateToggleTooltip (processor.isMidiEnabled());
    midiToggleButton->addListener (this);

    freezeButton = createFooterIconButton (IconPaths::createSnowflakePath());
    freezeButton->setTooltip (TRANS ("Freeze Parameters") + "...");
    freezeButton->addListener (this);

    preferencesButton = createFooterIconButton (IconPaths::createGearPath());
    preferencesButton->setTooltip (TRANS ("Preferences") + "...");
    preferencesButton->addListener (this);

    // midiMenuButton and stopMidiLearnButton start as hidden children. The toggle, learn mode and
    // the parameter check decide when they show.
    midiMenuButton = std::make_unique<juce::TextButton> (midiButtonText, juce::String());
    midiMenuButton->setButtonText (midiButtonText);
    stopMidiLearnButton = std::make_unique<juce::TextButton> (TRANS ("Stop Midi Learn"));

    for (auto* b : { midiMenuButton.get(), stopMidiLearnButton.get() })
    {
        addChildComponent (b);
        b->addListener (this);
    }

    // The channel is read before the menu is built so that the correct channel entry gets its
    // tick.
    midiChannel = processor.getCcMidiChannel();
    rebuildMidiMenu();

    confirmDialog = std::make_unique<ConfirmDialogComponent> (TRANS ("Update midi preset with current mapping") + "?",
                                                              TRANS ("cancel"), TRANS ("ok"));
    confirmDialog->addListener (this);

    // The confirm window is added hidden to the editor. Menu item 2 shows it, and
    // confirmDialogClosed hides it again.
    confirmWindow = std::make_unique<NonModalTopWindow> (TRANS ("Save Preset"), juce::Colours::lightgrey,
                                                         confirmDialog.get(), &editor, false, true, &editor);
    // Keeps at least 130 by 300 pixels of the window on screen.
    confirmWindowConstrainer.setMinimumOnscreenAmounts (130, 300, 130, 300);
    confirmWindow->setConstrainer (&confirmWindowConstrainer);
    confirmWindow->setTitleBarButtonsRequired (0, false);
    confirmWindow->setSize (300, 130);
    confirmWindow->setLookAndFeel (&getLookAndFeel());
    editor.addChildComponent (confirmWindow.get());

    if (midiPresetsManager != nullptr)
        midiPresetsManager->addListener (this);

    // Replaces the three icon buttons just created with recoloured ones, when a framework
    // look-and-feel is found.
    colourChanged();
    // Registered last, after every child exists, because processor callbacks touch them.
    processor.addListener (this);
    hideMidiControlsWithoutParams();
    setOpaque (true);
}

PluginFooterComponent::~PluginFooterComponent()
{
    // The processor listener is removed first, and the timer and any pending async update are
    // cancelled, so no callback reaches a half-destroyed footer.
    processor.removeListener (this);
    stopTimer();
    cancelPendingUpdate();

    for (auto* b : { midiToggleButton.get(), freezeButton.get(), preferencesButton.get(),
                     static_cast<juce::Button*> (midiMenuButton.get()), static_cast<juce::Button*> (stopMidiLearnButton.get()) })
        if (b != nullptr)
            b->removeListener (this);

    if (midiPresetsManager != nullptr)
        midiPresetsManager->removeListener (this);

    confirmDialog->removeListener (this);
    // The look-and-feel is cleared before the window is destroyed, and the window is destroyed
    // before the dialog it shows.
    confirmWindow->setLookAndFeel (nullptr);
    midiMenu.setLookAndFeel (nullptr);
    confirmWindow.reset();
    confirmDialog.reset();
}

void PluginFooterComponent::setConfirmWindowLookAndFeel (juce::LookAndFeel* newLookAndFeel)
{
    confirmWindow->setLookAndFeel (newLookAndFeel);
}

//==============================================================================
std::unique_ptr<juce::Button> PluginFooterComponent::createFooterIconButton (const juce::Path& path)
{
    // Three copies of the path: the normal icon colour, a hover colour, and a pressed fill with a
    // 1 pixel outline in the background colour.
    juce::DrawablePath normal, over, down;
    normal.setPath (path);
    normal.setFill (findColour (PluginHeaderComponentColourIds::iconColourId));
    over.setPath (path);
    over.setFill (findColour (FendleLookAndFeel::iconButtonOverColourId));
    down.setPath (path);
    down.setFill (findColour (FendleLookAndFeel::iconButtonDownColourId));
    down.setStrokeFill (findColour (PluginHeaderComponentColourIds::backgroundColourId));
    down.setStrokeType (juce::PathStrokeType (1.0f));

    auto button = std::make_unique<AnimatedDrawableButton> (juce::String());
    button->animator.setComponent (button.get(), 180);
    button->animator.setPhaseDuration (ComponentMouseAnimator::enter, 90);
    addAndMakeVisible (button.get());
    button->setImages (&normal, &over, &down, nullptr, &down);
    // Buttons fire on mouse down, not on release.
    button->setTriggeredOnMouseDown (true);
    return button;
}

std::unique_ptr<juce::Button> PluginFooterComponent::recolourFooterIconButton (std::unique_ptr<juce::Button> old,
                                                                               const juce::Path& path)
{
    // The new button starts with no listener; colourChanged attaches one after every replacement.
    auto button = createFooterIconButton (path);

    if (old != nullptr)
    {
        button->setClickingTogglesState (old->getClickingTogglesState());
        button->setToggleState (old->getToggleState(), juce::dontSendNotification);
        button->setTooltip (old->getTooltip());
        button->setRadioGroupId (old->getRadioGroupId(), juce::dontSendNotification);
        // The footer's own rule, not old->isEnabled(), which also reads the parents: while a blocking
        // window has disabled the footer it is false, and the new button would stay disabled after.
        button->setEnabled (! learning);
        // Visibility and the other settings are copied from the old button, which is destroyed
        // when the caller replaces its pointer.
        button->setVisible (old->isVisible());
        old->removeListener (this);
    }

    return button;
}

void PluginFooterComponent::updateToggleTooltip (bool enabled)
{
    midiToggleButton->setTooltip (enabled ? TRANS ("Disable MIDI") : TRANS ("Enable MIDI"));
}

void PluginFooterComponent::hideMidiControlsWithoutParams()
{
    // With at least one parameter, nothing is hidden here; with none, the three MIDI controls are
    // hidden. It runs after each visibility change so that this rule applies last.
    if (processor.getParams().size() > 0)
        return;

    midiToggleButton->setVisible (false);
    midiMenuButton->setVisible (false);
    stopMidiLearnButton->setVisible (false);
}

//==============================================================================
void PluginFooterComponent::buttonClicked (juce::Button* button)
{
    if (button == midiMenuButton.get())
    {
        // The menu is shown asynchronously, so the callback checks that the footer still exists
        // before using it.
        juce::Component::SafePointer<PluginFooterComponent> safe (this);
        midiMenu.showMenuAsync (juce::PopupMenu::Options()
                                    .withTargetComponent (midiMenuButton.get())
                                    .withMinimumWidth (midiMenuButton->getWidth())
                                    .withStandardItemHeight (juce::jmax (10, (int) (0.8 * midiMenuButton->getHeight())))
                                    .withParentComponent (&editor),
                                [safe] (int result)
                                {
                                    if (safe != nullptr)
                                        safe->midiMenuCallback (result);
                                });
    }
    else if (button == stopMidiLearnButton.get())
    {
        setMidiLearnActive (false);
    }
    else if (button == midiToggleButton.get())
    {
        // The toggle has already flipped its own state, because it toggles on click.
        const bool on = button->getToggleState();

        if (! on)
            setMidiLearnActive (false);

        midiMenuButton->setVisible (on);
        // Laid out again because the layout depends on whether the menu button shows.
        resized();
        repaint();
        updateToggleTooltip (on);
        processor.setMidiEnabled (on);
        processor.setMidiProgramChangeEnabled (on);
    }
    else if (button == freezeButton.get())
    {
        editor.showFreezerWindow();
    }
    else if (button == preferencesButton.get())
    {
        if (onPreferencesClick)
            onPreferencesClick();
    }
}

void PluginFooterComponent::midiMenuCallback (int result)
{
    // 0 means the menu was dismissed without a choice.
    if (result == 0)
        return;

    switch (result)
    {
        case 1: setMidiLearnActive (true); return;
        case 2: confirmWindow->setWindowVisible (true); return;
        case 3: editor.showMidiSavePresetWindow(); return;
        case 4: editor.showMidiPresetsBrowserWindow(); return;
        default: break;
    }

    if (result >= firstChannelItemId && result <= lastChannelItemId)
    {
        // firstChannelItemId gives channel 0, "All Channels", and firstChannelItemId + n gives
        // channel n, as rebuildMidiMenu numbers them.
        processor.setCcMidiChannel (result - firstChannelItemId);
        return;
    }

    // Any other id is taken as a preset; ids outside the preset ranges give -1, which
    // loadMidiPresetAt ignores.
    loadMidiPresetAt (getMidiPresetIndexForId (result));
}

void PluginFooterComponent::loadMidiPresetAt (int index)
{
    // Indices follow midiPresetPaths, which is filled in the same order that preset item ids are
    // handed out.
    if (midiPresetsManager == nullptr || ! juce::isPositiveAndBelow (index, midiPresetPaths.size()))
        return;

    const juce::File file (midiPresetPaths[index]);

    if (! midiPresetsManager->isValidPresetFile (file))
        return;

    // Choosing the current preset again does nothing unless it has unsaved changes, in which case
    // it is reloaded.
    if (file.getFullPathName() == midiPresetsManager->getCurrentPresetFile() && ! midiPresetsManager->isCurrentPresetDirty())
        return;

    // Not undoable; the manager reads the file with its own size and format checks.
    midiPresetsManager->loadPresetFile (file, nullptr);
}

void PluginFooterComponent::setMidiLearnActive (bool active)
{
    learning = active;
    editor.setMidiLearnMode (active);

    stopMidiLearnButton->setVisible (active);
    // The menu button shows only outside learn mode and while MIDI is on.
    midiMenuButton->setVisible (! active && midiToggleButton->getToggleState());

    for (auto* b : { midiToggleButton.get(), freezeButton.get(), preferencesButton.get(),
                     static_cast<juce::Button*> (midiMenuButton.get()) })
        b->setEnabled (! active);

    if (active)
    {
        // The stop button blinks, switching colours every 400 ms.
        startTimer (400);
    }
    else
    {
        stopTimer();
        // Restores the normal text colour, since the blink may have stopped on the active colour.
        stopMidiLearnButton->setColour (juce::TextButton::textColourOffId, findColour (buttonTextColourId));
    }

    hideMidiControlsWithoutParams();
}

void PluginFooterComponent::timerCallback()
{
    stopMidiLearnButton->setColour (juce::TextButton::textColourOffId,
                                    findColour (stopButtonBlinkPhase ? buttonTextColourId : activeButtonTextColourId));
    // The phase flips on each tick, so the two colours alternate.
    stopButtonBlinkPhase = ! stopButtonBlinkPhase;
}

void PluginFooterComponent::confirmDialogClosed (ConfirmDialogComponent* dialog, bool cancelled)
{
    // Any other dialog is ignored.
    if (dialog != confirmDialog.get())
        return;

    confirmWindow->setWindowVisible (false);

    if (cancelled || midiPresetsManager == nullptr)
        return;

    // Only a preset of the MIDI user bank is overwritten, and a refused or failed write is told.
    const juce::File file (currentMidiPresetPath);
    const auto userFolder = midiPresetsManager->getUserFolder();
    // Saving needs a current path and a non-empty user folder containing it. Otherwise the save is
    // reported as failed, even though menu item 2 is enabled only for user presets.
    const bool inUserBank = currentMidiPresetPath.isNotEmpty() && userFolder.getFullPathName().isNotEmpty()
                         && file.isAChildOf (userFolder);

    if (! inUserBank || ! midiPresetsManager->savePresetFile (file))
        editor.reportFailedSave (file);
}

//==============================================================================
void PluginFooterComponent::midiEnabledChanged (PluginProcessor*, bool enabled)
{
    // The processor may call from another thread, so all component changes are deferred to
    // messageThreadCalls.
    messageThreadCalls.call ([this, enabled]
    {
        midiToggleButton->setToggleState (enabled, juce::dontSendNotification);
        updateToggleTooltip (enabled);

        if (! enabled)
            setMidiLearnActive (false);

        // Same rule as setMidiLearnActive: show only while MIDI is on and not learning.
        midiMenuButton->setVisible (enabled && ! learning);
        hideMidiControlsWithoutParams();
        resized();
    });
}

void PluginFooterComponent::ccMidiChannelChanged (PluginProcessor*, int channel)
{
    messageThreadCalls.call ([this, channel]
    {
        midiChannel = channel;
        // Rebuilt so that the tick moves to the new channel.
        rebuildMidiMenu();
    });
}

void PluginFooterComponent::handleAsyncUpdate()
{
    // Runs after currentPresetDirtyChanged has updated midiButtonText.
    midiMenuButton->setButtonText (midiButtonText);
}

//==============================================================================
void PluginFooterComponent::rebuildMidiMenu()
{
    // The whole menu is cleared and rebuilt, so every rebuild assigns preset ids and paths from
    // scratch.
    midiMenu.clear();

    juce::PopupMenu channels;
    channels.addItem (firstChannelItemId, TRANS ("All Channels"), true, midiChannel == 0);

    for (int n = 1; n <= 16; ++n)
        channels.addItem (firstChannelItemId + n, TRANS ("Channel") + " " + juce::String (n), true, midiChannel == n);

    midiMenu.addSubMenu (TRANS ("Input"), channels);
    midiMenu.addSeparator();
    midiMenu.addItem (1, TRANS ("MIDI Learn") + "...");
    midiMenu.addSeparator();
    // Save is enabled only when the loaded MIDI preset is a user preset.
    midiMenu.addItem (2, TRANS ("Save"), currentMidiPresetIsUser);
    midiMenu.addItem (3, TRANS ("Save as") + "...");
    midiMenu.addSeparator();
    midiMenu.addItem (4, TRANS ("Browse") + "...");

    firstMidiPresetItemId = firstPresetId;
    midiPresetPaths.clear();

    if (midiPresetsManager == nullptr)
        return;

    // One counter runs across both banks, so ids never repeat. A user bank with three files takes
    // indices 0–2, and the factory bank continues at 3.
    int nextIndex = 0;
    // titles[i] follows the order of the folders passed: user first, then factory.
    const char* const titles[] = { "USER Presets:", "FACTORY Presets:" };
    const auto banks = midiPresetFolders.listBanks ({ midiPresetsManager->getUserFolder(), midiPresetsManager->getFactoryFolder() },
                                                    midiPresetsManager->getExtension());

    for (size_t i = 0; i < banks.size(); ++i)
    {
        // A bank without preset files gets no header and no items.
        if (! banks[i].holdsPresetFiles)
            continue;

        midiMenu.addSectionHeader (titles[i]);
        addMidiPresetFolderToMenu (midiMenu, banks[i], nextIndex);
    }
}

void PluginFooterComponent::addMidiPresetFolderToMenu (juce::PopupMenu& menu, const PresetMenuTree::Folder& folder, int& nextIndex)
{
    // Subfolders are added first, depth first, as submenus, so indices follow that order before
    // this folder's own files.
    for (const auto& sub : folder.subFolders)
    {
        juce::PopupMenu subMenu;
        addMidiPresetFolderToMenu (subMenu, sub, nextIndex);
        menu.addSubMenu (sub.folder.getFileName(), subMenu, true);
    }

    for (const auto& file : folder.files)
    {
        // Only files with the manager's extension, compared without case, get an item, and each
        // path is stored at the index its id encodes.
        if (file.getFileExtension().equalsIgnoreCase (midiPresetsManager->getExtension()))
        {
            menu.addItem (getMidiPresetItemId (nextIndex++), file.getFileNameWithoutExtension());
            midiPresetPaths.add (file.getFullPathName());
        }
    }
}

//==============================================================================
void PluginFooterComponent::presetFileSaved (PresetFileManager* m, const juce::File&, const juce::String&)
{
    // Saves, renames and created folders all change the bank contents, so each one rebuilds the
    // menu.
    if (m == midiPresetsManager)
        messageThreadCalls.call ([this] { rebuildMidiMenu(); });
}

void PluginFooterComponent::presetFileRenamed (PresetFileManager* m, const juce::File&, const juce::File&) { presetFileSaved (m, {}, {}); }
void PluginFooterComponent::presetFolderCreated (PresetFileManager* m, const juce::File&) { presetFileSaved (m, {}, {}); }

void PluginFooterComponent::presetFileLoaded (PresetFileManager* m, const juce::File& file, const juce::String& name)
{
    if (m != midiPresetsManager)
        return;

    messageThreadCalls.call ([this, file, name]
    {
        midiButtonText = "MIDI : " + name;
        midiMenuButton->setButtonText (midiButtonText);
        currentMidiPresetPath = file.getFullPathName();
        // Decides whether Save is enabled in the next menu.
        currentMidiPresetIsUser = CurrentPresetRules::isUserPreset (*midiPresetsManager, file);
        rebuildMidiMenu();
    });
}

void PluginFooterComponent::presetFileDeleted (PresetFileManager* m, const juce::File& file, const juce::String&)
{
    if (m != midiPresetsManager)
        return;

    messageThreadCalls.call ([this, file]
    {
        // The button is reset only when the deleted file is the current preset; any deletion still
        // rebuilds the menu.
        if (currentMidiPresetPath.isNotEmpty() && file.getFullPathName() == currentMidiPresetPath)
        {
            midiButtonText = "MIDI...";
            midiMenuButton->setButtonText (midiButtonText);
            currentMidiPresetPath.clear();
            currentMidiPresetIsUser = false;
        }

        rebuildMidiMenu();
    });
}

void PluginFooterComponent::presetFileRemoved (PresetFileManager* m, const juce::File& file)
{
    // A removal is handled the same way as a deletion.
    presetFileDeleted (m, file, {});
}

void PluginFooterComponent::currentPresetDirtyChanged (PresetFileManager* m, const juce::File& file, bool dirty)
{
    if (m != midiPresetsManager)
        return;

    messageThreadCalls.call ([this, file, dirty]
    {
        // Only when CurrentPresetRules::applyDirty reports a change to the text is the button
        // updated, later, in handleAsyncUpdate.
        if (CurrentPresetRules::applyDirty (midiButtonText, currentMidiPresetPath, file, dirty))
            triggerAsyncUpdate();
    });
}

//==============================================================================
void PluginFooterComponent::resized()
{
    // Without a framework look-and-feel, no child is given bounds here.
    if (auto* lf = FendleLookAndFeel::findFor (*this))
        static_cast<FendleLookAndFeelMethods&> (*lf)
            .layoutPluginFooter (*this, &tooltipDisplay, midiToggleButton.get(), midiMenuButton.get(),
                                 stopMidiLearnButton.get(), freezeButton.get(), preferencesButton.get());
}

void PluginFooterComponent::paint (juce::Graphics& g)
{
    if (auto* lf = FendleLookAndFeel::findFor (*this))
        static_cast<FendleLookAndFeelMethods&> (*lf)
            .drawPluginFooterBackground (g, *this, midiMenuButton.get(), stopMidiLearnButton.get());
}

void PluginFooterComponent::lookAndFeelChanged()
{
    // Keeps the popup menu on the footer's look-and-feel.
    midiMenu.setLookAndFeel (&getLookAndFeel());
}

void PluginFooterComponent::enablementChanged()
{
    repaint();
}

void PluginFooterComponent::colourChanged()
{
    // Without a framework look-and-feel, no colours change and no buttons are rebuilt.
    if (FendleLookAndFeel::findFor (*this) == nullptr)
        return;

    setColour (juce::TextButton::textColourOnId, findColour (FendleLookAndFeel::iconButtonDownColourId));

    const auto background = findColour (PluginHeaderComponentColourIds::backgroundColourId);
    // The button face is the background with 5 % contrast added.
    const auto face = background.contrasting (0.05f);

    for (auto* b : { midiMenuButton.get(), stopMidiLearnButton.get() })
    {
        b->setColour (juce::TextButton::textColourOffId, findColour (buttonTextColourId));
        b->setColour (juce::TextButton::buttonOnColourId, background);
        b->setColour (juce::TextButton::buttonColourId, face);
    }

    // Rebuilt because each icon button's drawables take their fills when the button is created.
    midiToggleButton = recolourFooterIconButton (std::move (midiToggleButton), IconPaths::createMidiPlugPath());
    freezeButton = recolourFooterIconButton (std::move (freezeButton), IconPaths::createSnowflakePath());
    preferencesButton = recolourFooterIconButton (std::move (preferencesButton), IconPaths::createGearPath());

    for (auto* b : { midiToggleButton.get(), freezeButton.get(), preferencesButton.get() })
    {
        // The new buttons need the listener again, since recolourFooterIconButton removes it from
        // the old ones.
        b->addListener (this);
        b->setColour (juce::TextButton::buttonColourId, face);
    }

    hideMidiControlsWithoutParams();
    repaint();
    // Laid out again so that the new buttons get bounds.
    resized();
}

} // namespace fendle
