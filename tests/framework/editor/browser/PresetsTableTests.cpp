/*
 * Tests PresetsTable, which lists the preset paths held in a StringArray owned by the fixture. The
 * table gets that array's address, so a test changes the rows by reassigning source and calling
 * refresh. The tests cover filtering by name or folder, locked factory and designers rows, menu
 * enablement, right-click selection, the rename editor's size and font, renames typed through a
 * real X server, loads that each leave one undo step, how a refresh or filter keeps or drops the
 * selection, refused path-like names, and what the table does under a look-and-feel it does not
 * know.
 */
#include "support/AssertionLogger.h"
#include "framework/editor/browser/FendlePresetsTable.h"
#include "support/DesktopInput.h"
#include "tests/framework/editor/browser/BrowserTestSupport.h"

using fendle::PresetsTable;
using fendle::PresetsTableModel;
using ombrel::test::makeMouseEvent;

namespace
{

class PresetsTableTest : public fendle::test::BrowserTest
{
protected:
    // source must outlive the table, which keeps its address. A fixed row height of 20 makes cell
    // geometry predictable, and refresh fills the rows from source.
    std::unique_ptr<PresetsTable> makeTable (const juce::StringArray& paths)
    {
        source = paths;
        auto table = std::make_unique<PresetsTable> (manager.get(), &source);
        table->setBounds (0, 0, 400, 400);
        table->getListBox().setRowHeight (20);
        table->refresh();
        return table;
    }

    // Returns nullptr when the cell is missing or is not a PresetsTableLabel, so callers assert on
    // it first.
    static PresetsTableModel::PresetsTableLabel* cell (PresetsTable& table, int column, int row)
    {
        return dynamic_cast<PresetsTableModel::PresetsTableLabel*> (table.getListBox().getCellComponent (column, row));
    }

    // Lists the visible rows' file names without extension, in row order, so a filter shows up as
    // missing names.
    static juce::StringArray names (PresetsTable& table)
    {
        juce::StringArray result;
        const int rows = table.getListBox().getNumRows();

        for (int i = 0; i < rows; ++i)
            result.add (juce::File (table.getModel().getPathForRow (i)).getFileNameWithoutExtension());

        return result;
    }

    juce::StringArray source;
};

/** Tests that need the X server's keyboard focus: they run on a server of their own. */
class PresetsTableFocusTest : public PresetsTableTest
{
protected:
    // Calls the base SetUp first so the fixture is complete even when the test is then skipped.
    void SetUp() override
    {
        PresetsTableTest::SetUp();

        if (! ombrel::test::hasAnXServerOfItsOwn())
            GTEST_SKIP() << "runs on an X server of its own (OMBREL_OWN_X_SERVER)";
    }
};

} // namespace

// "Pad" matches Warm through its folder "Pads" and Padlock by name, but not "pad soft", so
// matching is case-sensitive. "hxpreset" matches nothing, so the extension is not searched, and an
// empty filter shows every row in source order.
TEST_F (PresetsTableTest, FilterMatchesTheNameOrTheFolderNameWithCase)
{
    make();
    auto table = makeTable ({ preset (user, "Pads/Warm.hxpreset").getFullPathName(),
                              preset (user, "Keys/pad soft.hxpreset").getFullPathName(),
                              preset (user, "Keys/Padlock.hxpreset").getFullPathName() });

    struct Case { const char* filter; juce::StringArray expected; };
    const Case cases[] = {
        { "", { "Warm", "pad soft", "Padlock" } },
        { "Pad", { "Warm", "Padlock" } },
        { "pad", { "pad soft" } },
        { "Keys", { "pad soft", "Padlock" } },
        { "hxpreset", {} },
        { "zzz", {} },
    };

    for (auto& c : cases)
    {
        table->setFilterText (c.filter);
        EXPECT_EQ (names (*table), c.expected) << c.filter;
    }
}

