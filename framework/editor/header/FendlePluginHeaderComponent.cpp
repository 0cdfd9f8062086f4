/*
 * Runs the editor's header bar: logo buttons, the preset-name button with its presets and
 * clipboard menus, previous/next preset arrows, undo/redo, the A/B state buttons with a copy
 * button, and an optional randomize button. The constructor registers with the undo manager, the
 * A/B slots and the presets manager, and the destructor unregisters from each. Preset-manager
 * notifications are queued through messageThreadCalls; their code updates the stored name and
 * path, calls invalidatePresetsMenu, and calls triggerAsyncUpdate so that handleAsyncUpdate writes
 * the button text and tooltips. A 20 ms timer shows the arrows only while a mouse is over the
 * header, and colourChanged rebuilds the icon buttons while keeping their state.
 */
#include "framework/editor/header/FendlePluginHeaderComponent.h"
#include "framework/core/parameters/FendleParamsRandomizer.h"
#include "framework/core/platform/FendleFileSystem.h"
#include "framework/core/presets/FendlePresetFileManager.h"
#include "framework/core/processor/FendlePluginProcessor.h"
#include "framework/editor/FendleCurrentPresetRules.h"
#include "framework/editor/FendlePluginEditor.h"
#include "framework/gui/animation/FendleAnimatedFilledPathButton.h"
#include "framework/gui/animation/FendleAnimatedIconButton.h"
#include "framework/gui/artwork/FendleIconPaths.h"
#include "framework/gui/colourids/FendlePluginFooterComponentColourIds.h"
#include "framework/gui/lookandfeel/FendleLookAndFeel.h"
#include "framework/gui/lookandfeel/FendlePluginHeaderLookAndFeel.h"

