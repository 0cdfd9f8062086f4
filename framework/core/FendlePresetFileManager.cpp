/*
 * Holds three preset folders, one file extension and a list of weakly held state managers, and
 * moves plug-in state between those managers and preset XML. isValidPresetFile checks a file
 * cheaply before it is parsed. loadStateFromXml hands one element to every live manager and
 * remembers the file only when at least one accepted it. saveStateToXml lets each live manager
 * append its own child.
 */
#include "framework/core/FendlePresetFileManager.h"
#include "framework/core/FendlePluginProcessor.h"

namespace fendle
{

PresetFileManager::PresetFileManager (PluginProcessor& p, PresetStateManager* first,
                                      const juce::File& factory, const juce::File& designers,
                                      const juce::File& user, const juce::String& ext, SettingsFile& s)
    : processor (p), factoryRoot (factory), designersRoot (designers), userRoot (user), extension (ext), settings (s)
{
    addStateManager (first);
}

PresetFileManager::~PresetFileManager() = default;

void PresetFileManager::addStateManager (PresetStateManager* manager)
{
    if (manager != nullptr)
        stateManagers.addIfNotAlreadyThere (manager);
}

PresetStateManager* PresetFileManager::getStateManager (int index) const
{
    return stateManagers[index].get();
}

bool PresetFileManager::isValidPresetFile (const juce::File& file) const
{
    if (! file.existsAsFile() || ! file.hasFileExtension (extension))
        return false;

    juce::FileInputStream in (file);

    if (! in.openedOk())
        return false;

    const auto size = in.getTotalLength();

    // Empty files and files over maximumPresetFileSize (16 MiB) are refused before the whole text
    // is read into memory.
    if (size <= 0 || size > maximumPresetFileSize)
        return false;

    auto xml = juce::parseXML (in.readEntireStreamAsString());
    return xml != nullptr && xml->hasTagName (processor.getCleanName());
}

bool PresetFileManager::loadStateFromXml (const juce::XmlElement& xml, const juce::File& file)
{
    bool loaded = false;

    // Every live manager sees the element, even after another has accepted it; a deleted manager
    // reads back as null through its weak reference and is skipped.
    for (auto& ref : stateManagers)
        if (auto* manager = ref.get())
            loaded = manager->loadFromXml (xml) || loaded;

    if (loaded)
        currentFile = file;

    return loaded;
}

void PresetFileManager::saveStateToXml (juce::XmlElement& xml)
{
    for (auto& ref : stateManagers)
        if (auto* manager = ref.get())
            manager->saveToXml (xml);
}

} // namespace fendle
