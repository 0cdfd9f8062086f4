/*
 * Tests the save-preset form end to end. Covered are the enabled state of Save, writing author and
 * description into the saved XML, the replace question and the no-bank message page. Also covered
 * are how typed names become file names, trimming long names to the file-system byte limit, failed
 * writes, the sliding new-bank panel, layout and painting, the window wrapper and keyboard focus.
 * SavePresetTest builds a processor, a user root holding the bank "My Bank", a factory folder and
 * a PresetFileManager, then a 450 x 300 form whose closes are counted. SavePresetFocusTest also
 * puts the form in a focused desktop window and sends real keys through its peer.
 */
#include <gtest/gtest.h>

#include "tests/framework/editor/EditorTestSupport.h"
#include "tests/framework/gui/GuiTestSupport.h"
#include "support/DesktopInput.h"
#include "support/TestEnvironment.h"

#include "framework/core/presets/FendlePresetFileManager.h"
#include "framework/editor/browser/FendlePresetsBanksTreeComponent.h"
#include "framework/editor/presets/FendleSavePresetComponent.h"
#include "framework/editor/presets/FendleSavePresetWindow.h"

#include <csignal>
#include <cstring>
#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace fendle;
using ombrel::test::ScopedTempFolder;

namespace
{

// Counts close notifications. A count of 1 after a save means the form closed; 0 means it stayed
// open.
struct ClosedRecorder : public SavePresetComponentListener
{
    void savePresetComponentClosed (SavePresetComponent*) override { ++count; }
    int count = 0;
};

/** Every entry of a folder, hidden ones included. */
juce::StringArray entriesOf (const juce::File& folder)
{
    juce::StringArray names;

    // Multiplying `ignoreHiddenFiles` by zero drops that flag, so hidden entries are listed too. A
    // stray ".hidden" file therefore shows up in comparisons.
    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories
                                                                                  | juce::File::ignoreHiddenFiles * 0))
        names.add (entry.getFile().getFileName());

    // Sorting ignores case, so comparisons with literal arrays do not depend on directory order.
    names.sort (true);
    return names;
}

/** Files of this process take no byte more while it lives: writes fail as on a full disk. */
class ScopedNoRoomForWrites
{
public:
    // The soft RLIMIT_FSIZE becomes 0, so any write that grows a file fails. SIGXFSZ is ignored
    // first: by default, exceeding the limit kills the process, whereas with the signal ignored
    // the write just returns an error. The hard limit is left alone so the old soft limit can be
    // restored.
    ScopedNoRoomForWrites()
    {
        ::getrlimit (RLIMIT_FSIZE, &previous);
        previousHandler = std::signal (SIGXFSZ, SIG_IGN);
        auto limit = previous;
        limit.rlim_cur = 0;
        ::setrlimit (RLIMIT_FSIZE, &limit);
    }

    // The limit is restored before the old handler, so the default signal action never returns
    // while the zero limit still binds.
    ~ScopedNoRoomForWrites()
    {
        ::setrlimit (RLIMIT_FSIZE, &previous);
        std::signal (SIGXFSZ, previousHandler);
    }

private:
    ::rlimit previous {};
    void (*previousHandler) (int) = nullptr;
};

class SavePresetTest : public ombrel::test::TestProcessorFixture
{
protected:
    // The bank and factory folders exist before the manager and the form are built over them.
    void SetUp() override
    {
        TestProcessorFixture::SetUp();
        processor = fendle::test::makeEditorTestProcessor();
        user = temp.get().getChildFile ("user");
        bank = user.getChildFile ("My Bank");
        bank.createDirectory();
        temp.get().getChildFile ("factory").createDirectory();

        manager = std::make_unique<PresetFileManager> (*processor, &processor->getParams(), temp.get().getChildFile ("factory"),
                                                       juce::File(), user, ".testpreset", *processor->getSettingsFile());
        makeForm();
    }

    // Teardown runs in reverse order of setup. The form holds the manager's pointer and the
    // manager refers to the processor.
    void TearDown() override
    {
        destroyForm();
        manager.reset();
        processor.reset();
        TestProcessorFixture::TearDown();
    }

    void makeForm()
    {
        form = std::make_unique<SavePresetComponent> (manager.get(), 2);
        form->setLookAndFeel (&lookAndFeel);
        form->setSize (450, 300);
        form->addListener (&closed);
    }

