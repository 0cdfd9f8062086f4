/*
 * Gives typed access to the per-user settings file, with every SettingsFile of the process naming
 * one path sharing a single SharedFile taken from a registry keyed by full path and counted by
 * reference. SharedFile holds the values in a juce::PropertiesFile that is given no path, used
 * only as an in-memory store, a lock and a change broadcaster. It reads the XML file itself
 * through the untrusted-input reader and writes it back when a change is broadcast, when
 * saveIfNeeded() is called, and when the last holder releases it. Values that hold XML are parsed
 * through the same untrusted reader, and read-modify-write steps hold the store's lock.
 */
#include "framework/core/settings/FendleSettingsFile.h"
#include "framework/core/state/FendleFrozenPresetStateManager.h"
#include "framework/core/processor/FendlePluginProcessor.h"
#include "framework/core/state/FendleUntrustedInput.h"

#include <map>

namespace fendle
{

//==============================================================================
class SettingsFile::SharedFile : private juce::ChangeListener
{
public:
    /** Settings files are small; anything larger is not ours. */
    static constexpr juce::int64 maximumFileSize = 4 * 1024 * 1024;

    SharedFile (const juce::File& f, const juce::PropertiesFile::Options& options)
        : file (f),
          // The dependency is never given the path: it would parse the file by itself, following
          // document types and any nesting depth. The file is read and written here instead.
          properties (juce::File(), options)
    {
        load();
        // The listener is added after load(), and load() writes into the store directly, so the
        // values just read cause neither a broadcast nor a save.
        properties.addChangeListener (this);
    }

    ~SharedFile() override
    {
        properties.removeChangeListener (this);
    }

    bool save()
    {
        // Holding the store's lock keeps a setValue() from another thread out of the gap between
        // writing and clearing the flag, so such a change cannot be marked saved without being
        // written.
        const juce::ScopedLock sl (properties.getLock());

        if (! properties.needsToBeSaved())
            return true;

        // The flag stays set on failure, so the next save tries again.
        if (! write())
            return false;

        properties.setNeedsToBeSaved (false);
        return true;
    }

    // The first opener's options are the ones used; a later acquire of the same path ignores its
    // own options.
    static SharedFile* acquire (const juce::File& f, const juce::PropertiesFile::Options& options)
    {
        const juce::SpinLock::ScopedLockType sl (getLock());
        auto& entry = getRegistry()[f.getFullPathName()];

        if (entry == nullptr)
            entry = new SharedFile (f, options);

        ++entry->refCount;
        return entry;
    }

    static void release (SharedFile* shared)
    {
        if (shared == nullptr)
            return;

        // The last holder saves and closes the file while still registered, so that a holder
        // opened at the same moment reads what was saved rather than what was on disk before.
        const juce::SpinLock::ScopedLockType sl (getLock());

        // refCount is changed only under the registry lock, so exactly one release sees it reach
        // zero.
        if (--shared->refCount > 0)
            return;

        // The lock is held until the object is deleted, so an acquire of this path made meanwhile
        // waits and then builds a new SharedFile that loads what was just saved.
        getRegistry().erase (shared->file.getFullPathName());

        shared->save();
        delete shared;
    }

    const juce::File file;

private:
    // The dependency's XML form of a properties file, read through the untrusted-input reader.
    // A missing, oversized or malformed file reads as empty; the first change replaces it.
    void load()
    {
        auto doc = untrusted::readXmlFile (file, maximumFileSize);

        // A file whose root is anything other than PROPERTIES leaves the store empty.
        if (doc == nullptr || ! doc->hasTagName ("PROPERTIES"))
            return;

        // getAllProperties() gives the store's array itself; setting it bypasses setValue(), so
        // nothing is marked as needing a save.
        auto& values = properties.getAllProperties();

        for (auto* e : doc->getChildWithTagNameIterator ("VALUE"))
        {
            const auto name = e->getStringAttribute ("name");

            if (name.isEmpty())
                continue;

            // A VALUE with a child element stores that child as single-line XML without header,
            // otherwise the "val" attribute; entries without a name are skipped, and a repeated
            // name keeps the last value.
            if (auto* child = e->getFirstChildElement())
                values.set (name, child->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()));
            else
                values.set (name, e->getStringAttribute ("val"));
        }
    }

    // Written in the dependency's XML form, values that hold XML as elements.
    bool write()
    {
        juce::XmlElement doc ("PROPERTIES");
        const auto& values = properties.getAllProperties();

        // Keys and values are read at the same index, which pairs them as the store holds them.
        for (int i = 0; i < values.size(); ++i)
        {
            auto* e = doc.createNewChildElement ("VALUE");
            e->setAttribute ("name", values.getAllKeys()[i]);

            // Any value that parses as XML is nested as an element, and load() reads it back as
            // that element's single-line text.
            if (auto child = untrusted::parseXml (values.getAllValues()[i]))
                e->addChildElement (child.release());
            else
                e->setAttribute ("val", values.getAllValues()[i]);
        }

        // Fails when the folder cannot be created or the file cannot be written.
        return file.getParentDirectory().createDirectory() && doc.writeTo (file, {});
    }

