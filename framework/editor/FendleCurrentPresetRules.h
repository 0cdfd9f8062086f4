#pragma once

#include <juce_core/juce_core.h>

namespace fendle
{

class PresetFileManager;

/** What the header's preset name button and the footer's MIDI button both do with the preset
    they show. */
struct CurrentPresetRules
{
    /** A preset outside the manager's factory and designers banks: one that "Save" may overwrite. */
    static bool isUserPreset (const PresetFileManager& manager, const juce::File& file);

    /** For the current file only (false for any other): while it is modified the shown text ends
        with " *", never twice and never without a current path; once it is clean the mark and the
        blanks before it go. */
    static bool applyDirty (juce::String& shownText, const juce::String& currentPath,
                            const juce::File& file, bool dirty);
};

} // namespace fendle