namespace fendle
{

namespace
{
    // Maps 0 to the A icon and 1 to the B icon; any other value gives the pages icon, which the
    // copy button uses.
    juce::Path pathForState (int which)
    {
        return which == 0 ? IconPaths::createLetterAPath()
             : which == 1 ? IconPaths::createLetterBPath()
                          : IconPaths::createPagesPath();
    }
}

//==============================================================================
PluginHeaderComponent::PresetNameButton::PresetNameButton (PluginHeaderComponent& o)
    : owner (o)
{
}

// The button triggers on mouse-down, so this runs on the press. A right-button press opens the
// clipboard menu and any other press opens the presets menu.
void PluginHeaderComponent::PresetNameButton::clicked (const juce::ModifierKeys& modifiers)
{
    if (modifiers.isRightButtonDown())
        owner.showClipboardMenu();
    else
        owner.showPresetsMenu();
}

//==============================================================================
PluginHeaderComponent::PluginHeaderComponent (juce::Component* editorComponent, PluginProcessor& p)
    : processor (p),
      editor (editorComponent),
      undoManager (&p.getUndoManager()),
      presetsManager (p.getPresetsManager()),
      abSlots (p.getABStateSlots()),
      randomizeEnabled (p.getRandomizer() != nullptr)
{
    // Both registrations are undone in the destructor. Undo-manager changes refresh undo/redo, and
    // A/B changes refresh the state toggles.
    undoManager->addChangeListener (this);
    abSlots.addChangeListener (this);

    // The click lambda captures the std::function member by reference, so a handler assigned after
    // construction is still the one called. addChildComponent leaves the button hidden until a
    // logo is set.
    auto makeLogoButton = [this] (const char* name, std::function<void()>& action)
    {
        auto button = std::make_unique<juce::DrawableButton> (name, juce::DrawableButton::ImageFitted);
        addChildComponent (button.get());
        button->setTriggeredOnMouseDown (true);
        button->onClick = [&action] { if (action) action(); };
        return button;
    };

    leftLogoButton = makeLogoButton ("leftLogoButton", onLeftLogoClick);
    rightLogoButton = makeLogoButton ("rightLogoButton", onRightLogoClick);

    // The icon colour is read once here. colourChanged later rebuilds these buttons with whatever
    // the colour is then.
    const auto iconColour = findColour (iconColourId);
    stateAButton = createAnimatedIconButton (*this, pathForState (0), iconColour);
    stateBButton = createAnimatedIconButton (*this, pathForState (1), iconColour);
    copyStateButton = createAnimatedIconButton (*this, pathForState (2), iconColour);

    // Clicking toggles state and both buttons share a radio group, so at most one of A and B is on
    // at a time.
    for (auto* b : { stateAButton.get(), stateBButton.get() })
    {
        b->setTooltip (TRANS ("Switch between A/B states"));
        b->setClickingTogglesState (true);
        b->setRadioGroupId (stateRadioGroup, juce::dontSendNotification);
    }

    copyStateButton->setTooltip (TRANS ("Copy the active state to the inactive one"));
    // The toggles start as a mirror of the slots without notification, so no switch is performed
    // during construction.
    stateAButton->setToggleState (abSlots.isStateAActive(), juce::dontSendNotification);
    stateBButton->setToggleState (! abSlots.isStateAActive(), juce::dontSendNotification);

    for (auto* b : { stateAButton.get(), stateBButton.get(), copyStateButton.get() })
        b->addListener (this);

    // randomizeEnabled was fixed from getRandomizer() in the initialiser list, so the button
    // exists only if the processor had a randomizer at construction.
    if (randomizeEnabled)
    {
        randomizeButton = std::make_unique<AnimatedFilledPathButton> (juce::String(), IconPaths::createDiePath());
        randomizeButton->animator.setComponent (randomizeButton.get(), 140);
        randomizeButton->setTriggeredOnMouseDown (true);
        randomizeButton->getProperties().set ("rotate", 0.25);
        randomizeButton->getProperties().set ("animateOnMouseDown", true);
        randomizeButton->setTooltip (TRANS ("Randomize parameters"));
        randomizeButton->addListener (this);
        addAndMakeVisible (randomizeButton.get());
    }

    // The arrows and undo/redo come from the look-and-feel and any of them may be null, so every
    // later use checks for null. Without a FendleLookAndFeel all four stay null.
    if (auto* lf = FendleLookAndFeel::findFor (*this))
    {
        auto& methods = static_cast<FendleLookAndFeelMethods&> (*lf);
        previousPresetButton = methods.createPreviousPresetButton (*this);
        nextPresetButton = methods.createNextPresetButton (*this);
        undoButton = methods.createUndoButton (*this);
        redoButton = methods.createRedoButton (*this);

        for (auto* b : { previousPresetButton.get(), nextPresetButton.get() })
        {
            if (b != nullptr)
            {
                addAndMakeVisible (b);
                b->addListener (this);
            }
        }

        if (undoButton != nullptr)
        {
            addAndMakeVisible (undoButton.get());
            // Undo and redo start disabled. updateUndoRedo enables them once the undo manager
            // reports a change.
            undoButton->setEnabled (false);
            undoButton->setTooltip (TRANS ("Undo"));
            undoButton->addListener (this);
        }

        if (redoButton != nullptr)
        {
            addAndMakeVisible (redoButton.get());
            redoButton->setEnabled (false);
            redoButton->setTooltip (TRANS ("Redo"));
            redoButton->addListener (this);
        }
    }

    // Placeholder text shown until a preset loads. presetFileDeleted restores this same text when
    // the current file disappears.
    currentPresetName = TRANS ("Presets") + "...";
    presetNameButton = std::make_unique<PresetNameButton> (*this);
    presetNameButton->setButtonText (currentPresetName);
    presetNameButton->animator.setComponent (presetNameButton.get(), 180);
    presetNameButton->setTriggeredOnMouseDown (true);
    addAndMakeVisible (presetNameButton.get());

    // Builds the presets menu once up front. The clipboard ids 1 and 2 are the ones
    // clipboardMenuCallback tests for.
    rebuildPresetsMenu();
    clipboardMenu.addItem (1, TRANS ("Copy to clipboard"));
    clipboardMenu.addItem (2, TRANS ("Paste from clipboard"));

    if (presetsManager != nullptr)
        presetsManager->addListener (this);

    // colourChanged applies the colours and rebuilds the icon buttons. The 20 ms timer then polls
    // the mouse sources to decide whether the arrows are shown.
    colourChanged();
    startTimer (20);
}

PluginHeaderComponent::~PluginHeaderComponent()
{
    // Stops the timer and any pending async update first, so neither callback can run on a header
    // that is being destroyed.
    stopTimer();
    cancelPendingUpdate();
    undoManager->removeChangeListener (this);
    abSlots.removeChangeListener (this);

    if (presetsManager != nullptr)
        presetsManager->removeListener (this);

    for (auto* menu : { &presetsMenu, &clipboardMenu })
        menu->setLookAndFeel (nullptr);
}

juce::Button* PluginHeaderComponent::getRandomizeButton() const noexcept
{
    return randomizeButton.get();
}

//==============================================================================
void PluginHeaderComponent::setLeftLogo (const juce::Path& path)
{
    // The path is kept so colourChanged can rebuild the logo in the current logo colour. This
    // replaces the button made in the constructor, and the new onClick reads onLeftLogoClick when
    // it runs. An empty path hides the button.
    leftLogoPath = path;
    leftLogoButton = createAnimatedIconButton (*this, path, findColour (logoColourId));
    leftLogoButton->onClick = [this] { if (onLeftLogoClick) onLeftLogoClick(); };
    leftLogoButton->setVisible (! path.isEmpty());
    resized();
}

void PluginHeaderComponent::setRightLogo (const juce::Path& path)
{
    // Same as setLeftLogo, for the right-hand logo and onRightLogoClick.
    rightLogoPath = path;
    rightLogoButton = createAnimatedIconButton (*this, path, findColour (logoColourId));
    rightLogoButton->onClick = [this] { if (onRightLogoClick) onRightLogoClick(); };
    rightLogoButton->setVisible (! path.isEmpty());
    resized();
}

//==============================================================================
void PluginHeaderComponent::buttonClicked (juce::Button* button)
{
    // Only the header's own buttons are matched below; any other button is ignored.
    if (button == nullptr)
        return;

    if (button == previousPresetButton.get())
    {
        if (presetsManager != nullptr)
            presetsManager->stepPreset (-1);
    }
    else if (button == nextPresetButton.get())
    {
        // The next arrow runs the optional onNextPresetClick hook before stepping. The previous
        // arrow has no such hook.
        if (onNextPresetClick)
            onNextPresetClick();

        if (presetsManager != nullptr)
            presetsManager->stepPreset (1);
    }
    else if (button == undoButton.get())
    {
        undoManager->undo();
    }
    else if (button == redoButton.get())
    {
        undoManager->redo();
    }
    else if (button == copyStateButton.get())
    {
        abSlots.copyActiveToInactive();
    }
    else if (button == stateAButton.get())
    {
        // Acts only when the click left A on. If A was already the active state, the click
        // forwards to B, and B's handler then switches. So a click on either button always swaps
        // the states.
        if (button->getToggleState())
        {
            if (abSlots.isStateAActive())
                stateBButton->triggerClick();
            else
                performSwitch();
        }
    }
    else if (button == stateBButton.get())
    {
        if (button->getToggleState())
        {
            if (abSlots.isStateAActive())
                performSwitch();
            else
                stateAButton->triggerClick();
        }
    }
    else if (button == randomizeButton.get())
    {
        // Starts a new transaction so the randomization becomes its own undo step, separate from
        // earlier edits.
        undoManager->beginNewTransaction();

        if (auto* randomiser = processor.getRandomizer())
            randomiser->randomize();
    }
}

void PluginHeaderComponent::performSwitch()
{
    // Records the switch as an undoable action in a fresh transaction. juce::UndoManager::perform
    // takes ownership of the new action.
    undoManager->beginNewTransaction();
    undoManager->perform (new SwitchActiveStateAction (abSlots, presetsManager));
}

void PluginHeaderComponent::switchActiveState()
{
    // Switches the slots directly, with no undo action recorded.
    abSlots.switchActiveState (presetsManager);
}

void PluginHeaderComponent::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // A/B changes only resync the toggles, without notification. Any other broadcaster, which here
    // is the undo manager, refreshes undo/redo.
    if (source == &abSlots)
    {
        stateAButton->setToggleState (abSlots.isStateAActive(), juce::dontSendNotification);
        stateBButton->setToggleState (! abSlots.isStateAActive(), juce::dontSendNotification);
        return;
    }