    void changeListenerCallback (juce::ChangeBroadcaster*) override
    {
        // Each broadcast of a change ends in a write of all pending values.
        save();
    }

public:
    // Public so that SettingsFile can reach the store and its lock directly.
    juce::PropertiesFile properties;

private:
    // Function-local statics are created on first use, and that creation is thread-safe.
    static juce::SpinLock& getLock()
    {
        static juce::SpinLock lock;
        return lock;
    }

    static std::map<juce::String, SharedFile*>& getRegistry()
    {
        static std::map<juce::String, SharedFile*> registry;
        return registry;
    }

    int refCount = 0;
};

//==============================================================================
juce::File SettingsFile::getFileFor (const juce::PropertiesFile::Options& options)
{
    // XDG_CONFIG_HOME counts only when set and absolute; a relative value falls back to ~/.config.
    auto config = juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {});
    auto root = (config.isNotEmpty() && juce::File::isAbsolutePath (config))
                    ? juce::File (config)
                    : juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".config");

    // Leading dots are dropped so that one dot is added: applicationName "Synth" with suffix
    // ".settings" gives <root>/<folderName>/Synth.settings, and an empty suffix adds no dot.
    auto suffix = options.filenameSuffix.trimCharactersAtStart (".");
    return root.getChildFile (options.folderName)
               .getChildFile (options.applicationName + (suffix.isNotEmpty() ? "." + suffix : juce::String()));
}

SettingsFile::SettingsFile (PluginProcessor& p)
    : processor (p)
{
    const auto options = processor.getPropertiesFileOptions();
    shared = SharedFile::acquire (getFileFor (options), options);
}

SettingsFile::~SettingsFile()
{
    // Pending changes are written even when other holders remain; release() saves again only for
    // the last one.
    saveIfNeeded();
    SharedFile::release (shared);
}

juce::PropertiesFile& SettingsFile::getPropertiesFile() noexcept
{
    return shared->properties;
}

const juce::File& SettingsFile::getFile() const noexcept
{
    return shared->file;
}

bool SettingsFile::saveIfNeeded()
{
    return shared->save();
}

std::unique_ptr<juce::XmlElement> SettingsFile::getXmlValue (const juce::String& key) const
{
    // The dependency parses whatever text the key holds: keep its shape within bounds first.
    const auto text = shared->properties.getValue (key);

    // An absent or empty value gives null rather than a parse failure.
    if (text.isEmpty())
        return {};

    return untrusted::parseXml (text);
}

void SettingsFile::setXmlValue (const juce::String& key, const juce::XmlElement* xml)
{
    shared->properties.setValue (key, xml);
}

juce::String SettingsFile::getValue (const juce::String& key, const juce::String& defaultValue) const
{
    return shared->properties.getValue (key, defaultValue);
}

void SettingsFile::setValue (const juce::String& key, const juce::var& value)
{
    shared->properties.setValue (key, value);
}

juce::int64 SettingsFile::getInteger (const char* key, juce::int64 defaultValue) const
{
    auto& file = shared->properties;
    // Holding the lock keeps the key from being removed between the check and the read; the lock
    // is re-entrant, so getValue() may lock it again.
    const juce::ScopedLock sl (file.getLock());

    if (! file.containsKey (key))
        return defaultValue;

    // 64 bits: the millisecond keys do not fit an int.
    return untrusted::readInteger (file.getValue (key));
}

//==============================================================================
juce::String SettingsFile::getLanguage() const
{
    return getValue (Keys::language, {});
}

void SettingsFile::setLanguage (const juce::String& languageCode)
{
    setValue (Keys::language, languageCode);
}

juce::int64 SettingsFile::getLastVersionCheck() const        { return getInteger (Keys::lastVersionCheck, 0); }
// Stored as decimal text and read back through getInteger().
void SettingsFile::setLastVersionCheck (juce::int64 ms)     { setValue (Keys::lastVersionCheck, juce::String (ms)); }
juce::int64 SettingsFile::getLastChangeLogTime() const       { return getInteger (Keys::lastChangeLogTime, 0); }
void SettingsFile::setLastChangeLogTime (juce::int64 ms)    { setValue (Keys::lastChangeLogTime, juce::String (ms)); }

bool SettingsFile::getCheckVersionOnStartup() const
{
    // A missing key reads as "1" and so as true; any other text, "true" included, reads as false.
    return getValue (Keys::checkVersionOnStartup, "1") == "1";
}

void SettingsFile::setCheckVersionOnStartup (bool shouldCheck)
{
    setValue (Keys::checkVersionOnStartup, shouldCheck ? "1" : "0");
}

bool SettingsFile::getAllowHiResUI() const
{
    return getValue (Keys::allowHiResUI, "1") == "1";
}

// Stored numbers are 64-bit: 3000000000 clamps to 2147483647, and -5000000000 to the lowest int.
static int clampToInt (juce::int64 v) noexcept
{
    return (int) juce::jlimit ((juce::int64) std::numeric_limits<int>::min(),
                               (juce::int64) std::numeric_limits<int>::max(), v);
}

