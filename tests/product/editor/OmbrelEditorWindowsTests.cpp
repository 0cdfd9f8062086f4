/*
 * Checks the plug-in editor's pop-up windows through the real header, footer and windows holder
 * that OmbrelEditorTest::open() builds. The tests count the windows and check the size, title bar
 * and parent each window takes when opened from a menu entry or a button. They also cover the Tips
 * page's text, the icon buttons after a theme change in the preferences, and how the preset
 * browser paints its name editor. Menu entries are found by their text and their ids are handed to
 * the header's or footer's menu callback, as a click on the entry would. Sizes are recomputed from
 * the editor after every setSize, and each case hides the window it opened before the next case
 * runs.
 */
#include <gtest/gtest.h>

#include "framework/editor/browser/FendlePresetsBrowserTabbedComponent.h"
#include "framework/editor/browser/FendlePresetsTable.h"
#include "framework/editor/browser/FendleRecentPresetsTableComponent.h"
#include "framework/editor/footer/FendlePluginFooterComponent.h"
#include "framework/editor/header/FendlePluginHeaderComponent.h"
#include "framework/editor/windows/FendlePluginWindowsHolder.h"
#include "framework/gui/windows/FendleTipsComponent.h"
#include "product/editor/OmbrelPrefsComp.h"
#include "support/AssertionLogger.h"
#include "support/TestEnvironment.h"
#include "tests/framework/editor/EditorTestSupport.h"
#include "tests/framework/editor/ShellTestSupport.h"
#include "tests/product/editor/OmbrelEditorFixture.h"

using ombrel::test::OmbrelEditorTest;

namespace
{
    // Skips every test of the fixture when no display exists, and turns a menu entry's text into
    // the id that the header's and footer's menu callbacks take.
    class OmbrelEditorWindowsTest : public OmbrelEditorTest
    {
    protected:
        void SetUp() override
        {
            // Checked before the base SetUp, so a skipped test never runs it.
            if (! ombrel::test::isDisplayAvailable())
                GTEST_SKIP() << "windows need an X server";

            OmbrelEditorTest::SetUp();
        }

        int menuId (juce::PopupMenu& menu, const juce::String& text)
        {
            const auto entries = fendle::test::walkMenu (menu);
            const auto* entry = fendle::test::findEntry (entries, text);
            // Returns 0 when no entry carries the text, and the callbacks then receive that 0
            // unchanged.
            return entry != nullptr ? entry->id : 0;
        }
    };

    // The product's window sizes are fractions of the editor; a window never goes below its own
    // minimum, and one centred on the editor as it opens stays 12 pixels inside it.
    juce::Rectangle<int> expectedSize (const juce::Component& editor, float relW, float relH, int minW, int minH,
                                       bool centred)
    {
        // Example at 440 x 460 for the save window (0.65, 0.45, 450, 300): the width is max(450,
        // 286) = 450 and the height max(300, 207) = 300. Centred, the width is cut to 440 - 24 =
        // 416, which gives 416 x 300.
        const int w = juce::jmax (minW, (int) ((float) editor.getWidth() * relW));
        const int h = juce::jmax (minH, (int) ((float) editor.getHeight() * relH));
        return centred ? juce::Rectangle<int> (juce::jmin (w, editor.getWidth() - 24), juce::jmin (h, editor.getHeight() - 24))
                       : juce::Rectangle<int> (w, h);
    }
}

TEST_F (OmbrelEditorWindowsTest, TheEditorHasOneSetOfWindowsConfiguredByTheProduct)
{
    auto& e = open();
    auto* holder = e.getWindowsHolder();
    ASSERT_EQ (holder, e.windowsHolder.get());

    // Counts only the editor's direct children that are non-modal top windows; any other child is
    // ignored.
    int windows = 0;
    for (auto* child : e.getChildren())
        windows += dynamic_cast<fendle::NonModalTopWindow*> (child) != nullptr ? 1 : 0;

    EXPECT_EQ (windows, 7 + 1) << "the holder's seven and the footer's MIDI-preset confirmation";
    EXPECT_EQ (holder->preferencesTabs->getNumTabs(), 2);
    EXPECT_EQ (holder->preferencesTabs->getTabNames(), juce::StringArray ({ "Preferences", "Tips" }));
}