    updateUndoRedo();
}

void PluginHeaderComponent::updateUndoRedo()
{
    // isEnabled() also reflects the parents, so undo and redo stay disabled while the header or
    // the name button is disabled, even when the undo manager could act.
    const bool nameEnabled = presetNameButton != nullptr && presetNameButton->isEnabled();

    if (undoButton != nullptr)
        undoButton->setEnabled (undoManager->canUndo() && nameEnabled);

    if (redoButton != nullptr)
        redoButton->setEnabled (undoManager->canRedo() && nameEnabled);
}

void PluginHeaderComponent::enablementChanged()
{
    updateUndoRedo();
    repaint();
}

void PluginHeaderComponent::timerCallback()
{
    // Shows the arrows only while the name button is enabled and some mouse source is over the
    // header or one of its children. Touch sources count only while they are dragging.
    bool show = false;

    if (presetNameButton != nullptr && presetNameButton->isEnabled())
    {
        for (auto& source : juce::Desktop::getInstance().getMouseSources())
        {
            if (source.isTouch() && ! source.isDragging())
                continue;

            if (auto* under = source.getComponentUnderMouse())
            {
                if (under == this || isParentOf (under))
                {
                    show = true;
                    break;
                }
            }
        }
    }

    bool changed = false;

    // Visibility is set only when it differs, and the header repaints only when something actually
    // changed.
    for (auto* arrow : { previousPresetButton.get(), nextPresetButton.get() })
    {
        if (arrow != nullptr && arrow->isVisible() != show)
        {
            arrow->setVisible (show);
            changed = true;
        }
    }

    if (changed)
        repaint();
}

