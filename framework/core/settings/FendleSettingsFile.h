#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace fendle
{

class PluginProcessor;

/** The per-user settings file of the plug-in, reached through the processor.

    Every instance in a process that names the same file shares one open file (reference-counted,
    released by the last holder), so instances changing different keys never undo each other's
    changes by saving a stale copy. */
class SettingsFile
{
public:
    explicit SettingsFile (PluginProcessor& processor);
    ~SettingsFile();

    /** Where the file lives for these options: the user's configuration folder
        ($XDG_CONFIG_HOME, else ~/.config) / folderName / applicationName.suffix. */
    static juce::File getFileFor (const juce::PropertiesFile::Options& options);

    /** The keys of the whole system. */
    struct Keys
    {
        static constexpr const char* language = "language";
        static constexpr const char* frozen = "frozen";
        static constexpr const char* lastVersionCheck = "lastVersionCheck";
        static constexpr const char* lastChangeLogTime = "lastChangeLogTime";
        static constexpr const char* checkVersionOnStartup = "checkVersionOnStartup";
        static constexpr const char* allowHiResUI = "allowHiResUI";
        static constexpr const char* defaultWidth = "defaultWidth";
        static constexpr const char* defaultHeight = "defaultHeight";
        static constexpr const char* defaultTheme = "defaultTheme";
    };

    std::unique_ptr<juce::XmlElement> getXmlValue (const juce::String& key) const;
    void setXmlValue (const juce::String& key, const juce::XmlElement* xml);
    juce::String getValue (const juce::String& key, const juce::String& defaultValue = {}) const;
    void setValue (const juce::String& key, const juce::var& value);

    juce::String getLanguage() const;
    void setLanguage (const juce::String& languageCode);

    /** Every parameter's identifier mapped to "1" (frozen by default) or "0". */
    juce::StringPairArray getFrozenDefaults() const;
    /** Stores the current frozen flags as the defaults. */
    void setFrozenDefaults();

    juce::String getRecentFiles (const juce::String& managerName) const;
    void setRecentFiles (const juce::String& managerName, const juce::String& text);
    juce::String getDefaultPreset (const juce::String& managerName) const;
    void setDefaultPreset (const juce::String& managerName, const juce::String& path);

    /** Milliseconds since 1970; 0 when never stored. */
    juce::int64 getLastVersionCheck() const;
    void setLastVersionCheck (juce::int64 milliseconds);
    juce::int64 getLastChangeLogTime() const;
    void setLastChangeLogTime (juce::int64 milliseconds);

    bool getCheckVersionOnStartup() const;
    void setCheckVersionOnStartup (bool shouldCheck);
    bool getAllowHiResUI() const;

    /** The default editor size in pixels; -1 when none is stored. */
    int getDefaultWidth() const;
    int getDefaultHeight() const;
    void setDefaultSize (int width, int height);

    /** 0 dark, 1 light. */
    int getDefaultTheme() const;
    void setDefaultTheme (int theme);

    /** Writes pending changes now; false when the file could not be written. */
    bool saveIfNeeded();

    const juce::File& getFile() const noexcept;
    juce::PropertiesFile& getPropertiesFile() noexcept;

    /** The process-wide store of open settings files, one per path. */
    class SharedFile;

private:
    juce::int64 getInteger (const char* key, juce::int64 defaultValue) const;
    void setChild (const juce::String& key, const juce::String& childTag,
                   const juce::String& attribute, const juce::String& value);
    juce::String getChildAttribute (const juce::String& key, const juce::String& childTag,
                                    const juce::String& attribute) const;

    PluginProcessor& processor;
    SharedFile* shared = nullptr;

    JUCE_DECLARE_NON_COPYABLE (SettingsFile)
};

} // namespace fendle