TEST_F (OmbrelEditorWindowsTest, EachWindowOpensFromTheHeaderAndFooterAtTheProductsSize)
{
    auto& e = open();
    auto& holder = *e.getWindowsHolder();
    auto& header = *e.header;
    auto& footer = *e.footer;

    struct Opened
    {
        const char* what;
        std::function<void()> open;
        juce::ResizableWindow* window;
        float relW, relH;
        int minW, minH;
    };

    // Each case pairs one way of opening a window with the window it must show, plus the fractions
    // and minimums that expectedSize takes. The freezer appears twice because both the header menu
    // and the footer button open it.
    const std::vector<Opened> cases {
        { "header: Save as...", [&] { header.presetsMenuCallback (menuId (header.getPresetsMenu(), "Save as...")); },
          holder.savePresetWindow.get(), 0.65f, 0.45f, 450, 300 },
        { "header: Browse...", [&] { header.presetsMenuCallback (menuId (header.getPresetsMenu(), "Browse...")); },
          holder.presetsBrowserWindow.get(), 0.75f, 0.45f, 600, 300 },
        { "header: Freezer...", [&] { header.presetsMenuCallback (menuId (header.getPresetsMenu(), "Freezer...")); },
          holder.freezerWindow.get(), 0.45f, 0.4f, 300, 300 },
        { "footer: freeze button", [&] { fendle::test::click (*footer.getFreezeButton()); },
          holder.freezerWindow.get(), 0.45f, 0.4f, 300, 300 },
        { "footer: MIDI Save as...", [&] { footer.midiMenuCallback (menuId (footer.getMidiMenu(), "Save as...")); },
          holder.midiSavePresetWindow.get(), 0.65f, 0.45f, 450, 300 },
        { "footer: MIDI Browse...", [&] { footer.midiMenuCallback (menuId (footer.getMidiMenu(), "Browse...")); },
          holder.midiPresetsBrowserWindow.get(), 0.75f, 0.45f, 450, 300 },
        { "footer: preferences button", [&] { fendle::test::click (*footer.getPreferencesButton()); },
          holder.preferencesWindow.get(), 0.6f, 0.4f, 350, 250 },
        { "header: Save (confirmation)", [&] { header.presetsMenuCallback (menuId (header.getPresetsMenu(), "Save")); },
          holder.confirmWindow.get(), 0.65f, 0.22f, 320, 100 },
    };

    // At the default size, then after the user made the editor larger and smaller.
    for (auto size : { juce::Point<int> (0, 0), juce::Point<int> (920, 962), juce::Point<int> (440, 460) })
    {
        // The zero point keeps the default size that the editor opened with.
        if (size.x > 0)
            e.setSize (size.x, size.y);

        header.rebuildPresetsMenu();
        footer.rebuildMidiMenu();
        // The title bar is 0.04 of the editor height with a floor of 20. At a height of 962 this
        // gives round(38.48) = 38; at 460 it gives 18, so the floor makes it 20.
        const int titleBar = juce::jmax (20, juce::roundToInt ((float) e.getHeight() * 0.04f));

        for (auto& c : cases)
        {
            SCOPED_TRACE (juce::String (c.what) + " at " + juce::String (e.getWidth()) + " x " + juce::String (e.getHeight()));
            ASSERT_NE (c.window, nullptr);
            c.open();

            EXPECT_TRUE (c.window->isVisible());
            // Only the size is compared, not the position. The confirmation window is the one case
            // not cut to 24 pixels less than the editor.
            EXPECT_EQ (c.window->getBounds().withZeroOrigin(),
                       expectedSize (e, c.relW, c.relH, c.minW, c.minH, c.window != holder.confirmWindow.get()));
            // Whatever its size, every window must lie wholly inside the editor, which must also
            // be its parent.
            EXPECT_TRUE (e.getLocalBounds().contains (c.window->getBounds()));
            EXPECT_EQ (dynamic_cast<juce::DocumentWindow*> (c.window)->getTitleBarHeight(), titleBar);
            EXPECT_EQ (c.window->getParentComponent(), &e);

            // Hiding each window after its checks lets the next case open it from a closed state;
            // a window that is not a non-modal top window is left as it is.
            if (auto* w = dynamic_cast<fendle::NonModalTopWindow*> (c.window))
                w->setWindowVisible (false);
        }
    }

    EXPECT_EQ (holder.preferencesTabs->getCurrentTabIndex(), 0) << "the footer opens the Preferences page";
    // The browser's tab bar follows the same 0.04 of the editor height but has no floor of 20, so
    // at the last height of 460 it is 18.
    EXPECT_EQ (holder.presetsBrowser->getTabBarDepth(), juce::roundToInt ((float) e.getHeight() * 0.04f));
}