//==============================================================================
void PluginHeaderComponent::ensurePresetsMenu()
{
    // Rebuilds only when the menu is marked stale; otherwise the existing menu is kept.
    if (presetsMenuIsStale)
        rebuildPresetsMenu();
}

void PluginHeaderComponent::rebuildPresetsMenu()
{
    // Fixed ids: 1 Save (enabled only for a user preset), 2 Save as, 3 Browse, 4 Freezer, and 5
    // Init when a valid init file exists. Preset entries follow from firstPresetItemId. For
    // example, with Init present the third preset entry gets id 8, and its path sits at
    // menuPresetPaths index 2.
    presetsMenuIsStale = false;
    presetsMenu.clear();
    presetsMenu.addItem (1, TRANS ("Save"), currentPresetIsUser);
    presetsMenu.addItem (2, TRANS ("Save as") + "...");

    // Opens a new validity round before any file of this rebuild is checked.
    if (presetsManager != nullptr)
        presetValidity.beginRound (*presetsManager);

    hasInitItem = presetsManager != nullptr
               && presetValidity.isValidPresetFile (*presetsManager, presetsManager->getInitPresetFile());

    if (hasInitItem)
    {
        presetsMenu.addSeparator();
        presetsMenu.addItem (5, TRANS ("Init"));
    }

    presetsMenu.addSeparator();
    presetsMenu.addItem (3, TRANS ("Browse") + "...");
    presetsMenu.addItem (4, TRANS ("Freezer") + "...");

    firstPresetItemId = hasInitItem ? 6 : 5;
    menuPresetPaths.clear();

    if (presetsManager == nullptr)
        return;

    int nextId = firstPresetItemId;
    // The titles line up by index with the folders passed to listBanks: user, factory, designers.
    // A bank that holds no preset files gets no section header.
    const char* const titles[] = { "USER Presets:", "FACTORY Presets:", "DESIGNERS Presets:" };
    const auto banks = presetFolders.listBanks ({ presetsManager->getUserFolder(), presetsManager->getFactoryFolder(),
                                                  presetsManager->getDesignersFolder() },
                                                presetsManager->getExtension());

    for (size_t i = 0; i < banks.size(); ++i)
    {
        if (! banks[i].holdsPresetFiles)
            continue;

        presetsMenu.addSectionHeader (titles[i]);
        addPresetFolderToMenu (presetsMenu, banks[i], nextId);
    }
}