    void destroyForm()
    {
        // The null check lets `destroyForm` run twice, once from a test and again from TearDown.
        if (form != nullptr)
        {
            form->removeListener (&closed);
            form->setLookAndFeel (nullptr);
            form.reset();
        }
    }

    /** Selects a folder in the form's tree and waits for the tree's scan to show it. */
    void selectBank (const juce::File& folder)
    {
        // `selectFolder` returns at once, but the tree shows the selection only after its scan.
        // The loop pumps the message loop for up to 200 x 10 ms.
        ASSERT_TRUE (form->getBanksTree().selectFolder (folder));

        for (int i = 0; i < 200 && form->getBanksTree().getSelectedFolder() != folder; ++i)
            fendle::test::runMessageLoop (10);

        ASSERT_EQ (form->getBanksTree().getSelectedFolder(), folder);
    }

    // The editor is cleared first so the new name replaces the old text instead of being appended.
    void typeName (const juce::String& name)
    {
        fendle::test::clearText (form->getNameEditor());
        fendle::test::type (form->getNameEditor(), name);
    }

    juce::File presetIn (const juce::File& folder, const juce::String& name) const
    {
        // ".testpreset" is the extension the manager was given in SetUp.
        return folder.getChildFile (name + ".testpreset");
    }

    ScopedTempFolder temp;
    std::unique_ptr<ombrel::test::TestProcessor> processor;
    FendleLookAndFeel lookAndFeel;
    juce::File user, bank;
    std::unique_ptr<PresetFileManager> manager;
    std::unique_ptr<SavePresetComponent> form;
    ClosedRecorder closed;
};

/** Tests that need the X server's keyboard focus: they run on a server of their own. The form
    sits in a window that holds the keyboard, and keys reach it through the window's peer. */
class SavePresetFocusTest : public SavePresetTest
{
protected:
    void SetUp() override
    {
        SavePresetTest::SetUp();

        // The base SetUp has already run, so TearDown still finds a complete fixture when this
        // test is skipped.
        if (! ombrel::test::hasAnXServerOfItsOwn())
            GTEST_SKIP() << "runs on an X server of its own (OMBREL_OWN_X_SERVER)";

        window.setSize (form->getWidth(), form->getHeight());
        window.addAndMakeVisible (*form);
        // An empty string means the window got the keyboard focus. Otherwise the string holds the
        // reason, which is printed.
        const auto focusFailure = ombrel::test::showOnDesktopWithFocus (window);
        ASSERT_TRUE (focusFailure.isEmpty()) << focusFailure;
        // A peer exists only once the window is on the desktop, so the input is built after
        // showing it.
        input = std::make_unique<ombrel::test::PeerInput> (*window.getPeer());
    }

    void TearDown() override
    {
        // The input is built on the window's peer, so it is released before the window leaves the
        // desktop.
        input.reset();
        window.removeFromDesktop();
        SavePresetTest::TearDown();
    }

    /** A key, then a moment for what it posts (a button's click, a text editor's Return). */
    void press (int keyCode)
    {
        input->press (keyCode);
        fendle::test::runMessageLoop (20);
    }

    juce::Component window;
    std::unique_ptr<ombrel::test::PeerInput> input;
};

} // namespace

// Save stays disabled while the name is empty. Return on an empty name neither leaves form mode
// nor closes the form.
TEST_F (SavePresetTest, TypedNameEnablesSaveAndAnEmptyNameIgnoresReturn)
{
    EXPECT_FALSE (form->getSaveButton().isEnabled());
    fendle::test::type (form->getNameEditor(), "P");
    EXPECT_TRUE (form->getSaveButton().isEnabled());

    fendle::test::clearText (form->getNameEditor());
    EXPECT_FALSE (form->getSaveButton().isEnabled());
    fendle::test::pressReturn (form->getNameEditor());
    EXPECT_EQ (form->getMode(), SavePresetComponent::formMode);
    EXPECT_EQ (closed.count, 0);
}

