#pragma once

#include "framework/core/FendlePresetStateManager.h"

namespace fendle
{

class PluginProcessor;
class SettingsFile;

/** One bank set of preset files: factory, designers and user roots with one extension. */
class PresetFileManager
{
public:
    PresetFileManager (PluginProcessor& processor, PresetStateManager* firstStateManager,
                       const juce::File& factoryRoot, const juce::File& designersRoot,
                       const juce::File& userRoot, const juce::String& extension, SettingsFile& settings);
    virtual ~PresetFileManager();

    void addStateManager (PresetStateManager* manager);
    int getNumStateManagers() const noexcept { return stateManagers.size(); }
    PresetStateManager* getStateManager (int index) const;

    /** A regular file with this manager's extension, of sane size, holding a preset element. */
    bool isValidPresetFile (const juce::File& file) const;

    /** Applies a preset element as if the file had been loaded, without undo. */
    bool loadStateFromXml (const juce::XmlElement& xml, const juce::File& file);

    // Minimal stand-ins until the preset files land: no scanning, no reference record.
    /** Writes the child of every registered state manager, then the "lastPreset" record. */
    void saveStateToXml (juce::XmlElement& xml);
    /** The preset paths: user, then factory, then designers. */
    juce::StringArray getAllPresetFiles() const { return {}; }
    juce::File getCurrentPresetFile() const { return currentFile; }
    bool isCurrentPresetDirty() const noexcept { return false; }

    const juce::File& getFactoryRoot() const noexcept   { return factoryRoot; }
    const juce::File& getDesignersRoot() const noexcept { return designersRoot; }
    const juce::File& getUserRoot() const noexcept      { return userRoot; }
    const juce::String& getExtension() const noexcept   { return extension; }
    const juce::File& getCurrentFile() const noexcept   { return currentFile; }

    static constexpr juce::int64 maximumPresetFileSize = 16 * 1024 * 1024;

private:
    PluginProcessor& processor;
    juce::Array<juce::WeakReference<PresetStateManager>> stateManagers;
    juce::File factoryRoot, designersRoot, userRoot;
    juce::String extension;
    SettingsFile& settings;
    juce::File currentFile;
};

} // namespace fendle
