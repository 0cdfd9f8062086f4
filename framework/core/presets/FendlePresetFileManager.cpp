#include "framework/core/presets/FendlePresetFileManager.h"
#include "framework/core/common/FendleListeners.h"
#include "framework/core/presets/FendleDataFolders.h"
#include "framework/core/platform/FendleFileSystem.h"
#include "framework/core/processor/FendlePluginProcessor.h"
#include "framework/core/settings/FendleSettingsFile.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstring>

namespace fendle
{

namespace
{
    constexpr const char* referenceTag = "lastPreset";
    constexpr const char* olderReferenceSuffix = "LastLoadedPreset";
    const char* const rootNames[] = { "FACTORY", "USER", "DESIGNER" };

    // Preset and curve elements nest a few levels; the dependency's parser recurses once per
    // level, so a hostile text of a few megabytes could otherwise exhaust the stack.
    constexpr int maximumXmlDepth = 128;

    bool skipPast (juce::String::CharPointerType& p, const char* terminator)
    {
        const auto index = p.indexOf (juce::CharPointer_ASCII (terminator));

        if (index < 0)
            return false;

        p += index + (int) std::strlen (terminator);
        return true;
    }

    bool isNestingShallow (const juce::String& text)
    {
        int depth = 0;
        auto p = text.getCharPointer();

        for (;;)
        {
            const auto c = p.getAndAdvance();

            if (c == 0)
                return true;

            if (c != '<')
                continue;

            if (p.compareUpTo (juce::CharPointer_ASCII ("!--"), 3) == 0)
            {
                if (! skipPast (p, "-->"))
                    return true;

                continue;
            }

            if (p.compareUpTo (juce::CharPointer_ASCII ("![CDATA["), 8) == 0)
            {
                if (! skipPast (p, "]]>"))
                    return true;

                continue;
            }

            if (*p == '?')
            {
                if (! skipPast (p, "?>"))
                    return true;

                continue;
            }

            const bool special = *p == '!';
            const bool closing = *p == '/';
            juce::juce_wchar quote = 0, previous = 0;

            for (;;)
            {
                const auto t = p.getAndAdvance();

                if (t == 0)
                    return true;

                if (quote != 0)
                {
                    if (t == quote)
                        quote = 0;
                }
                else if (t == '"' || t == '\'')
                {
                    quote = t;
                }
                else if (t == '>')
                {
                    if (closing)
                        --depth;
                    else if (! special && previous != '/' && ++depth > maximumXmlDepth)
                        return false;

                    break;
                }

                if (! juce::CharacterFunctions::isWhitespace (t))
                    previous = t;
            }
        }
    }

    std::unique_ptr<juce::XmlElement> parseUntrustedXml (const juce::String& text)
    {
        if (text.isEmpty() || ! isNestingShallow (text))
            return {};

        return juce::parseXML (text);
    }

    bool isReferenceRecordTag (const juce::String& tag)
    {
        return tag.equalsIgnoreCase (referenceTag) || tag.endsWithIgnoreCase (olderReferenceSuffix);
    }

    // A relative path that can only go down: no empty, "." or ".." segment and nothing that
    // makes it absolute.
    bool isPlainRelativePath (const juce::String& path)
    {
        if (path.isEmpty() || path.startsWithChar ('/') || path.startsWithChar ('~')
            || juce::File::isAbsolutePath (path))
            return false;

        for (auto& segment : juce::StringArray::fromTokens (path, "/", {}))
            if (segment.isEmpty() || segment == "." || segment == "..")
                return false;

        return ! path.endsWithChar ('/');
    }