TEST_F (PresetsTableTest, FactoryAndDesignersRowsAreLockedUserRowsAreNot)
{
    make();
    const auto f = preset (factory, "Bass/F.hxpreset");
    const auto d = preset (designers, "Jo/D.hxpreset");
    const auto u = preset (user, "Mine/U.hxpreset");
    auto table = makeTable ({ f.getFullPathName(), d.getFullPathName(), u.getFullPathName() });

    // Two visible columns: the name and the bank folder.
    ASSERT_EQ (table->getListBox().getHeader().getNumColumns (true), 2);
    const bool locked[] = { true, true, false };

    for (int row = 0; row < 3; ++row)
    {
        SCOPED_TRACE (row);
        auto* name = cell (*table, PresetsTableModel::nameColumnId, row);
        auto* bank = cell (*table, PresetsTableModel::bankColumnId, row);
        ASSERT_NE (name, nullptr);
        ASSERT_NE (bank, nullptr);
        // Only the user row's name can be renamed, and only by double click; no cell edits on a
        // single click.
        EXPECT_EQ (name->isEditableOnDoubleClick(), ! locked[row]);
        EXPECT_FALSE (name->isEditableOnSingleClick());
        EXPECT_FALSE (bank->isEditable());

        // Builds the context menu for this row's path. Items 1 and 2 are disabled on locked rows;
        // items 3 and 4 stay enabled on every row.
        table->buildMenu (table->getModel().getPathForRow (row));
        std::map<int, bool> enabled;

        for (juce::PopupMenu::MenuItemIterator it (table->getMenu()); it.next();)
            if (! it.getItem().isSeparator)
                enabled[it.getItem().itemID] = it.getItem().isEnabled;

        EXPECT_EQ (enabled, (std::map<int, bool> { { 1, ! locked[row] }, { 2, ! locked[row] }, { 3, true }, { 4, true } }));
    }

    // Column ids 2 and 1 show the file's name and its folder.
    EXPECT_EQ (cell (*table, 2, 0)->getText(), "F");
    EXPECT_EQ (cell (*table, 1, 0)->getText(), "Bass");

    // A delete chosen for a factory file does nothing.
    table->menuItemChosen (PresetsTable::deleteItemId, f.getFullPathName());
    EXPECT_TRUE (f.existsAsFile());
}

// Row 0 starts selected, so the right click on row 2 must move the selection before the menu
// opens. Otherwise the rename would edit row 0.
TEST_F (PresetsTableTest, RightClickSelectsTheRowFirstSoRenameEditsThatRow)
{
    if (! ombrel::test::isDisplayAvailable())
        GTEST_SKIP() << "menus need an X server";

    make();
    auto table = makeTable ({ preset (user, "A.hxpreset").getFullPathName(),
                              preset (user, "B.hxpreset").getFullPathName(),
                              preset (user, "C.hxpreset").getFullPathName() });
    table->getListBox().selectRow (0);

    auto* label = cell (*table, PresetsTableModel::nameColumnId, 2);
    ASSERT_NE (label, nullptr);
    table->getModel().mouseDown (makeMouseEvent (*label, { 3.0f, 3.0f }, juce::ModifierKeys::rightButtonModifier));

    EXPECT_EQ (table->getListBox().getSelectedRow(), 2);
    EXPECT_EQ (table->getSelectedPreset(), user.getChildFile ("C.hxpreset").getFullPathName());
    EXPECT_TRUE (manager->getCurrentPresetFile().isEmpty()) << "a right click loads nothing";
    // Closes the menu the right click opened so it cannot outlive the test.
    juce::PopupMenu::dismissAllActiveMenus();

    {
        // The cell's editor takes the keyboard focus; this table is not on screen.
        ombrel::test::ScopedExpectedJuceAssertions focusOffScreen ("juce_Component.cpp");
        // Rename acts on the path passed in; since the right click already selected row 2, that is
        // C, and row 0 must stay unedited.
        table->menuItemChosen (PresetsTable::renameItemId, table->getSelectedPreset());
    }
    EXPECT_TRUE (cell (*table, PresetsTableModel::nameColumnId, 2)->isBeingEdited());
    EXPECT_FALSE (cell (*table, PresetsTableModel::nameColumnId, 0)->isBeingEdited());
}

