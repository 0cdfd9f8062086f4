/*
 * File queries for preset banks that avoid blocking reads and repeated path walks. Stamps record a
 * file's size, times and identity, so a caller can compare a stored stamp with a fresh one to see
 * a change. findFilesWithExtension walks folders depth first through listBankFolder, stamping each
 * folder just before listing it when asked. The remaining helpers order paths naturally, cut names
 * to a byte limit, and move files to the trash, which on systems other than Windows and macOS
 * means writing a freedesktop info record and then moving the file.
 */
#include "framework/core/platform/FendleFileSystem.h"

#include "framework/core/platform/FendleBankFolders.h"

#include <algorithm>
#include <set>

#if ! JUCE_WINDOWS
 #include <cerrno>
 #include <fcntl.h>
 #include <sys/stat.h>
 #include <time.h>
 #include <unistd.h>
#endif

namespace fendle
{

bool isRegularFile (const juce::File& file, juce::int64* size)
{
    if (file.getFullPathName().isEmpty())
        return false;

   #if JUCE_WINDOWS
    if (! file.existsAsFile())
        return false;

    if (size != nullptr)
        *size = file.getSize();

    return true;
   #else
    struct stat info;

    // stat follows links, so a link to a regular file counts, and the size stored is that of the
    // file it leads to.
    if (::stat (file.getFullPathName().toRawUTF8(), &info) != 0 || ! S_ISREG (info.st_mode))
        return false;

    if (size != nullptr)
        *size = (juce::int64) info.st_size;

    return true;
   #endif
}

namespace
{
    // A file modified less than this long ago may still change within the same time stamp.
    constexpr juce::int64 settleNanoseconds = 2'000'000'000;

   #if ! JUCE_WINDOWS
    juce::int64 toNanoseconds (const struct timespec& t)
    {
        // Seconds and nanoseconds become one count: 3 s and 5 ns give 3000000005.
        return (juce::int64) t.tv_sec * 1'000'000'000 + (juce::int64) t.tv_nsec;
    }