TEST_F (SavePresetTest, SavesIntoTheSelectedBankWithAuthorAndDescription)
{
    selectBank (bank);
    typeName ("Pad 1");
    fendle::test::type (form->getAuthorEditor(), "Ann");
    fendle::test::type (form->getDescriptionEditor(), "Warm pad");
    // Return in the name field saves just as clicking Save does.
    fendle::test::pressReturn (form->getNameEditor());

    const auto file = presetIn (bank, "Pad 1");
    ASSERT_TRUE (file.existsAsFile());
    auto xml = juce::parseXML (file);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getStringAttribute ("author"), "Ann");
    EXPECT_EQ (xml->getStringAttribute ("description"), "Warm pad");
    EXPECT_EQ (closed.count, 1);
    // Exactly one entry means no temporary or extra file is left beside the preset.
    EXPECT_EQ (entriesOf (bank), juce::StringArray ("Pad 1.testpreset"));
}

TEST_F (SavePresetTest, AnExistingNameAsksBeforeReplacing)
{
    selectBank (bank);
    const auto file = presetIn (bank, "Pad 1");
    // Plain "old" text, which is not XML, shows whether the file was rewritten.
    ASSERT_TRUE (file.replaceWithText ("old"));

    typeName ("Pad 1");
    fendle::test::type (form->getAuthorEditor(), "Ann");
    fendle::test::click (form->getSaveButton());
    EXPECT_EQ (form->getMode(), SavePresetComponent::replaceMode);
    EXPECT_TRUE (form->getExistsLabel().isVisible());
    EXPECT_EQ (form->getExistsLabel().getText(), "A preset with this name already exists!");
    EXPECT_EQ (form->getReplaceQuestionLabel().getText(), "Do you want to replace it?");
    EXPECT_FALSE (form->getNameEditor().isVisible());
    EXPECT_EQ (file.loadFileAsString(), "old") << "nothing written before the answer";

    // Cancelling the question returns to the form with every typed text kept and the file
    // untouched.
    fendle::test::click (form->getReplaceCancelButton());
    EXPECT_EQ (form->getMode(), SavePresetComponent::formMode);
    EXPECT_EQ (form->getNameEditor().getText(), "Pad 1");
    EXPECT_EQ (form->getAuthorEditor().getText(), "Ann");
    EXPECT_EQ (file.loadFileAsString(), "old");
    EXPECT_EQ (closed.count, 0);

    // The second Save asks again. Replace then writes the XML, returns to form mode and closes the
    // form once.
    fendle::test::click (form->getSaveButton());
    fendle::test::click (form->getReplaceButton());
    EXPECT_EQ (form->getMode(), SavePresetComponent::formMode);
    auto xml = juce::parseXML (file);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getStringAttribute ("author"), "Ann");
    EXPECT_EQ (closed.count, 1);
}

TEST_F (SavePresetTest, WithoutABankTheMessagePageExplains)
{
    // No bank has been selected, so Save leads to the message page instead of writing anything.
    typeName ("Pad 1");
    fendle::test::click (form->getSaveButton());
    EXPECT_EQ (form->getMode(), SavePresetComponent::messageMode);
    EXPECT_EQ (form->getMessageTitleLabel().getText(), "No presets bank selected!");
    EXPECT_EQ (form->getMessageLabel().getText(),
               "Please select an existing one if any, or create a new one with the \"new bank\" button.");
    EXPECT_TRUE (form->getOkButton().isVisible());
    EXPECT_FALSE (form->getSaveButton().isVisible());

    fendle::test::click (form->getOkButton());
    EXPECT_EQ (form->getMode(), SavePresetComponent::formMode);
    EXPECT_EQ (form->getNameEditor().getText(), "Pad 1");
    EXPECT_EQ (entriesOf (user), juce::StringArray ("My Bank"));
}

