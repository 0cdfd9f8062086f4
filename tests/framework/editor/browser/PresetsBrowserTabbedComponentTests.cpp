/*
 * Tests the tabbed presets browser. Each test builds a preset manager with the BrowserTest
 * fixture's make(), creates the tabbed component over it with a tab mask, and then checks four
 * things: which tabs exist, in what order and colour; that the search box and clear button reach
 * every table; that a second tab for a root already shown is refused; and which tab a load leaves
 * current. A save or a filter change reaches the tabs through the message loop, so the tests pump
 * messages with dispatchUntil before they check.
 */
#include "framework/editor/browser/FendlePresetsBrowserTabbedComponent.h"
#include "tests/framework/editor/browser/BrowserTestSupport.h"

using fendle::PresetsBrowserTabbedComponent;
using fendle::test::dispatchUntil;

namespace
{

class PresetsBrowserTabbedTest : public fendle::test::BrowserTest
{
protected:
    static juce::StringArray tabNames (PresetsBrowserTabbedComponent& tabs)
    {
        return tabs.getTabNames();
    }
};

} // namespace

// The user bank starts empty, so only "recent" shows, at index 0. The first save inserts "user"
// before it, which moves recent from index 0 to 1. Each colour stays with its tab, not with its
// old index.
TEST_F (PresetsBrowserTabbedTest, AnEmptyUserBankShowsOnlyRecentUntilTheFirstSaveAddsUserBeforeIt)
{
    auto& m = make();
    PresetsBrowserTabbedComponent tabs (&m, 3, PresetsBrowserTabbedComponent::userTabBit | PresetsBrowserTabbedComponent::recentTabBit);
    tabs.setBounds (0, 0, 700, 500);
    tabs.setColour (PresetsBrowserTabbedComponent::userTabColourId, juce::Colours::red);
    tabs.setColour (PresetsBrowserTabbedComponent::recentTabColourId, juce::Colours::green);

    EXPECT_EQ (tabNames (tabs), juce::StringArray ({ "recent" }));
    EXPECT_EQ (tabs.getUserTabIndex(), -1);
    EXPECT_EQ (tabs.getRecentTabIndex(), 0);

    const auto file = user.getChildFile ("First.hxpreset");
    ASSERT_TRUE (m.savePresetFile (file));
    // Waiting for the recent table to select row 0 shows that the save has reached the tabs;
    // checking any earlier would see the old tab list.
    ASSERT_TRUE (dispatchUntil ([&] { return tabs.getRecentPage().getTable().getListBox().getSelectedRow() == 0; }));

    EXPECT_EQ (tabNames (tabs), juce::StringArray ({ "user", "recent" }));
    EXPECT_EQ (tabs.getUserTabIndex(), 0);
    EXPECT_EQ (tabs.getRecentTabIndex(), 1);
    EXPECT_EQ (tabs.getTabBackgroundColour (0), juce::Colours::red);
    EXPECT_EQ (tabs.getTabBackgroundColour (1), juce::Colours::green);
    EXPECT_EQ (tabs.getRecentPage().getTable().getSelectedPreset(), file.getFullPathName());

    // A second save changes no tab.
    ASSERT_TRUE (m.savePresetFile (user.getChildFile ("Second.hxpreset")));
    // The condition never holds, so this only pumps messages up to the bound. Any tab change the
    // second save queued would land before the check.
    dispatchUntil ([] { return false; }, 50);
    EXPECT_EQ (tabNames (tabs), juce::StringArray ({ "user", "recent" }));
}

