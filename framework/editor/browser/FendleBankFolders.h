#pragma once

#include <juce_core/juce_core.h>

namespace fendle
{

/** Where a path leads once every link is followed; the path itself when it cannot be resolved. */
juce::String getResolvedPath (const juce::File& file);

/** True when the resolved path is the resolved root or lies below it. */
bool isResolvedPathInside (const juce::String& resolvedPath, const juce::String& resolvedRoot);

} // namespace fendle
