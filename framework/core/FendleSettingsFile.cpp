/*
 * Keeps the plug-in's PropertiesFile in the user's configuration folder and stores per-manager XML
 * records in it. A preset manager's recent-file list and default preset share one element under
 * the manager's name, each in its own child, and each setter rewrites only its own child.
 */
#include "framework/core/FendleSettingsFile.h"
#include "framework/core/FendlePluginProcessor.h"
#include "framework/core/FendleDataFolders.h"

namespace fendle
{

juce::File SettingsFile::getFileFor (const juce::PropertiesFile::Options& options)
{
    auto config = juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {});
    // XDG_CONFIG_HOME is used only when set to an absolute path; otherwise the folder is .config
    // in the home directory.
    auto root = (config.isNotEmpty() && juce::File::isAbsolutePath (config))
                    ? juce::File (config)
                    : juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".config");

    // Leading dots are trimmed, so a suffix of "settings" or ".settings" gives the same name, and
    // an empty suffix adds no dot; folder A, name B and suffix .xml give root/A/B.xml.
    auto suffix = options.filenameSuffix.trimCharactersAtStart (".");
    return root.getChildFile (options.folderName)
               .getChildFile (options.applicationName + (suffix.isNotEmpty() ? "." + suffix : juce::String()));
}

SettingsFile::SettingsFile (PluginProcessor& p)
    : processor (p)
{
    auto options = processor.getPropertiesFileOptions();
    file = std::make_unique<juce::PropertiesFile> (getFileFor (options), options);
}

SettingsFile::~SettingsFile()
{
    // Unsaved changes are written out when the settings object is destroyed.
    if (file != nullptr && file->needsToBeSaved())
        file->save();
}

std::unique_ptr<juce::XmlElement> SettingsFile::getXmlValue (const juce::String& key) const
{
    return file->getXmlValue (key);
}

void SettingsFile::setXmlValue (const juce::String& key, const juce::XmlElement* xml)
{
    file->setValue (key, xml);
}

juce::String SettingsFile::getValue (const juce::String& key, const juce::String& defaultValue) const
{
    return file->getValue (key, defaultValue);
}

void SettingsFile::setValue (const juce::String& key, const juce::var& value)
{
    file->setValue (key, value);
}

juce::String SettingsFile::getRecentFiles (const juce::String& managerName) const
{
    if (auto xml = getXmlValue (managerName))
        if (auto* child = xml->getChildByName ("RECENT"))
            return child->getStringAttribute ("recentFiles");

    return {};
}

void SettingsFile::setRecentFiles (const juce::String& managerName, const juce::String& text)
{
    auto xml = getXmlValue (managerName);

    if (xml == nullptr)
        xml = std::make_unique<juce::XmlElement> (managerName);

    // Every earlier RECENT child is removed so exactly one remains, while other children such as
    // DEFAULT stay in the record.
    while (auto* old = xml->getChildByName ("RECENT"))
        xml->removeChildElement (old, true);

    auto* child = xml->createNewChildElement ("RECENT");
    child->setAttribute ("recentFiles", text);
    // The edited record only takes effect once it is stored again under the manager's key.
    setXmlValue (managerName, xml.get());
}

juce::String SettingsFile::getDefaultPreset (const juce::String& managerName) const
{
    if (auto xml = getXmlValue (managerName))
        if (auto* child = xml->getChildByName ("DEFAULT"))
            return child->getStringAttribute ("defaultPreset");

    return {};
}

void SettingsFile::setDefaultPreset (const juce::String& managerName, const juce::String& path)
{
    auto xml = getXmlValue (managerName);

    if (xml == nullptr)
        xml = std::make_unique<juce::XmlElement> (managerName);

    while (auto* old = xml->getChildByName ("DEFAULT"))
        xml->removeChildElement (old, true);

    auto* child = xml->createNewChildElement ("DEFAULT");
    child->setAttribute ("defaultPreset", path);
    setXmlValue (managerName, xml.get());
}

} // namespace fendle
