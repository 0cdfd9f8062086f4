/*
 * Tests PresetsFreezerComponent, a page that lists a processor's freezable parameters as checkable
 * rows kept in step with its FrozenPresetStateManager. The fixture builds a test processor and the
 * page with the framework look-and-feel. Checking a row writes to the manager, and the manager's
 * notifications move the list's selection back, reaching the list only through the message loop.
 * The tests cover row identity, the save-default, clear-all and recall-default buttons, flags
 * restored from another thread, a stale click, close inside a window, the height-driven layout,
 * and the panel painted behind the list.
 */
#include <gtest/gtest.h>

#include "tests/framework/editor/EditorTestSupport.h"
#include "tests/framework/gui/GuiTestSupport.h"

#include "framework/core/state/FendleFrozenPresetStateManager.h"
#include "framework/editor/presets/FendlePresetsFreezerComponent.h"
#include "framework/gui/colourids/FendlePresetInfoComponentColourIds.h"
#include "framework/gui/lists/FendleButtonListBoxComponent.h"
#include "framework/gui/windows/FendleNonModalTopWindow.h"

#include <thread>

using namespace fendle;
using fendle::test::EditorTestProcessor;

namespace
{

class FreezerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        processor = std::make_unique<EditorTestProcessor>();
        freezer = std::make_unique<PresetsFreezerComponent> (processor.get());
        freezer->setLookAndFeel (&lookAndFeel);
        freezer->setSize (300, 300);
    }

    // Detaches the look-and-feel and destroys the page before the processor it was built over.
    void TearDown() override
    {
        freezer->setLookAndFeel (nullptr);
        freezer.reset();
        processor.reset();
    }

    FrozenPresetStateManager& frozen() { return *processor->getFrozenManager(); }

    juce::Button& rowButton (int row)
    {
        auto* c = dynamic_cast<ButtonListBoxComponent*> (freezer->getParamsList().getList().getComponentForRowNumber (row));
        EXPECT_NE (c, nullptr) << "row " << row;
        return c->getButton();
    }

    // Selection state per listed id: a selected row is a checked one.
    juce::Array<bool> shownRows()
    {
        juce::Array<bool> rows;
        for (int i = 0; i < freezer->getIds().size(); ++i)
            rows.add (freezer->getParamsList().getList().isRowSelected (i));
        return rows;
    }

    // Flags in a fixed order, including "internal", which has no row, so a test can see that it is
    // left alone.
    juce::Array<bool> flags()
    {
        juce::Array<bool> result;
        for (auto& id : { "gain", "levelA", "internal", "levelB" })
            result.add (frozen().isFrozen (id));
        return result;
    }

    FendleLookAndFeel lookAndFeel;
    std::unique_ptr<EditorTestProcessor> processor;
    std::unique_ptr<PresetsFreezerComponent> freezer;
};

} // namespace

// "internal" gets no row. The two parameters named "Level" get separate rows, told apart by their
// ids.
TEST_F (FreezerTest, OneRowPerFreezableParameterKeyedByIdentifier)
{
    // "internal" cannot be frozen; the two "Level" parameters each keep a row of their own.
    EXPECT_EQ (freezer->getIds(), juce::StringArray ("gain", "levelA", "levelB"));
    EXPECT_EQ (freezer->getParamsList().getItems(), juce::StringArray ("Gain", "Level", "Level"));
    EXPECT_TRUE (freezer->getParamsList().isMultipleSelection());
    EXPECT_EQ (freezer->getExplanationLabel().getText(), "Checked parameters will not get changed when loading presets");
    EXPECT_EQ ((double) freezer->getExplanationLabel().getProperties()["fontScale"], 0.5);
}

// "internal" is frozen first to show that row clicks never touch it. Clicking row 2 toggles levelB
// on and then off, and row 0 freezes gain. The processor's parameters report the same flags.
TEST_F (FreezerTest, CheckingARowFreezesExactlyThatParameter)
{
    frozen().setFrozen ("internal", true);

    // The second "Level" row belongs to levelB, not to the first parameter of that name.
    fendle::test::click (rowButton (2));
    // The click's effect is checked only after pumping messages.
    fendle::test::runMessageLoop();
    EXPECT_EQ (flags(), juce::Array<bool> ({ false, false, true, true }));

    fendle::test::click (rowButton (0));
    fendle::test::runMessageLoop();
    EXPECT_EQ (flags(), juce::Array<bool> ({ true, false, true, true }));

    fendle::test::click (rowButton (2));
    fendle::test::runMessageLoop();
    EXPECT_EQ (flags(), juce::Array<bool> ({ true, false, true, false }));
    EXPECT_TRUE (processor->getParam ("gain")->isFrozen());
    EXPECT_FALSE (processor->getParam ("levelB")->isFrozen());
}

