/*
 * Small string checks shared by the preset manager's files.
 */
#include "framework/core/presets/FendlePresetFileManagerHelpers.h"

namespace fendle
{

bool presetfiles::isReferenceRecordTag (const juce::String& tag)
{
    // Matches the current tag in any case, or any tag ending in the older suffix.
    return tag.equalsIgnoreCase (referenceTag) || tag.endsWithIgnoreCase (olderReferenceSuffix);
}

bool presetfiles::isPlainRelativePath (const juce::String& path)
{
    if (path.isEmpty() || path.startsWithChar ('/') || path.startsWithChar ('~')
        || juce::File::isAbsolutePath (path))
        return false;

    for (auto& segment : juce::StringArray::fromTokens (path, "/", {}))
        if (segment.isEmpty() || segment == "." || segment == "..")
            return false;

    return ! path.endsWithChar ('/');
}

juce::String presetfiles::withoutControlCharacters (const juce::String& text)
{
    juce::String result;

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();

        // Drops C0 control characters and DEL, keeping everything else: "a\tb" becomes "ab".
        if (c >= 32 && c != 127)
            result << juce::String::charToString (c);
    }

    return result;
}

} // namespace fendle