void PluginHeaderComponent::addPresetFolderToMenu (juce::PopupMenu& menu, const PresetMenuTree::Folder& folder, int& nextId)
{
    // Recurses depth-first, subfolders before files. Ids are therefore handed out in the same
    // order that paths are appended to menuPresetPaths, which keeps id minus firstPresetItemId a
    // valid index. A submenu is ticked when the current file lies inside its folder.
    const auto current = presetsManager->getCurrentFile();
    const auto currentPath = presetsManager->getCurrentPresetFile();
    const auto initPath = presetsManager->getInitPresetFile().getFullPathName();

    for (const auto& sub : folder.subFolders)
    {
        juce::PopupMenu subMenu;
        addPresetFolderToMenu (subMenu, sub, nextId);
        // A file's own name, never a path: Linux names may hold backslashes.
        menu.addSubMenu (sub.folder.getFileName(), subMenu, true, nullptr,
                         current != juce::File() && current.isAChildOf (sub.folder));
    }

    // File stamps are read once per folder and indexed in parallel with folder.files.
    const auto stamps = readFileStamps (folder.folder, folder.files);

    for (int i = 0; i < folder.files.size(); ++i)
    {
        const auto& file = folder.files.getReference (i);
        const auto& path = file.getFullPathName();

        // The init file is skipped, compared case-insensitively, because it already has its own
        // Init entry. Invalid files are skipped without using up an id.
        if (path.equalsIgnoreCase (initPath) || ! presetValidity.isValidPresetFile (*presetsManager, file, stamps[(size_t) i]))
            continue;

        menu.addItem (nextId++, file.getFileNameWithoutExtension(), true, path == currentPath);
        menuPresetPaths.add (path);
    }
}

void PluginHeaderComponent::showMenu (juce::PopupMenu& menu, juce::Button& target, juce::Component* parent,
                                      std::function<void (int)> callback)
{
    // The menu is at least as wide as the target. Item height is 80% of the target's height but
    // never under 10; a 20 px button gives 16. The editor is the parent component.
    menu.showMenuAsync (juce::PopupMenu::Options()
                            .withTargetComponent (&target)
                            .withMinimumWidth (target.getWidth())
                            .withStandardItemHeight (juce::jmax (10, (int) (0.8 * target.getHeight())))
                            .withParentComponent (parent),
                        std::move (callback));
}

void PluginHeaderComponent::showPresetsMenu()
{
    // The menu callback runs after the menu closes, by which time the header may be gone; the
    // SafePointer turns the call into a no-op then.
    juce::Component::SafePointer<PluginHeaderComponent> safe (this);
    showMenu (getPresetsMenu(), *presetNameButton, editor, [safe] (int result)
    {
        if (safe != nullptr)
            safe->presetsMenuCallback (result);
    });
}

void PluginHeaderComponent::showClipboardMenu()
{
    juce::Component::SafePointer<PluginHeaderComponent> safe (this);
    showMenu (clipboardMenu, *presetNameButton, editor, [safe] (int result)
    {
        if (safe != nullptr)
            safe->clipboardMenuCallback (result);
    });
}

void PluginHeaderComponent::presetsMenuCallback (int result)
{
    // A result of 0 means the menu was dismissed without a choice.
    if (result == 0)
        return;

    // The save, browse and freezer windows belong to the enclosing PluginEditor; outside one, no
    // choice has any effect.
    auto* pluginEditor = findParentComponentOfClass<PluginEditor>();

    if (pluginEditor == nullptr)
        return;

    switch (result)
    {
        case 1: pluginEditor->showPresetSaveConfirmation (currentPresetPath); return;
        case 2: pluginEditor->showSavePresetWindow(); return;
        case 3: pluginEditor->showPresetsBrowserWindow(); return;
        case 4: pluginEditor->showFreezerWindow(); return;
        default: break;
    }

    if (presetsManager == nullptr)
        return;

    // Id 5 means Init only when the Init item was added. Otherwise 5 is the first preset entry and
    // falls through to the path lookup below.
    if (result == 5 && hasInitItem)
    {
        presetsManager->loadPresetFile (presetsManager->getInitPresetFile(), undoManager);
        return;
    }

    // juce::StringArray's operator[] returns an empty string for an out-of-range index, so an id
    // with no matching entry loads nothing.
    const auto path = menuPresetPaths[result - firstPresetItemId];

    if (path.isNotEmpty())
        presetsManager->loadPresetFile (juce::File (path), undoManager);
}