// Save-default stores {gain, levelB}. Clear-all unchecks every row through the manager, and
// recall-default brings that set back.
TEST_F (FreezerTest, SaveAsDefaultClearAllAndRecallDefault)
{
    frozen().setFrozen ("gain", true);
    frozen().setFrozen ("levelB", true);
    EXPECT_EQ (shownRows(), juce::Array<bool> ({ true, false, true }));

    fendle::test::click (freezer->getSaveDefaultButton());
    fendle::test::click (freezer->getClearAllButton());
    EXPECT_EQ (shownRows(), juce::Array<bool> ({ false, false, false })) << "cleared through the manager's notifications";
    EXPECT_EQ (flags(), juce::Array<bool> ({ false, false, false, false }));

    fendle::test::click (freezer->getRecallDefaultButton());
    EXPECT_EQ (shownRows(), juce::Array<bool> ({ true, false, true }));
    EXPECT_EQ (flags(), juce::Array<bool> ({ true, false, false, true }));

    // The echo of the list's selection changes writes nothing new.
    fendle::test::runMessageLoop();
    // Pumping messages after recall leaves the flags as they were, so the list's echoed selection
    // writes nothing new.
    EXPECT_EQ (flags(), juce::Array<bool> ({ true, false, false, true }));
}

// loadState runs on another thread and the list does not change there. Only after the message loop
// runs do the rows show gain and levelB.
TEST_F (FreezerTest, FlagsRestoredOnAHostThreadAppearOnTheMessageThread)
{
    auto state = juce::parseXML ("<FROZENPARAMS gain='1' levelA='0' internal='0' levelB='1'/>");

    std::thread host ([&] { frozen().loadState (*state); });
    host.join();

    // Nothing touched the list on the host's thread.
    EXPECT_EQ (shownRows(), juce::Array<bool> ({ false, false, false }));

    fendle::test::runMessageLoop();
    EXPECT_EQ (shownRows(), juce::Array<bool> ({ true, false, true }));
    EXPECT_EQ (flags(), juce::Array<bool> ({ true, false, false, true }));
}

// The click on levelA is still queued when the host restores only gain. After the loop, levelA
// stays unfrozen: the restored state wins.
TEST_F (FreezerTest, AStaleSelectionDoesNotUndoARestoredState)
{
    // A click whose selection message is still queued when a host restores the flags.
    fendle::test::click (rowButton (1));
    auto state = juce::parseXML ("<FROZENPARAMS gain='1' levelA='0' internal='0' levelB='0'/>");
    std::thread host ([&] { frozen().loadState (*state); });
    host.join();

    fendle::test::runMessageLoop (60);
    EXPECT_EQ (flags(), juce::Array<bool> ({ true, false, false, false }));
    EXPECT_EQ (shownRows(), juce::Array<bool> ({ true, false, false }));
}

// A page built after a flag is set starts with that flag's row selected.
TEST_F (FreezerTest, OpeningThePageShowsTheFlagsAlreadySet)
{
    frozen().setFrozen ("levelA", true);
    PresetsFreezerComponent page (processor.get());
    EXPECT_FALSE (page.getParamsList().getList().isRowSelected (0));
    EXPECT_TRUE (page.getParamsList().getList().isRowSelected (1));
    EXPECT_FALSE (page.getParamsList().getList().isRowSelected (2));
}

// The close button is hidden on a bare page and shown once the page sits in a NonModalTopWindow,
// where a click on it hides the window.
TEST_F (FreezerTest, CloseOnlyInsideAWindowAndItHidesTheWindow)
{
    freezer->setSize (320, 320);
    EXPECT_FALSE (freezer->getCloseButton().isVisible());

    juce::Component editor;
    editor.setSize (800, 600);
    PresetsFreezerComponent page (processor.get());
    NonModalTopWindow window ("Freeze Parameters", juce::Colours::white, &page, nullptr, false, false, &editor);
    editor.addChildComponent (window);
    window.setSize (300, 300);
    EXPECT_TRUE (page.getCloseButton().isVisible());

    window.setWindowVisible (true);
    ASSERT_TRUE (window.isVisible());
    fendle::test::click (page.getCloseButton());
    EXPECT_FALSE (window.isVisible());
    // Detaches the page from the window before both leave scope.
    window.clearContentComponent();
}