    juce::String withoutControlCharacters (const juce::String& text)
    {
        juce::String result;

        for (auto p = text.getCharPointer(); ! p.isEmpty();)
        {
            const auto c = p.getAndAdvance();

            if (c >= 32 && c != 127)
                result << juce::String::charToString (c);
        }

        return result;
    }
}

//==============================================================================
PresetFileManager::PresetFileManager (PluginProcessor& p, PresetStateManager* first,
                                      const juce::File& factory, const juce::File& designers,
                                      const juce::File& user, const juce::String& ext, SettingsFile& s)
    : processor (p), undoManager (&p.getUndoManager()), settings (&s)
{
    if (first != nullptr)
        stateManagers.add (first);

    extension = ext.startsWithChar ('.') ? ext : "." + ext;

    factoryRoot = factory;
    rescanFactoryPresets();
    callListeners ([&] (PresetFileManagerListener& l) { l.factoryFolderChanged (this, factoryRoot); });

    designersRoot = designers;
    rescanDesignersPresets();
    callListeners ([&] (PresetFileManagerListener& l) { l.designersFolderChanged (this, designersRoot); });

    userRoot = user;
    rescanUserPresets();
    callListeners ([&] (PresetFileManagerListener& l) { l.userFolderChanged (this, userRoot); });

    recentPresets.removeRange (maxRecentFiles, recentPresets.size());

    const auto key = getFirstManagerName();

    if (settings != nullptr && key.isNotEmpty())
    {
        const auto stored = settings->getRecentFiles (key);

        if (stored.isNotEmpty())
            setRecentFiles (stored);
    }

    // The default preset is not loaded here: only the first state manager is registered yet.
    // The processor calls loadDefaultPresetFile once all of them are.

    for (auto& ref : stateManagers)
        if (auto* manager = ref.get())
            manager->addListener (this);
}

PresetFileManager::~PresetFileManager()
{
    for (auto& ref : stateManagers)
        if (auto* manager = ref.get())
            manager->removeListener (this);
}

template <typename Callback>
void PresetFileManager::callListeners (Callback&& callback)
{
    callListenersLastToFirst (listeners, callback);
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

    listeners.addIfNotAlreadyThere (listener);

    if (currentPreset.isNotEmpty() && getCurrentFile().exists())
    {
        const auto file = getCurrentFile();
        callListeners ([&] (PresetFileManagerListener& l) { l.presetFileLoaded (this, file, file.getFileNameWithoutExtension()); });
        callListeners ([&] (PresetFileManagerListener& l) { l.currentPresetDirtyChanged (this, file, dirty); });
    }
}

void PresetFileManager::removeListener (PresetFileManagerListener* listener)
{
    listeners.removeFirstMatchingValue (listener);
}

juce::File PresetFileManager::getCurrentFile() const
{
    return currentPreset.isEmpty() ? juce::File() : juce::File (currentPreset);
}

//==============================================================================
void PresetFileManager::setFactoryFolder (const juce::File& folder)
{
    factoryRoot = folder;
    rescanFactoryPresets();
    callListeners ([&] (PresetFileManagerListener& l) { l.factoryFolderChanged (this, factoryRoot); });
}

void PresetFileManager::setDesignersFolder (const juce::File& folder)
{
    designersRoot = folder;
    rescanDesignersPresets();
    callListeners ([&] (PresetFileManagerListener& l) { l.designersFolderChanged (this, designersRoot); });
}

void PresetFileManager::setUserFolder (const juce::File& folder)
{
    userRoot = folder;
    rescanUserPresets();
    callListeners ([&] (PresetFileManagerListener& l) { l.userFolderChanged (this, userRoot); });
}

void PresetFileManager::scanRoot (const juce::File& root, juce::StringArray& list, bool requireExisting)
{
    list.clearQuick();

    if (requireExisting && (root.getFullPathName().isEmpty() || ! root.isDirectory()))
        return;

    auto files = findFilesWithExtension (root, extension);
    NaturalPathComparator comparator;
    files.sort (comparator);

    for (auto& file : files)
        if (isValidPresetFile (file))
            list.add (file.getFullPathName());
}

void PresetFileManager::rescanFactoryPresets()
{
    scanRoot (factoryRoot, factoryPresets, false);
    callListeners ([&] (PresetFileManagerListener& l) { l.factoryPresetsScanned (this); });
}

void PresetFileManager::rescanDesignersPresets()
{
    scanRoot (designersRoot, designersPresets, true);
    callListeners ([&] (PresetFileManagerListener& l) { l.designersPresetsScanned (this); });
}

void PresetFileManager::rescanUserPresets()
{
    scanRoot (userRoot, userPresets, true);
    callListeners ([&] (PresetFileManagerListener& l) { l.userPresetsScanned (this); });
}

juce::StringArray PresetFileManager::getAllPresetFiles() const
{
    juce::StringArray all (userPresets);
    all.addArray (factoryPresets);
    all.addArray (designersPresets);
    return all;
}

bool PresetFileManager::containsPresetFiles (const juce::File& folder) const
{
    return ! findFilesWithExtension (folder, extension, true).isEmpty();
}

bool PresetFileManager::isUnder (const juce::File& file, const juce::File& root) const
{
    return root.getFullPathName().isNotEmpty() && file.isAChildOf (root);
}

juce::String PresetFileManager::getFirstPresetFile() const
{
    if (currentPreset.isNotEmpty())
    {
        const auto current = getCurrentFile();
        const auto& list = isUnder (current, factoryRoot)     ? factoryPresets
                         : isUnder (current, designersRoot)   ? designersPresets
                                                              : userPresets;
        return list[0];
    }

    for (auto* list : { &factoryPresets, &designersPresets, &userPresets })
        if (! list->isEmpty())
            return (*list)[0];

    return {};
}

juce::File PresetFileManager::getInitPresetFile() const
{
    return factoryRoot.getChildFile ("init" + extension);
}

bool PresetFileManager::createPresetFolder (const juce::File& folder)
{
    // Banks are made only inside the user bank, under a name that scans will see.
    bool created = false;

    if (isUnder (folder, userRoot) && isPlainFileName (folder.getFileName()))
        created = folder.createDirectory().wasOk() && folder.isDirectory();

    callListeners ([&] (PresetFileManagerListener& l) { l.presetFolderCreated (this, folder); });
    return created;
}

//==============================================================================
bool PresetFileManager::hasOwnExtension (const juce::File& file) const
{
    return file.getFileExtension().equalsIgnoreCase (extension);
}

bool PresetFileManager::isPlainFileName (const juce::String& name) const
{
    return name.isNotEmpty() && name != "." && name != ".." && ! name.startsWithChar ('.')
        && ! name.containsAnyOf ("/\\") && name == withoutControlCharacters (name)
        && name.trim() == name;
}

std::unique_ptr<juce::XmlElement> PresetFileManager::readPresetElement (const juce::File& file) const
{
    // Cheap checks first: a device, pipe or huge file is never opened or read.
    if (file.getFullPathName().isEmpty() || ! hasOwnExtension (file) || file.isHidden())
        return {};

    juce::int64 size = 0;

    if (! isRegularFile (file, &size) || size <= 0 || size > maximumPresetFileSize)
        return {};

    juce::FileInputStream in (file);

    if (! in.openedOk())
        return {};

    juce::MemoryBlock data;
    in.readIntoMemoryBlock (data, (ssize_t) maximumPresetFileSize + 1);

    if ((juce::int64) data.getSize() > maximumPresetFileSize)
        return {};

    auto xml = parseUntrustedXml (data.toString());

    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (processor.getCleanName()))
        return {};