    FileStamp toStamp (const struct stat& info)
    {
        FileStamp stamp;
       #if JUCE_MAC
        stamp.modified = toNanoseconds (info.st_mtimespec);
        stamp.statusChanged = toNanoseconds (info.st_ctimespec);
       #else
        stamp.modified = toNanoseconds (info.st_mtim);
        stamp.statusChanged = toNanoseconds (info.st_ctim);
       #endif
        stamp.size = (juce::int64) info.st_size;
        stamp.device = (juce::int64) info.st_dev;
        stamp.inode = (juce::int64) info.st_ino;
        stamp.isRegularFile = S_ISREG (info.st_mode);
        stamp.isFolder = S_ISDIR (info.st_mode);
        return stamp;
    }
   #endif
}

bool FileStamp::operator== (const FileStamp& other) const noexcept
{
    // Device and inode together show when a different file has been put in place under the same
    // name, even with equal size and times.
    return size == other.size && modified == other.modified && statusChanged == other.statusChanged
        && device == other.device && inode == other.inode
        && isRegularFile == other.isRegularFile && isFolder == other.isFolder;
}

bool FileStamp::isSettled() const
{
   #if JUCE_WINDOWS
    // Both branches compare the wall clock in nanoseconds with the modification time: a file
    // modified at 10.0 s and checked at 11.5 s is 1.5e9 ns old, not more than 2e9, so it is not
    // settled yet.
    return juce::Time::currentTimeMillis() * 1'000'000 - modified > settleNanoseconds;
   #else
    struct timespec now;
    ::clock_gettime (CLOCK_REALTIME, &now);
    return toNanoseconds (now) - modified > settleNanoseconds;
   #endif
}

bool readFileStamp (const juce::File& file, FileStamp& stamp)
{
    // The stamp is cleared first, so every failure leaves it empty.
    stamp = {};

    if (file.getFullPathName().isEmpty())
        return false;

   #if JUCE_WINDOWS
    if (! file.exists())
        return false;

    // On Windows only the kind, size and modification time are filled; statusChanged, device and
    // inode stay 0 on both sides of a comparison.
    stamp.isFolder = file.isDirectory();
    stamp.isRegularFile = ! stamp.isFolder;
    stamp.size = stamp.isFolder ? 0 : file.getSize();
    stamp.modified = file.getLastModificationTime().toMilliseconds() * 1'000'000;
    return true;
   #else
    struct stat info;

    if (::stat (file.getFullPathName().toRawUTF8(), &info) != 0)
        return false;

    stamp = toStamp (info);
    return true;
   #endif
}

std::vector<FileStamp> readFileStamps (const juce::File& folder, const juce::Array<juce::File>& files)
{
    std::vector<FileStamp> stamps ((size_t) files.size());

   #if ! JUCE_WINDOWS
    // Each file is then found by its name alone, without walking its whole path again.
    const auto& folderPath = folder.getFullPathName();
    // O_DIRECTORY makes the open fail when the path is not a folder, and every file then takes the
    // per-path query below.
    const int fd = folderPath.isEmpty() ? -1 : ::open (folderPath.toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int nameStart = folderPath.length() + (folderPath.endsWithChar ('/') ? 0 : 1);
   #endif

    for (int i = 0; i < files.size(); ++i)
    {
        const auto& file = files.getReference (i);
        auto& stamp = stamps[(size_t) i];

       #if ! JUCE_WINDOWS
        const auto& path = file.getFullPathName();

        // Only files directly inside the folder are queried relative to it: for folder "/b",
        // nameStart is 3, so "/b/x.p" has its last '/' at 2 and is looked up as "x.p", while
        // "/b/s/x.p" or "/bc/x.p" falls through to a full-path query.
        if (fd >= 0 && path.startsWith (folderPath) && path.lastIndexOfChar ('/') == nameStart - 1)
        {
            struct stat info;

            if (::fstatat (fd, path.substring (nameStart).toRawUTF8(), &info, 0) == 0)
                stamp = toStamp (info);

            // A file that fstatat cannot query keeps its empty stamp and is not retried by full
            // path.
            continue;
        }
       #endif

        readFileStamp (file, stamp);
    }

   #if ! JUCE_WINDOWS
    if (fd >= 0)
        ::close (fd);
   #endif

    return stamps;
}

bool readRegularFile (const juce::File& file, juce::int64 maximumBytes, juce::MemoryBlock& data)
{
    data.reset();

    if (file.getFullPathName().isEmpty() || maximumBytes <= 0)
        return false;

   #if JUCE_WINDOWS
    juce::int64 size = 0;

    if (! isRegularFile (file, &size) || size <= 0 || size > maximumBytes)
        return false;

    juce::FileInputStream in (file);

    if (! in.openedOk())
        return false;

    // Reading up to one byte past the cap makes a file that grew after the size check show as too
    // large below.
    in.readIntoMemoryBlock (data, (ssize_t) maximumBytes + 1);
   #else
    // O_NONBLOCK keeps the open from waiting on a pipe or device, and the fstat below checks the
    // object actually opened rather than whatever the path named earlier.
    const int fd = ::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);

    if (fd < 0)
        return false;

    struct stat info;
    bool ok = ::fstat (fd, &info) == 0 && S_ISREG (info.st_mode)
              && info.st_size > 0 && (juce::int64) info.st_size <= maximumBytes;

    if (ok)
    {
        // The size may change while reading: read at most one byte past the cap to notice.
        char buffer[16384];

        for (;;)
        {
            const auto numRead = ::read (fd, buffer, sizeof (buffer));

            // A read cut short by a signal is retried; any other error fails the whole read.
            if (numRead < 0 && errno == EINTR)
                continue;

            if (numRead <= 0)
            {
                // A read of 0 marks the end of the file, the only way out of the loop that counts
                // as success apart from the cap check below.
                ok = numRead == 0;
                break;
            }

            data.append (buffer, (size_t) numRead);

            if ((juce::int64) data.getSize() > maximumBytes)
                break;
        }
    }

    ::close (fd);

    if (! ok)
    {
        data.reset();
        return false;
    }
   #endif

    // Both platforms end here: a file that read as empty, or that grew past the cap while being
    // read, is rejected and the block is cleared.
    if (data.isEmpty() || (juce::int64) data.getSize() > maximumBytes)
    {
        data.reset();
        return false;
    }

    return true;
}

juce::Array<juce::File> findFilesWithExtension (const juce::File& folder, const juce::String& extension,
                                                bool stopAtFirst, std::vector<FolderStamp>* foldersListed)
{
    juce::Array<juce::File> results;

    if (folder.getFullPathName().isEmpty() || ! folder.isDirectory())
        return results;

    // Folders are remembered by their resolved path, so a link back to an ancestor (or any
    // folder reached twice) is not entered again.
    // Only links are resolved through the file system; a folder's own sub-folders are found
    // below its resolved path.
    std::set<juce::String> visited;
    std::vector<std::pair<juce::File, juce::String>> pending;
    // Folders wait on a stack taken from the back, so the walk is depth first and the results come
    // in listing order, not sorted.
    pending.emplace_back (folder, getResolvedPath (folder));
    visited.insert (pending.back().second);
    const auto separator = juce::File::getSeparatorString();

    while (! pending.empty())
    {
        const auto dir = pending.back().first;
        const auto resolvedDir = pending.back().second;
        pending.pop_back();

        // Each folder is stamped just before it is listed; with stopAtFirst the vector holds only
        // the folders listed up to the match.
        if (foldersListed != nullptr)
        {
            foldersListed->emplace_back (dir, FileStamp());
            readFileStamp (dir, foldersListed->back().second);
        }

        // The folder listing gives each entry's kind: no status query per file.
        for (const auto& entry : listBankFolder (dir))
        {
            const auto& file = entry.file;

            if (entry.isFolder)
            {
                // A plain sub-folder's resolved path is its parent's resolved path plus its name,
                // so realpath runs only for links: "/r/b" and "x" give "/r/b/x".
                auto resolved = entry.isLink ? getResolvedPath (file)
                                             : (resolvedDir.endsWith (separator) ? resolvedDir : resolvedDir + separator) + file.getFileName();

                // A folder whose resolved path was already seen, through a link cycle or a second
                // link to it, is not queued again.
                if (visited.insert (resolved).second)
                    pending.emplace_back (file, std::move (resolved));

                continue;
            }

            // getFileExtension includes the leading dot, so only an extension given with its dot
            // can match.
            if (file.getFileExtension().equalsIgnoreCase (extension))
            {
                results.add (file);

                if (stopAtFirst)
                    return results;
            }
        }
    }

    return results;
}

int compareNaturalPaths (const juce::String& first, const juce::String& second)
{
    // Paths equal in natural order ignoring case are then ordered case-sensitively, so only
    // identical paths compare as 0 and a sort gives one order every time.
    if (const int natural = first.compareNatural (second, false))
        return natural;

    return first.compare (second);
}

int NaturalPathComparator::compareElements (const juce::File& a, const juce::File& b)
{
    return compareNaturalPaths (a.getFullPathName(), b.getFullPathName());
}

void sortNaturallyUnder (juce::Array<juce::File>& files, const juce::File& folder)
{
    const auto separator = juce::File::getSeparatorString();
    const auto& folderPath = folder.getFullPathName();
    const auto prefix = folderPath.endsWith (separator) ? folderPath : folderPath + separator;
    std::vector<std::pair<juce::String, int>> keys;
    keys.reserve ((size_t) files.size());

    for (int i = 0; i < files.size(); ++i)
    {
        const auto& path = files.getReference (i).getFullPathName();

        // When the folder path is empty or any file lies outside the folder, all files are sorted
        // by their full paths instead.
        if (folderPath.isEmpty() || ! path.startsWith (prefix))
        {
            NaturalPathComparator comparator;
            files.sort (comparator);
            return;
        }

        // The comparison starts afresh after a separator: the part behind the folder, with the
        // separator in front, compares as the full path does.
        keys.emplace_back (path.substring (prefix.length() - separator.length()), i);
    }

    // Keys carry their original index, so the sorted keys rebuild the array without comparing File
    // objects again.
    std::sort (keys.begin(), keys.end(), [] (const auto& a, const auto& b) { return compareNaturalPaths (a.first, b.first) < 0; });

    juce::Array<juce::File> sorted;
    sorted.ensureStorageAllocated (files.size());

    for (const auto& key : keys)
        sorted.add (files.getReference (key.second));

    files.swapWith (sorted);
}

int PlainPathComparator::compareElements (const juce::File& a, const juce::File& b)
{
    const auto& first = a.getFullPathName();
    const auto& second = b.getFullPathName();

    // Case is ignored first and exact characters only break ties, so "a" and "A" always come in
    // the same order.
    if (const int ignoringCase = first.compareIgnoreCase (second))
        return ignoringCase;

    return first.compare (second);
}

juce::String truncateToUtf8Bytes (const juce::String& text, int maxBytes)
{
    const auto start = text.getCharPointer();
    auto end = start;
    int bytes = 0;

    while (! end.isEmpty())
    {
        // Each character costs its own UTF-8 length; the loop stops before the first character
        // that would pass the limit, so "aé" cut to 2 bytes gives "a", and a limit of 0 or less
        // gives an empty string.
        const auto next = (int) juce::CharPointer_UTF8::getBytesRequiredFor (*end);

        if (bytes + next > maxBytes)
            break;

        bytes += next;
        ++end;
    }

    return juce::String (start, end);
}

juce::String makeLegalFileName (const juce::String& typedName, const juce::String& extension)
{
    // The dependency keeps 128 characters, which in wide characters may be far more bytes than
    // a file name can take.
    const auto legal = juce::File::createLegalFileName (typedName);
    // The extension is taken from the name itself, keeping the case the user typed: "Pad.FXP" with
    // ".fxp" keeps ".FXP" and cuts only "Pad". A name without the extension gets none added, but
    // room for it is still kept.
    const auto typedExtension = extension.isNotEmpty() && legal.endsWithIgnoreCase (extension)
                                    ? legal.getLastCharacters (extension.length())
                                    : juce::String();
    const auto room = maximumFileNameBytes - (int) extension.getNumBytesAsUTF8();

    return truncateToUtf8Bytes (legal.dropLastCharacters (typedExtension.length()), room) + typedExtension;
}

namespace
{
   #if ! JUCE_WINDOWS && ! JUCE_MAC
    juce::File getTrashFolder()
    {
        auto dataHome = juce::SystemStats::getEnvironmentVariable ("XDG_DATA_HOME", {});

        // XDG_DATA_HOME is used only when it is an absolute path; otherwise the trash lies in the
        // home folder's .local/share.
        if (dataHome.isEmpty() || ! juce::File::isAbsolutePath (dataHome))
            return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".local/share/Trash");