// The expected bounds are recomputed from the height. At 300 x 300: u = 10, v = 4 and bh = 22, so
// top = 40, rest = 260, iw = 280 and bs = 60. The list is (14, 40, 276, 200) and the button rows
// start at y1 = 248, each 22 high with a gap of 4. At 20 x 12, u and v round to 0 and bh to 1, and
// the clamps keep every size at zero or more.
TEST_F (FreezerTest, LayoutFollowsTheHeight)
{
    struct Case { int w, h; };

    for (auto c : { Case { 300, 300 }, Case { 500, 640 }, Case { 20, 12 } })
    {
        freezer->setSize (c.w, c.h);
        const int u = juce::roundToInt (0.033 * c.h), v = juce::roundToInt (0.013 * c.h), bh = juce::roundToInt (0.073 * c.h);
        const int top = juce::jmin (c.h, 4 * u), rest = juce::jmax (0, c.h - top);
        const int iw = juce::jmax (0, c.w - 2 * u), bs = juce::jmin (rest, 2 * (2 * v + bh));
        auto fit = [&] (juce::TextButton& b) { return lookAndFeel.getTextButtonWidthToFitText (b, bh); };
        const int bw = juce::jmin (iw, juce::jmax (fit (freezer->getSaveDefaultButton()), fit (freezer->getRecallDefaultButton()),
                                                   (iw - v) / 2));
        const int y1 = top + rest - bs + 2 * v;
        const int left = juce::jmax (0, bs - 3 * v), row1 = juce::jmin (left, bh);
        const int gap = juce::jmin (v, left - row1), row2 = left - row1 - gap;
        const int lw = (iw - bw) - juce::jmin (iw - bw, v);

        SCOPED_TRACE (juce::String (c.w) + " x " + juce::String (c.h));
        EXPECT_EQ (freezer->getExplanationLabel().getBounds(), juce::Rectangle<int> (0, 0, c.w, top));
        EXPECT_EQ (freezer->getParamsList().getBounds(), juce::Rectangle<int> (u + v, top, juce::jmax (0, iw - v), rest - bs));
        EXPECT_EQ (freezer->getParamsList().getRowHeight(), 2 * u);
        EXPECT_EQ (freezer->getSaveDefaultButton().getBounds(), juce::Rectangle<int> (u + iw - bw, y1, bw, row1));
        EXPECT_EQ (freezer->getRecallDefaultButton().getBounds(), juce::Rectangle<int> (u + iw - bw, y1 + row1 + gap, bw, row2));
        EXPECT_EQ (freezer->getClearAllButton().getBounds(), juce::Rectangle<int> (u, y1, lw, row1));
        EXPECT_EQ (freezer->getCloseButton().getBounds(), juce::Rectangle<int> (u, y1 + row1 + gap, lw, row2));

        // No child may end up with a negative width or height, even at 20 x 12.
        for (auto* child : freezer->getChildren())
            EXPECT_GE (juce::jmin (child->getWidth(), child->getHeight()), 0);
    }

    // Without the framework look-and-feel nothing is laid out.
    PresetsFreezerComponent bare (processor.get());
    juce::LookAndFeel_V4 other;
    bare.setLookAndFeel (&other);
    bare.setSize (300, 300);
    // Under LookAndFeel_V4 the list keeps empty bounds.
    EXPECT_TRUE (bare.getParamsList().getBounds().isEmpty());
    bare.setLookAndFeel (nullptr);
}

TEST_F (FreezerTest, PaintsAPanelBehindTheList)
{
    freezer->setColour (PresetInfoComponentColourIds::backgroundColourId, juce::Colour (0xff808080));
    auto image = fendle::test::makeCanvas (300, 300);
    {
        juce::Graphics g (image);
        freezer->paint (g);
    }
    const auto list = freezer->getParamsList().getBounds();
    // 0x80 scaled by 0.9615385 is 0x7b.
    EXPECT_EQ (image.getPixelAt (list.getX() - 3, list.getCentreY()), juce::Colour (0xff7b7b7b));
    // Eight pixels left of the list lies outside the panel, where the white canvas shows.
    EXPECT_EQ (image.getPixelAt (list.getX() - 8, list.getCentreY()), juce::Colours::white);
}