    return xml;
}

bool PresetFileManager::isValidPresetFile (const juce::File& file) const
{
    return readPresetElement (file) != nullptr;
}

void PresetFileManager::loadPresetFile (const juce::File& file, juce::UndoManager* um)
{
    if (um == nullptr)
    {
        auto xml = readPresetElement (file);

        if (xml != nullptr && (file.getFullPathName() != currentPreset || dirty))
            loadStateFromXml (*xml, file);

        return;
    }

    if (! isValidPresetFile (file) || (file.getFullPathName() == currentPreset && ! dirty))
        return;

    um->beginNewTransaction();
    um->perform (new LoadPresetFileAction (*this, file));
}

//==============================================================================
int PresetFileManager::getReferenceFor (const juce::File& file, juce::String& relativePath) const
{
    const juce::File* roots[] = { &factoryRoot, &userRoot, &designersRoot };

    for (int i = 0; i < 3; ++i)
    {
        if (isUnder (file, *roots[i]))
        {
            // Paths keep their own separators: on this platform a backslash is part of a name.
            relativePath = file.getRelativePathFrom (*roots[i]);
            return i;
        }
    }

    relativePath.clear();
    return -1;
}

juce::File PresetFileManager::resolveReference (int rootIndex, const juce::String& relativePath) const
{
    const juce::File* roots[] = { &factoryRoot, &userRoot, &designersRoot };

    if (! juce::isPositiveAndBelow (rootIndex, 3) || ! isPlainRelativePath (relativePath))
        return {};

    const auto& root = *roots[rootIndex];

    if (root.getFullPathName().isEmpty())
        return {};

    const auto file = root.getChildFile (relativePath);

    if (! file.isAChildOf (root) || ! hasOwnExtension (file) || ! isRegularFile (file))
        return {};

    return file;
}

