/*
 * Checks the preferences component, which lists named pages in a button list on the left and shows
 * the selected page to its right. A fixture adds three plain components as pages under the
 * framework look and feel. The tests select rows directly or through the list, then check which
 * page is visible and where it sits, the list's bounds, the painted colours, and that the pages
 * outlive the component.
 */
#include <gtest/gtest.h>

#include "framework/editor/FendlePreferencesComponent.h"
#include "framework/gui/lookandfeel/FendleLookAndFeel.h"

namespace
{

using fendle::PreferencesComponent;

struct PreferencesFixture
{
    fendle::FendleLookAndFeel lf;
    juce::Component general, audio, tips;
    PreferencesComponent prefs;

    PreferencesFixture()
    {
        prefs.setLookAndFeel (&lf);
        prefs.addPage ("General", &general);
        prefs.addPage ("Audio", &audio);
        prefs.addPage ("Tips", &tips);
        prefs.setSize (500, 400);
    }

    // Clears the look and feel so the component no longer points at the fixture's instance during
    // teardown.
    ~PreferencesFixture() { prefs.setLookAndFeel (nullptr); }
};

TEST (PreferencesComponent, RowShowsItsPageAndAnInvalidRowHidesIt)
{
    PreferencesFixture f;
    EXPECT_EQ (f.prefs.getCurrentPage(), nullptr);
    EXPECT_FALSE (f.general.isVisible());

    struct Step { int row; juce::Component* page; };
    // Rows 3 and -1 are out of range and must hide every page; valid rows may be picked in any
    // order.
    const Step steps[] = { { 1, &f.audio }, { 0, &f.general }, { 2, &f.tips }, { 3, nullptr }, { 0, &f.general }, { -1, nullptr } };

    for (const auto& s : steps)
    {
        SCOPED_TRACE (s.row);
        f.prefs.buttonsListBoxItemSelected (&f.prefs.getPageList(), {}, s.row);
        EXPECT_EQ (f.prefs.getCurrentPage(), s.page);

        for (auto* page : { &f.general, &f.audio, &f.tips })
            EXPECT_EQ (page->isVisible(), page == s.page);

        if (s.page != nullptr)
        {
            // The list takes 0.3 of the width, 150 of 500, so the page fills the remaining 350 by
            // the full height of 400.
            EXPECT_EQ (s.page->getBounds(), juce::Rectangle<int> (150, 0, 350, 400));
        }
    }

    // Another list's selection is not ours.
    fendle::ButtonsListBox other;
    // The last step left no page, and a row from another list must not select one.
    f.prefs.buttonsListBoxItemSelected (&other, {}, 1);
    EXPECT_EQ (f.prefs.getCurrentPage(), nullptr);
}

TEST (PreferencesComponent, SelectingARowInTheListShowsThePage)
{
    PreferencesFixture f;
    f.prefs.getPageList().selectRow (2);

    // The list reports its selection asynchronously.
    f.prefs.getPageList().getModel().dispatchPendingMessages();
    EXPECT_EQ (f.prefs.getCurrentPage(), &f.tips);
    EXPECT_TRUE (f.tips.isVisible());
}

TEST (PreferencesComponent, LayoutAndPaintSplit)
{
    PreferencesFixture f;

    // List: 0.3 of the width, from 0.12 of the height, round (0.096 H) per row.
    EXPECT_EQ (f.prefs.getPageList().getBounds(), juce::Rectangle<int> (0, 48, 150, 3 * 38));

    // A zero size must give empty list bounds, not negative ones.
    f.prefs.setSize (0, 0);
    EXPECT_EQ (f.prefs.getPageList().getBounds(), juce::Rectangle<int> (0, 0, 0, 0));

    f.prefs.setColour (PreferencesComponent::listBackgroundColourId, juce::Colours::red);
    f.prefs.setColour (PreferencesComponent::pageBackgroundColourId, juce::Colours::blue);
    f.prefs.setSize (101, 50);
    // Hides the list so only the component's own background shows in the snapshot.
    f.prefs.getPageList().setVisible (false);

    const auto image = f.prefs.createComponentSnapshot (f.prefs.getLocalBounds());
    // 0.3 of 101 is 30.3, so columns up to 29 take the list colour and column 30 onwards the page
    // colour.
    EXPECT_EQ (image.getPixelAt (29, 25), juce::Colours::red);
    EXPECT_EQ (image.getPixelAt (30, 25), juce::Colours::blue);
    EXPECT_EQ (image.getPixelAt (100, 0), juce::Colours::blue);
}

// The component takes the pages as children but not as owned objects, so on destruction it removes
// the page without deleting it.
TEST (PreferencesComponent, DestructionLeavesThePagesAlive)
{
    juce::Component page;
    {
        PreferencesComponent prefs;
        prefs.addPage ("Page", &page);
        prefs.showPage (&page);
        EXPECT_EQ (page.getParentComponent(), &prefs);
    }
    EXPECT_EQ (page.getParentComponent(), nullptr);
}

} // namespace