// At row heights 12, 20 and 33, the editor must fill the label exactly and copy the label's font.
// That font is 0.7 of the row height, so 20 gives 14.
TEST_F (PresetsTableTest, TheNameEditorCoversTheCellInTheLabelsFontOnEveryRowHeight)
{
    make();
    auto table = makeTable ({ preset (user, "Alpha.hxpreset").getFullPathName() });

    for (int rowHeight : { 12, 20, 33 })
    {
        SCOPED_TRACE (rowHeight);
        table->getListBox().setRowHeight (rowHeight);
        table->refresh();
        auto* label = cell (*table, PresetsTableModel::nameColumnId, 0);
        ASSERT_NE (label, nullptr);
        ASSERT_EQ (label->getHeight(), rowHeight);

        {
            // The editor takes the keyboard focus; this table is not on screen.
            ombrel::test::ScopedExpectedJuceAssertions focusOffScreen ("juce_Component.cpp");
            label->showEditor();
        }

        auto* editor = label->getCurrentTextEditor();
        ASSERT_NE (editor, nullptr);
        EXPECT_EQ (editor->getBounds(), label->getLocalBounds());
        EXPECT_EQ (editor->getText(), "Alpha");

        const auto labelFont = label->getLookAndFeel().getLabelFont (*label);
        EXPECT_FLOAT_EQ (labelFont.getHeight(), 0.7f * (float) rowHeight);
        EXPECT_FLOAT_EQ (editor->getFont().getHeight(), labelFont.getHeight());
        EXPECT_EQ (editor->getFont().getTypefaceName(), labelFont.getTypefaceName());
        // Passing true discards the edit, so the name is still "Alpha" for the next row height.
        label->hideEditor (true);
    }
}

namespace
{
    /** The menu a right click opened, as the window system shows it. */
    juce::Component* findOpenMenuWindow (juce::Component& besides)
    {
        // Walks the desktop from the highest index down. It returns the first visible component,
        // other than besides, that has children; nullptr means no menu is open.
        for (int i = juce::Desktop::getInstance().getNumComponents(); --i >= 0;)
            if (auto* c = juce::Desktop::getInstance().getComponent (i))
                if (c != &besides && c->isVisible() && c->getNumChildComponents() > 0)
                    return c;

        return nullptr;
    }
}