TEST_F (SavePresetTest, TypedNamesBecomeFileNamesOnlyThroughTheCheckedRule)
{
    selectBank (bank);

    struct Case { const char* typed; const char* savedAs; };

    // A slash is removed instead of making a sub-folder, and dots inside a name are kept. Every
    // name that begins with a dot is refused: "..", "../x", "../../x" and ".hidden".
    for (auto c : { Case { "Drums/Perc", "DrumsPerc" }, Case { "Pad v1.2", "Pad v1.2" }, Case { "a/b", "ab" },
                    Case { "..", nullptr }, Case { "../x", nullptr }, Case { "../../x", nullptr }, Case { ".hidden", nullptr } })
    {
        SCOPED_TRACE (c.typed);
        // Earlier cases leave files in the bank, so each case compares against its own snapshot.
        const auto before = entriesOf (bank);
        const auto userBefore = entriesOf (user);
        closed.count = 0;
        typeName (c.typed);
        fendle::test::click (form->getSaveButton());

        if (c.savedAs != nullptr)
        {
            EXPECT_TRUE (presetIn (bank, c.savedAs).existsAsFile());
            EXPECT_EQ (entriesOf (bank).size(), before.size() + 1);
            EXPECT_EQ (closed.count, 1);
        }
        else
        {
            EXPECT_EQ (form->getMode(), SavePresetComponent::messageMode);
            EXPECT_EQ (entriesOf (bank), before);
            EXPECT_EQ (closed.count, 0) << "the form stays open";
            // OK returns to the form, so the next case starts in form mode.
            fendle::test::click (form->getOkButton());
        }

        EXPECT_EQ (entriesOf (user), userBefore) << "nothing lands outside the bank";
        // The temporary folder still holds only "factory" and "user", so nothing was written above
        // the user root either.
        EXPECT_EQ (entriesOf (temp.get()), juce::StringArray ("factory", "user"));
    }
}

namespace
{
    juce::String repeated (juce::juce_wchar c, int count)
    {
        return juce::String::repeatedString (juce::String::charToString (c), count);
    }

    /** The names of a folder's entries as the file system holds them: raw bytes. */
    std::vector<std::string> rawEntryNames (const juce::File& folder)
    {
        std::vector<std::string> names;

        // Names are read through opendir/readdir as raw bytes instead of as decoded juce strings.
        // A name cut inside a UTF-8 sequence would otherwise go unseen.
        if (auto* dir = ::opendir (folder.getFullPathName().toRawUTF8()))
        {
            while (auto* entry = ::readdir (dir))
                if (std::strcmp (entry->d_name, ".") != 0 && std::strcmp (entry->d_name, "..") != 0)
                    names.emplace_back (entry->d_name);

            ::closedir (dir);
        }

        return names;
    }

    /** Every entry name is whole UTF-8 of at most 255 bytes. */
    void expectWholeNamesThatFit (const juce::File& folder)
    {
        for (auto& name : rawEntryNames (folder))
        {
            // Each name must fit in 255 bytes and be valid UTF-8, which catches a cut in the
            // middle of a character.
            EXPECT_LE (name.size(), 255u) << name;
            EXPECT_TRUE (juce::CharPointer_UTF8::isValidString (name.c_str(), (int) name.size())) << name;
        }
    }
}

