/*
 * Declares every event a preset file manager sends to its listeners. Every method is pure virtual,
 * so an implementor must override all of them, the never-raised ones included. The manager calls
 * listeners last to first.
 */
#pragma once

#include <juce_core/juce_core.h>

namespace fendle
{

class PresetFileManager;

/** The events of a preset file manager; every one passes the manager first. */
class PresetFileManagerListener
{
public:
    virtual ~PresetFileManagerListener() = default;

    virtual void presetFileSaved (PresetFileManager*, const juce::File& file, const juce::String& name) = 0;
    virtual void presetFileLoaded (PresetFileManager*, const juce::File& file, const juce::String& name) = 0;
    // Raised after the new folder has been rescanned and its scanned event sent.
    virtual void factoryFolderChanged (PresetFileManager*, const juce::File& folder) = 0;
    virtual void designersFolderChanged (PresetFileManager*, const juce::File& folder) = 0;
    virtual void userFolderChanged (PresetFileManager*, const juce::File& folder) = 0;
    // Sent after every full rescan, and after a rescan triggered by stepping only when the list
    // changed.
    virtual void factoryPresetsScanned (PresetFileManager*) = 0;
    virtual void designersPresetsScanned (PresetFileManager*) = 0;
    virtual void userPresetsScanned (PresetFileManager*) = 0;
    virtual void presetFileRenamed (PresetFileManager*, const juce::File& oldFile, const juce::File& newFile) = 0;
    /** Never raised; implementors treat it like presetFileDeleted. */
    virtual void presetFileRemoved (PresetFileManager*, const juce::File& file) = 0;
    virtual void presetFileDeleted (PresetFileManager*, const juce::File& file, const juce::String& name) = 0;
    // Receives a copy of the list taken under the manager's lock.
    virtual void recentPresetsChanged (PresetFileManager*, const juce::StringArray& recentFiles) = 0;
    /** Never raised. */
    virtual void reservedNotification (PresetFileManager*) = 0;
    virtual void presetFolderCreated (PresetFileManager*, const juce::File& folder) = 0;
    virtual void currentPresetDirtyChanged (PresetFileManager*, const juce::File& currentFile, bool dirty) = 0;
};

} // namespace fendle
