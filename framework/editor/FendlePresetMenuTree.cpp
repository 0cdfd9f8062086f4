/*
 * Builds preset-menu trees by walking bank folders depth first. Each folder's naturally sorted
 * listing is cached by path until its stamp changes. listBanks first erases listings the previous
 * walk did not reach and bumps the round. A Walk then claims every root's plain sub-folders before
 * entering any root, so a link into a bank is skipped wherever it lies, and resolved paths already
 * entered stop cycles. list returns a reference into the cache or into the single uncached buffer,
 * so callers copy it before listing again.
 */
#include "framework/editor/FendlePresetMenuTree.h"

#include <set>

#if ! JUCE_WINDOWS
 #include <sys/stat.h>
#endif

namespace fendle
{

namespace
{
    // Extends the parent's resolved path rather than resolving the child, so a plain child keeps
    // the form under which its bank was claimed. The separator is not doubled when the parent is
    // "/", which gives "/a" rather than "//a".
    juce::String childPath (const juce::String& resolvedFolder, const juce::File& child)
    {
        const auto separator = juce::File::getSeparatorString();
        return (resolvedFolder.endsWith (separator) ? resolvedFolder : resolvedFolder + separator) + child.getFileName();
    }

    /** Entries of one folder in natural order of their full paths. Siblings share the folder's
        path up to a separator, after which the comparison starts afresh: their names behind a
        separator compare as their full paths do, at a fraction of the cost. */
    juce::Array<BankFolderEntry> sortedNaturally (const juce::Array<BankFolderEntry>& entries)
    {
        const auto separator = juce::File::getSeparatorString();
        std::vector<std::pair<juce::String, int>> keys;
        keys.reserve ((size_t) entries.size());

        for (int i = 0; i < entries.size(); ++i)
            keys.emplace_back (separator + entries.getReference (i).file.getFileName(), i);

        std::sort (keys.begin(), keys.end(), [] (const auto& a, const auto& b) { return compareNaturalPaths (a.first, b.first) < 0; });

        juce::Array<BankFolderEntry> sorted;
        sorted.ensureStorageAllocated (entries.size());

        for (const auto& key : keys)
            sorted.add (entries.getReference (key.second));

        return sorted;
    }

    // A plain entry keeps its listed kind. A link is asked again, and stat follows it, so a broken
    // link or a link to a file counts as no folder.
    bool leadsToFolder (const BankFolderEntry& entry)
    {
        if (! entry.isLink)
            return entry.isFolder;

        // The link may have been pointed elsewhere since the listing.
       #if JUCE_WINDOWS
        return entry.file.isDirectory();
       #else
        struct stat info;
        return ::stat (entry.file.getFullPathName().toRawUTF8(), &info) == 0 && S_ISDIR (info.st_mode);
       #endif
    }
}

struct PresetMenuTree::Walk
{
    PresetMenuTree& owner;
    juce::String extension;
    // The banks' own folders, reached without a link; a link never leads into them again.
    std::set<juce::String> bankFolders;
    std::set<juce::String> entered;

    // Records the folder and, recursively, its sub-folders that are not links. A path already
    // recorded stops the recursion.
    void claim (const juce::File& folder, const juce::String& resolved)
    {
        if (! bankFolders.insert (resolved).second)
            return;

        for (const auto& entry : juce::Array<BankFolderEntry> (owner.list (folder)))
            if (entry.isFolder && ! entry.isLink)
                claim (entry.file, childPath (resolved, entry.file));
    }