TEST_F (OmbrelEditorWindowsTest, TipsPageTextIsPlainAndFollowsThePageHeight)
{
    auto& e = open();
    auto& holder = *e.getWindowsHolder();
    // Tab 1 of the preferences tabs must be the Tips page; tab 0 holds the preferences component.
    auto* tips = dynamic_cast<fendle::TipsComponent*> (holder.preferencesTabs->getTabContentComponent (1));
    ASSERT_NE (tips, nullptr);
    EXPECT_TRUE (tips->getText().startsWith (juce::String::charToString ((juce::juce_wchar) 0x2022) + "  Curves : Shift-click"));

    // The page is first laid out while the editor is built; from then on its text is 0.06 of its height.
    auto& text = tips->getDisplay().getTextEditor();

    for (auto size : { juce::Point<int> (0, 0), juce::Point<int> (920, 962) })
    {
        if (size.x > 0)
            e.setSize (size.x, size.y);

        // Opening the preferences on the Tips page gives the page a height before its font is
        // compared.
        holder.showPreferencesWindow (1);
        ASSERT_GT (tips->getHeight(), 0);
        // Example: a page 300 pixels high expects a font of round(18.0) = 18, and the font must be
        // regular, not bold, at every size.
        EXPECT_FLOAT_EQ (text.getFont().getHeight(), (float) juce::roundToInt ((float) tips->getHeight() * 0.06f));
        EXPECT_FALSE (text.getFont().isBold());
    }
}

// The user picks a theme in the preferences and closes them with the cross. The theme change
// rebuilt the header's and footer's icon buttons while the window had them disabled: each must
// answer a click again, and the gear must open the preferences once more.
TEST_F (OmbrelEditorWindowsTest, IconButtonsAnswerAgainOnceThePreferencesCloseAfterAThemeChange)
{
    auto& e = open();
    auto& holder = *e.getWindowsHolder();
    auto& header = *e.header;
    auto& footer = *e.footer;
    auto* window = holder.preferencesWindow.get();
    auto* prefs = dynamic_cast<OmbrelPrefsComp*> (holder.preferencesTabs->getTabContentComponent (0));
    ASSERT_NE (prefs, nullptr);

    // Runs twice, first to light and then to dark, so the buttons are rebuilt by both theme
    // changes.
    for (bool dark : { false, true })
    {
        SCOPED_TRACE (dark ? "to Dark" : "to Light");
        fendle::test::click (*footer.getPreferencesButton());
        ASSERT_TRUE (window->isVisible()) << "the gear opens the preferences";
        ASSERT_FALSE (footer.getFreezeButton()->isEnabled()) << "the preferences block the editor";

        // Id 1 selects the dark theme and id 2 the light one, as the themeIsDark check confirms;
        // the synchronous notification applies the theme before the next line runs.
        prefs->getCurrentThemeCombo().setSelectedId (dark ? 1 : 2, juce::sendNotificationSync);
        ASSERT_EQ (e.themeIsDark, dark);
        // Closes the window the way its cross button does, rather than hiding it directly.
        window->closeButtonPressed();
        ASSERT_FALSE (window->isVisible());

        fendle::test::click (*footer.getFreezeButton());
        EXPECT_TRUE (holder.freezerWindow->isVisible()) << "the freezer icon opens its window";
        holder.freezerWindow->setWindowVisible (false);

        // The MIDI toggle is clicked twice, so MIDI ends as it started and the next pass begins
        // from the same state.
        const bool midiWasOn = processor->isMidiEnabled();
        fendle::test::click (*footer.getMidiToggleButton());
        EXPECT_NE (processor->isMidiEnabled(), midiWasOn) << "the MIDI icon switches MIDI";
        fendle::test::click (*footer.getMidiToggleButton());

        // Picks whichever of A and B is not selected, so the click must change the slot.
        auto* inactive = header.getStateAButton()->getToggleState() ? header.getStateBButton() : header.getStateAButton();
        fendle::test::click (*inactive);
        EXPECT_TRUE (inactive->getToggleState()) << "A and B switch the slot";
        EXPECT_TRUE (header.getCopyStateButton()->isEnabled());
    }

    fendle::test::click (*footer.getPreferencesButton());
    EXPECT_TRUE (window->isVisible());
    window->setWindowVisible (false);
}

