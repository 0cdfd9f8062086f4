/*
 * Declares a wrapper that puts the plug-in's PropertiesFile at a path of its own choosing and adds
 * helpers for per-manager recent-file and default-preset records.
 */
#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace fendle
{

class PluginProcessor;

/** The per-user settings file of the plug-in. */
class SettingsFile
{
public:
    explicit SettingsFile (PluginProcessor& processor);
    ~SettingsFile();

    /** Where the file lives for these options: the user's configuration folder / folderName /
        applicationName.suffix. */
    static juce::File getFileFor (const juce::PropertiesFile::Options& options);

    // Returns null when the key holds no parsable XML.
    std::unique_ptr<juce::XmlElement> getXmlValue (const juce::String& key) const;
    void setXmlValue (const juce::String& key, const juce::XmlElement* xml);
    juce::String getValue (const juce::String& key, const juce::String& defaultValue = {}) const;
    void setValue (const juce::String& key, const juce::var& value);

    juce::String getRecentFiles (const juce::String& managerName) const;
    void setRecentFiles (const juce::String& managerName, const juce::String& text);
    juce::String getDefaultPreset (const juce::String& managerName) const;
    void setDefaultPreset (const juce::String& managerName, const juce::String& path);

    // Valid for the whole life of the object, since the constructor always creates the file.
    juce::PropertiesFile& getPropertiesFile() noexcept { return *file; }

private:
    PluginProcessor& processor;
    // Created in the constructor and saved, when dirty, by the destructor.
    std::unique_ptr<juce::PropertiesFile> file;

    JUCE_DECLARE_NON_COPYABLE (SettingsFile)
};

} // namespace fendle
