/*
 * Tests for the presets browser page and its bank tree: which preset files are collected from a
 * folder, how symbolic links are kept inside a bank, which folders can be selected, how the info
 * panel follows hovered rows, how manager events from another thread reach the page, and how
 * destroying the tree stops its scan thread. waitForScan pumps messages until the tree's folder
 * list has finished loading, and collect wraps the static collectPresetFiles.
 */
#include "framework/editor/browser/FendlePresetsBrowserComponent.h"
#include "tests/framework/editor/browser/BrowserTestSupport.h"

#include <chrono>
#include <thread>
#include <unistd.h>

using fendle::PresetsBanksTreeComponent;
using fendle::PresetsBrowserComponent;
using fendle::test::dispatchUntil;
using fendle::test::relativePaths;
using ombrel::test::makeMouseEvent;

namespace
{

class PresetsBrowserComponentTest : public fendle::test::BrowserTest
{
protected:
    static bool waitForScan (PresetsBanksTreeComponent& tree)
    {
        return dispatchUntil ([&tree] { return ! tree.getFolderList().isStillLoading(); });
    }

    static juce::StringArray collect (const fendle::PresetFileManager& m, const juce::File& folder, const juce::File& root)
    {
        juce::StringArray result;
        PresetsBrowserComponent::collectPresetFiles (m, folder, root, result);
        return result;
    }
};

} // namespace

// Natural order puts "2" before "10", and files in subfolders are sorted in among the other
// entries by path, with "B" and "b" side by side. Files and folders starting with a dot, files
// with other extensions, and files whose content is not a preset are all left out.
TEST_F (PresetsBrowserComponentTest, NestedPresetsAreListedInNaturalOrderWithFoldersWhereTheyFall)
{
    for (auto* path : { "a/10.hxpreset", "a/2.hxpreset", "b.hxpreset", "a1/x.hxpreset", "B/c.hxpreset",
                        "a/deep/er/z.hxpreset", ".hidden/y.hxpreset", ".h.hxpreset" })
        preset (user, path);

    user.getChildFile ("notes.txt").replaceWithText ("x");
    user.getChildFile ("a/broken.hxpreset").replaceWithText ("<Other/>");
    auto& m = make();

    // Files the manager did not scan are checked on the spot.
    preset (user, "a/late.hxpreset");
    // This file has the extension but not preset content, so the on-the-spot check drops it.
    user.getChildFile ("a/late2.hxpreset").replaceWithText ("not a preset");

    const juce::StringArray expected { "a/2.hxpreset", "a/10.hxpreset", "a/deep/er/z.hxpreset", "a/late.hxpreset",
                                       "a1/x.hxpreset", "B/c.hxpreset", "b.hxpreset" };
    EXPECT_EQ (relativePaths (collect (m, user, user), user), expected);

    // Through the page: the user selects the root in the tree.
    PresetsBrowserComponent page (&m, 2);
    page.setBounds (0, 0, 600, 400);
    page.setRootFolder (user);
    // The tree scans in the background, so selection waits until the scan ends.
    ASSERT_TRUE (waitForScan (page.getBanksTree()));
    page.getBanksTree().getFileTree().setSelectedFile (user);
    EXPECT_EQ (page.getCurrentFolder(), user.getFullPathName());
    EXPECT_EQ (relativePaths (page.getPresetList(), user), expected);
    EXPECT_EQ (page.getTable().getListBox().getNumRows(), expected.size());
}