        return juce::File (dataHome).getChildFile ("Trash");
    }

    juce::String encodeTrashPath (const juce::String& path)
    {
        juce::String result;
        const char* bytes = path.toRawUTF8();

        for (auto* p = bytes; *p != 0; ++p)
        {
            const auto c = (unsigned char) *p;

            // Each UTF-8 byte other than an ASCII letter, a digit or one of / - _ . ~ becomes '%'
            // and two upper-case hex digits, so a space becomes "%20".
            if (juce::CharacterFunctions::isLetterOrDigit ((char) c) && c < 128)
                result << (char) c;
            else if (c == '/' || c == '-' || c == '_' || c == '.' || c == '~')
                result << (char) c;
            else
                result << "%" << juce::String::toHexString ((int) c).paddedLeft ('0', 2).toUpperCase();
        }

        return result;
    }

    bool writeNewFile (const juce::File& file, const juce::String& text)
    {
        // O_EXCL makes creation fail with EEXIST when the name already exists, which the caller
        // reads as a name already taken.
        const int fd = ::open (file.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL, 0600);

        if (fd < 0)
            return false;

        const auto utf8 = text.toStdString();
        const bool written = ::write (fd, utf8.data(), utf8.size()) == (ssize_t) utf8.size();
        const bool closed = ::close (fd) == 0;

        // A short write or a failed close removes the partial file, so no incomplete record is
        // left behind.
        if (! (written && closed))
        {
            file.deleteFile();
            return false;
        }

        return true;
    }
   #endif
}