const juce::XmlElement* PresetFileManager::findOwnReferenceRecord (const juce::XmlElement& element) const
{
    // Both managers write "lastPreset" into one state element; each record follows its own
    // manager's children, so only a record after this manager's first child, with nothing
    // but this manager's children in between, is ours.
    const auto firstName = getFirstManagerName();

    if (firstName.isEmpty())
        return nullptr;

    bool seenOwnChild = false;

    for (auto* child : element.getChildIterator())
    {
        const auto& tag = child->getTagName();

        if (! seenOwnChild)
        {
            seenOwnChild = tag.equalsIgnoreCase (firstName);
            continue;
        }

        if (tag.equalsIgnoreCase (referenceTag))
            return child;

        bool ownChild = false;

        for (auto& ref : stateManagers)
            if (auto* manager = ref.get())
                ownChild = ownChild || tag.equalsIgnoreCase (manager->getName());

        if (! ownChild)
            return nullptr;
    }

    return nullptr;
}

juce::File PresetFileManager::findOlderReference (const juce::XmlElement& element, bool& recordedDirty) const
{
    const auto tag = getFirstManagerName() + olderReferenceSuffix;

    for (auto* child : element.getChildIterator())
    {
        if (! child->getTagName().equalsIgnoreCase (tag))
            continue;

        const auto path = child->getStringAttribute ("preset", currentPreset);
        recordedDirty = child->getBoolAttribute ("dirty", false);

        // The two macOS data-folder prefixes map onto this platform's data folders.
        const auto maker = processor.getMakerName();
        const auto commonPrefix = "/Library/Application Support/" + maker + "/";
        const auto userPrefix = "~/Library/Application Support/" + maker + "/";
        juce::File candidate;

        if (path.startsWith (commonPrefix) || path.startsWith (userPrefix))
        {
            const bool common = path.startsWith (commonPrefix);
            const auto rest = path.substring (common ? commonPrefix.length() : userPrefix.length());

            if (! isPlainRelativePath (rest))
                return {};

            candidate = (common ? getCommonAppDataFolder (maker) : getUserAppDataFolder (maker)).getChildFile (rest);
        }
        else
        {
            if (! path.startsWithChar ('/') || ! isPlainRelativePath (path.substring (1)))
                return {};

            candidate = juce::File (path);
        }

        juce::String relative;
        const int rootIndex = getReferenceFor (candidate, relative);
        return rootIndex >= 0 ? resolveReference (rootIndex, relative) : juce::File();
    }

    return {};
}

bool PresetFileManager::loadStateFromXml (const juce::XmlElement& element, const juce::File& file)
{
    if (preLoadCallback)
        preLoadCallback (element, file);

    juce::File reference;
    bool recordedDirty = false;

    if (! resolvingReference)
    {
        if (auto* record = findOwnReferenceRecord (element))
        {
            const auto rootName = record->getStringAttribute ("root");
            int rootIndex = -1;

            for (int i = 0; i < 3; ++i)
                if (rootName == rootNames[i])
                    rootIndex = i;

            reference = resolveReference (rootIndex, record->getStringAttribute ("path"));
            recordedDirty = record->getBoolAttribute ("dirty", false);
        }
        else
        {
            reference = findOlderReference (element, recordedDirty);
        }
    }

    bool result = false;

    if (reference != juce::File())
    {
        {
            const juce::ScopedValueSetter<bool> guard (resolvingReference, true);
            loadPresetFile (reference, nullptr);
        }

        const auto current = getCurrentFile();
        callListeners ([&] (PresetFileManagerListener& l) { l.presetFileLoaded (this, current, current.getFileNameWithoutExtension()); });

        for (auto& ref : stateManagers)
            if (auto* manager = ref.get())
                manager->loadFromXml (element);

        dirty = recordedDirty;
        dirtyFromOtherThread.store (false);
        callListeners ([&] (PresetFileManagerListener& l) { l.currentPresetDirtyChanged (this, current, recordedDirty); });
        result = true;
    }
    else
    {
        for (auto& ref : stateManagers)
            if (auto* manager = ref.get())
                result = manager->loadFromXml (element) || result;

        if (! result)
            return false;
    }

    description = getDescriptionFromXml (element);
    author = getAuthorFromXml (element);

    if (file.getFullPathName().isNotEmpty() && isValidPresetFile (file))
    {
        currentPreset = file.getFullPathName();
        addToRecent (currentPreset);
        callListeners ([&] (PresetFileManagerListener& l) { l.presetFileLoaded (this, file, file.getFileNameWithoutExtension()); });
        saveRecentFiles();
        dirty = false;
        dirtyFromOtherThread.store (false);
        callListeners ([&] (PresetFileManagerListener& l) { l.currentPresetDirtyChanged (this, file, false); });
    }

    return result;
}

