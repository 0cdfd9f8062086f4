#include "framework/core/presets/FendlePresetValidityCache.h"

#include "framework/core/presets/FendlePresetFileManager.h"

namespace fendle
{

PresetValidityCache::PresetValidityCache (int maximum)
    : maximumEntries (juce::jmax (1, maximum))
{
}

void PresetValidityCache::beginRound (const PresetFileManager& manager)
{
    // What makes a file valid depends on the manager and on the state managers it holds.
    const int count = manager.getNumStateManagers();

    if (&manager != owner || count != numStateManagers)
    {
        entries.clear();
        owner = &manager;
        numStateManagers = count;
    }

    // Files of the round before stay; older ones have left the menu.
    for (auto it = entries.begin(); it != entries.end();)
        it = it->second.round == round ? std::next (it) : entries.erase (it);

    ++round;
}

bool PresetValidityCache::isValidPresetFile (const PresetFileManager& manager, const juce::File& file)
{
    FileStamp stamp;
    readFileStamp (file, stamp);
    return isValidPresetFile (manager, file, stamp);
}

bool PresetValidityCache::isValidPresetFile (const PresetFileManager& manager, const juce::File& file,
                                             const FileStamp& stamp)
{
    if (&manager != owner)
        beginRound (manager);

    // Whatever is not a regular file now is left to the manager's own checks.
    if (! stamp.isRegularFile)
        return manager.isValidPresetFile (file);

    const auto path = file.getFullPathName();
    const auto found = entries.find (path);

    if (found != entries.end() && found->second.stamp == stamp)
    {
        found->second.round = round;
        return found->second.valid;
    }

    const bool valid = manager.isValidPresetFile (file);

    if (! stamp.isSettled())
    {
        if (found != entries.end())
            entries.erase (found);
    }
    else if (found != entries.end())
    {
        found->second = { stamp, valid, round };
    }
    else if ((int) entries.size() < maximumEntries)
    {
        entries.emplace (path, Entry { stamp, valid, round });
    }

    return valid;
}

} // namespace fendle