void PluginHeaderComponent::clipboardMenuCallback (int result)
{
    if (presetsManager == nullptr)
        return;

    // Ids 1 and 2 match the items added to clipboardMenu in the constructor.
    if (result == 1)
        presetsManager->copyStateToClipboard();
    else if (result == 2)
        presetsManager->pasteStateFromClipboard();   // reference records stripped, size capped; not undoable
}

//==============================================================================
void PluginHeaderComponent::presetFileSaved (PresetFileManager* m, const juce::File&, const juce::String&)
{
    // Notifications from any other manager are ignored. The work is queued through
    // messageThreadCalls because these notifications may arrive off the message thread.
    if (m == presetsManager)
        messageThreadCalls.call ([this] { invalidatePresetsMenu(); });
}

// Scans, renames and new folders all just call invalidatePresetsMenu by reusing presetFileSaved.
void PluginHeaderComponent::factoryPresetsScanned (PresetFileManager* m)   { presetFileSaved (m, {}, {}); }
void PluginHeaderComponent::designersPresetsScanned (PresetFileManager* m) { presetFileSaved (m, {}, {}); }
void PluginHeaderComponent::userPresetsScanned (PresetFileManager* m)      { presetFileSaved (m, {}, {}); }
void PluginHeaderComponent::presetFileRenamed (PresetFileManager* m, const juce::File&, const juce::File&) { presetFileSaved (m, {}, {}); }
void PluginHeaderComponent::presetFolderCreated (PresetFileManager* m, const juce::File&) { presetFileSaved (m, {}, {}); }

void PluginHeaderComponent::presetFileLoaded (PresetFileManager* m, const juce::File& file, const juce::String& name)
{
    if (m != presetsManager)
        return;

    // file and name are captured by value, so they are still valid when the queued call runs. The
    // name and path are set before triggerAsyncUpdate, which reads them. currentPresetIsUser is
    // then read by the next menu rebuild to enable Save.
    messageThreadCalls.call ([this, file, name]
    {
        currentPresetName = name;
        currentPresetPath = file.getFullPathName();
        triggerAsyncUpdate();
        currentPresetIsUser = CurrentPresetRules::isUserPreset (*presetsManager, file);
        invalidatePresetsMenu();
    });
}

void PluginHeaderComponent::presetFileDeleted (PresetFileManager* m, const juce::File& file, const juce::String&)
{
    if (m != presetsManager)
        return;

    messageThreadCalls.call ([this, file]
    {
        // Resets the name only when the deleted file is the current one; an empty current path
        // never matches. The menu is invalidated in every case.
        if (currentPresetPath.isNotEmpty() && file.getFullPathName() == currentPresetPath)
        {
            currentPresetName = TRANS ("Presets") + "...";
            currentPresetPath.clear();
            currentPresetIsUser = false;
            triggerAsyncUpdate();
        }

        invalidatePresetsMenu();
    });
}

void PluginHeaderComponent::presetFileRemoved (PresetFileManager* m, const juce::File& file)
{
    // A removed file is handled exactly like a deleted one.
    presetFileDeleted (m, file, {});
}

void PluginHeaderComponent::currentPresetDirtyChanged (PresetFileManager* m, const juce::File& file, bool dirty)
{
    if (m != presetsManager)
        return;

    messageThreadCalls.call ([this, file, dirty]
    {
        // The button text is refreshed only when applyDirty returns true.
        if (CurrentPresetRules::applyDirty (currentPresetName, currentPresetPath, file, dirty))
            triggerAsyncUpdate();
    });
}

