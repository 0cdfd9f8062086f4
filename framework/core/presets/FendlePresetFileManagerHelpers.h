#pragma once

// Shared by the pieces of PresetFileManager; not part of its interface.

#include "framework/core/presets/FendlePresetFileManager.h"

namespace fendle
{

namespace presetfiles
{
    constexpr const char* referenceTag = "lastPreset";
    constexpr const char* olderReferenceSuffix = "LastLoadedPreset";
    constexpr const char* const rootNames[] = { "FACTORY", "USER", "DESIGNER" };

    bool isReferenceRecordTag (const juce::String& tag);

    /** A relative path that can only go down: no empty, "." or ".." segment and nothing that
        makes it absolute. */
    bool isPlainRelativePath (const juce::String& path);

    juce::String withoutControlCharacters (const juce::String& text);
}

template <typename Callback>
void PresetFileManager::callListeners (Callback&& callback)
{
    listeners.callLastToFirst (callback);
}

} // namespace fendle
