/*
 * Resolves paths, tests whether one resolved path lies within another, and lists a folder's
 * visible entries with their kinds. On POSIX systems links are resolved with realpath and the
 * kinds come from readdir, with a status query only when the listing gives no kind or an entry is
 * a link; elsewhere the library's directory iterator is used.
 */
#include "framework/core/platform/FendleBankFolders.h"

#if ! JUCE_WINDOWS
 #include <cstdlib>
#endif

#if JUCE_LINUX || JUCE_BSD || JUCE_MAC
 #include <dirent.h>
 #include <sys/stat.h>
#endif

namespace fendle
{

juce::String getResolvedPath (const juce::File& file)
{
   #if ! JUCE_WINDOWS
    // realpath allocates its result, which is copied and then freed; when it fails, and on
    // Windows, the unresolved full path is returned.
    if (char* resolved = ::realpath (file.getFullPathName().toRawUTF8(), nullptr))
    {
        const auto result = juce::String::fromUTF8 (resolved);
        ::free (resolved);
        return result;
    }
   #endif

    return file.getFullPathName();
}

bool isResolvedPathInside (const juce::String& resolvedPath, const juce::String& resolvedRoot)
{
    if (resolvedRoot.isEmpty() || resolvedPath.isEmpty())
        return false;

    if (resolvedPath == resolvedRoot)
        return true;

    const auto separator = juce::File::getSeparatorString();
    // The separator is added so that a sibling sharing the same start is not inside: root "/a/b"
    // gives prefix "/a/b/", so "/a/bc" is outside and "/a/b/c" is inside.
    const auto prefix = resolvedRoot.endsWith (separator) ? resolvedRoot : resolvedRoot + separator;
    return resolvedPath.startsWith (prefix);
}

juce::Array<BankFolderEntry> listBankFolder (const juce::File& folder)
{
    juce::Array<BankFolderEntry> entries;

   #if JUCE_LINUX || JUCE_BSD || JUCE_MAC
    const auto folderPath = folder.getFullPathName();

    if (DIR* dir = ::opendir (folderPath.toRawUTF8()))
    {
        const auto prefix = folderPath.endsWithChar ('/') ? folderPath : folderPath + "/";

        while (auto* item = ::readdir (dir))
        {
            // Hidden entries (and "." and "..") are skipped, as the dependency's iterator does.
            if (item->d_name[0] == '.')
                continue;

            BankFolderEntry entry { juce::File (prefix + juce::String::fromUTF8 (item->d_name)) };
            auto type = item->d_type;
            const auto path = entry.file.getFullPathName().toRawUTF8();
            struct stat info;

            // Some file systems give no kind in the listing, so lstat supplies it without
            // following links; an entry it cannot query stays neither link nor folder.
            if (type == DT_UNKNOWN && ::lstat (path, &info) == 0)
                type = S_ISLNK (info.st_mode) ? DT_LNK : S_ISDIR (info.st_mode) ? DT_DIR : DT_REG;

            entry.isLink = type == DT_LNK;
            // A link counts as a folder only when stat, which follows it, finds a folder at its
            // end.
            entry.isFolder = type == DT_DIR || (entry.isLink && ::stat (path, &info) == 0 && S_ISDIR (info.st_mode));
            entries.add (entry);
        }

        ::closedir (dir);
    }
   #else
    for (const auto& item : juce::RangedDirectoryIterator (folder, false, "*",
                                                           juce::File::findFilesAndDirectories
                                                               | juce::File::ignoreHiddenFiles))
        if (! item.isHidden())
            entries.add ({ item.getFile(), item.isDirectory(), item.getFile().isSymbolicLink() });
   #endif

    return entries;
}

} // namespace fendle