TEST_F (SavePresetTest, LongNamesInWideCharactersAreCutAtACharacterBoundaryToFitTheFileSystem)
{
    selectBank (bank);
    // Deleted presets go to this trash folder, with its "files" and "info" subfolders checked
    // below.
    const juce::File trash (juce::SystemStats::getEnvironmentVariable ("XDG_DATA_HOME", {}) + "/Trash");

    // The dependency's rule keeps 128 characters; the bytes then decide. A preset name has
    // 255 - 11 bytes beside ".testpreset", a bank name the whole 255.
    struct Case { juce::String typed; int presetChars, bankChars; };
    // The preset name has 255 - 11 = 244 bytes and the bank name 255. Two-byte characters give 244
    // / 2 = 122 and 255 / 2 = 127. One-byte characters stop at the 128-character rule. Four-byte
    // characters give 244 / 4 = 61 and 255 / 4 = 63. "Soft Pad" fits every limit.
    const Case cases[] = {
        { repeated (0xe9, 200), 122, 127 },       // two bytes each
        { repeated ('a', 200), 128, 128 },        // one byte each: as the dependency's rule gives it
        { repeated (0x1f3b9, 100), 61, 63 },      // four bytes each
        { "Soft Pad", 8, 8 },
    };

    for (auto& c : cases)
    {
        // The trace shows the typed length and the first code point in hex.
        SCOPED_TRACE (juce::String (c.typed.length()) + " x U+" + juce::String::toHexString ((int) c.typed[0]));
        // Cutting the typed text to the expected character count gives the expected file and
        // folder names.
        const auto presetName = c.typed.substring (0, c.presetChars);
        const auto bankName = c.typed.substring (0, c.bankChars);
        const auto saved = presetIn (bank, presetName);

        // Saved through the form.
        closed.count = 0;
        typeName (c.typed);
        fendle::test::click (form->getSaveButton());
        EXPECT_EQ (form->getMode(), SavePresetComponent::formMode) << form->getMessageTitleLabel().getText();
        EXPECT_EQ (closed.count, 1);
        EXPECT_TRUE (saved.existsAsFile());
        // A single entry means the cut left no extra or partial file.
        EXPECT_EQ (entriesOf (bank).size(), 1);
        expectWholeNamesThatFit (bank);

        // Renamed from another name to the typed one, the same cut applies.
        ASSERT_TRUE (manager->renamePresetFile (saved, "Other"));
        EXPECT_TRUE (manager->renamePresetFile (presetIn (bank, "Other"), c.typed));
        EXPECT_TRUE (saved.existsAsFile());
        expectWholeNamesThatFit (bank);

        // And it goes to the trash like any other preset.
        EXPECT_TRUE (manager->deletePresetFile (saved));
        EXPECT_FALSE (saved.exists());
        EXPECT_TRUE (entriesOf (bank).isEmpty());
        expectWholeNamesThatFit (trash.getChildFile ("files"));
        expectWholeNamesThatFit (trash.getChildFile ("info"));

        // A bank made from the same name.
        form->createBank (c.typed);
        const auto madeBank = bank.getChildFile (bankName);
        EXPECT_TRUE (madeBank.isDirectory());
        EXPECT_EQ (form->getSelectedFolder(), madeBank.getFullPathName());
        expectWholeNamesThatFit (bank);
        // The made bank is removed and "My Bank" selected again, so the next case saves into the
        // same folder.
        madeBank.deleteRecursively();
        selectBank (bank);
    }
}

TEST_F (SavePresetTest, AFailedWriteLeavesNoFileAndKeepsTheFormOpen)
{
    selectBank (bank);

    // A disk that takes no more bytes (the file size limit, which binds root too)...
    // ...and, when the tests do not run as root, a folder that cannot be written.
    const bool canTestReadOnly = ::geteuid() != 0;

    // Two attempts run unless the tests run as root. Root ignores the folder's permissions but not
    // the file-size limit.
    for (int attempt = 0; attempt < (canTestReadOnly ? 2 : 1); ++attempt)
    {
        closed.count = 0;
        typeName ("Pad 1");

        if (attempt == 0)
        {
            // The zero limit lasts only for the click, so the assertions and the OK click run with
            // writes allowed again.
            const ScopedNoRoomForWrites noRoom;
            fendle::test::click (form->getSaveButton());
        }
        else
        {
            ::chmod (bank.getFullPathName().toRawUTF8(), 0555);
            fendle::test::click (form->getSaveButton());
            ::chmod (bank.getFullPathName().toRawUTF8(), 0755);
        }

        EXPECT_EQ (form->getMode(), SavePresetComponent::messageMode);
        EXPECT_EQ (form->getMessageTitleLabel().getText(), "The preset could not be saved!");
        EXPECT_EQ (closed.count, 0);
        // An empty bank means the failed write left neither a partial file nor an empty one.
        EXPECT_TRUE (entriesOf (bank).isEmpty()) << entriesOf (bank).joinIntoString (", ");
        fendle::test::click (form->getOkButton());
    }
}