namespace
{
    /** The share of an image area whose pixels are, within rounding, the colour. */
    double shareOf (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
    {
        // The area is clipped to the image first, so only visible pixels are counted; an area
        // wholly outside the image gives 0.
        area = area.getIntersection (image.getBounds());
        int matching = 0;

        for (int y = area.getY(); y < area.getBottom(); ++y)
        {
            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                const auto p = image.getPixelAt (x, y);
                // Each colour channel may differ by up to 2 levels to allow for rounding when
                // painting; alpha is not compared.
                matching += (std::abs (p.getRed() - colour.getRed()) <= 2 && std::abs (p.getGreen() - colour.getGreen()) <= 2
                             && std::abs (p.getBlue() - colour.getBlue()) <= 2) ? 1 : 0;
            }
        }

        return area.isEmpty() ? 0.0 : (double) matching / (double) (area.getWidth() * area.getHeight());
    }
}

TEST_F (OmbrelEditorWindowsTest, TheBrowsersNameEditorAndItsSelectionStandOutFromTheSelectedRowInBothThemes)
{
    auto& e = open();
    auto& manager = *processor->getPresetsManager();
    // The name "Warm Pad" has 8 characters, which is the selection length expected when the editor
    // opens.
    const auto file = manager.getUserRoot().getChildFile ("Warm Pad.hxpreset");
    ASSERT_TRUE (manager.savePresetFile (file));

    e.header->presetsMenuCallback (menuId (e.header->getPresetsMenu(), "Browse..."));
    auto& browser = *e.getWindowsHolder()->presetsBrowser;
    browser.setCurrentTabIndex (browser.getRecentTabIndex());
    auto& table = browser.getRecentPage().getTable();
    auto& listBox = table.getListBox();
    // The Recent page is refreshed so the saved file appears as row 0 before it is selected.
    browser.getRecentPage().refresh();
    table.selectPresetFile (file.getFullPathName());
    ASSERT_EQ (listBox.getSelectedRow(), 0);

    for (bool dark : { true, false })
    {
        SCOPED_TRACE (dark ? "dark theme" : "light theme");
        e.setTheme (dark);

        auto* name = dynamic_cast<juce::Label*> (listBox.getCellComponent (fendle::PresetsTableModel::nameColumnId, 0));
        auto* bank = listBox.getCellComponent (fendle::PresetsTableModel::bankColumnId, 0);
        ASSERT_NE (name, nullptr);
        ASSERT_NE (bank, nullptr);

        {
            // The name editor takes the keyboard focus; the plug-in editor is not on screen.
            ombrel::test::ScopedExpectedJuceAssertions focusOffScreen ("juce_Component.cpp");
            name->showEditor();
        }

        auto* nameEditor = name->getCurrentTextEditor();
        ASSERT_NE (nameEditor, nullptr);
        ASSERT_EQ (nameEditor->getHighlightedRegion(), juce::Range<int> (0, 8)) << "typing replaces the whole name";

        // The selected-row colour comes from the table's look and feel. The editor's highlight,
        // compared at full alpha, and its opaque background must both differ from it.
        const auto row = table.getLookAndFeel().findColour (fendle::PresetsTable::selectedRowColourId);
        const auto background = nameEditor->findColour (juce::TextEditor::backgroundColourId);
        EXPECT_NE (nameEditor->findColour (juce::TextEditor::highlightColourId).withAlpha (1.0f), row.withAlpha (1.0f));
        EXPECT_TRUE (background.isOpaque());
        EXPECT_NE (background, row);

        // As painted: the bank's cell shows the selected row, the name's cell shows an editor.
        const auto image = listBox.createComponentSnapshot (listBox.getLocalBounds(), true, 1.0f);
        // More than half of the bank cell must show the row colour, and under 5% of the name cell,
        // which the opaque editor covers.
        EXPECT_GT (shareOf (image, listBox.getLocalArea (bank, bank->getLocalBounds()), row), 0.5);
        EXPECT_LT (shareOf (image, listBox.getLocalArea (name, name->getLocalBounds()), row), 0.05);

        // Passing true discards the editor's contents, so the name stays unchanged for the next
        // theme.
        name->hideEditor (true);
    }
}