// -1 when the key is absent.
int SettingsFile::getDefaultWidth() const   { return clampToInt (getInteger (Keys::defaultWidth, -1)); }
int SettingsFile::getDefaultHeight() const  { return clampToInt (getInteger (Keys::defaultHeight, -1)); }

void SettingsFile::setDefaultSize (int width, int height)
{
    auto& file = shared->properties;
    // Both keys are set under one lock, so another holder taking the lock never sees a width from
    // one call with a height from another.
    const juce::ScopedLock sl (file.getLock());
    setValue (Keys::defaultWidth, juce::String (width));
    setValue (Keys::defaultHeight, juce::String (height));
}

int SettingsFile::getDefaultTheme() const   { return clampToInt (getInteger (Keys::defaultTheme, 0)); }
void SettingsFile::setDefaultTheme (int theme) { setValue (Keys::defaultTheme, juce::String (theme)); }

//==============================================================================
juce::StringPairArray SettingsFile::getFrozenDefaults() const
{
    // Keys are compared ignoring case, so identifiers differing only in case share one entry.
    juce::StringPairArray result (true);
    const auto ids = processor.getAllParamIds();
    const auto frozen = getXmlValue (Keys::frozen);

    for (auto& id : ids)
    {
        bool isFrozen = false;

        // An identifier that is not a valid XML name cannot be an attribute and so always maps to
        // "0".
        if (frozen != nullptr && juce::XmlElement::isValidXmlName (id))
        {
            // The first STATES element carrying the attribute decides, and only "1" after trimming
            // counts as frozen.
            for (auto* states : frozen->getChildWithTagNameIterator ("STATES"))
            {
                if (states->hasAttribute (id))
                {
                    isFrozen = states->getStringAttribute (id).trim() == "1";
                    break;
                }
            }
        }

        result.set (id, isFrozen ? "1" : "0");
    }

    return result;
}

void SettingsFile::setFrozenDefaults()
{
    // The read of the stored element, its change and the store happen under one lock, so another
    // holder's change in between is not lost.
    auto& file = shared->properties;
    const juce::ScopedLock sl (file.getLock());

    auto frozen = getXmlValue (Keys::frozen);

    if (frozen == nullptr)
        frozen = std::make_unique<juce::XmlElement> ("FROZEN");

    auto states = std::make_unique<juce::XmlElement> ("STATES");
    const auto ids = processor.getAllParamIds();
    auto* manager = processor.getFrozenManager();

    // Without a frozen manager every valid identifier is stored as "0".
    for (int i = ids.size(); --i >= 0;)
        if (juce::XmlElement::isValidXmlName (ids[i]))
            states->setAttribute (ids[i], manager != nullptr && manager->isFrozen (ids[i]) ? "1" : "0");

    // Earlier STATES elements are all replaced by the new one; other children of the stored
    // element are kept.
    frozen->deleteAllChildElementsWithTagName ("STATES");
    frozen->addChildElement (states.release());
    setXmlValue (Keys::frozen, frozen.get());
}

juce::String SettingsFile::getChildAttribute (const juce::String& key, const juce::String& childTag,
                                              const juce::String& attribute) const
{
    // Only the first child with the tag is read; an absent key, child or attribute gives an empty
    // string.
    if (auto xml = getXmlValue (key))
        if (auto* child = xml->getChildByName (childTag))
            return child->getStringAttribute (attribute);

    return {};
}

void SettingsFile::setChild (const juce::String& key, const juce::String& childTag,
                             const juce::String& attribute, const juce::String& value)
{
    // Read, change and store under the file's lock, so that another instance's change of the
    // same key in between is not lost.
    auto& file = shared->properties;
    const juce::ScopedLock sl (file.getLock());

    auto xml = getXmlValue (key);

    if (xml == nullptr)
    {
        // A new root is named after the key, so a key that is not a valid XML name, such as one
        // with a space, stores nothing; an element already stored under that key is reused
        // whatever its tag.
        if (! juce::XmlElement::isValidXmlName (key))
            return;

        xml = std::make_unique<juce::XmlElement> (key);
    }

    // One child per tag is kept; other children stay.
    xml->deleteAllChildElementsWithTagName (childTag);
    xml->createNewChildElement (childTag)->setAttribute (attribute, value);
    setXmlValue (key, xml.get());
}

juce::String SettingsFile::getRecentFiles (const juce::String& managerName) const
{
    // Recent files sit in the element stored under the manager's name, as the "recentFiles"
    // attribute of its RECENT child.
    return getChildAttribute (managerName, "RECENT", "recentFiles");
}

void SettingsFile::setRecentFiles (const juce::String& managerName, const juce::String& text)
{
    setChild (managerName, "RECENT", "recentFiles", text);
}

juce::String SettingsFile::getDefaultPreset (const juce::String& managerName) const
{
    return getChildAttribute (managerName, "DEFAULT", "defaultPreset");
}

void SettingsFile::setDefaultPreset (const juce::String& managerName, const juce::String& path)
{
    setChild (managerName, "DEFAULT", "defaultPreset", path);
}

} // namespace fendle