    // The listing is copied because the nested enter calls below list other folders and can
    // replace the shared uncached buffer.
    void enter (Folder& node, const juce::String& resolved, bool throughLink)
    {
        // Folders first, then files; each keeps the natural order of the listing.
        const auto entries = owner.list (node.folder);
        juce::Array<bool> isFolder;

        for (const auto& entry : entries)
            isFolder.add (leadsToFolder (entry));

        for (int i = 0; i < entries.size(); ++i)
        {
            if (! isFolder[i])
                continue;

            const auto& entry = entries.getReference (i);

            // Once a link lies on the way down, every folder below also counts as reached through
            // a link.
            const bool viaLink = throughLink || entry.isLink;
            // A link is resolved to its target, while a plain folder extends the parent's resolved
            // path.
            const auto resolvedChild = entry.isLink ? getResolvedPath (entry.file) : childPath (resolved, entry.file);

            // A link in bank A to bank B's folder resolves into bankFolders and is skipped. A
            // plain sub-folder of A is also in bankFolders, but it is reached without a link and
            // is kept.
            if (viaLink && bankFolders.count (resolvedChild) > 0)
                continue;

            // A resolved path that was already entered (an ancestor, the folder itself, or any
            // earlier folder) is not entered again, which ends cycles.
            if (! entered.insert (resolvedChild).second)
                continue;

            Folder sub;
            sub.folder = entry.file;
            enter (sub, resolvedChild, viaLink);

            // Sub-folders with no preset file anywhere below them are dropped, together with their
            // files.
            if (sub.holdsPresetFiles)
                node.subFolders.push_back (std::move (sub));
        }

        node.holdsPresetFiles = ! node.subFolders.empty();

        for (int i = 0; i < entries.size(); ++i)
        {
            if (isFolder[i])
                continue;

            const auto& file = entries.getReference (i).file;
            // Every entry that does not lead to a folder is listed, whether or not it has the
            // extension.
            node.files.add (file);

            if (file.hasFileExtension (extension))
                node.holdsPresetFiles = true;
        }
    }
};

// At least one listing can always be cached.
PresetMenuTree::PresetMenuTree (int maximum)
    : maximumFolders (juce::jmax (1, maximum))
{
}

const juce::Array<BankFolderEntry>& PresetMenuTree::list (const juce::File& folder)
{
    FileStamp stamp;
    // A folder whose stamp cannot be read never matches the cache and is never stored in it.
    const bool stamped = readFileStamp (folder, stamp) && stamp.isFolder;
    const auto path = folder.getFullPathName();
    auto found = listings.find (path);

    if (stamped && found != listings.end() && found->second.stamp == stamp)
    {
        // Marks the listing as reached in this round, so the next listBanks keeps it.
        found->second.round = round;
        return found->second.entries;
    }

    auto entries = sortedNaturally (listBankFolder (folder));

    // A folder changed within the clock step of its times could change again unseen.
    if (stamped && stamp.isSettled() && (found != listings.end() || (int) listings.size() < maximumFolders))
    {
        auto& listing = listings[path];
        listing = { stamp, std::move (entries), round };
        return listing.entries;
    }

    // An outdated entry that could not be refreshed is dropped so that it is not served later.
    if (found != listings.end())
        listings.erase (found);

    uncached = std::move (entries);
    return uncached;
}

std::vector<PresetMenuTree::Folder> PresetMenuTree::listBanks (const juce::Array<juce::File>& roots,
                                                               const juce::String& extension)
{
    // Folders the listing before did not reach have left the banks.
    for (auto it = listings.begin(); it != listings.end();)
        it = it->second.round == round ? std::next (it) : listings.erase (it);

    ++round;

    Walk walk { *this, extension, {}, {} };
    std::vector<Folder> banks ((size_t) roots.size());
    juce::StringArray resolvedRoots;

    for (const auto& root : roots)
    {
        // Empty or missing roots get an empty resolved path and are neither claimed nor entered.
        const bool usable = root.getFullPathName().isNotEmpty() && root.isDirectory();
        const auto resolved = usable ? getResolvedPath (root) : juce::String();
        resolvedRoots.add (resolved);

        // All roots are claimed before any is entered, so a link in the first bank into the second
        // bank's folder is skipped as well.
        if (usable)
            walk.claim (root, resolved);
    }

    for (int i = 0; i < roots.size(); ++i)
    {
        auto& bank = banks[(size_t) i];
        bank.folder = roots[i];

        // A root resolving to a path already entered, such as a root given twice or a root lying
        // under an earlier root, keeps an empty tree.
        if (resolvedRoots[i].isNotEmpty() && walk.entered.insert (resolvedRoots[i]).second)
            walk.enter (bank, resolvedRoots[i], false);
    }

    return banks;
}

} // namespace fendle
