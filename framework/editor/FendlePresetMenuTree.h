#pragma once

#include <juce_core/juce_core.h>

#include "framework/core/platform/FendleFileSystem.h"
#include "framework/core/platform/FendleBankFolders.h"

#include <unordered_map>
#include <vector>

namespace fendle
{

/** The folders and files that a presets menu lists under its banks.

    Every folder is entered once, known by its resolved path, so a link back up (to an ancestor,
    to the folder itself, or to any folder reached before) never makes the menu endless. The
    banks' own folders keep their places: a link to one of them is left out, wherever it lies. A
    link to a folder elsewhere is entered like a folder of the bank.

    The sorted listing of a folder is kept until the folder changes, as a menu is listed again
    after every preset load. Message thread only.
*/
class PresetMenuTree
{
public:
    struct Folder
    {
        juce::File folder;
        /** The visible entries that are not folders, in natural order of their paths. */
        juce::Array<juce::File> files;
        /** The entered sub-folders that hold files with the extension, in natural order. */
        std::vector<Folder> subFolders;
        /** Files with the extension lie in this folder or in one of its sub-folders. */
        bool holdsPresetFiles = false;
    };

    explicit PresetMenuTree (int maximumFolders = 4000);

    /** One tree per bank root, in the order given. A root that is empty, missing, or given
        before gives a folder that holds nothing. */
    std::vector<Folder> listBanks (const juce::Array<juce::File>& roots, const juce::String& extension);

private:
    struct Listing
    {
        FileStamp stamp;
        /** Natural order of the paths; a link's kind is asked again at every use. */
        juce::Array<BankFolderEntry> entries;
        juce::uint32 round = 0;
    };

    struct Walk;

    const juce::Array<BankFolderEntry>& list (const juce::File& folder);

    std::unordered_map<juce::String, Listing> listings;
    juce::Array<BankFolderEntry> uncached;
    juce::uint32 round = 0;
    const int maximumFolders;

    JUCE_DECLARE_NON_COPYABLE (PresetMenuTree)
};

} // namespace fendle
