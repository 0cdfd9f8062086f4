#pragma once

#include <juce_core/juce_core.h>

#include <utility>
#include <vector>

namespace fendle
{

/** True when the path names a regular file (after following links): not a folder, device,
    pipe or socket. The size is stored when the pointer is given. */
bool isRegularFile (const juce::File& file, juce::int64* size = nullptr);

/** What shows that a file or folder has changed: its size, its modification and status-change
    times and which file it is on the disk (links followed). */
struct FileStamp
{
    juce::int64 size = 0, modified = 0, statusChanged = 0, device = 0, inode = 0;
    bool isRegularFile = false, isFolder = false;

    bool operator== (const FileStamp& other) const noexcept;
    bool operator!= (const FileStamp& other) const noexcept { return ! operator== (other); }

    /** True once the last modification lies a few seconds back. A change made within the file
        system's clock step after a read would not show in the times, so only a settled stamp
        stands for the contents read. */
    bool isSettled() const;
};

/** The stamp of a file or folder; false when the path cannot be queried. */
bool readFileStamp (const juce::File& file, FileStamp& stamp);

/** The stamps of files in one folder, in the order given, with one look-up of the folder for
    them all. A file that cannot be queried gets an empty stamp (neither file nor folder). */
std::vector<FileStamp> readFileStamps (const juce::File& folder, const juce::Array<juce::File>& files);

/** Reads a whole regular file of 1 to maximumBytes bytes. The file is opened without waiting
    and checked after opening, so a pipe, device or a file swapped in after a check is never
    read and never blocks. False, with the block empty, on any failure. */
bool readRegularFile (const juce::File& file, juce::int64 maximumBytes, juce::MemoryBlock& data);

/** A folder and its stamp. */
using FolderStamp = std::pair<juce::File, FileStamp>;

/** Files under the folder, at any depth, whose extension equals the given one ignoring case;
    hidden files and folders are skipped and no folder is visited twice, so link cycles end.
    With stopAtFirst the search ends at the first match. When foldersListed is given, every
    folder listed is added to it with its stamp as read just before the listing: a file added or
    removed since then shows as a changed stamp. */
juce::Array<juce::File> findFilesWithExtension (const juce::File& folder, const juce::String& extension,
                                                bool stopAtFirst = false,
                                                std::vector<FolderStamp>* foldersListed = nullptr);

/** Natural order of full paths: runs of digits by value, letters ignoring case. Paths that
    differ only in case keep a fixed order among themselves. */
int compareNaturalPaths (const juce::String& first, const juce::String& second);

/** compareNaturalPaths on files. */
struct NaturalPathComparator
{
    static int compareElements (const juce::File& a, const juce::File& b);
};

/** Sorts files that lie under the folder as NaturalPathComparator does, comparing only what
    follows the folder's path: the same order at a fraction of the cost in a deep folder. */
void sortNaturallyUnder (juce::Array<juce::File>& files, const juce::File& folder);

/** Full paths compared character by character, ignoring case as the dependency does where file
    names ignore case: "Prog 10" comes before "Prog 2". Paths that differ only in case keep a
    fixed order among themselves. */
struct PlainPathComparator
{
    static int compareElements (const juce::File& a, const juce::File& b);
};

/** The most bytes a file or folder name may take on the file systems the product writes to. */
constexpr int maximumFileNameBytes = 255;

/** The longest start of the text whose UTF-8 form takes at most maxBytes bytes: the text is cut
    between two characters, never inside one. */
juce::String truncateToUtf8Bytes (const juce::String& text, int maxBytes);

/** A name the user typed, as a file or folder name: the dependency's legal-name rule, then cut
    between characters so that the name with the extension fits in maximumFileNameBytes (a folder
    gives no extension). A name that already ends with the extension keeps it, and only the part
    before it is cut. Short and ASCII names come out as the dependency's rule gives them. */
juce::String makeLegalFileName (const juce::String& typedName, const juce::String& extension = {});

/** Moves a file to the user's trash (on Linux the freedesktop trash under XDG_DATA_HOME, with
    its info record). A file that does not exist counts as moved; on failure it stays. */
bool moveFileToTrash (const juce::File& file);

} // namespace fendle