void PresetFileManager::saveStatesToXml (juce::XmlElement& element)
{
    for (auto& ref : stateManagers)
        if (auto* manager = ref.get())
            manager->saveToXml (element);
}

void PresetFileManager::saveStateToXml (juce::XmlElement& element)
{
    saveStatesToXml (element);

    if (currentPreset.isEmpty())
        return;

    // A current preset under none of the roots (a file dropped from elsewhere) gets no record.
    juce::String relative;
    const int rootIndex = getReferenceFor (getCurrentFile(), relative);

    if (rootIndex < 0)
        return;

    auto* record = new juce::XmlElement (referenceTag);
    record->setAttribute ("root", rootNames[rootIndex]);
    record->setAttribute ("path", relative);
    record->setAttribute ("dirty", dirty ? "1" : "0");
    element.addChildElement (record);
}

//==============================================================================
juce::File PresetFileManager::getUserPresetFileForName (const juce::String& typedName, const juce::File& folder) const
{
    const auto base = folder.getFullPathName().isEmpty() ? userRoot : folder;

    if (userRoot.getFullPathName().isEmpty() || (base != userRoot && ! base.isAChildOf (userRoot)))
        return {};

    auto name = juce::File::createLegalFileName (withoutControlCharacters (typedName)).trim();

    if (name.endsWithIgnoreCase (extension))
        name = name.dropLastCharacters (extension.length()).trim();

    if (! isPlainFileName (name))
        return {};

    const auto file = base.getChildFile (name + extension);

    if (file.getParentDirectory() != base || ! isPlainFileName (file.getFileName()))
        return {};

    return file;
}

void PresetFileManager::noteFileChosenByUser (const juce::File& file)
{
    if (file.getFullPathName().isNotEmpty() && hasOwnExtension (file))
        filesChosenByUser.addIfNotAlreadyThere (file.getFullPathName());
}

bool PresetFileManager::isFileChosenByUser (const juce::File& file) const
{
    // Only an existing regular file, never anything in the factory or designers banks.
    return filesChosenByUser.contains (file.getFullPathName()) && isRegularFile (file)
        && ! isUnder (file, factoryRoot) && ! isUnder (file, designersRoot);
}

bool PresetFileManager::savePresetFile (const juce::File& file)
{
    // Only the user bank, or a file the user picked themselves, is written; a factory or
    // designers file is never overwritten.
    if (! (isUnder (file, userRoot) || isFileChosenByUser (file)) || ! hasOwnExtension (file)
        || ! isPlainFileName (file.getFileName()) || file.isDirectory())
        return false;

    std::unique_ptr<juce::XmlElement> root (processor.createPresetRootXml());

    if (root == nullptr)
        return false;

    if (author.isNotEmpty())
        root->setAttribute ("author", author);

    if (description.isNotEmpty())
        root->setAttribute ("description", description);

    saveStatesToXml (*root);

    {
        // Written beside the target under a hidden name and moved over it only when complete,
        // so a failed write leaves the old file (or no file) and never a truncated one.
        juce::TemporaryFile temp (file, juce::TemporaryFile::useHiddenFile);

        {
            juce::FileOutputStream out (temp.getFile());

            if (! out.openedOk())
                return false;

            root->writeTo (out, juce::XmlElement::TextFormat());
            out.flush();

            if (out.getStatus().failed())
                return false;
        }

        if (! temp.overwriteTargetFileWithTemporary())
            return false;
    }

    rescanUserPresets();
    callListeners ([&] (PresetFileManagerListener& l) { l.presetFileSaved (this, file, file.getFileNameWithoutExtension()); });

    if (file.getFullPathName() != currentPreset || dirty)
        if (auto xml = readPresetElement (file))
            loadStateFromXml (*xml, file);

    return true;
}

//==============================================================================
juce::String PresetFileManager::createClipboardText()
{
    juce::XmlElement root (processor.getCleanName());

    if (author.isNotEmpty())
        root.setAttribute ("author", author);

    if (description.isNotEmpty())
        root.setAttribute ("description", description);

    saveStatesToXml (root);
    return root.toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
}

