/*
 * Resolves paths through their links and tests whether one resolved path lies within another.
 */
#include "framework/editor/browser/FendleBankFolders.h"

#if ! JUCE_WINDOWS
 #include <cstdlib>
#endif

namespace fendle
{

juce::String getResolvedPath (const juce::File& file)
{
   #if ! JUCE_WINDOWS
    // realpath follows every link and returns a buffer that is freed here. When it fails, and
    // always on Windows, the unresolved full path is returned.
    if (char* resolved = ::realpath (file.getFullPathName().toRawUTF8(), nullptr))
    {
        const auto result = juce::String::fromUTF8 (resolved);
        ::free (resolved);
        return result;
    }
   #endif

    return file.getFullPathName();
}

bool isResolvedPathInside (const juce::String& resolvedPath, const juce::String& resolvedRoot)
{
    if (resolvedRoot.isEmpty() || resolvedPath.isEmpty())
        return false;

    if (resolvedPath == resolvedRoot)
        return true;

    const auto separator = juce::File::getSeparatorString();
    // Requiring the separator keeps "/banks/abc" from counting as inside "/banks/ab".
    const auto prefix = resolvedRoot.endsWith (separator) ? resolvedRoot : resolvedRoot + separator;
    return resolvedPath.startsWith (prefix);
}

} // namespace fendle
