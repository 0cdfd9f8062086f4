#pragma once

#include <atomic>

#include "framework/core/common/FendleConcurrentListenerArray.h"
#include "framework/core/presets/FendlePresetFileManagerListener.h"
#include "framework/core/presets/FendlePresetValidityCache.h"
#include "framework/core/state/FendlePresetStateManager.h"

#include <functional>

namespace fendle
{

class PluginProcessor;
class SettingsFile;
class PresetFileManager;

/** One kind of preset file: factory, designers and user roots with one extension, the current
    preset with its dirty flag, the recent list and the state managers that make up a preset. */
class PresetFileManager : public PresetStateManager::Listener
{
public:
    PresetFileManager (PluginProcessor& processor, PresetStateManager* firstStateManager,
                       const juce::File& factoryRoot, const juce::File& designersRoot,
                       const juce::File& userRoot, const juce::String& extension, SettingsFile& settings);
    ~PresetFileManager() override;

    /** Called first by every loadStateFromXml when set. */
    std::function<void (const juce::XmlElement&, const juce::File&)> preLoadCallback;

    //==============================================================================
    void addStateManager (PresetStateManager* manager);
    int getNumStateManagers() const noexcept { return stateManagers.size(); }
    PresetStateManager* getStateManager (int index) const;

    void addListener (PresetFileManagerListener* listener);
    void removeListener (PresetFileManagerListener* listener);

    //==============================================================================
    const juce::File& getFactoryFolder() const noexcept   { return factoryRoot; }
    const juce::File& getDesignersFolder() const noexcept { return designersRoot; }
    const juce::File& getUserFolder() const noexcept      { return userRoot; }
    const juce::File& getFactoryRoot() const noexcept     { return factoryRoot; }
    const juce::File& getDesignersRoot() const noexcept   { return designersRoot; }
    const juce::File& getUserRoot() const noexcept        { return userRoot; }

    void setFactoryFolder (const juce::File& folder);
    void setDesignersFolder (const juce::File& folder);
    void setUserFolder (const juce::File& folder);

    void rescanFactoryPresets();
    void rescanDesignersPresets();
    void rescanUserPresets();

    const juce::StringArray& getFactoryPresets() const noexcept   { return factoryPresets; }
    const juce::StringArray& getDesignersPresets() const noexcept { return designersPresets; }
    const juce::StringArray& getUserPresets() const noexcept      { return userPresets; }
    /** The user list, then the factory list, then the designers list. Safe on host threads
        (never the audio thread): a copy taken while no rescan is replacing a list. */
    juce::StringArray getAllPresetFiles() const;

    /** Full path of the current preset; empty when there is none. Safe on host threads, like
        getAllPresetFiles. */
    juce::String getCurrentPresetFile() const;
    juce::File getCurrentFile() const;
    bool isCurrentPresetDirty() const noexcept           { return dirty.load(); }

    /** Message thread: applies a dirty mark recorded on another thread. */
    void handlePendingDirty();
    const juce::String& getAuthor() const noexcept       { return author; }
    const juce::String& getDescription() const noexcept  { return description; }
    /** A copy: the list may change on another thread. */
    juce::StringArray getRecentFiles() const;
    const juce::String& getExtension() const noexcept    { return extension; }
    /** The processor's undo manager, which user loads of a preset go through. */
    juce::UndoManager* getUndoManager() const noexcept   { return undoManager; }

    bool containsPresetFiles (const juce::File& folder) const;
    bool isFactoryFolderEmpty() const   { return ! containsPresetFiles (factoryRoot); }
    bool isDesignersFolderEmpty() const { return ! containsPresetFiles (designersRoot); }
    bool isUserFolderEmpty() const      { return ! containsPresetFiles (userRoot); }

    juce::String getFirstPresetFile() const;
    juce::File getInitPresetFile() const;
    bool createPresetFolder (const juce::File& folder);

    //==============================================================================
    /** A visible regular file under the size cap whose root element is the plug-in's, and that
        has this manager's extension or holds a part that a registered state manager loads. */
    bool isValidPresetFile (const juce::File& file) const;

    /** The root element of a valid preset file, read once through the untrusted-input reader;
        null when the file is not valid. */
    std::unique_ptr<juce::XmlElement> readPresetElement (const juce::File& file) const;

    void loadPresetFile (const juce::File& file, juce::UndoManager* undoManager);
    bool loadStateFromXml (const juce::XmlElement& element, const juce::File& file);
    void saveStateToXml (juce::XmlElement& element);
    void saveStatesToXml (juce::XmlElement& element);

    /** Writes the preset; only a file with this manager's extension inside the user bank, or one
        the user picked themselves (noteFileChosenByUser) outside the factory and designers banks, is
        written, and a failed write leaves the previous file (or none) in place. */
    bool savePresetFile (const juce::File& file);

    /** Records a preset file that the user picked themselves (dropped on the editor or opened
        from it), which may then be saved over where it is. A path that only came from a state or
        a preset reference is never recorded. */
    void noteFileChosenByUser (const juce::File& file);
    bool isFileChosenByUser (const juce::File& file) const;

    /** The user-bank file a typed name stands for, inside the given folder of the user bank
        (the user root when the folder is empty); the empty file when the name is not usable. */
    juce::File getUserPresetFileForName (const juce::String& typedName, const juce::File& folder = {}) const;

    /** The clipboard form of the current state: no reference record, single line. */
    juce::String createClipboardText();
    void copyStateToClipboard();
    void pasteStateFromClipboard();
    /** The paste step on a given text: the state it carries, never the current-preset reference. */
    bool pasteStateFromText (const juce::String& text);

    void presetStateChanged (PresetStateManager* manager) override;
    void setAuthor (const juce::String& text);
    void setDescription (const juce::String& text);