TEST_F (PresetsBrowserComponentTest, SymbolicLinksNeverLeaveTheBankOrLoop)
{
    const auto outside = temp.get().getChildFile ("outside");
    preset (outside, "stolen.hxpreset");
    preset (user, "A/a.hxpreset");
    preset (user, "B/b.hxpreset");

    // The links are a loop to the bank root, one to A's own folder, one to a folder outside, one
    // to a preset file outside, one to B inside the bank, and one to the outside folder at the
    // root.
    ASSERT_EQ (::symlink (user.getFullPathName().toRawUTF8(), user.getChildFile ("A/loop").getFullPathName().toRawUTF8()), 0);
    ASSERT_EQ (::symlink (user.getChildFile ("A").getFullPathName().toRawUTF8(), user.getChildFile ("A/self").getFullPathName().toRawUTF8()), 0);
    ASSERT_EQ (::symlink (outside.getFullPathName().toRawUTF8(), user.getChildFile ("A/out").getFullPathName().toRawUTF8()), 0);
    ASSERT_EQ (::symlink (outside.getChildFile ("stolen.hxpreset").getFullPathName().toRawUTF8(),
                          user.getChildFile ("A/link.hxpreset").getFullPathName().toRawUTF8()), 0);
    ASSERT_EQ (::symlink (user.getChildFile ("B").getFullPathName().toRawUTF8(), user.getChildFile ("toB").getFullPathName().toRawUTF8()), 0);
    ASSERT_EQ (::symlink (outside.getFullPathName().toRawUTF8(), user.getChildFile ("out").getFullPathName().toRawUTF8()), 0);
    auto& m = make();

    // Only real files are listed: B's preset appears once, not again through toB, and nothing is
    // reached through a link.
    EXPECT_EQ (relativePaths (collect (m, user, user), user), juce::StringArray ({ "A/a.hxpreset", "B/b.hxpreset" }));
    // A folder that is itself a link out of the bank lists nothing.
    EXPECT_TRUE (collect (m, user.getChildFile ("out"), user).isEmpty());

    // The tree lists the link to a folder inside the bank but neither the loop nor the way out.
    PresetsBanksTreeComponent tree (user.getFullPathName(), 2);
    ASSERT_TRUE (waitForScan (tree));
    juce::StringArray listed;

    for (int i = 0; i < tree.getFolderList().getNumFiles(); ++i)
        listed.add (tree.getFolderList().getFile (i).getFileName());

    listed.sort (true);
    EXPECT_EQ (listed, juce::StringArray ({ "A", "B", "toB" }));
}

TEST_F (PresetsBrowserComponentTest, SelectFolderTakesOnlyExistingFoldersBelowTheRoot)
{
    preset (user, "Pads/Deep/x.hxpreset");
    auto& m = make();
    PresetsBrowserComponent page (&m, 2);
    EXPECT_FALSE (page.selectFolder (user.getChildFile ("Pads"))) << "no root yet";

    page.setRootFolder (user);
    // The root itself is refused; only existing folders strictly below it are taken.
    EXPECT_FALSE (page.selectFolder (user));
    EXPECT_FALSE (page.selectFolder (user.getChildFile ("missing")));
    EXPECT_FALSE (page.selectFolder (factory));
    EXPECT_FALSE (page.selectFolder ({}));

    const auto deep = user.getChildFile ("Pads/Deep");
    ASSERT_TRUE (page.selectFolder (deep));
    // The nested selector starts with one attempt for each component of the target path.
    EXPECT_EQ (page.getBanksTree().getNestedSelector()->getRemainingAttempts(),
               fendle::FileTreeFileSelector::SelectDeeplyNestedFile::countPathComponents (deep));

    // The nested selector reaches the folder once its levels are scanned; the list follows.
    ASSERT_TRUE (dispatchUntil ([&] { return page.getSelectedFolder() == deep; }));
    EXPECT_EQ (page.getCurrentFolder(), deep.getFullPathName());
    EXPECT_EQ (relativePaths (page.getPresetList(), user), juce::StringArray ({ "Pads/Deep/x.hxpreset" }));
}

