/*
 * Turns each icon's embedded byte array into a juce::Path by reading it as a path stream, decoding
 * afresh on every call; only the link icon is also scaled.
 */
#include "framework/gui/artwork/FendleIconPaths.h"
#include "resources/icons/FendleIconPathData.h"

namespace fendle
{

namespace
{
// The array's size comes from its type, so the stream covers exactly the whole array; false lets
// the stream read the array in place without copying it.
template <size_t size>
juce::Path readPath (const unsigned char (&data)[size])
{
    juce::Path path;
    juce::MemoryInputStream stream (data, size, false);
    path.loadPathFromStream (stream);
    return path;
}
} // namespace

juce::Path IconPaths::createLogoPath()       { return readPath (IconPathData::logo); }
juce::Path IconPaths::createSearchPath()     { return readPath (IconPathData::search); }
juce::Path IconPaths::createDiePath()        { return readPath (IconPathData::die); }
juce::Path IconPaths::createFourArrowsPath() { return readPath (IconPathData::fourArrows); }
juce::Path IconPaths::createPagesPath()      { return readPath (IconPathData::pages); }
juce::Path IconPaths::createMidiPlugPath()   { return readPath (IconPathData::midiPlug); }
juce::Path IconPaths::createLetterBPath()    { return readPath (IconPathData::letterB); }
juce::Path IconPaths::createLetterAPath()    { return readPath (IconPathData::letterA); }
juce::Path IconPaths::createRedoPath()       { return readPath (IconPathData::redo); }
juce::Path IconPaths::createUndoPath()       { return readPath (IconPathData::undo); }
juce::Path IconPaths::createNextArrowPath()  { return readPath (IconPathData::nextArrow); }
juce::Path IconPaths::createSnowflakePath()  { return readPath (IconPathData::snowflake); }
juce::Path IconPaths::createGearPath()       { return readPath (IconPathData::gear); }
juce::Path IconPaths::createCrossPath()      { return readPath (IconPathData::cross); }

juce::Path IconPaths::createLinkPath (float size)
{
    auto path = readPath (IconPathData::link);
    // Proportions are kept and the result centred: for size 10 the path fills as much of a 20 x 10
    // box as its shape allows, centred along the spare axis.
    path.applyTransform (path.getTransformToScaleToFit (0.0f, 0.0f, 2.0f * size, size, true, juce::Justification::centred));
    return path;
}

} // namespace fendle