void PresetFileManager::copyStateToClipboard()
{
    const auto text = createClipboardText();

    if (text.isNotEmpty())
        juce::SystemClipboard::copyTextToClipboard (text);
}

void PresetFileManager::pasteStateFromClipboard()
{
    pasteStateFromText (juce::SystemClipboard::getTextFromClipboard());
}

bool PresetFileManager::pasteStateFromText (const juce::String& text)
{
    if (text.isEmpty() || (juce::int64) text.getNumBytesAsUTF8() > maximumClipboardLength)
        return false;

    auto xml = parseUntrustedXml (text);

    if (xml == nullptr)
        return false;

    // Pasted text carries state only: a reference record in it must not change the current preset.
    for (int i = xml->getNumChildElements(); --i >= 0;)
        if (auto* child = xml->getChildElement (i))
            if (isReferenceRecordTag (child->getTagName()))
                xml->removeChildElement (child, true);

    return loadStateFromXml (*xml, {});
}

//==============================================================================
void PresetFileManager::markDirty (bool shouldBeDirty)
{
    dirty = shouldBeDirty;
    const auto file = getCurrentFile();
    callListeners ([&] (PresetFileManagerListener& l) { l.currentPresetDirtyChanged (this, file, shouldBeDirty); });
}

void PresetFileManager::presetStateChanged (PresetStateManager*)
{
    // Listeners are components and file names: never told from the audio thread.
    if (! juce::MessageManager::existsAndIsCurrentThread())
    {
        dirtyFromOtherThread.store (true);
        return;
    }

    if (! dirty)
        markDirty (true);
}

void PresetFileManager::handlePendingDirty()
{
    if (dirtyFromOtherThread.exchange (false) && ! dirty)
        markDirty (true);
}

void PresetFileManager::setAuthor (const juce::String& text)
{
    author = text;
    presetStateChanged (nullptr);
}

void PresetFileManager::setDescription (const juce::String& text)
{
    description = text;
    presetStateChanged (nullptr);
}

