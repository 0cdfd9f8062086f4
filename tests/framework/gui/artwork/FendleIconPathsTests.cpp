/*
 * Checks the shapes of the framework's vector icons. A table pairs each icon's factory with its
 * expected bounds and drives one loop of general checks. Further tests probe filled and open
 * spots, mirror symmetry between undo and redo, and the size and position of the link icon. Paths
 * are rebuilt for each check, so every test relies on a factory returning the same path on each
 * call.
 */
#include <gtest/gtest.h>

#include "framework/gui/artwork/FendleIconPaths.h"

namespace
{
using fendle::IconPaths;

// One table row: a label for failure traces, a factory that takes no arguments, and the expected
// bounds.
struct IconCase
{
    const char* name;
    juce::Path (*create)();
    float width, height; // the icon's own bounds; 0 where only the shape is fixed
};

// The link factory takes a size, so a captureless lambda fixes the size at 10 and still converts
// to the same no-argument function pointer.
const IconCase icons[] = {
    { "logo", IconPaths::createLogoPath, 0.0f, 0.0f },
    { "search", IconPaths::createSearchPath, 70.0f, 70.0f },
    { "die", IconPaths::createDiePath, 547.49f, 583.22f },
    { "fourArrows", IconPaths::createFourArrowsPath, 33.0f, 33.0f },
    { "pages", IconPaths::createPagesPath, 206.55f, 256.41f },
    { "midiPlug", IconPaths::createMidiPlugPath, 419.31f, 417.48f },
    { "letterB", IconPaths::createLetterBPath, 44.61f, 64.19f },
    { "letterA", IconPaths::createLetterAPath, 63.65f, 64.19f },
    { "redo", IconPaths::createRedoPath, 384.01f, 409.0f },
    { "undo", IconPaths::createUndoPath, 384.01f, 409.0f },
    { "nextArrow", IconPaths::createNextArrowPath, 9.5f, 16.97f },
    { "link", [] { return IconPaths::createLinkPath (10.0f); }, 0.0f, 0.0f },
    { "snowflake", IconPaths::createSnowflakePath, 39.49f, 40.0f },
    { "gear", IconPaths::createGearPath, 55.46f, 55.45f },
    { "cross", IconPaths::createCrossPath, 12.72f, 12.73f },
};

TEST (IconPaths, EveryIconIsANonEmptyNonZeroWindingPathOfItsOwnProportions)
{
    for (auto& icon : icons)
    {
        // Tags every failure message from this iteration with the icon's name.
        SCOPED_TRACE (icon.name);
        auto path = icon.create();

        EXPECT_FALSE (path.isEmpty());
        EXPECT_TRUE (path.isUsingNonZeroWinding());
        EXPECT_TRUE (path == icon.create()) << "two calls give equal paths";

        // Rows with zero width check only emptiness, winding and that two calls give equal paths.
        if (icon.width > 0.0f)
        {
            auto bounds = path.getBounds();
            // The absolute sizes may differ by up to 0.01 units. The ratio below must hold to
            // 1e-3, so a stretched shape fails even if one side happens to match.
            EXPECT_NEAR (bounds.getWidth(), icon.width, 0.01f);
            EXPECT_NEAR (bounds.getHeight(), icon.height, 0.01f);
            EXPECT_NEAR (bounds.getWidth() / bounds.getHeight(), icon.width / icon.height, 1.0e-3f);
        }
    }
}

TEST (IconPaths, LettersAAndBShareTheirHeightAndTopEdge)
{
    auto a = IconPaths::createLetterAPath().getBounds();
    auto b = IconPaths::createLetterBPath().getBounds();
    // The top edges must be exactly equal and the heights may differ by at most 1e-3, so the two
    // letters line up when set side by side.
    EXPECT_FLOAT_EQ (a.getY(), b.getY());
    EXPECT_NEAR (a.getHeight(), b.getHeight(), 1.0e-3f);
}

TEST (IconPaths, HolesStayOpenAndSolidsFilledUnderNonZeroWinding)
{
    // Each probe gives a spot as fractions of the icon's bounds and whether the path must contain
    // it. For example, 0.5, 0.5 of the gear is its centre hole.
    struct Probe
    {
        const char* name;
        juce::Path (*create)();
        float x, y; // proportions of the icon's bounds
        bool filled;
    };

    const Probe probes[] = {
        { "search lens", IconPaths::createSearchPath, 0.39f, 0.39f, false },
        { "search ring", IconPaths::createSearchPath, 0.39f, 0.05f, true },
        { "search handle", IconPaths::createSearchPath, 0.9f, 0.9f, true },
        { "gear hole", IconPaths::createGearPath, 0.5f, 0.5f, false },
        { "gear body", IconPaths::createGearPath, 0.5f, 0.25f, true },
        { "midi pin", IconPaths::createMidiPlugPath, 0.5f, 0.19f, false },
        { "midi disc", IconPaths::createMidiPlugPath, 0.5f, 0.6f, true },
        { "A counter", IconPaths::createLetterAPath, 0.5f, 0.45f, false },
        { "A crossbar", IconPaths::createLetterAPath, 0.5f, 0.68f, true },
        { "A between legs", IconPaths::createLetterAPath, 0.5f, 0.95f, false },
        { "B upper counter", IconPaths::createLetterBPath, 0.4f, 0.27f, false },
        { "B lower counter", IconPaths::createLetterBPath, 0.4f, 0.7f, false },
        { "B stem", IconPaths::createLetterBPath, 0.1f, 0.5f, true },
        { "cross centre", IconPaths::createCrossPath, 0.5f, 0.5f, true },
        { "cross side", IconPaths::createCrossPath, 0.5f, 0.05f, false },
        { "arrows centre", IconPaths::createFourArrowsPath, 0.5f, 0.5f, true },
        { "arrows corner", IconPaths::createFourArrowsPath, 0.1f, 0.1f, false },
        { "snowflake centre", IconPaths::createSnowflakePath, 0.5f, 0.5f, true },
        { "snowflake corner", IconPaths::createSnowflakePath, 0.05f, 0.05f, false },
    };

    for (auto& probe : probes)
    {
        SCOPED_TRACE (probe.name);
        auto path = probe.create();
        auto b = path.getBounds();
        // Maps the fractions into the path's own bounds, whose origin need not be zero, and tests
        // containment under the path's non-zero winding rule.
        EXPECT_EQ (path.contains (b.getX() + probe.x * b.getWidth(), b.getY() + probe.y * b.getHeight()), probe.filled);
    }
}

TEST (IconPaths, UndoIsRedoMirroredLeftToRight)
{
    const juce::Rectangle<float> square (0.0f, 0.0f, 100.0f, 100.0f);
    // Scales a path uniformly to fit a 100 x 100 square, centred, so that both icons are compared
    // in the same frame.
    auto fit = [&] (juce::Path p)
    {
        p.applyTransform (p.getTransformToScaleToFit (square, true, juce::Justification::centred));
        return p;
    };

    auto undo = fit (IconPaths::createUndoPath());
    auto redo = fit (IconPaths::createRedoPath());
    // Mirrors redo about the square's vertical centre line: x becomes 100 - x, so a point at x 20
    // lands at x 80.
    redo.applyTransform (juce::AffineTransform::scale (-1.0f, 1.0f).translated (100.0f, 0.0f));

    // Walks both paths in step. They must have the same sequence of element types, and their first
    // and third coordinate pairs must match to within 0.01.
    juce::Path::Iterator u (undo), r (redo);
    int elements = 0;

    while (u.next())
    {
        ASSERT_TRUE (r.next());
        ASSERT_EQ (u.elementType, r.elementType);
        EXPECT_NEAR (u.x1, r.x1, 0.01f);
        EXPECT_NEAR (u.y1, r.y1, 0.01f);
        EXPECT_NEAR (u.x3, r.x3, 0.01f);
        EXPECT_NEAR (u.y3, r.y3, 0.01f);
        ++elements;
    }

    // Redo must have no elements left over once undo runs out.
    EXPECT_FALSE (r.next());
    // Requiring more than three elements stops the walk from passing trivially on a tiny or empty
    // path.
    EXPECT_GT (elements, 3);
}

TEST (IconPaths, LinkOfSizeTenIsCentredInTwentyByTen)
{
    // A size of 10 gives a shape 10 high and 13.09 wide. Its left edge sits at (20 - 13.09) / 2 =
    // 3.455 and its right edge at 3.455 + 13.09 = 16.545, so it is centred across a width of twice
    // the size.
    auto bounds = IconPaths::createLinkPath (10.0f).getBounds();
    EXPECT_NEAR (bounds.getHeight(), 10.0f, 1.0e-3f);
    EXPECT_NEAR (bounds.getY(), 0.0f, 1.0e-3f);
    EXPECT_NEAR (bounds.getWidth(), 13.09f, 0.01f);
    EXPECT_NEAR (bounds.getX(), 3.455f, 0.01f);
    EXPECT_NEAR (bounds.getRight(), 16.545f, 0.01f);
}

} // namespace
