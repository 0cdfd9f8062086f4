#pragma once

#include <juce_core/juce_core.h>

namespace fendle
{

/** Where a path leads once every link is followed; the path itself when it cannot be resolved. */
juce::String getResolvedPath (const juce::File& file);

/** True when the resolved path is the resolved root or lies below it. */
bool isResolvedPathInside (const juce::String& resolvedPath, const juce::String& resolvedRoot);

/** One visible entry of a bank folder and its kind. */
struct BankFolderEntry
{
    juce::File file;
    bool isFolder = false;   // a folder, or a link that leads to one
    bool isLink = false;
};

/** The visible entries of a folder (hidden ones skipped), in no particular order. On POSIX
    systems the kinds come from the folder listing itself: a bank of thousands of presets is then
    listed without one status query per file (the dependency's iterator asks for sizes, dates and
    permissions too). */
juce::Array<BankFolderEntry> listBankFolder (const juce::File& folder);

} // namespace fendle