bool moveFileToTrash (const juce::File& file)
{
    // A dangling link does not exist as a file but still has to be moved, so only a path that is
    // neither exists nor is a link counts as done.
    if (! file.exists() && ! file.isSymbolicLink())
        return true;

   #if JUCE_WINDOWS || JUCE_MAC
    return file.moveToTrash();
   #else
    const auto trash = getTrashFolder();
    const auto filesFolder = trash.getChildFile ("files");
    const auto infoFolder = trash.getChildFile ("info");

    for (auto& folder : { filesFolder, infoFolder })
        if (! folder.isDirectory() && ! folder.createDirectory())
            return false;

    // The check is repeated because createDirectory may succeed without a folder being left in
    // place.
    if (! filesFolder.isDirectory() || ! infoFolder.isDirectory())
        return false;

    const juce::String infoExtension (".trashinfo");
    const auto ext = file.getFileExtension();
    const auto info = "[Trash Info]\nPath=" + encodeTrashPath (file.getFullPathName())
                    + "\nDeletionDate=" + juce::Time::getCurrentTime().formatted ("%Y-%m-%dT%H:%M:%S") + "\n";

    // The info record's name is the name in the trash plus its own extension, and must fit the
    // file system too: a long name is cut there (the record keeps the original path), with room
    // for a number.
    const int room = maximumFileNameBytes - (int) infoExtension.getNumBytesAsUTF8();
    const bool wholeNameFits = (int) file.getFileName().getNumBytesAsUTF8() <= room;
    // The stem leaves 5 bytes for a space and up to four digits, enough for every n below 10000.
    const auto stem = truncateToUtf8Bytes (file.getFileNameWithoutExtension(), room - (int) ext.getNumBytesAsUTF8() - 5);

    for (int n = 1; n < 10000; ++n)
    {
        // The first try uses the whole name when it fits, or else the cut stem with the extension;
        // later tries add a number: "Lead.fxp" then "Lead 2.fxp", "Lead 3.fxp".
        const auto name = n > 1          ? stem + " " + juce::String (n) + ext
                        : wholeNameFits ? file.getFileName()
                                        : stem + ext;
        const auto target = filesFolder.getChildFile (name);

        if (target.exists() || target.isSymbolicLink())
            continue;

        // The info record is created exclusively first: it reserves the name.
        const auto infoFile = infoFolder.getChildFile (name + infoExtension);

        if (! writeNewFile (infoFile, info))
        {
            // A name taken by another record, possibly created in the meantime, moves on to the
            // next number; any other error stops the move.
            if (errno == EEXIST)
                continue;

            return false;
        }

        if (! file.moveFileTo (target))
        {
            // The reserved record is removed when the move fails, so the trash holds no record
            // without a file.
            infoFile.deleteFile();
            return false;
        }

        return true;
    }

    return false;
   #endif
}

} // namespace fendle
