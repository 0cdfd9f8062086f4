/*
 * Paints single FendleLookAndFeel drawing methods into in-memory images and checks chosen pixels,
 * painted bounds or whole regions against expected colours. The paint helper makes a canvas of the
 * requested size with a background, white unless given, runs a drawing lambda on a juce::Graphics
 * for it and returns the image. A pixel still equal to the background was therefore left
 * untouched. near allows a per-channel tolerance where blending is involved, while solid fills are
 * compared exactly. The FileList and ProgressBarFixture structs own JUCE objects that must be
 * built in a set order.
 */
#include <gtest/gtest.h>

#include "framework/gui/GuiTestSupport.h"
#include "framework/gui/animation/FendleAnimatedComponent.h"
#include "framework/gui/colourids/FendlePluginHeaderComponentColourIds.h"
#include "framework/gui/lookandfeel/FendleLookAndFeel.h"
#include "framework/gui/lookandfeel/FendleLookAndFeel_DocumentWindowButton.h"

namespace
{

using fendle::FendleLookAndFeel;
using fendle::test::makeCanvas;

// The default canvas colour; in the tests, equality with white means the method drew nothing at
// that pixel.
const auto white = juce::Colours::white;

// Blending in the renderer and in juce::Colour rounds differently.
bool near (juce::Colour a, juce::Colour b, int tolerance = 1)
{
    // Each of red, green, blue and alpha is compared on its own. With the default tolerance of 1,
    // a red of 100 against 102 fails, while a tolerance of 2 passes; there is no combined
    // distance.
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
           && std::abs (a.getBlue() - b.getBlue()) <= tolerance && std::abs (a.getAlpha() - b.getAlpha()) <= tolerance;
}

// Takes any callable, so lambdas capturing local state can be passed inline. The Graphics context
// exists only inside this call, so each call starts from a new canvas.
template <typename Paint>
juce::Image paint (int w, int h, Paint&& paintFunction, juce::Colour background = white)
{
    auto image = makeCanvas (w, h, background);
    juce::Graphics g (image);
    paintFunction (g);
    return image;
}

//==============================================================================
struct TestBubble : juce::BubbleComponent
{
    // juce::BubbleComponent needs both overrides. Fixed 10 by 10 content and an empty paintContent
    // leave only what drawBubble itself paints.
    void getContentSize (int& w, int& h) override { w = h = 10; }
    void paintContent (juce::Graphics&, int, int) override {}
};

// Shows where drawBubble takes its fill from. A colour set on the bubble wins, and one set on its
// parent is ignored. Otherwise the look-and-feel's BubbleComponent background is used, which the
// colour table gives as black.
TEST (FendleLookAndFeelColourLookup, ComponentColourWinsAndParentsAreNotAsked)
{
    FendleLookAndFeel lf;
    juce::Component parent;
    TestBubble bubble;
    parent.addAndMakeVisible (bubble);
    bubble.setLookAndFeel (&lf);

    // Repaints on every call, so each check sees the colours in force at that moment. The sample
    // point (30, 17) lies inside the body rectangle, which spans x 5 to 55 and y 5 to 30.
    auto centreOfBubble = [&]
    {
        const auto image = paint (60, 40, [&] (juce::Graphics& g) { lf.drawBubble (g, bubble, { 30.0f, 38.0f }, { 5.0f, 5.0f, 50.0f, 25.0f }); });
        return image.getPixelAt (30, 17);
    };

    EXPECT_EQ (centreOfBubble(), juce::Colours::black); // the look-and-feel's default

    // Had the lookup climbed to the parent, the centre would turn red here.
    parent.setColour (juce::BubbleComponent::backgroundColourId, juce::Colours::red);
    EXPECT_EQ (centreOfBubble(), juce::Colours::black);

    bubble.setColour (juce::BubbleComponent::backgroundColourId, juce::Colours::green);
    EXPECT_EQ (centreOfBubble(), juce::Colours::green);

    bubble.setLookAndFeel (nullptr);
}

//==============================================================================
TEST (FendleLookAndFeelButtons, BackgroundFillOutlineAndDisabledAlpha)
{
    FendleLookAndFeel lf;
    juce::TextButton button;
    button.setSize (60, 24);
    const juce::Colour colour (0xff6080a0);

    // Drawn neither highlighted nor pressed, the centre must match createBaseColour for the same
    // false flags, within one step per channel.
    auto image = paint (60, 24, [&] (juce::Graphics& g) { lf.drawButtonBackground (g, button, colour, false, false); });
    const auto base = FendleLookAndFeel::createBaseColour (colour, false, false, false);
    EXPECT_TRUE (near (image.getPixelAt (30, 12), base));
    // Row 0 and column 0 are the edges; both must be darker than the fill.
    EXPECT_LT (image.getPixelAt (30, 0).getBrightness(), base.getBrightness()); // black outline
    EXPECT_LT (image.getPixelAt (0, 12).getBrightness(), base.getBrightness());

    // Disabling the button halves the fill's alpha, so the expected centre is base at 0.5 alpha
    // laid over the white canvas.
    button.setEnabled (false);
    image = paint (60, 24, [&] (juce::Graphics& g) { lf.drawButtonBackground (g, button, colour, false, false); });
    EXPECT_TRUE (near (image.getPixelAt (30, 12), white.overlaidWith (base.withMultipliedAlpha (0.5f))));
}

// Draws a 90 by 90 ticked box and samples four points, two on each diagonal. All must be dark
// (brightness under 0.3), while the same point is bright (over 0.7) once unticked.
TEST (FendleLookAndFeelButtons, TickedBoxDrawsACross)
{
    FendleLookAndFeel lf;
    juce::Component c;
    const auto image = paint (90, 90, [&] (juce::Graphics& g) { lf.drawTickBox (g, c, 0.0f, 0.0f, 90.0f, 90.0f, true, true, false, false); });

    // Both diagonals of the box, end to end; a tick would leave one corner empty.
    for (auto [x, y] : { std::pair (6, 21), std::pair (54, 69), std::pair (6, 69), std::pair (54, 21) })
        EXPECT_LT (image.getPixelAt (x, y).getBrightness(), 0.3f) << x << "," << y;

    const auto unticked = paint (90, 90, [&] (juce::Graphics& g) { lf.drawTickBox (g, c, 0.0f, 0.0f, 90.0f, 90.0f, false, true, false, false); });
    EXPECT_GT (unticked.getPixelAt (6, 21).getBrightness(), 0.7f);
}

TEST (FendleLookAndFeelButtons, ToggleWithoutTextIsACentredBoxThatGrowsUnderTheMouse)
{
    FendleLookAndFeel lf;
    juce::ToggleButton toggle;
    toggle.setSize (80, 40);

    // Measures the painted area against the white canvas, so the result is the box's drawn extent,
    // not the toggle's 80 by 40 bounds.
    auto boxBounds = [&] (bool highlighted)
    {
        const auto image = paint (80, 40, [&] (juce::Graphics& g) { lf.drawToggleButton (g, toggle, highlighted, false); });
        return fendle::test::paintedBounds (image, white);
    };

    const auto resting = boxBounds (false), hovered = boxBounds (true);

    // The box's square (0.85 x 40 x scale) is centred; its frame fills 6.45 ninths of it from the left.
    for (auto [bounds, side] : { std::pair (resting, 0.85f * 40.0f * 0.95f), std::pair (hovered, 0.85f * 40.0f) })
    {
        // Worked for the hovered case: side = 0.85 x 40 = 34, so x is expected at 40 - 17 - 1.7 =
        // 21.3 and y at 20 - 17 + 1.05 / 9 x 34 ≈ 6.97. At rest side is 32.3 and x ≈ 22.24, each
        // within 1.5 pixels.
        EXPECT_NEAR ((float) bounds.getX(), 40.0f - side / 2.0f - 0.05f * side, 1.5f);
        EXPECT_NEAR ((float) bounds.getY(), 20.0f - side / 2.0f + 1.05f / 9.0f * side, 1.5f);
    }

    // The resting box is 0.95 of the hovered width, with 0.03 allowed for rounding to whole
    // pixels.
    EXPECT_NEAR ((float) resting.getWidth() / (float) hovered.getWidth(), 0.95f, 0.03f);

    // With an animator the size follows its hover amount, not the highlight flag: at rest and
    // away from the mouse that is 0.
    fendle::AnimatedComponent<juce::ToggleButton> animated;
    animated.setSize (80, 40);
    animated.animator.setComponent (&animated, 120);
    const auto image = paint (80, 40, [&] (juce::Graphics& g) { lf.drawToggleButton (g, animated, true, false); });
    // highlighted is passed as true, yet the bounds equal the resting ones, so the animator's
    // hover amount set the size.
    EXPECT_EQ (fendle::test::paintedBounds (image, white), resting);
}

//==============================================================================
TEST (FendleLookAndFeelPopupMenus, SeparatorHighlightTickAndSubMenu)
{
    FendleLookAndFeel lf;
    const juce::Colour highlight (0xff3060c0);
    // Set on the look-and-feel itself, so every item drawn below reads it.
    lf.setColour (juce::PopupMenu::highlightedBackgroundColourId, highlight);

    // A separator in a 10 pixel high area is a single line on row 4. Rows 3 and 5 stay white, and
    // so does x = 1, so the line stops short of the left edge.
    const auto separator = paint (100, 10, [&] (juce::Graphics& g) { lf.drawPopupMenuItem (g, { 0, 0, 100, 10 }, true, true, false, false, false, {}, {}, nullptr, nullptr); });
    EXPECT_TRUE (near (separator.getPixelAt (50, 4), white.overlaidWith (juce::Colour (0x66999999))));
    EXPECT_EQ (separator.getPixelAt (50, 3), white);
    EXPECT_EQ (separator.getPixelAt (50, 5), white);
    EXPECT_EQ (separator.getPixelAt (1, 4), white);

    auto item = [&] (bool highlighted, bool ticked, bool subMenu)
    {
        return paint (200, 24, [&] (juce::Graphics& g) { lf.drawPopupMenuItem (g, { 0, 0, 200, 24 }, false, true, highlighted, ticked, subMenu, "A", {}, nullptr, nullptr); });
    };

    const auto highlighted = item (true, false, false);
    // The highlighted background is the highlight colour at alpha 51, which is 0.2 of 255, over
    // white; a tolerance of 3 covers blending differences.
    EXPECT_TRUE (near (highlighted.getPixelAt (150, 2), white.overlaidWith (highlight.withAlpha ((juce::uint8) 51)), 3));
    EXPECT_EQ (highlighted.getPixelAt (150, 0), white); // the item is reduced by one pixel

    const auto ticked = item (false, true, false);
    // A ticked item that is not highlighted is filled with the full highlight colour.
    EXPECT_EQ (ticked.getPixelAt (150, 2), highlight);
    const auto tickArea = juce::Rectangle<int> (1, 1, 22, 22);
    // More than 10 pixels of the 22 by 22 area at the left must differ from the fill; that is
    // where the tick is drawn.
    EXPECT_GT (fendle::test::countPixelsUnlike (ticked.getClippedImage (tickArea), highlight), 10);

    // A ticked item with a sub-menu shows the arrow instead of the tick.
    const auto tickedSubMenu = item (false, true, true);
    EXPECT_EQ (fendle::test::countPixelsUnlike (tickedSubMenu.getClippedImage (tickArea), highlight), 0);
    // The same item with a sub-menu leaves the tick area plain and marks the area from x 180 to
    // 198 on the right instead.
    EXPECT_GT (fendle::test::countPixelsUnlike (tickedSubMenu.getClippedImage ({ 180, 1, 19, 22 }), highlight), 5);

    const auto plain = item (false, false, false);
    // The right half from x 100 stays entirely white, so the label and markers of a plain item lie
    // in the left half.
    EXPECT_EQ (fendle::test::countPixelsUnlike (plain.getClippedImage ({ 100, 0, 100, 24 }), white), 0);
}

TEST (FendleLookAndFeelPopupMenus, SectionHeaderBand)
{
    FendleLookAndFeel lf;
    const auto image = paint (100, 20, [&] (juce::Graphics& g) { lf.drawPopupMenuSectionHeader (g, { 0, 0, 100, 20 }, "Section"); });
    const auto band = lf.findColour (FendleLookAndFeel::popupMenuSectionHeaderColourId);

    // Sampled at x = 2 down all 20 rows: the band fills rows 2 to 17, leaving two white rows above
    // and below it.
    for (int y = 0; y < 20; ++y)
        EXPECT_EQ (image.getPixelAt (2, y), (y >= 2 && y < 18) ? band : white) << y;
}

TEST (FendleLookAndFeelPopupMenus, BackgroundIsTheLookAndFeelsColour)
{
    FendleLookAndFeel lf;
    const auto image = paint (30, 30, [&] (juce::Graphics& g) { lf.drawPopupMenuBackground (g, 30, 30); });
    EXPECT_EQ (image.getPixelAt (15, 15), lf.findColour (juce::PopupMenu::backgroundColourId));
}

//==============================================================================
TEST (FendleLookAndFeelWindows, TooltipCallOutAndTableHeader)
{
    FendleLookAndFeel lf;

    // Drawn with empty text, so only the background and outline remain. The black centre is the
    // TooltipWindow background from the colour table, and the corner pixel stays white.
    const auto tooltip = paint (100, 30, [&] (juce::Graphics& g) { lf.drawTooltip (g, {}, 100, 30); });
    EXPECT_EQ (tooltip.getPixelAt (50, 15), juce::Colours::black);
    EXPECT_EQ (tooltip.getPixelAt (0, 0), white);
    EXPECT_NE (tooltip.getPixelAt (50, 0), white); // the outline's outer half

    juce::Component parent, content;
    content.setSize (80, 60);
    parent.setSize (300, 300);
    juce::CallOutBox box (content, { 100, 100, 10, 10 }, &parent);
    juce::Path shape;
    shape.addRectangle (10.0f, 10.0f, 60.0f, 40.0f);
    juce::Image cache;
    const auto callOut = paint (box.getWidth(), box.getHeight(), [&] (juce::Graphics& g) { lf.drawCallOutBoxBackground (box, g, shape, cache); });
    // The empty cache passed in is filled by the first draw to the box's full local bounds.
    EXPECT_EQ (cache.getBounds(), box.getLocalBounds());
    // Inside the 60 by 40 shape, the fill is 0xff242424 at alpha 252 over white.
    EXPECT_TRUE (near (callOut.getPixelAt (40, 30), white.overlaidWith (juce::Colour (0xff242424).withAlpha ((juce::uint8) 252))));
    const auto* cachedPixels = cache.getPixelData();
    paint (box.getWidth(), box.getHeight(), [&] (juce::Graphics& g) { lf.drawCallOutBoxBackground (box, g, shape, cache); });
    // A second draw with the same cache leaves its pixel data pointer unchanged, so a cache
    // already the right size is reused and not reallocated.
    EXPECT_EQ (cache.getPixelData(), cachedPixels);
    box.setVisible (false);

    juce::TableHeaderComponent header;
    header.addColumn ("Bank", 1, 50);
    header.addColumn ("Preset Name", 2, 60);
    // Columns of 50 and 60 make up the 110 pixel header: x = 49 is the first column's last pixel
    // and x = 109 the second's.
    header.setSize (110, 20);
    const auto outline = lf.findColour (juce::TextEditor::outlineColourId);
    const auto background = paint (110, 20, [&] (juce::Graphics& g) { lf.drawTableHeaderBackground (g, header); });
    EXPECT_EQ (background.getPixelAt (25, 10), juce::Colours::lightgrey.darker (0.1f));
    // A divider in the outline colour lies at the first column's right edge but not at the last
    // column's edge, and a line runs along the bottom row 19.
    EXPECT_TRUE (near (background.getPixelAt (49, 10), juce::Colours::lightgrey.darker (0.1f).overlaidWith (outline)));
    EXPECT_EQ (background.getPixelAt (109, 10), juce::Colours::lightgrey.darker (0.1f));
    EXPECT_TRUE (near (background.getPixelAt (25, 19), juce::Colours::lightgrey.darker (0.1f).overlaidWith (outline)));

    // Each column is drawn with an empty name into 100 by 20, so anything painted comes from the
    // sort flags alone; with flags 0 nothing at all is drawn.
    auto column = [&] (int flags) { return paint (100, 20, [&] (juce::Graphics& g) { lf.drawTableHeaderColumn (g, header, {}, 1, 100, 20, false, false, flags); }); };
    const auto forwards = column (juce::TableHeaderComponent::sortedForwards);
    const auto backwards = column (juce::TableHeaderComponent::sortedBackwards);
    const auto arrow = white.overlaidWith (juce::Colours::black.withAlpha (0.6f));
    // The arrow is black at 0.6 alpha. Both directions cover (88, 11), but only the backwards
    // arrow covers (85, 8), so the two shapes differ.
    EXPECT_TRUE (near (forwards.getPixelAt (88, 11), arrow));
    EXPECT_EQ (forwards.getPixelAt (85, 8), white);
    EXPECT_TRUE (near (backwards.getPixelAt (88, 11), arrow));
    EXPECT_TRUE (near (backwards.getPixelAt (85, 8), arrow));
    EXPECT_EQ (fendle::test::countPixelsUnlike (column (0), white), 0);
}

TEST (FendleLookAndFeelWindows, CornerResizerDrawsFourLines)
{
    FendleLookAndFeel lf;
    auto resizer = [&] (bool over) { return paint (40, 40, [&] (juce::Graphics& g) { lf.drawCornerResizer (g, 40, 40, over, false); }); };
    const auto image = resizer (false);
    // The tolerance of 60 allows for antialiasing, since the sample points sit one step off each
    // line's exact diagonal.
    const auto colour = juce::Colours::black.contrasting (0.3f);

    // The lines run along x + y = 41, 53, 65 and 77.
    for (auto d : { 20, 26, 32, 38 })
        EXPECT_TRUE (near (image.getPixelAt (d, d), colour, 60)) << d;

    // These points have x + y of 46, 58 and 70, halfway between two lines, and must stay white.
    // (10, 10) lies outside the corner the lines occupy.
    for (auto d : { 23, 29, 35 })
        EXPECT_EQ (image.getPixelAt (d, d), white) << d;

    EXPECT_EQ (image.getPixelAt (10, 10), white);
    // Passing true for the mouse-over flag makes the lines brighter.
    EXPECT_GT (resizer (true).getPixelAt (26, 26).getBrightness(), image.getPixelAt (26, 26).getBrightness());
}

TEST (FendleLookAndFeelWindows, StretchableBarFollowsItsShape)
{
    const auto grey = juce::Colours::grey.brighter (0.2f);

    for (auto hiRes : { false, true })
    {
        FendleLookAndFeel lf;
        // With hiResDisplay set, the line is the same grey at half alpha; otherwise it is solid.
        lf.hiResDisplay = hiRes;

        // Called a horizontal bar, but taller than wide: a vertical centre line.
        const auto tall = paint (10, 40, [&] (juce::Graphics& g) { lf.drawStretchableLayoutResizerBar (g, 10, 40, false, false, false); });
        // The line is one pixel wide at x = 5, and (5, 10) stays white, so it covers only part of
        // the 40 pixel length.
        EXPECT_TRUE (near (tall.getPixelAt (5, 20), hiRes ? white.overlaidWith (grey.withAlpha (0.5f)) : grey));
        EXPECT_EQ (tall.getPixelAt (5, 10), white);
        EXPECT_EQ (tall.getPixelAt (4, 20), white);

        // A 40 by 10 bar flagged vertical, wider than tall, gets a horizontal line on row 5
        // instead; a white (20, 6) shows it is one row thick.
        const auto wide = paint (40, 10, [&] (juce::Graphics& g) { lf.drawStretchableLayoutResizerBar (g, 40, 10, true, false, false); });
        EXPECT_TRUE (near (wide.getPixelAt (20, 5), hiRes ? white.overlaidWith (grey.withAlpha (0.5f)) : grey));
        EXPECT_EQ (wide.getPixelAt (10, 5), white);
        EXPECT_EQ (wide.getPixelAt (20, 6), white);
    }

    FendleLookAndFeel lf;
    // Alpha 153 is 0.6 of 255; the hover overlay uses the focused outline colour.
    const auto overlay = white.overlaidWith (lf.findColour (juce::TextEditor::focusedOutlineColourId).withAlpha ((juce::uint8) 153));
    const auto hovered = paint (10, 40, [&] (juce::Graphics& g) { lf.drawStretchableLayoutResizerBar (g, 10, 40, true, true, false); });
    // When hovered, the overlay spans the bar's width except one pixel at each side, x 0 and x 9.
    EXPECT_TRUE (near (hovered.getPixelAt (4, 2), overlay));
    EXPECT_EQ (hovered.getPixelAt (0, 2), white);
    EXPECT_EQ (hovered.getPixelAt (9, 2), white);
}

TEST (FendleLookAndFeelWindows, DocumentWindowButtons)
{
    FendleLookAndFeel lf;

    const struct { int type; const char* name; } cases[] = {
        { juce::DocumentWindow::closeButton, "close" },
        { juce::DocumentWindow::minimiseButton, "minimise" },
        { juce::DocumentWindow::maximiseButton, "maximise" },
    };

    for (const auto& c : cases)
    {
        // Each supported type yields a button named after it, owned here by the unique_ptr.
        std::unique_ptr<juce::Button> button (lf.createDocumentWindowButton (c.type));
        ASSERT_NE (button, nullptr) << c.name;
        EXPECT_EQ (button->getName(), c.name);

        // The cast must succeed to reach the framework button's paintButton. Drawn highlighted, it
        // fills a square in indianred.
        auto* windowButton = dynamic_cast<fendle::FendleLookAndFeel_DocumentWindowButton*> (button.get());
        ASSERT_NE (windowButton, nullptr);
        windowButton->setSize (20, 20);
        const auto image = paint (20, 20, [&] (juce::Graphics& g) { windowButton->paintButton (g, true, false); });
        EXPECT_EQ (image.getPixelAt (4, 4), juce::Colours::indianred); // the 14 x 14 square, outside the symbol
        EXPECT_EQ (image.getPixelAt (1, 1), white);
    }

    // Any other type, here 0, 3 and 8, yields a null pointer.
    for (auto other : { 0, 3, 8 })
        EXPECT_EQ (std::unique_ptr<juce::Button> (lf.createDocumentWindowButton (other)), nullptr);
}

//==============================================================================
struct FileList
{
    // Members are built in declaration order: the thread exists before the contents list that uses
    // it, and the list before the component showing it. They are destroyed in reverse. The
    // contents list is given no file filter.
    juce::TimeSliceThread thread { "file list test" };
    juce::DirectoryContentsList contents { nullptr, thread };
    juce::FileListComponent list { contents };
};

TEST (FendleLookAndFeelFileBrowser, SelectedRowBandAndFolderIcons)
{
    FendleLookAndFeel lf;
    FileList files;
    const juce::Colour highlight (0xff30c060);
    files.list.setColour (juce::DirectoryContentsDisplayComponent::highlightColourId, highlight);

    // The folder icon style is read from the list component's iconFolderStyle property, so it is
    // set there before each row is drawn.
    auto row = [&] (bool isDirectory, bool selected, int style)
    {
        files.list.getProperties().set ("iconFolderStyle", style);
        return paint (300, 22, [&] (juce::Graphics& g) { lf.drawFileBrowserRow (g, 300, 22, {}, "x", nullptr, {}, {}, isDirectory, selected, 0, files.list); });
    };

    // Rows are 22 high: the selection band leaves two pixels above and below.
    const auto selected = row (false, true, 0);
    for (int y = 0; y < 22; ++y)
        EXPECT_EQ (selected.getPixelAt (250, y), (y >= 2 && y < 20) ? highlight : white) << y;

    const auto iconArea = juce::Rectangle<int> (0, 0, 33, 22);
    // Only the left 33 by 22 area, where the icon sits, is compared.
    auto icon = [&] (bool isDirectory, int style) { return row (isDirectory, false, style).getClippedImage (iconArea); };

    // Style 2 differs from both 0 and 3, while 7 and -1 draw the same folder as 0. Files ignore
    // the style, yet still differ from folders.
    EXPECT_FALSE (fendle::test::imagesEqual (icon (true, 2), icon (true, 0)));
    EXPECT_FALSE (fendle::test::imagesEqual (icon (true, 2), icon (true, 3)));
    EXPECT_TRUE (fendle::test::imagesEqual (icon (true, 7), icon (true, 0)));
    EXPECT_TRUE (fendle::test::imagesEqual (icon (true, -1), icon (true, 0)));
    EXPECT_TRUE (fendle::test::imagesEqual (icon (false, 2), icon (false, 0)));
    EXPECT_FALSE (fendle::test::imagesEqual (icon (false, 0), icon (true, 0)));
}

// juce::FilePreviewComponent is abstract; this empty override lets a bare preview panel be passed
// to the layout.
struct Preview : juce::FilePreviewComponent
{
    void selectedFileChanged (const juce::File&) override {}
};

TEST (FendleLookAndFeelFileBrowser, Layout)
{
    FendleLookAndFeel lf;
    FileList files;
    juce::ComboBox pathBox;
    juce::TextEditor filenameBox;
    juce::TextButton goUp;
    Preview preview;
    juce::FileBrowserComponent browser (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                                        {}, nullptr, nullptr);
    browser.setSize (400, 300);

    // Worked for a 400 by 300 browser without a preview. Margins of 8 leave a width of 384. The
    // path box takes 328 and, after a 6 pixel gap, the go-up button takes 50, ending at 392. The
    // list fills y 30 to 270, and the filename box sits at y 274, ending 4 above the bottom.
    lf.layoutFileBrowserComponent (browser, &files.list, nullptr, &pathBox, &filenameBox, &goUp);
    EXPECT_EQ (pathBox.getBounds(), juce::Rectangle<int> (8, 4, 328, 22));
    EXPECT_EQ (goUp.getBounds(), juce::Rectangle<int> (342, 4, 50, 22));
    EXPECT_EQ (files.list.getBounds(), juce::Rectangle<int> (8, 30, 384, 240));
    EXPECT_EQ (filenameBox.getBounds(), juce::Rectangle<int> (38, 274, 154, 22));

    lf.layoutFileBrowserComponent (browser, &files.list, &preview, &pathBox, &filenameBox, &goUp);
    // A preview takes a 128 wide column from x 264 to 392. With a 4 pixel gap, the path box and
    // list each lose 132 pixels: 328 becomes 196 and 384 becomes 252. The filename box loses half
    // that, going from 154 to 88.
    EXPECT_EQ (preview.getBounds(), juce::Rectangle<int> (264, 0, 128, 300));
    EXPECT_EQ (pathBox.getBounds(), juce::Rectangle<int> (8, 4, 196, 22));
    EXPECT_EQ (goUp.getBounds(), juce::Rectangle<int> (210, 4, 50, 22));
    EXPECT_EQ (files.list.getBounds(), juce::Rectangle<int> (8, 30, 252, 240));
    EXPECT_EQ (filenameBox.getBounds(), juce::Rectangle<int> (38, 274, 88, 22));

    lf.layoutFileBrowserComponent (browser, nullptr, nullptr, nullptr, &filenameBox, nullptr);
    // With no list, path box or button, the filename box moves up to y 30, where the list would
    // start.
    EXPECT_EQ (filenameBox.getY(), 30);

    filenameBox.setReadOnly (true);
    filenameBox.setCaretVisible (true);
    // Laying out a read-only filename box hides its caret and disables its popup menu, even though
    // the caret was made visible just before.
    lf.layoutFileBrowserComponent (browser, nullptr, nullptr, nullptr, &filenameBox, nullptr);
    EXPECT_FALSE (filenameBox.isCaretVisible());
    EXPECT_FALSE (filenameBox.isPopupMenuEnabled());
}

TEST (FendleLookAndFeelFileBrowser, GoUpButtonIsAnArrowButton)
{
    FendleLookAndFeel lf;
    std::unique_ptr<juce::Button> button (lf.createFileBrowserGoUpButton());
    auto* drawable = dynamic_cast<juce::DrawableButton*> (button.get());
    ASSERT_NE (drawable, nullptr);
    // The button is named up and draws its images on the usual button background; both normal and
    // down images must be set.
    EXPECT_EQ (drawable->getName(), "up");
    EXPECT_EQ (drawable->getStyle(), juce::DrawableButton::ImageOnButtonBackground);
    ASSERT_NE (drawable->getNormalImage(), nullptr);
    ASSERT_NE (drawable->getDownImage(), nullptr);
}

//==============================================================================
TEST (FendleLookAndFeelCaret, OnePixelWideAndOnlyWithFocus)
{
    FendleLookAndFeel lf;
    juce::TextEditor editor;
    std::unique_ptr<juce::CaretComponent> caret (lf.createCaretComponent (&editor));
    ASSERT_NE (dynamic_cast<FendleLookAndFeel::MyCaretComponent*> (caret.get()), nullptr);

    caret->setCaretPosition ({ 10, 5, 6, 14 });
    // setCaretPosition keeps x, y and height but forces the width from 6 to 1.
    EXPECT_EQ (caret->getBounds(), juce::Rectangle<int> (10, 5, 1, 14));
    EXPECT_FALSE (caret->isVisible()); // the editor has no focus

    // A caret created with no owner is visible as soon as it is placed, with no focus to wait for.
    std::unique_ptr<juce::CaretComponent> free (lf.createCaretComponent (nullptr));
    free->setCaretPosition ({ 3, 4, 5, 6 });
    EXPECT_TRUE (free->isVisible());
    EXPECT_EQ (free->getWidth(), 1);
}

//==============================================================================
struct ProgressBarFixture
{
    // The constructor body runs after every member is initialised, so background and foreground
    // already hold their values here, though they are declared after bar.
    ProgressBarFixture()
    {
        bar.setColour (juce::ProgressBar::backgroundColourId, background);
        bar.setColour (juce::ProgressBar::foregroundColourId, foreground);
    }

