/*
 * Binds one kind of preset file to the processor's state managers. Construction scans the three
 * roots, restores the recent list from settings and loads the default preset, and only then
 * listens to the first state manager. A state change comes back as a dirty mark, set at once on
 * the message thread or deferred through dirtyFromOtherThread to handlePendingDirty. Host threads
 * share the current path and dirty flag under sharedStateLock. LoadPresetFileAction puts a user
 * load into the undo manager together with a snapshot of the state from before it.
 */
#include "framework/core/presets/FendlePresetFileManagerHelpers.h"
#include "framework/core/processor/FendlePluginProcessor.h"
#include "framework/core/settings/FendleSettingsFile.h"

namespace fendle
{

using namespace presetfiles;

PresetFileManager::PresetFileManager (PluginProcessor& p, PresetStateManager* first,
                                      const juce::File& factory, const juce::File& designers,
                                      const juce::File& user, const juce::String& ext, SettingsFile& s)
    : processor (p), undoManager (&p.getUndoManager()), settings (&s)
{
    if (first != nullptr)
        stateManagers.add (first);

    // Both "fpr" and ".fpr" become ".fpr", so later extension checks always compare against a
    // leading dot.
    extension = ext.startsWithChar ('.') ? ext : "." + ext;

    factoryRoot = factory;
    // Each root member is assigned before its rescan, because the rescan and the event that
    // follows read the member.
    rescanFactoryPresets();
    callListeners ([&] (PresetFileManagerListener& l) { l.factoryFolderChanged (this, factoryRoot); });

    designersRoot = designers;
    rescanDesignersPresets();
    callListeners ([&] (PresetFileManagerListener& l) { l.designersFolderChanged (this, designersRoot); });

    userRoot = user;
    rescanUserPresets();
    callListeners ([&] (PresetFileManagerListener& l) { l.userFolderChanged (this, userRoot); });

    // The key is the first state manager's name; with no first manager it is empty and no recent
    // list is restored.
    const auto key = getFirstManagerName();

    if (settings != nullptr && key.isNotEmpty())
    {
        const auto stored = settings->getRecentFiles (key);

        if (stored.isNotEmpty())
            setRecentFiles (stored);
    }

    // Only the first state manager is registered yet: the default preset gives the parameters
    // their values now, before the processor applies the freezer defaults. The state managers
    // registered later take their part in completeDefaultPresetLoad.
    loadDefaultPresetFile();

    // Registering only after the default load keeps that load's state changes from reaching
    // presetStateChanged and marking the fresh preset dirty.
    for (auto& ref : stateManagers)
        if (auto* manager = ref.get())
            manager->addListener (this);
}

PresetFileManager::~PresetFileManager()
{
    // Weak references: a state manager that was already destroyed yields null and is skipped.
    for (auto& ref : stateManagers)
        if (auto* manager = ref.get())
            manager->removeListener (this);
}

void PresetFileManager::addStateManager (PresetStateManager* manager)
{
    if (manager == nullptr)
        return;

    stateManagers.add (manager);
    manager->addListener (this);
}

PresetStateManager* PresetFileManager::getStateManager (int index) const
{
    // An index out of range gives an empty weak reference and so nullptr.
    return stateManagers[index].get();
}

juce::String PresetFileManager::getFirstManagerName() const
{
    if (auto* first = stateManagers[0].get())
        return first->getName();

    return {};
}

void PresetFileManager::addListener (PresetFileManagerListener* listener)
{
    if (listener == nullptr)
        return;

    listeners.add (listener);

    // A host thread's state load may set the current preset meanwhile: read it once, locked.
    const auto file = getCurrentFile();

    // A newly added listener learns the current preset's name and dirty state at once; nothing is
    // sent when there is no preset or its file is gone.
    if (file != juce::File() && file.exists())
    {
        callListeners ([&] (PresetFileManagerListener& l) { l.presetFileLoaded (this, file, file.getFileNameWithoutExtension()); });
        callListeners ([&] (PresetFileManagerListener& l) { l.currentPresetDirtyChanged (this, file, dirty); });
    }
}

void PresetFileManager::removeListener (PresetFileManagerListener* listener)
{
    listeners.remove (listener);
}

juce::String PresetFileManager::getCurrentPresetFile() const
{
    const juce::ScopedLock sl (sharedStateLock);
    return currentPreset;
}

juce::File PresetFileManager::getCurrentFile() const
{
    const auto path = getCurrentPresetFile();
    return path.isEmpty() ? juce::File() : juce::File (path);
}

void PresetFileManager::setCurrentPreset (const juce::String& path, bool isDirty)
{
    const juce::ScopedLock sl (sharedStateLock);
    currentPreset = path;
    dirty = isDirty;
}

//==============================================================================
void PresetFileManager::markDirty (bool shouldBeDirty)
{
    {
        const juce::ScopedLock sl (sharedStateLock);
        // Only the write is locked; listeners are told outside the lock, so they never run while
        // host threads wait on it.
        dirty = shouldBeDirty;
    }

    const auto file = getCurrentFile();
    callListeners ([&] (PresetFileManagerListener& l) { l.currentPresetDirtyChanged (this, file, shouldBeDirty); });
}

void PresetFileManager::presetStateChanged (PresetStateManager*)
{
    // Listeners are components and file names: never told from the audio thread.
    if (! juce::MessageManager::existsAndIsCurrentThread())
    {
        // Off the message thread the only work is an atomic store, with no lock, allocation or
        // listener call; the message thread later applies it in handlePendingDirty.
        dirtyFromOtherThread.store (true);
        return;
    }

    // A preset that is already dirty raises no repeated event.
    if (! dirty)
        markDirty (true);
}

void PresetFileManager::handlePendingDirty()
{
    // The exchange reads and clears the flag in one step, so a mark made by the audio thread in
    // between is not lost.
    if (dirtyFromOtherThread.exchange (false) && ! dirty)
        markDirty (true);
}

void PresetFileManager::setAuthor (const juce::String& text)
{
    author = text;
    // An author edit counts as a state change and makes the current preset dirty, like a parameter
    // edit does.
    presetStateChanged (nullptr);
}

void PresetFileManager::setDescription (const juce::String& text)
{
    description = text;
    presetStateChanged (nullptr);
}

juce::String PresetFileManager::getDescriptionFromXml (const juce::XmlElement& element) const
{
    // The root attribute comes first; if it is empty, the text falls back to the first state
    // manager's own child, provided that manager can load the element.
    auto text = element.getStringAttribute ("description");

    if (text.isEmpty())
        if (auto* first = stateManagers[0].get())
            if (first->canLoad (element))
                if (auto* child = first->findOwnChild (element))
                    text = child->getStringAttribute ("description");

    return text;
}

juce::String PresetFileManager::getAuthorFromXml (const juce::XmlElement& element) const
{
    auto text = element.getStringAttribute ("author");

    if (text.isEmpty())
        if (auto* first = stateManagers[0].get())
            if (first->canLoad (element))
                if (auto* child = first->findOwnChild (element))
                    text = child->getStringAttribute ("author");

    return text;
}

//==============================================================================
PresetFileManager::LoadPresetFileAction::LoadPresetFileAction (PresetFileManager& m, const juce::File& f)
    : manager (m), file (f)
{
    // The snapshot is taken when the action is created, before perform, so undo returns to the
    // state from just before the load.
    manager.saveStateToXml (snapshot);
}

PresetFileManager::LoadPresetFileAction::~LoadPresetFileAction() = default;

bool PresetFileManager::LoadPresetFileAction::perform()
{
    if (auto xml = manager.readPresetElement (file))
        if (file.getFullPathName() != manager.currentPreset || manager.dirty)
            manager.loadStateFromXml (*xml, file);

    return true;
}

bool PresetFileManager::LoadPresetFileAction::undo()
{
    // The snapshot came from no preset file, so it is loaded with the empty file.
    manager.loadStateFromXml (snapshot, {});
    return true;
}

} // namespace fendle