TEST_F (SavePresetTest, NewBankPanelCreatesALegalFolderAndSelectsIt)
{
    // The closed panel has zero height.
    auto& panel = form->getCreateBankPanel();
    EXPECT_EQ (panel.getHeight(), 0);

    // Nothing selected: the bank is made under the user root.
    fendle::test::click (form->getNewBankButton());
    // Open, the panel is round(0.127 * 300) = round(38.1) = 38 pixels tall along the form's bottom
    // edge, i.e. (0, 262, 450, 38).
    const int panelHeight = juce::roundToInt (0.127 * 300);
    const juce::Rectangle<int> shown (0, 300 - panelHeight, 450, panelHeight);

    // The panel slides in over several frames, so the message loop is pumped until it arrives.
    for (int i = 0; i < 200 && panel.getBounds() != shown; ++i)
        fendle::test::runMessageLoop (10);

    EXPECT_EQ (panel.getBounds(), shown);
    EXPECT_FALSE (panel.getCreateButton().isEnabled());

    fendle::test::type (panel.getNameEditor(), "Drums/Perc");
    EXPECT_TRUE (panel.getCreateButton().isEnabled());
    fendle::test::pressReturn (panel.getNameEditor());

    // With no bank selected, "Drums/Perc" becomes "DrumsPerc" directly under the user root.
    const auto created = user.getChildFile ("DrumsPerc");
    EXPECT_TRUE (created.isDirectory());
    // The form's selected path changes at once. The tree follows after its scan, which the next
    // loop waits for.
    EXPECT_EQ (form->getSelectedFolder(), created.getFullPathName());

    for (int i = 0; i < 200 && form->getBanksTree().getSelectedFolder() != created; ++i)
        fendle::test::runMessageLoop (10);

    EXPECT_EQ (form->getBanksTree().getSelectedFolder(), created);

    // The panel slides away in 200 ms; a loaded machine may take longer to deliver its frames.
    for (int i = 0; i < 200 && panel.getHeight() != 0; ++i)
        fendle::test::runMessageLoop (10);

    EXPECT_EQ (panel.getHeight(), 0);

    // Names that would climb out or hide are refused; an empty one just closes the panel.
    for (auto typed : { "..", "../../x", ".hidden", "" })
    {
        SCOPED_TRACE (typed);
        const auto before = entriesOf (temp.get());
        const auto userBefore = entriesOf (user);
        fendle::test::click (form->getNewBankButton());
        // 250 ms covers the 200 ms slide in either direction.
        fendle::test::runMessageLoop (250);
        ASSERT_GT (panel.getHeight(), 0);
        fendle::test::clearText (panel.getNameEditor());
        fendle::test::type (panel.getNameEditor(), typed);
        fendle::test::pressReturn (panel.getNameEditor());
        fendle::test::runMessageLoop (250);
        EXPECT_EQ (panel.getHeight(), 0);
        EXPECT_EQ (entriesOf (temp.get()), before);
        EXPECT_EQ (entriesOf (created), juce::StringArray());
        EXPECT_EQ (entriesOf (user), userBefore);
    }
}

TEST_F (SavePresetTest, ShowFormCollapsesThePanelAndKeepsTheTexts)
{
    typeName ("Pad 1");
    // The panel starts sliding open, then Save without a bank switches to the message page.
    fendle::test::click (form->getNewBankButton());
    fendle::test::click (form->getSaveButton());
    ASSERT_EQ (form->getMode(), SavePresetComponent::messageMode);

    // `showForm` sets the panel to zero height at the bottom at once and keeps the typed name.
    // After the loop runs, the pending slide has not reopened it.
    form->showForm();
    EXPECT_EQ (form->getMode(), SavePresetComponent::formMode);
    EXPECT_EQ (form->getCreateBankPanel().getBounds(), juce::Rectangle<int> (0, 300, 450, 0));
    EXPECT_EQ (form->getNameEditor().getText(), "Pad 1");
    fendle::test::runMessageLoop (300);
    EXPECT_EQ (form->getCreateBankPanel().getHeight(), 0);
}

