#pragma once

#include <juce_graphics/juce_graphics.h>

namespace fendle
{

/** The framework's icons, each read afresh from its path-stream data on every call.
    Icons are drawn filled and fitted into their rectangle with their proportions kept. */
class IconPaths
{
public:
    IconPaths() = delete;

    static juce::Path createLogoPath();
    static juce::Path createSearchPath();
    static juce::Path createDiePath();
    static juce::Path createFourArrowsPath();
    static juce::Path createPagesPath();
    static juce::Path createMidiPlugPath();
    static juce::Path createLetterBPath();
    static juce::Path createLetterAPath();
    static juce::Path createRedoPath();
    static juce::Path createUndoPath();
    static juce::Path createNextArrowPath();
    static juce::Path createSnowflakePath();
    static juce::Path createGearPath();
    static juce::Path createCrossPath();

    /** The link icon fitted, proportions kept and centred, into (0, 0, 2 * size, size). */
    static juce::Path createLinkPath (float size);
};

} // namespace fendle
