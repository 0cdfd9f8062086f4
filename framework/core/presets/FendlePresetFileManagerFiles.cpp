#include "framework/core/presets/FendlePresetFileManagerHelpers.h"
#include "framework/core/platform/FendleFileSystem.h"
#include "framework/core/processor/FendlePluginProcessor.h"
#include "framework/core/settings/FendleSettingsFile.h"
#include "framework/core/state/FendleUntrustedInput.h"

namespace fendle
{

using namespace presetfiles;

namespace
{
    /** A hidden file beside the target, named after it as the dependency's temporary files are;
        the target's name is cut so that the longer name still fits the file system. */
    juce::File temporaryFileFor (const juce::File& target)
    {
        const auto ext = target.getFileExtension();
        const auto tag = "_temp" + juce::String::toHexString (juce::Random().nextInt());
        // The hidden file's dot, the tag and room for a number.
        const int room = maximumFileNameBytes - (int) ext.getNumBytesAsUTF8() - (int) tag.getNumBytesAsUTF8() - 8;
        const auto stem = truncateToUtf8Bytes (target.getFileNameWithoutExtension(), room);

        return target.getParentDirectory().getNonexistentChildFile ("." + stem + tag, ext, false);
    }
}

std::unique_ptr<juce::XmlElement> PresetFileManager::readPresetElement (const juce::File& file) const
{
    // The reader opens regular files only, so a device or pipe is never read.
    if (file.getFullPathName().isEmpty() || file.isHidden())
        return {};

    auto xml = untrusted::readXmlFile (file, maximumPresetFileSize);

    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (processor.getCleanName()))
        return {};

    if (hasOwnExtension (file))
        return xml;

    // A file under another name is a preset when it holds a part that this manager loads.
    for (auto& ref : stateManagers)
        if (auto* manager = ref.get())
            if (manager->canLoad (*xml))
                return xml;

    return {};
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

juce::File PresetFileManager::getUserPresetFileForName (const juce::String& typedName, const juce::File& folder) const
{
    const auto base = folder.getFullPathName().isEmpty() ? userRoot : folder;

    if (userRoot.getFullPathName().isEmpty() || (base != userRoot && ! base.isAChildOf (userRoot)))
        return {};

    auto name = makeLegalFileName (withoutControlCharacters (typedName), extension).trim();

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
        juce::TemporaryFile temp (file, temporaryFileFor (file));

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

bool PresetFileManager::renamePresetFile (const juce::File& file, const juce::String& newName)
{
    // Only user presets are renamed, within their folder, and never onto another file.
    if (isUnder (file, factoryRoot) || isUnder (file, designersRoot) || ! isUnder (file, userRoot))
        return false;

    if (! file.existsAsFile())
        return false;

    const auto name = makeLegalFileName (withoutControlCharacters (newName), extension).trim();

    if (name.isEmpty())
        return false;

    const auto folder = file.getParentDirectory();
    // The name keeps its dots ("Pad v1.2"): only the bank's extension is added, once.
    const auto target = folder.getChildFile (name.endsWithIgnoreCase (extension)
                                                 ? name.dropLastCharacters (extension.length()) + extension
                                                 : name + extension);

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

    // The default preset is stored by its path: it follows its file.
    const auto key = getFirstManagerName();

    if (settings != nullptr && key.isNotEmpty())
    {
        const auto storedDefault = settings->getDefaultPreset (key);

        if (juce::File::isAbsolutePath (storedDefault) && juce::File (storedDefault) == file)
            settings->setDefaultPreset (key, target.getFullPathName());
    }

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

    {
        const juce::ScopedLock sl (sharedStateLock);
        userPresets.removeString (path);

        if (path == currentPreset)
            currentPreset.clear();
    }

    callListeners ([&] (PresetFileManagerListener& l) { l.presetFileDeleted (this, file, file.getFileNameWithoutExtension()); });

    removeFromRecent (path);
    saveRecentFiles();
    return true;
}

} // namespace fendle
