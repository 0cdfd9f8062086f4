#pragma once

#include <juce_core/juce_core.h>

#include "framework/core/platform/FendleFileSystem.h"

#include <unordered_map>

namespace fendle
{

class PresetFileManager;

/** Remembers which files a presets manager found to be valid presets, so that a menu rebuilt
    after every load does not parse again a file that has not changed since it was last read
    (same path, size, times and file on the disk, see FileStamp).

    Look-ups come in rounds, one per rebuilt menu: a file that a whole round did not look up is
    forgotten, and at most maximumEntries files are remembered. Message thread only.
*/
class PresetValidityCache
{
public:
    explicit PresetValidityCache (int maximumEntries = 20000);

    /** Starts a round of look-ups for the manager. */
    void beginRound (const PresetFileManager& manager);

    /** The manager's isValidPresetFile, parsed only when the file is new or changed. */
    bool isValidPresetFile (const PresetFileManager& manager, const juce::File& file);

    /** The same, with the file's stamp as just read (readFileStamps). */
    bool isValidPresetFile (const PresetFileManager& manager, const juce::File& file, const FileStamp& stamp);

    int getNumEntries() const noexcept { return (int) entries.size(); }

private:
    struct Entry
    {
        FileStamp stamp;
        bool valid = false;
        juce::uint32 round = 0;
    };

    std::unordered_map<juce::String, Entry> entries;
    const PresetFileManager* owner = nullptr;
    int numStateManagers = -1;
    juce::uint32 round = 0;
    const int maximumEntries;

    JUCE_DECLARE_NON_COPYABLE (PresetValidityCache)
};

} // namespace fendle