TEST_F (PresetsTableFocusTest, ARenameStartedByDoubleClickOrByTheMenuTakesTheTypedName)
{
    make();
    const auto alpha = preset (user, "Alpha.hxpreset", -1.0);
    const auto beta = preset (user, "Beta.hxpreset", -2.0);
    auto table = makeTable ({ alpha.getFullPathName(), beta.getFullPathName() });
    // An empty string means the table is on screen and holds focus; otherwise the string gives the
    // reason.
    const auto focusFailure = ombrel::test::showOnDesktopWithFocus (*table);
    ASSERT_TRUE (focusFailure.isEmpty()) << focusFailure;
    ombrel::test::PeerInput input (*table->getPeer());

    // The label's centre in table coordinates, which is where PeerInput aims its clicks.
    const auto nameCentre = [&] (int row)
    {
        auto* label = cell (*table, PresetsTableModel::nameColumnId, row);
        return table->getLocalArea (label, label->getLocalBounds()).getCentre().toFloat();
    };

    // selectAll makes the typed text replace the old name. Return commits it, which renames the
    // file, and delivering queued events lets that rename land before the caller checks the disk.
    const auto expectEditingThenRename = [&] (int row, const juce::String& typed)
    {
        auto* label = cell (*table, PresetsTableModel::nameColumnId, row);
        ASSERT_NE (label, nullptr);
        ASSERT_TRUE (label->isBeingEdited());
        auto* editor = label->getCurrentTextEditor();
        EXPECT_TRUE (editor->hasKeyboardFocus (false));
        EXPECT_EQ (editor->getBounds(), label->getLocalBounds());

        editor->selectAll();
        input.type (typed);
        EXPECT_EQ (editor->getText(), typed);
        input.press (juce::KeyPress::returnKey);
        ombrel::test::deliverQueuedWindowEvents();
    };

    // A double click on the first row: its first click loads it, the second edits the name.
    input.doubleClick (nameCentre (0));
    ombrel::test::deliverQueuedWindowEvents();
    expectEditingThenRename (0, "Gamma");
    EXPECT_FALSE (alpha.exists());
    EXPECT_TRUE (user.getChildFile ("Gamma.hxpreset").existsAsFile());

    // The menu's "Rename" on the second row: a right click selects it, takes the keyboard focus
    // for its label and loads nothing.
    manager->loadPresetFile (user.getChildFile ("Gamma.hxpreset"), nullptr);
    // The right click only selects row 1 and gives its label focus; the current preset stays
    // Gamma, loaded just before.
    input.click (nameCentre (1), juce::ModifierKeys::rightButtonModifier);
    ombrel::test::deliverQueuedWindowEvents();
    ASSERT_TRUE (cell (*table, PresetsTableModel::nameColumnId, 1)->hasKeyboardFocus (false));

    // The window system takes the keyboard away while the menu is open and gives it back once
    // the editor is open: the window hands it to the component that last held it, the label.
    table->getPeer()->handleFocusLoss();

    // Chosen with the keyboard, which the open menu takes: its first item, "Rename".
    ASSERT_NE (findOpenMenuWindow (*table), nullptr);
    // Down highlights the menu's first item and Return chooses it.
    input.press (juce::KeyPress::downKey);
    input.press (juce::KeyPress::returnKey);
    ombrel::test::deliverQueuedWindowEvents();
    // The menu must be gone before focus comes back; otherwise the restored focus would go to the
    // menu rather than the label.
    ASSERT_EQ (findOpenMenuWindow (*table), nullptr);
    table->getPeer()->handleFocusGain();

    expectEditingThenRename (1, "Delta");
    EXPECT_FALSE (beta.exists());
    EXPECT_TRUE (user.getChildFile ("Delta.hxpreset").existsAsFile());
    // The table still shows Gamma as the current preset, so the Return that renamed Beta did not
    // load it.
    EXPECT_EQ (juce::File (manager->getCurrentPresetFile()).getFileName(), "Gamma.hxpreset") << "Return renamed, it did not load";

    table->removeFromDesktop();
}