void PluginHeaderComponent::handleAsyncUpdate()
{
    // Several triggerAsyncUpdate calls collapse into one run. The button text and the tooltips are
    // both derived from the stored name and path.
    presetNameButton->setButtonText (currentPresetName);

    juce::String description;
    const juce::File current (currentPresetPath.isNotEmpty() ? juce::File (currentPresetPath) : juce::File());

    // CR-LF pairs become two spaces, keeping the description on one tooltip line. With no current
    // file or no description, the tooltip below is empty, which clears any earlier one.
    if (presetsManager != nullptr && current != juce::File())
        description = presetsManager->getPresetFileDescription (current).replace ("\r\n", "  ");

    const auto tip = description.isNotEmpty() ? "**" + currentPresetName + "** : " + description : juce::String();

    // The two arrows and the name button share one tooltip.
    for (auto* b : { previousPresetButton.get(), nextPresetButton.get(), static_cast<juce::Button*> (presetNameButton.get()) })
        if (b != nullptr)
            b->setTooltip (tip);
}

//==============================================================================
void PluginHeaderComponent::resized()
{
    // Layout is done entirely by the look-and-feel. Without a FendleLookAndFeel no child gets
    // bounds.
    if (auto* lf = FendleLookAndFeel::findFor (*this))
        static_cast<FendleLookAndFeelMethods&> (*lf)
            .layoutPluginHeader (*this, leftLogoButton.get(), rightLogoButton.get(), presetNameButton.get(),
                                 previousPresetButton.get(), nextPresetButton.get(), undoButton.get(), redoButton.get(),
                                 stateAButton.get(), stateBButton.get(), copyStateButton.get(), randomizeButton.get());
}

void PluginHeaderComponent::paint (juce::Graphics& g)
{
    if (auto* lf = FendleLookAndFeel::findFor (*this))
        static_cast<FendleLookAndFeelMethods&> (*lf)
            .drawPluginHeaderBackground (g, *this, leftLogoButton.get(), rightLogoButton.get(), presetNameButton.get(),
                                         previousPresetButton.get(), nextPresetButton.get(), undoButton.get(),
                                         redoButton.get());
}

void PluginHeaderComponent::lookAndFeelChanged()
{
    // Both menus follow the header's look-and-feel; the destructor clears this link to null.
    presetsMenu.setLookAndFeel (&getLookAndFeel());
    clipboardMenu.setLookAndFeel (&getLookAndFeel());
}

std::unique_ptr<juce::Button> PluginHeaderComponent::rebuildIconButton (std::unique_ptr<juce::Button> old,
                                                                        const juce::Path& path)
{
    // Creates the replacement in the current icon colour, copies the old button's toggle behaviour
    // and state, then destroys the old one.
    auto button = createAnimatedIconButton (*this, path, findColour (iconColourId));

    if (old != nullptr)
    {
        button->setClickingTogglesState (old->getClickingTogglesState());
        button->setToggleState (old->getToggleState(), juce::dontSendNotification);
        button->setTooltip (old->getTooltip());
        button->setRadioGroupId (old->getRadioGroupId(), juce::dontSendNotification);
        button->setTriggeredOnMouseDown (old->getTriggeredOnMouseDown());
        // Not old->isEnabled(): that reads false while a blocking window has disabled the header,
        // and the new button would keep it after the header is enabled again. The header never
        // disables these buttons itself, so the new one stays enabled.
        button->setVisible (old->isVisible());
        old.reset();
    }

    // Only the new button is registered as a listener.
    button->addListener (this);
    return button;
}