TEST_F (SavePresetTest, LayoutAndPanelPainting)
{
    form->setSize (600, 450);
    const int w = 600, h = 450;
    // At 600 x 450: a = 8, b = 12, c = 33, my = 11, half = 300. Then lh = 24, colW = 278 and o = 2
    // * (12 + 24) + 33 + 1 = 106. The name editor is (11, 37, 278, 33) and the tree is (11, 106,
    // 278, 280).
    const int a = juce::roundToInt (0.0167 * h), b = juce::roundToInt (0.0267 * h), c = juce::roundToInt (0.073 * h);
    const int my = juce::roundToInt (0.0178 * w), half = juce::roundToInt (0.5 * w);
    const int lh = 3 * a, colW = half - 2 * my, o = 2 * (b + lh) + c + 1;

    EXPECT_EQ (form->getNameEditor().getBounds(), juce::Rectangle<int> (my, b + lh + 1, colW, c));
    EXPECT_EQ (form->getBanksTree().getBounds(), juce::Rectangle<int> (my, o, colW, h - o - 8 * a));
    EXPECT_EQ (form->getDescriptionEditor().getBounds(), juce::Rectangle<int> (half + my, o, colW, h - o - 8 * a));
    EXPECT_EQ (form->getBanksTree().getFileTree().getItemHeight(), juce::roundToInt (1.5 * lh));
    EXPECT_EQ (form->getSaveButton().getRight(), w - my);
    EXPECT_EQ (form->getNewBankButton().getX(), my);
    EXPECT_LT (form->getCancelButton().getRight(), form->getSaveButton().getX());

    // rc = 36, g = 11, mg = 13 and f = 36. The exists label is therefore (0, 72, 600, 36), Replace
    // starts at (311, 225), and OK is (261, 315, 78, 36).
    const int rc = juce::roundToInt (0.08 * h), g = juce::roundToInt (0.0178 * w);
    EXPECT_EQ (form->getExistsLabel().getBounds(), juce::Rectangle<int> (0, 2 * rc, w, rc));
    EXPECT_EQ (form->getReplaceButton().getBounds().getTopLeft(), juce::Point<int> (juce::roundToInt (0.5 * w) + g, juce::roundToInt (0.5 * h)));
    const int mg = juce::roundToInt (0.022 * w), f = juce::roundToInt (0.08 * h);
    EXPECT_EQ (form->getOkButton().getBounds(), juce::Rectangle<int> (juce::roundToInt (0.5 * w) - 3 * mg, juce::roundToInt (0.7 * h), 6 * mg, f));

    // The panel: a light grey body with a darker line along its top edge.
    CreateBankComponent panel (form.get());
    panel.setLookAndFeel (&lookAndFeel);
    panel.setSize (300, 40);
    auto image = panel.createComponentSnapshot (panel.getLocalBounds(), true, 1.0f);
    EXPECT_EQ (image.getPixelAt (1, 20), juce::Colour (0xffbfbfbf));
    EXPECT_EQ (image.getPixelAt (150, 0), juce::Colour (0xffa2a2a2));
    EXPECT_EQ (panel.getCancelButton().getRight(), 300 - juce::roundToInt (0.13 * 40));
    EXPECT_EQ (panel.getNameEditor().getX(), juce::roundToInt (0.13 * 40));
    panel.setLookAndFeel (nullptr);
}

TEST_F (SavePresetTest, WindowHidesAfterSavingAndKeepsItsSizeLimits)
{
    if (! ombrel::test::isDisplayAvailable())
        GTEST_SKIP() << "needs an X server";

    // The window makes its own form, so the fixture's form is removed first. The later TearDown
    // call then does nothing.
    destroyForm();
    juce::Component owner;
    owner.setSize (800, 600);
    SavePresetWindow window (manager.get(), 2, "Test - Save Preset", juce::Colours::white, &owner);
    window.setLookAndFeel (&lookAndFeel);

    // Bounds are clamped to a minimum of 240 x 200 and a maximum of 2000 x 2000.
    window.setBoundsConstrained ({ 0, 0, 100, 100 });
    EXPECT_EQ (window.getWidth(), 240);
    EXPECT_EQ (window.getHeight(), 200);
    window.setBoundsConstrained ({ 0, 0, 3000, 3000 });
    EXPECT_LE (window.getWidth(), 2000);
    EXPECT_LE (window.getHeight(), 2000);
    window.setSize (450, 300);

    auto& f = window.getForm();
    f.getNameEditor().setText ("Pad 1");
    f.getBanksTree().selectFolder (bank);

    for (int i = 0; i < 200 && f.getBanksTree().getSelectedFolder() != bank; ++i)
        fendle::test::runMessageLoop (10);

    window.setWindowVisible (true);
    ASSERT_TRUE (window.isVisible());
    EXPECT_EQ (f.getMode(), SavePresetComponent::formMode);
    fendle::test::click (f.getSaveButton());
    EXPECT_TRUE (presetIn (bank, "Pad 1").existsAsFile());
    // A successful save hides the window.
    EXPECT_FALSE (window.isVisible());
    window.setLookAndFeel (nullptr);
}