juce::String PresetFileManager::getDescriptionFromXml (const juce::XmlElement& element) const
{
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

juce::String PresetFileManager::getPresetFileDescription (const juce::File& file) const
{
    if (auto xml = readPresetElement (file))
        return getDescriptionFromXml (*xml);

    return {};
}

juce::String PresetFileManager::getPresetFileAuthor (const juce::File& file) const
{
    if (auto xml = readPresetElement (file))
        return getAuthorFromXml (*xml);

    return {};
}

//==============================================================================
void PresetFileManager::addToRecent (const juce::String& path)
{
    recentPresets.removeString (path);
    recentPresets.insert (0, path);
    maxRecentFiles = juce::jmax (1, maxRecentFiles);
    recentPresets.removeRange (maxRecentFiles, recentPresets.size());
}

void PresetFileManager::removeFromRecent (const juce::String& path)
{
    recentPresets.removeString (path);
}

void PresetFileManager::setRecentFiles (const juce::String& text)
{
    // The text comes from the settings file: keep only absolute paths of this kind of file,
    // each once.
    juce::StringArray paths;

    for (auto& line : juce::StringArray::fromLines (text))
        if (line.startsWithChar ('/') && isPlainRelativePath (line.substring (1))
            && juce::File (line).getFileExtension().equalsIgnoreCase (extension))
            paths.addIfNotAlreadyThere (line);

    recentPresets = paths;
    maxRecentFiles = juce::jmax (1, maxRecentFiles);
    recentPresets.removeRange (maxRecentFiles, recentPresets.size());
    saveRecentFiles();
}

void PresetFileManager::resetMaxRecentFiles()
{
    maxRecentFiles = 10;
    recentPresets.removeRange (maxRecentFiles, recentPresets.size());
}

void PresetFileManager::saveRecentFiles()
{
    const auto key = getFirstManagerName();

    if (settings != nullptr && key.isNotEmpty())
        settings->setRecentFiles (key, recentPresets.joinIntoString ("\n"));

    callListeners ([&] (PresetFileManagerListener& l) { l.recentPresetsChanged (this, recentPresets); });
}

void PresetFileManager::setDefaultPresetFile (const juce::File& file)
{
    const auto key = getFirstManagerName();

    if (settings != nullptr && key.isNotEmpty())
        settings->setDefaultPreset (key, file.getFullPathName());
}

void PresetFileManager::loadDefaultPresetFile()
{
    const auto key = getFirstManagerName();

    if (settings == nullptr || key.isEmpty())
        return;

    // The stored path is untrusted like the rest of the settings file: it must name a preset
    // inside one of the banks.
    const auto path = settings->getDefaultPreset (key);

    if (! path.startsWithChar ('/') || ! isPlainRelativePath (path.substring (1)))
        return;

    juce::String relative;
    const int rootIndex = getReferenceFor (juce::File (path), relative);
    const auto file = rootIndex >= 0 ? resolveReference (rootIndex, relative) : juce::File();

    if (file == juce::File() || (file.getFullPathName() == currentPreset && ! dirty))
        return;

    if (auto xml = readPresetElement (file))
        loadStateFromXml (*xml, file);
}

//==============================================================================
void PresetFileManager::stepPreset (int delta)
{
    const juce::StringArray* lists[] = { &userPresets, &factoryPresets, &designersPresets };

    if (userPresets.isEmpty() && factoryPresets.isEmpty() && designersPresets.isEmpty())
        return;

    const auto current = getCurrentFile();
    const int listIndex = isUnder (current, factoryRoot)   ? 1
                        : isUnder (current, designersRoot) ? 2
                                                           : 0;
    const auto& list = *lists[listIndex];
    const int found = list.indexOf (currentPreset);

    if (! list.isEmpty() && found >= 0)
    {
        const int index = found + delta;
        juce::String path;

        if (index < 0)
        {
            int ring = listIndex;

            do { ring = (ring + 2) % 3; } while (lists[ring]->isEmpty());

            path = (*lists[ring])[lists[ring]->size() - 1];
        }
        else if (index >= list.size())
        {
            int ring = listIndex;

            do { ring = (ring + 1) % 3; } while (lists[ring]->isEmpty());

            path = (*lists[ring])[0];
        }
        else
        {
            path = list[index];
        }

        loadPresetFile (juce::File (path), undoManager);
        return;
    }

    const auto first = getFirstPresetFile();

    if (first.isNotEmpty())
        loadPresetFile (juce::File (first), undoManager);
}

bool PresetFileManager::renamePresetFile (const juce::File& file, const juce::String& newName)
{
    // Only user presets are renamed, within their folder, and never onto another file.
    if (isUnder (file, factoryRoot) || isUnder (file, designersRoot) || ! isUnder (file, userRoot))
        return false;

    if (! file.existsAsFile())
        return false;

    const auto name = juce::File::createLegalFileName (withoutControlCharacters (newName)).trim();

    if (name.isEmpty())
        return false;

    const auto folder = file.getParentDirectory();
    const auto target = folder.getChildFile (name).withFileExtension (extension);

    if (target.getParentDirectory() != folder || ! isPlainFileName (target.getFileName())
        || ! isPlainFileName (target.getFileNameWithoutExtension()))
        return false;

    if (target == file || target.exists() || target.isSymbolicLink())
        return false;

    if (! file.moveFileTo (target))
        return false;

    const auto oldPath = file.getFullPathName();

    if (userPresets.contains (oldPath))
        rescanUserPresets();

    callListeners ([&] (PresetFileManagerListener& l) { l.presetFileRenamed (this, file, target); });

    removeFromRecent (oldPath);
    saveRecentFiles();

    if (oldPath == currentPreset)
        if (auto xml = readPresetElement (target))
            loadStateFromXml (*xml, target);

    return true;
}

bool PresetFileManager::deletePresetFile (const juce::File& file)
{
    if (isUnder (file, factoryRoot) || isUnder (file, designersRoot) || ! isUnder (file, userRoot))
        return false;

    if (file.isDirectory() || ! moveFileToTrash (file))
        return false;

    const auto path = file.getFullPathName();
    userPresets.removeString (path);

    if (path == currentPreset)
        currentPreset.clear();

    callListeners ([&] (PresetFileManagerListener& l) { l.presetFileDeleted (this, file, file.getFileNameWithoutExtension()); });

    removeFromRecent (path);
    saveRecentFiles();
    return true;
}

//==============================================================================
PresetFileManager::LoadPresetFileAction::LoadPresetFileAction (PresetFileManager& m, const juce::File& f)
    : manager (m), file (f)
{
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
    manager.loadStateFromXml (snapshot, {});
    return true;
}

} // namespace fendle