    juce::String getDescriptionFromXml (const juce::XmlElement& element) const;
    juce::String getAuthorFromXml (const juce::XmlElement& element) const;
    juce::String getPresetFileDescription (const juce::File& file) const;
    juce::String getPresetFileAuthor (const juce::File& file) const;

    void setRecentFiles (const juce::String& text);
    void resetMaxRecentFiles();
    void saveRecentFiles();
    int getMaxRecentFiles() const noexcept { return maxRecentFiles; }

    void setDefaultPresetFile (const juce::File& file);

    /** The state managers registered after construction (the product's curves) take their part
        of the default preset that the constructor loaded, as long as it is still the current,
        clean preset; it stays clean. The processor calls it once they are all registered. */
    void completeDefaultPresetLoad();

    /** Loads the neighbour of the current preset in the ring of lists. Lists whose folders
        changed on disk since their scan are scanned again first, and a neighbour that is gone or
        no longer valid is passed over, so that a step always reaches a preset on disk now. */
    void stepPreset (int delta);
    void loadNextPreset()     { stepPreset (1); }
    void loadPreviousPreset() { stepPreset (-1); }

    bool renamePresetFile (const juce::File& file, const juce::String& newName);
    bool deletePresetFile (const juce::File& file);

    //==============================================================================
    /** Resolves a reference record's root and relative path; the empty file unless the path is
        a plain relative path to a regular file inside the root it names that has this manager's
        extension or is a valid preset file. */
    juce::File resolveReference (int rootIndex, const juce::String& relativePath) const;

    /** The root index (0 factory, 1 user, 2 designers) and relative path of a file; -1 when
        it lies under none of the roots. */
    int getReferenceFor (const juce::File& file, juce::String& relativePath) const;

    /** The undoable load of a preset file, holding the state from before the load. */
    class LoadPresetFileAction : public juce::UndoableAction
    {
    public:
        LoadPresetFileAction (PresetFileManager& manager, const juce::File& file);
        ~LoadPresetFileAction() override;

        bool perform() override;
        bool undo() override;
        int getSizeInUnits() override { return 10; }

    private:
        PresetFileManager& manager;
        juce::File file;
        juce::XmlElement snapshot { "state" };
    };

    static constexpr juce::int64 maximumPresetFileSize = 16 * 1024 * 1024;
    static constexpr int maximumClipboardLength = 16 * 1024 * 1024;

private:
    juce::String getFirstManagerName() const;
    const juce::XmlElement* findOwnReferenceRecord (const juce::XmlElement& element) const;
    juce::File findOlderReference (const juce::XmlElement& element, bool& recordedDirty) const;
    bool isUnder (const juce::File& file, const juce::File& root) const;
    bool hasOwnExtension (const juce::File& file) const;
    bool isPlainFileName (const juce::String& name) const;
    /** What a root's last scan saw: the folders it listed with their stamps, and the validity
        of its files, so that a scan again parses only the files that changed. */
    struct ScanRecord
    {
        std::vector<FolderStamp> folders;
        // A folder changed within the clock step of its times may change again unseen.
        bool settled = false;
        PresetValidityCache validity;
    };

    // The lists in the order of the stepping ring.
    enum ListIndex { userList, factoryList, designersList, numLists };

    /** Scans one list again and raises its scanned event (only when the list changed, if asked).
        With trustUnchangedFolders the files of folders unchanged since the last scan keep their
        place in the list without being looked at. Returns whether the list changed. */
    bool rescanList (int index, bool onlyWhenChanged, bool trustUnchangedFolders);
    bool scanRoot (const juce::File& root, juce::StringArray& list, ScanRecord& record, bool requireExisting,
                   bool trustUnchangedFolders);
    bool hasChangedOnDisk (const ScanRecord& record) const;
    juce::String findStepTarget (int delta) const;
    void addToRecent (const juce::String& path);
    void removeFromRecent (const juce::String& path);
    void markDirty (bool shouldBeDirty);
    void setCurrentPreset (const juce::String& path, bool isDirty);
    void loadDefaultPresetFile();

    template <typename Callback>
    void callListeners (Callback&& callback);

    // Editors join and leave on the message thread while a host thread's state load notifies.
    ConcurrentListenerArray<PresetFileManagerListener> listeners;
    PluginProcessor& processor;
    juce::UndoManager* undoManager = nullptr;
    juce::Array<juce::WeakReference<PresetStateManager>> stateManagers;
    SettingsFile* settings = nullptr;
    juce::String description, author, extension, currentPreset;
    juce::StringArray factoryPresets, designersPresets, userPresets, recentPresets;
    juce::StringArray filesChosenByUser;
    int maxRecentFiles = 10;   // at least 1; changed only under sharedStateLock
    juce::File factoryRoot, designersRoot, userRoot;
    ScanRecord scans[numLists];   // message thread only, as scanning is
    std::atomic<bool> dirty { false };
    // A state change seen on another thread (MIDI or host automation on the audio thread):
    // the message thread marks the preset dirty later, in handlePendingDirty.
    std::atomic<bool> dirtyFromOtherThread { false };
    // Held while the message thread (or a host-thread load) changes the current preset path,
    // its dirty flag, the lists or the roots, and by host threads reading them (host programs,
    // the saved state). Never taken on the audio thread.
    mutable juce::CriticalSection sharedStateLock;
    // Set while a reference is being resolved, so that a record inside the referenced file is
    // not followed again (a file naming itself would recurse without end).
    bool resolvingReference = false;
    // The default preset loaded at construction, and how many state managers took part in it.
    juce::File defaultPresetLoaded;
    int managersAtDefaultLoad = 0;

    JUCE_DECLARE_NON_COPYABLE (PresetFileManager)
};

} // namespace fendle