TEST_F (SavePresetFocusTest, KeysTypedOnTheQuestionPagesGoToTheirButtonAndCreateNoFolder)
{
    const auto file = presetIn (bank, "Pad 1");
    ASSERT_TRUE (file.replaceWithText ("old"));
    auto& name = form->getNameEditor();
    name.setText ("Pad 1");
    form->getAuthorEditor().setText ("Ann");

    // `focused` points to the getter of the button expected to hold the focus on each question
    // page.
    struct Case { const char* page; bool bankSelected; int mode; juce::TextButton& (SavePresetComponent::*focused)(); };

    // The first pass has no bank, so Return leads to the message page with OK focused. The second
    // selects the bank holding "Pad 1", so Return asks whether to replace it, with Cancel focused.
    for (auto c : { Case { "no bank", false, SavePresetComponent::messageMode, &SavePresetComponent::getOkButton },
                    Case { "replace", true, SavePresetComponent::replaceMode, &SavePresetComponent::getReplaceCancelButton } })
    {
        SCOPED_TRACE (c.page);

        if (c.bankSelected)
            selectBank (bank);

        name.grabKeyboardFocus();
        press (juce::KeyPress::returnKey);
        ASSERT_EQ (form->getMode(), c.mode);
        EXPECT_TRUE (((*form).*c.focused)().hasKeyboardFocus (false));

        // As one answers a question: the letter goes nowhere, Return presses the focused button.
        input->type ("y");
        press (juce::KeyPress::returnKey);
        EXPECT_EQ (form->getMode(), SavePresetComponent::formMode);
        EXPECT_TRUE (name.hasKeyboardFocus (false));
        EXPECT_EQ (name.getText(), "Pad 1");
        EXPECT_EQ (form->getAuthorEditor().getText(), "Ann");
        EXPECT_TRUE (form->getCreateBankPanel().getNameEditor().isEmpty());
        EXPECT_EQ (entriesOf (user), juce::StringArray ("My Bank"));
        EXPECT_EQ (entriesOf (bank), juce::StringArray ("Pad 1.testpreset"));
        EXPECT_EQ (file.loadFileAsString(), "old");
        EXPECT_EQ (closed.count, 0);
    }

    // Asked again, Tab reaches "replace" and Return overwrites.
    press (juce::KeyPress::returnKey);
    press (juce::KeyPress::tabKey);
    EXPECT_TRUE (form->getReplaceButton().hasKeyboardFocus (false));
    press (juce::KeyPress::returnKey);
    EXPECT_EQ (closed.count, 1);
    auto xml = juce::parseXML (file);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getStringAttribute ("author"), "Ann");
    EXPECT_EQ (entriesOf (bank), juce::StringArray ("Pad 1.testpreset"));
}

TEST_F (SavePresetFocusTest, TabNeverReachesTheClosedBankPanelAndReturnInTheOpenOneCreatesTheBank)
{
    auto& name = form->getNameEditor();
    auto& panel = form->getCreateBankPanel();
    name.setText ("Pad 1");
    name.grabKeyboardFocus();

    // Round the form and back to the name field, more than once.
    bool cameBack = false;

    // Across 20 Tabs the zero-height panel must never take the focus. The focus must come back to
    // the name at least once, which shows the order wraps.
    for (int i = 0; i < 20; ++i)
    {
        input->press (juce::KeyPress::tabKey);
        EXPECT_FALSE (panel.hasKeyboardFocus (true)) << "Tab " << i;
        cameBack = cameBack || name.hasKeyboardFocus (false);
    }

    EXPECT_TRUE (cameBack);

    // Slid open, its field holds the keys, and Return there creates the bank.
    name.grabKeyboardFocus();
    // Opening the panel moves the focus into its name field.
    fendle::test::click (form->getNewBankButton());
    ASSERT_TRUE (panel.getNameEditor().hasKeyboardFocus (false));
    input->type ("Drums");
    // With no bank selected, the bank is made under the user root and the focus returns to the
    // preset name.
    press (juce::KeyPress::returnKey);
    EXPECT_TRUE (user.getChildFile ("Drums").isDirectory());
    EXPECT_TRUE (name.hasKeyboardFocus (false));

    // Closed again, Tab leaves it alone.
    for (int i = 0; i < 20; ++i)
    {
        input->press (juce::KeyPress::tabKey);
        EXPECT_FALSE (panel.hasKeyboardFocus (true)) << "Tab " << i;
    }
}
