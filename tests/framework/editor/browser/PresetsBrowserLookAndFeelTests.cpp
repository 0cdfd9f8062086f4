/*
 * Look-and-feel tests for the preset browser parts: the preset table's row backgrounds, the
 * header's columns, the sizes the tabbed browser derives from its bounds, the info panel's rows,
 * defaults and background, and the edges that opaque trees and tables paint. Colours are set on
 * the fixture's look-and-feel, which is the process default, so each component picks them up
 * without being given it.
 */
#include "framework/editor/browser/FendlePresetsBanksTreeComponent.h"
#include "framework/editor/browser/FendlePresetsBrowserTabbedComponent.h"
#include "tests/framework/editor/browser/BrowserTestSupport.h"

using fendle::FendleLookAndFeel;
using fendle::PresetInfoComponent;
using fendle::PresetsTable;

namespace
{
class PresetsBrowserLookAndFeelTest : public fendle::test::BrowserTest {};
}

// A selected row takes the selected colour whatever its parity; other rows alternate between the
// even and odd colours.
TEST_F (PresetsBrowserLookAndFeelTest, RowBackgroundsFollowSelectionThenParity)
{
    lookAndFeel.setColour (PresetsTable::evenRowColourId, juce::Colours::red);
    lookAndFeel.setColour (PresetsTable::oddRowColourId, juce::Colours::green);
    lookAndFeel.setColour (PresetsTable::selectedRowColourId, juce::Colours::blue);
    make();
    juce::StringArray none;
    PresetsTable table (manager.get(), &none);

    struct Case { int row; bool selected; juce::Colour expected; };
    const Case cases[] = { { 0, false, juce::Colours::red }, { 1, false, juce::Colours::green },
                           { 2, true, juce::Colours::blue }, { 3, true, juce::Colours::blue } };

    for (auto& c : cases)
    {
        auto image = fendle::test::makeCanvas (20, 6);
        {
            juce::Graphics g (image);
            table.getModel().paintRowBackground (g, c.row, 20, 6, c.selected);
        }
        EXPECT_EQ (image.getPixelAt (10, 3), c.expected) << c.row;
        // Checking the centre and the corner shows that the fill covers the whole row.
        EXPECT_EQ (image.getPixelAt (0, 0), c.expected) << c.row;
    }
}

TEST_F (PresetsBrowserLookAndFeelTest, TheHeaderHasTwoStretchedColumnsOfTwentyTwoPixelsUntilTheBrowserLaysItOut)
{
    preset (user, "A.hxpreset");
    auto& m = make();
    juce::StringArray none;
    PresetsTable table (&m, &none);
    auto& header = table.getListBox().getHeader();

    ASSERT_EQ (header.getNumColumns (true), 2);
    EXPECT_EQ (header.getColumnIdOfIndex (0, true), 1);
    EXPECT_EQ (header.getColumnName (1), "Bank");
    EXPECT_EQ (header.getColumnName (2), "Preset Name");
    EXPECT_EQ (header.getHeight(), 22);
    EXPECT_TRUE (header.isStretchToFitActive());
    EXPECT_FALSE (header.isSortedForwards() && header.getSortColumnId() != 0);

    fendle::PresetsBrowserTabbedComponent tabs (&m, 2, 15);
    tabs.setBounds (0, 0, 800, 500);
    // Header, row and tree item height is 7% of the browser height, 35 for 500; the info font is
    // 4.2% of it, 21.
    const int t = juce::roundToInt (0.07 * 500);
    const int gH = juce::roundToInt (0.042 * 500);
    auto& page = *tabs.getBankPage (0);
    EXPECT_EQ (page.getTable().getListBox().getHeader().getHeight(), t);
    EXPECT_EQ (page.getTable().getListBox().getRowHeight(), t);
    EXPECT_EQ (page.getBanksTree().getFileTree().getItemHeight(), t);
    EXPECT_FLOAT_EQ (page.getPresetInfo().getFontHeight(), (float) gH);
    EXPECT_EQ (tabs.getRecentPage().getTable().getListBox().getHeader().getHeight(), t);

    const int right = tabs.getRecentPage().getRight();
    // The search box starts 20% of the width, 160, left of the recent page's right edge, is 17%
    // wide, 136, and one header tall.
    EXPECT_EQ (tabs.getSearchBox().getBounds(),
               juce::Rectangle<int> (right - juce::roundToInt (0.2 * 800), 0, juce::roundToInt (0.17 * 800), t));
    const int a = juce::roundToInt (0.0276 * 800);
    // The clear button is a square of 0.0276 × 800 rounded, 22, placed one pixel in from the right
    // edge.
    EXPECT_EQ (tabs.getClearButton().getBounds(), juce::Rectangle<int> (right - a - 1, juce::roundToInt (0.007 * 500), a, a));
}