TEST_F (PresetsBrowserTabbedTest, SearchFiltersEveryTableAndTheClearButtonResetsThem)
{
    const auto pad = preset (factory, "Pads/Warm.hxpreset");
    const auto keys = preset (factory, "Keys/Bell.hxpreset");
    const auto mine = preset (user, "Mine/Pad one.hxpreset");
    auto& m = make();
    m.loadPresetFile (keys, nullptr);
    m.loadPresetFile (mine, nullptr);

    PresetsBrowserTabbedComponent tabs (&m, 2, 15);
    tabs.setBounds (0, 0, 700, 500);
    // Presets exist in the factory and user roots, so the component builds two bank pages; the
    // fixture's other roots hold none.
    ASSERT_EQ (tabs.getNumBankPages(), 2);
    dispatchUntil ([] { return false; }, 50);

    auto rowsOf = [] (fendle::PresetsTable& table) { return table.getListBox().getNumRows(); };
    auto& recent = tabs.getRecentPage().getTable();
    // Recent lists the two loaded presets: Bell and Pad one.
    EXPECT_EQ (rowsOf (recent), 2);

    tabs.getSearchBox().setText ("Pad", true);
    ASSERT_TRUE (dispatchUntil ([&] { return recent.getModel().getFilterText() == "Pad"; }));

    for (int i = 0; i < tabs.getNumBankPages(); ++i)
        EXPECT_EQ (tabs.getBankPage (i)->getTable().getModel().getFilterText(), "Pad") << i;

    // Of the two recent presets, only "Mine/Pad one" contains "Pad"; "Keys/Bell" matches in
    // neither its name nor its folder.
    EXPECT_EQ (rowsOf (recent), 1);

    tabs.getClearButton().triggerClick();
    ASSERT_TRUE (dispatchUntil ([&] { return recent.getModel().getFilterText().isEmpty(); }));
    EXPECT_TRUE (tabs.getSearchBox().getText().isEmpty());

    for (int i = 0; i < tabs.getNumBankPages(); ++i)
        EXPECT_TRUE (tabs.getBankPage (i)->getTable().getModel().getFilterText().isEmpty()) << i;

    EXPECT_EQ (rowsOf (recent), 2);
    // pad is created only so the factory bank has a Pads folder; it is never loaded.
    juce::ignoreUnused (pad);
}

// A tab whose root an existing tab already shows returns -1 and changes nothing. A new directory
// gets the next index, which equals the old tab count, and adding it a second time is refused in
// turn.
TEST_F (PresetsBrowserTabbedTest, ASecondTabForTheSameRootGivesMinusOne)
{
    preset (user, "A.hxpreset");
    auto& m = make();
    PresetsBrowserTabbedComponent tabs (&m, 2, 15);
    const int before = tabs.getNumTabs();

    EXPECT_EQ (tabs.addBrowserTab (user.getFullPathName(), "again", juce::Colours::red), -1);
    EXPECT_EQ (tabs.getNumTabs(), before);
    EXPECT_EQ (tabs.getNumBankPages(), 1);

    const auto other = temp.get().getChildFile ("other");
    other.createDirectory();
    EXPECT_EQ (tabs.addBrowserTab (other.getFullPathName(), "other", juce::Colours::red), before);
    EXPECT_EQ (tabs.addBrowserTab (other.getFullPathName(), "other", juce::Colours::red), -1);
}

// With the user tab current, a factory load moves to the factory tab and selects the file there.
// With the recent tab current, a load stays on recent and only updates its info panel.
TEST_F (PresetsBrowserTabbedTest, ALoadSwitchesToItsBankUnlessTheRecentTabShows)
{
    const auto f = preset (factory, "Bass/Sub.hxpreset", -4.0);
    const auto u = preset (user, "Pads/Warm.hxpreset", -5.0);
    auto& m = make();
    PresetsBrowserTabbedComponent tabs (&m, 2, 15);
    tabs.setBounds (0, 0, 700, 500);
    ASSERT_EQ (tabNames (tabs), juce::StringArray ({ "factory", "user", "recent" }));

    tabs.setCurrentTabIndex (tabs.getUserTabIndex());
    m.loadPresetFile (f, nullptr);
    EXPECT_EQ (tabs.getCurrentTabIndex(), tabs.getFactoryTabIndex());
    auto* page = tabs.getBankPage (0);
    EXPECT_EQ (page->getTable().getSelectedPreset(), f.getFullPathName());
    EXPECT_EQ (tabs.getRecentPage().getPresetInfo().getPresetName(), "Sub");

    tabs.setCurrentTabIndex (tabs.getRecentTabIndex());
    m.loadPresetFile (u, nullptr);
    EXPECT_EQ (tabs.getCurrentTabIndex(), tabs.getRecentTabIndex());
    EXPECT_EQ (tabs.getRecentPage().getPresetInfo().getPresetName(), "Warm");
    EXPECT_EQ (tabs.getLoadedPreset(), u.getFullPathName());
}