// A click loads A and Return loads B, and each load must add exactly one undo step. Two undos
// bring the gain back to its starting value, and nothing is left to undo.
TEST_F (PresetsTableTest, ClickAndReturnLoadWithOneUndoStepEach)
{
    make();
    const auto a = preset (user, "A.hxpreset", -10.0);
    const auto b = preset (user, "B.hxpreset", -20.0);
    auto table = makeTable ({ a.getFullPathName(), b.getFullPathName() });
    auto& undo = processor->getUndoManager();
    // Clearing the history makes these two loads the only undoable steps.
    undo.clearUndoHistory();
    const double before = gain();

    auto* label = cell (*table, PresetsTableModel::nameColumnId, 0);
    ASSERT_NE (label, nullptr);
    table->getModel().mouseDown (makeMouseEvent (*label, { 3.0f, 3.0f }, juce::ModifierKeys::leftButtonModifier));
    EXPECT_EQ (manager->getCurrentPresetFile(), a.getFullPathName());
    EXPECT_DOUBLE_EQ (gain(), -10.0);

    table->getListBox().selectRow (1);
    EXPECT_TRUE (table->getListBox().keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_EQ (manager->getCurrentPresetFile(), b.getFullPathName());
    EXPECT_DOUBLE_EQ (gain(), -20.0);

    ASSERT_TRUE (undo.undo());
    EXPECT_DOUBLE_EQ (gain(), -10.0);
    ASSERT_TRUE (undo.undo());
    EXPECT_DOUBLE_EQ (gain(), before);
    EXPECT_FALSE (undo.canUndo());
}

// A refresh keeps the selection by path, not by row: B moves to row 0 and stays selected. Once B
// is dropped from source, nothing is selected, and a filter that hides the selected row clears it
// the same way.
TEST_F (PresetsTableTest, ARefreshThatDropsTheSelectedPresetClearsTheSelection)
{
    make();
    const auto a = preset (user, "A.hxpreset").getFullPathName();
    const auto b = preset (user, "B.hxpreset").getFullPathName();
    auto table = makeTable ({ a, b });

    table->selectPresetFile (b);
    EXPECT_EQ (table->getSelectedPreset(), b);

    // Still present at another row: selected there.
    source = { b, a };
    table->refresh();
    EXPECT_EQ (table->getListBox().getSelectedRow(), 0);

    source = { a };
    table->refresh();
    EXPECT_EQ (table->getListBox().getSelectedRow(), -1);
    EXPECT_TRUE (table->getSelectedPreset().isEmpty());

    // A filter that hides it drops it too.
    table->selectPresetFile (a);
    table->setFilterText ("zzz");
    EXPECT_TRUE (table->getSelectedPreset().isEmpty());
}

// Each path-like, hidden or blank name is refused. The label reverts to "Pad", and the file keeps
// its name and contents.
TEST_F (PresetsTableTest, PathLikeRenamesAreRefusedAndTheLabelKeepsTheOldName)
{
    make();
    const auto pad = preset (user, "Pads/Pad.hxpreset", -3.0);
    const auto text = pad.loadFileAsString();
    auto table = makeTable ({ pad.getFullPathName() });
    auto* label = cell (*table, PresetsTableModel::nameColumnId, 0);
    ASSERT_NE (label, nullptr);

    for (auto* bad : { "../x", "../../x", "/tmp/x", "sub/x", "..\\x", "..", ".hidden", "", "   " })
    {
        label->setText (bad, juce::sendNotificationSync);
        EXPECT_EQ (label->getText(), "Pad") << bad;
        EXPECT_TRUE (pad.existsAsFile()) << bad;
        EXPECT_EQ (pad.loadFileAsString(), text) << bad;
    }

    // A recursive walk of the temporary tree finds exactly one file, so no refused name created a
    // file anywhere in it.
    juce::Array<juce::File> everything;
    for (const auto& entry : juce::RangedDirectoryIterator (temp.get(), true, "*", juce::File::findFiles))
        everything.add (entry.getFile());

    EXPECT_EQ (everything.size(), 1);

    // A dot inside a name is part of the name, not an extension to replace.
    label->setText ("Pad v1.2", juce::sendNotificationSync);
    EXPECT_FALSE (pad.exists());
    EXPECT_TRUE (user.getChildFile ("Pads/Pad v1.2.hxpreset").existsAsFile());
    EXPECT_EQ (label->getText(), "Pad v1.2");
}

// Under a plain LookAndFeel_V4 the table adds no header columns, and painting a selected row's
// background leaves every pixel white.
TEST_F (PresetsTableTest, AForeignLookAndFeelLeavesTheHeaderEmptyAndRowsUnpainted)
{
    make();
    juce::LookAndFeel_V4 foreign;
    // Sets the default look-and-feel for the table built inside this scope and restores the old
    // one when the scope ends.
    fendle::test::ScopedDefaultLookAndFeel scoped (foreign);
    source = { preset (user, "A.hxpreset").getFullPathName() };
    PresetsTable table (manager.get(), &source);
    EXPECT_EQ (table.getListBox().getHeader().getNumColumns (false), 0);

    auto image = fendle::test::makeCanvas (50, 10, juce::Colours::white);
    {
        juce::Graphics g (image);
        table.getModel().paintRowBackground (g, 0, 50, 10, true);
    }
    EXPECT_EQ (fendle::test::countPixelsUnlike (image, juce::Colours::white), 0);
}