TEST_F (PresetsBrowserLookAndFeelTest, PresetInfoRowsAndTheDescriptionColumn)
{
    PresetInfoComponent info;
    info.setBounds (0, 0, 300, 100);
    info.resized();

    // No font height: rows of 20 with gaps of 2; the description label never gets a size.
    EXPECT_EQ (info.getNameValue().getY(), 2);
    EXPECT_EQ (info.getNameValue().getHeight(), 20);
    // Author is the third row: name at y 2, bank at 24, author at 46.
    EXPECT_EQ (info.getAuthorValue().getY(), 2 + 20 + 2 + 20 + 2);
    // Name, bank and author values use the left half, ending at 150 of 300.
    EXPECT_EQ (info.getNameValue().getRight(), 150);
    EXPECT_EQ (info.getNameLabel().getX(), 0);
    // The description starts 2 past the half, at 152, is 148 wide, and is 96 tall, that is 100
    // less a 2-pixel margin at top and bottom.
    EXPECT_EQ (info.getDescriptionValue().getBounds(), juce::Rectangle<int> (152, 2, 300 - 150 - 2, 96));
    EXPECT_TRUE (info.getDescriptionLabel().getBounds().isEmpty());

    info.setFontHeight (15.0f);
    info.resized();
    // A 15 font height gives 18-pixel rows, still starting at y 2.
    EXPECT_EQ (info.getNameValue().getHeight(), 18);
    EXPECT_EQ (info.getNameValue().getY(), 2);

    // Background: base darkened by 0.04 inside, 0.185 on the outline.
    lookAndFeel.setColour (PresetInfoComponent::backgroundColourId, juce::Colour (0xff808080));
    auto image = fendle::test::makeCanvas (300, 100, juce::Colours::white);
    {
        juce::Graphics g (image);
        lookAndFeel.drawPresetInfoBackground (g, info);
    }
    EXPECT_EQ (image.getPixelAt (150, 50), juce::Colour (0xff808080).darker (0.04f));
    EXPECT_EQ (image.getPixelAt (150, 0), juce::Colour (0xff808080).darker (0.185f));
}

TEST_F (PresetsBrowserLookAndFeelTest, ShowingAnEmptyValueShowsItsDefault)
{
    PresetInfoComponent info;
    info.showPresetName ("Pad");
    info.showAuthor ({});
    info.showDescription ({});
    EXPECT_EQ (info.getPresetName(), "Pad");
    EXPECT_EQ (info.getAuthor(), "-");
    EXPECT_EQ (info.getBankName(), "-");
    EXPECT_EQ (info.getDescription(), "");
    // The name value is shown disabled, so it displays the name but cannot be edited.
    EXPECT_FALSE (info.getNameValue().isEnabled());
    EXPECT_EQ (info.getNameLabel().getText(), "Name:");
}

TEST_F (PresetsBrowserLookAndFeelTest, OpaqueTreesAndTablesPaintTheirOwnEdge)
{
    // What lies under the views: a colour that must not show through an opaque one.
    struct Backdrop : juce::Component
    {
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::magenta); }
    };

    // The product's themes give the tree an opaque background and leave its even-items colour,
    // which the edge is outlined in, transparent.
    lookAndFeel.setColour (juce::TreeView::backgroundColourId, juce::Colour (0xffdcdcdc));
    lookAndFeel.setColour (juce::TreeView::evenItemsColourId, juce::Colours::transparentBlack);
    lookAndFeel.setColour (PresetsTable::backgroundColourId, juce::Colour (0xffdcdcdc));
    lookAndFeel.setColour (juce::ListBox::outlineColourId, juce::Colour (0xff202020));

    make();
    Backdrop backdrop;
    backdrop.setSize (440, 170);
    fendle::PresetsBanksTreeComponent tree (user.getFullPathName(), 2);
    juce::StringArray paths;
    PresetsTable table (manager.get(), &paths);
    backdrop.addAndMakeVisible (tree);
    backdrop.addAndMakeVisible (table);
    tree.setBounds (10, 10, 200, 150);
    table.setBounds (230, 10, 200, 150);
    ASSERT_TRUE (tree.isOpaque());
    ASSERT_TRUE (table.isOpaque());

    const auto image = backdrop.createComponentSnapshot (backdrop.getLocalBounds());
    // The tree's outline colour is transparent, so its edge shows its opaque background; the
    // table's edge shows the list outline colour.
    const struct { juce::Component* view; juce::Colour edge; } views[] = {
        { &tree, tree.getFileTree().findColour (juce::TreeView::backgroundColourId) },
        { &table, table.findColour (juce::ListBox::outlineColourId) } };

    for (auto& v : views)
    {
        const auto b = v.view->getBounds();

        // The four corners and the middle of the top and left edges; right and bottom are pulled
        // in by one because those bounds are exclusive.
        for (auto p : { b.getTopLeft(), b.getTopRight() - juce::Point<int> (1, 0), b.getBottomLeft() - juce::Point<int> (0, 1),
                        b.getBottomRight() - juce::Point<int> (1, 1), juce::Point<int> (b.getCentreX(), b.getY()),
                        juce::Point<int> (b.getX(), b.getCentreY()) })
            EXPECT_EQ (image.getPixelAt (p.x, p.y), v.edge) << p.toString();
    }
}