void PluginHeaderComponent::recreateIconButtons()
{
    auto* lf = FendleLookAndFeel::findFor (*this);

    if (lf == nullptr)
        return;

    auto& methods = static_cast<FendleLookAndFeelMethods&> (*lf);
    // Keeps the preset tooltip so the recreated arrows show it too.
    const auto tip = presetNameButton->getTooltip();

    // The arrows are always recreated, and assigning here destroys the old ones. addAndMakeVisible
    // shows them, and the next timer tick hides them again if no mouse is over the header.
    previousPresetButton = methods.createPreviousPresetButton (*this);
    nextPresetButton = methods.createNextPresetButton (*this);

    for (auto* b : { previousPresetButton.get(), nextPresetButton.get() })
    {
        if (b != nullptr)
        {
            b->setTooltip (tip);
            addAndMakeVisible (b);
            b->addListener (this);
        }
    }

    // If the look-and-feel returns null, the old button is kept as it is. Otherwise the new one
    // copies the old one's toggle settings, tooltip and mouse-down triggering.
    auto replaceKeeping = [this] (std::unique_ptr<juce::Button>& slot, std::unique_ptr<juce::Button> fresh)
    {
        if (fresh == nullptr)
            return;

        if (slot != nullptr)
        {
            fresh->setClickingTogglesState (slot->getClickingTogglesState());
            fresh->setToggleState (slot->getToggleState(), juce::dontSendNotification);
            fresh->setTooltip (slot->getTooltip());
            fresh->setRadioGroupId (slot->getRadioGroupId(), juce::dontSendNotification);
            fresh->setTriggeredOnMouseDown (slot->getTriggeredOnMouseDown());
        }

        addAndMakeVisible (fresh.get());
        fresh->addListener (this);
        slot = std::move (fresh);
    };

    replaceKeeping (undoButton, methods.createUndoButton (*this));
    replaceKeeping (redoButton, methods.createRedoButton (*this));
    // Undo and redo take their enablement from their rule, not from the old buttons, whose
    // isEnabled() also reads the header's parents.
    updateUndoRedo();

    // A, B and copy are rebuilt with the same icons, so their radio group, toggle state and
    // tooltips survive the colour change.
    stateAButton = rebuildIconButton (std::move (stateAButton), pathForState (0));
    stateBButton = rebuildIconButton (std::move (stateBButton), pathForState (1));
    copyStateButton = rebuildIconButton (std::move (copyStateButton), pathForState (2));

    // The randomize button is recoloured in place instead of being recreated.
    if (randomizeButton != nullptr)
    {
        randomizeButton->setColour (FilledPathButton::onPathColourId, findColour (FendleLookAndFeel::iconButtonDownColourId));
        randomizeButton->setColour (FilledPathButton::pathColourId, findColour (iconColourId));
    }
}

void PluginHeaderComponent::colourChanged()
{
    // The icon-button-down colour becomes the header's on-text colour. It is also used as the
    // popup highlight text colour, but only when the header's look-and-feel is a
    // PluginHeaderLookAndFeel.
    const auto downColour = findColour (FendleLookAndFeel::iconButtonDownColourId);
    setColour (juce::TextButton::textColourOnId, downColour);

    if (auto* headerLf = dynamic_cast<PluginHeaderLookAndFeel*> (&getLookAndFeel()))
        headerLf->setColour (juce::PopupMenu::highlightedTextColourId, downColour);

    // Rebuilding the logos with the stored paths picks up the current logo colour. Logos that were
    // never set are left alone.
    if (! leftLogoPath.isEmpty())
        setLeftLogo (leftLogoPath);

    if (! rightLogoPath.isEmpty())
        setRightLogo (rightLogoPath);

    recreateIconButtons();

    if (presetNameButton != nullptr)
    {
        const auto background = findColour (backgroundColourId);
        // The name button and arrows get a background contrasted by 0.05, so they stand slightly
        // apart from the header background.
        presetNameButton->setColour (juce::TextButton::textColourOffId,
                                     findColour (PluginFooterComponentColourIds::buttonTextColourId));
        presetNameButton->setColour (juce::TextButton::buttonOnColourId, background);

        for (auto* b : { static_cast<juce::Button*> (presetNameButton.get()), previousPresetButton.get(), nextPresetButton.get() })
            if (b != nullptr)
                b->setColour (juce::TextButton::buttonColourId, background.contrasting (0.05f));
    }

    repaint();
    // The recreated buttons have no bounds yet, so the layout has to run again.
    resized();
}

} // namespace fendle