TEST_F (PresetsBrowserComponentTest, InfoFollowsTheHoveredRowAndFallsBackOnMouseExit)
{
    const auto a = preset (user, "Pads/A.hxpreset", 0.0, "Ann", "Warm and wide");
    const auto b = preset (user, "Pads/B.hxpreset", 0.0, "Bob");
    const auto other = preset (user, "Keys/K.hxpreset", 0.0, "Kim", "Bright");
    auto& m = make();
    PresetsBrowserComponent page (&m, 2);
    page.setBounds (0, 0, 600, 400);
    page.setRootFolder (user);
    ASSERT_TRUE (page.showPresetFile (b));
    ASSERT_EQ (page.getPresetList().size(), 2);
    // With no row selected, only hovering decides what the info shows.
    page.getTable().getListBox().deselectAllRows();

    auto& info = page.getPresetInfo();
    // The cell in column 2, Preset Name, of row 0, which natural order makes preset A.
    auto* row0 = dynamic_cast<juce::Label*> (page.getTable().getListBox().getCellComponent (2, 0));
    ASSERT_NE (row0, nullptr);
    auto& model = page.getTable().getModel();

    struct Expect { juce::String name, bank, author, description; };
    auto check = [&info] (const Expect& e)
    {
        EXPECT_EQ (info.getPresetName(), e.name);
        EXPECT_EQ (info.getBankName(), e.bank);
        EXPECT_EQ (info.getAuthor(), e.author);
        EXPECT_EQ (info.getDescription(), e.description);
    };

    // Nothing loaded: leaving a row shows the defaults.
    model.mouseEnter (makeMouseEvent (*row0));
    check ({ "A", "Pads", "Ann", "Warm and wide" });
    model.mouseExit (makeMouseEvent (*row0));
    // The defaults are "-" for name, bank and author, and an empty description.
    check ({ "-", "-", "-", "" });

    // The loaded preset is on the page: leaving shows it.
    m.loadPresetFile (b, nullptr);
    model.mouseEnter (makeMouseEvent (*row0));
    check ({ "A", "Pads", "Ann", "Warm and wide" });
    model.mouseExit (makeMouseEvent (*row0));
    check ({ "B", "Pads", "Bob", "" });

    // Loaded elsewhere: the info shows it, but leaving a row of this page shows the defaults.
    m.loadPresetFile (other, nullptr);
    check ({ "K", "Keys", "Kim", "Bright" });
    model.mouseExit (makeMouseEvent (*row0));
    check ({ "-", "-", "-", "" });
}

TEST_F (PresetsBrowserComponentTest, ManagerEventsFromAnotherThreadAreHandledOnTheMessageThread)
{
    const auto a = preset (user, "Pads/A.hxpreset", 0.0, "Ann");
    auto& m = make();
    PresetsBrowserComponent page (&m, 2);
    page.setRootFolder (user);
    ASSERT_TRUE (page.showPresetFile (a));
    const auto added = preset (user, "Pads/B.hxpreset");

    // Calls the page's manager callbacks from a thread that is not the message thread.
    std::thread host ([&]
    {
        page.presetFileLoaded (&m, a, "A");
        page.presetFileSaved (&m, added, "B");
    });
    host.join();

    // Right after the calls nothing has changed: the page has deferred the work to the message
    // thread.
    EXPECT_TRUE (page.getCurrentPreset().isEmpty());
    EXPECT_EQ (page.getPresetList().size(), 1);

    ASSERT_TRUE (dispatchUntil ([&] { return page.getCurrentPreset() == a.getFullPathName(); }));
    EXPECT_EQ (page.getPresetInfo().getAuthor(), "Ann");
    EXPECT_EQ (page.getPresetList().size(), 2);
}

TEST_F (PresetsBrowserComponentTest, ADestroyedTreeStopsItsScanThreadWithinItsWait)
{
    // A scan slice that never ends by itself: only the stop request ends the thread.
    struct BusyScan : public juce::TimeSliceClient
    {
        int useTimeSlice() override
        {
            // Records the id of the scan thread, so its /proc/self/task entry can be watched.
            tid = (int) ::gettid();
            juce::Thread::sleep (20);
            ++slices;
            // Returning 0 asks to be called again at once, so the client keeps the thread busy
            // forever.
            return 0;
        }

        std::atomic<int> slices { 0 };
        std::atomic<int> tid { 0 };
    } busy;

    auto tree = std::make_unique<PresetsBanksTreeComponent> (user.getFullPathName(), 2);
    EXPECT_EQ (tree->getScanThread().getThreadName(), "Presets Navigator thread");
    tree->getScanThread().addTimeSliceClient (&busy);
    ASSERT_TRUE (dispatchUntil ([&] { return busy.slices.load() > 2; }));
    const auto task = juce::File ("/proc/self/task").getChildFile (juce::String (busy.tid.load()));
    EXPECT_TRUE (task.isDirectory());

    const auto start = std::chrono::steady_clock::now();
    tree.reset();
    const auto elapsed = std::chrono::steady_clock::now() - start;

    // Destroying the tree, which includes joining its thread, takes less than a second even though
    // the client never stops by itself.
    EXPECT_LT (elapsed, std::chrono::milliseconds (1000));
    // The joined thread's task entry can outlive the join briefly (sanitizer runtimes reap late).
    for (int i = 0; i < 100 && task.exists(); ++i)
        juce::Thread::sleep (10);

    EXPECT_FALSE (task.exists()) << "the scan thread is gone";
}