    // The canvas is at least 1 by 1, while drawProgressBar still receives the raw w and h. A zero
    // width or height therefore reaches the look-and-feel with something to paint on.
    juce::Image draw (juce::LookAndFeel& lookAndFeel, int w, int h, double progress, const juce::String& text = {})
    {
        return paint (juce::jmax (1, w), juce::jmax (1, h),
                      [&] (juce::Graphics& g) { lookAndFeel.drawProgressBar (g, bar, w, h, progress, text); });
    }

    FendleLookAndFeel lf;
    double value = 0.0;
    // bar keeps a reference to value, which is why value is declared, and so built, before it.
    juce::ProgressBar bar { value };
    const juce::Colour background { 0xff2040c0 }, foreground { 0xffe0a000 };
};

TEST (FendleLookAndFeelProgressBar, RoundedBarFillsTheDoneShareInTheForeground)
{
    ProgressBarFixture f;

    // 100 x 20, corner 4: the corner pixels stay as they were; 1.0 is still a determinate bar.
    struct Case { double progress; int doneUpTo; };
    // doneUpTo is progress x 100. At 0.5, pixels x 4 to 49 on row 10 must be foreground and 50 to
    // 95 background. x 0 to 3 and 96 to 99 are skipped to keep clear of the rounded ends.
    for (auto c : { Case { 0.0, 0 }, Case { 0.5, 50 }, Case { 1.0, 100 } })
    {
        const auto image = f.draw (f.lf, 100, 20, c.progress);
        EXPECT_EQ (image.getPixelAt (0, 0), white) << c.progress;
        EXPECT_EQ (image.getPixelAt (99, 19), white) << c.progress;

        for (int x = 4; x < 96; ++x)
            ASSERT_EQ (image.getPixelAt (x, 10), x < c.doneUpTo ? f.foreground : f.background)
                << "progress " << c.progress << " at x " << x;
    }
}

TEST (FendleLookAndFeelProgressBar, IndeterminateBarShowsStripesInsideTheRoundedShape)
{
    ProgressBarFixture f;
    // The stripes are the foreground at 0.85 alpha laid over the background.
    const auto stripe = f.background.overlaidWith (f.foreground.withAlpha (0.85f));

    // Both a negative value and one above 1 make the bar indeterminate.
    for (auto progress : { -1.0, 1.5 })
    {
        const auto image = f.draw (f.lf, 200, 20, progress);
        EXPECT_EQ (image.getPixelAt (0, 0), white);
        EXPECT_EQ (image.getPixelAt (199, 19), white);

        // Each stripe covers half its period on every row, wherever the stripes have moved to.
        int stripePixels = 0, backgroundPixels = 0;

        for (int x = 0; x < 200; ++x)
        {
            const auto pixel = image.getPixelAt (x, 10);
            stripePixels += near (pixel, stripe, 2) ? 1 : 0;
            backgroundPixels += pixel == f.background ? 1 : 0;
            ASSERT_FALSE (near (pixel, f.foreground, 4)) << "the stripes are 85 % opaque";
        }

        // More than 70 of the 200 pixels on row 10 must be stripe and more than 70 must be
        // background.
        EXPECT_GT (stripePixels, 70) << progress;
        EXPECT_GT (backgroundPixels, 70) << progress;
    }
}

TEST (FendleLookAndFeelProgressBar, SquareBarIsTheDependencysGlassBar)
{
    ProgressBarFixture f;
    juce::LookAndFeel_V2 dependency;

    for (auto progress : { 0.0, 0.5 })
    {
        // A square 20 by 20 bar must match juce::LookAndFeel_V2's drawing pixel for pixel.
        const auto image = f.draw (f.lf, 20, 20, progress);
        EXPECT_TRUE (fendle::test::imagesEqual (image, f.draw (dependency, 20, 20, progress))) << progress;
        EXPECT_NE (image.getPixelAt (0, 0), white) << "filled to the corner, not rounded";
    }
}

TEST (FendleLookAndFeelProgressBar, TextInTheContrastingColourAlwaysOpaqueAndEmptyBarsDrawNothing)
{
    ProgressBarFixture f;
    fendle::test::ScopedDefaultLookAndFeel scopedDefault (f.lf);
    // The expected text colour is the one that contrasts with both the background and the
    // foreground.
    const auto textColour = juce::Colour::contrasting (f.background, f.foreground);

    // Returns the bounding box of all pixels within 8 per channel of the text colour, or an empty
    // rectangle if there are none.
    auto textPixels = [&] (const juce::Image& image)
    {
        juce::Rectangle<int> bounds;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (near (image.getPixelAt (x, y), textColour, 8))
                    bounds = bounds.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : bounds.getUnion ({ x, y, 1, 1 });

        return bounds;
    };

    EXPECT_TRUE (textPixels (f.draw (f.lf, 200, 30, 0.25)).isEmpty());
    const auto text = textPixels (f.draw (f.lf, 200, 30, 0.25, "Loading"));
    ASSERT_FALSE (text.isEmpty());
    // The text is centred on the 200 by 30 bar, at (100, 15) within 3 pixels.
    EXPECT_NEAR (text.getCentreX(), 100, 3);
    EXPECT_NEAR (text.getCentreY(), 15, 3);
    EXPECT_LE (text.getHeight(), 18) << "font height 0.6 x 30";

    f.bar.setColour (juce::ProgressBar::backgroundColourId, juce::Colours::transparentBlack);
    f.bar.setLookAndFeel (&f.lf);
    // Even with a fully transparent background, the bar reports itself opaque once this
    // look-and-feel is attached; it is detached again right after.
    EXPECT_TRUE (f.bar.isOpaque());
    f.bar.setLookAndFeel (nullptr);

    // An indeterminate bar without height would divide its stripe period by zero.
    for (auto size : { juce::Point<int> (0, 0), juce::Point<int> (50, 0), juce::Point<int> (0, 20) })
        EXPECT_EQ (fendle::test::countPixelsUnlike (f.draw (f.lf, size.x, size.y, -1.0, "text"), white), 0);
}

} // namespace
