/*
 * Exercises the preset file manager through a test processor with a gain and an integer parameter
 * plus a curve state manager, over three temporary banks: factory, designers and user. The fixture
 * builds a manager on demand with make(). Tests then drive scanning, validity, saving, loading
 * with undo, the reference record kept in the processor state, stepping, rename, delete, the
 * recent list, clipboard text and folder creation. Each checks the files on disk, the parameter
 * values and the events an EventLog listener hears. presetText writes preset files with a fixed
 * root tag and attributes. SetUp and TearDown clear the stored PARAMS and MIDIMAPPING settings, so
 * no test sees another's recent list or default preset.
 */
#include <gtest/gtest.h>

#include "framework/core/presets/FendleDataFolders.h"
#include "framework/core/platform/FendleFileSystem.h"
#include "framework/core/processor/FendlePluginProcessor.h"
#include "framework/core/presets/FendlePresetFileManager.h"
#include "framework/core/presets/FendlePresetValidityCache.h"
#include "framework/core/settings/FendleSettingsFile.h"
#include "support/TestEnvironment.h"
#include "support/TestProcessor.h"

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

using fendle::PresetFileManager;
using ombrel::test::ScopedTempFolder;
using ombrel::test::TestProcessor;
using ombrel::test::TextState;

namespace
{

/** The parameters of these tests: one gain and one count. */
void gainAndModes (fendle::ParamSet& set)
{
    // Passing &set registers each parameter with the set; the results are not kept here, and tests
    // reach them by identifier through getParam.
    new fendle::ParamFloat ("gain", "Gain", &set, 0.0, -60.0, 12.0, 0.1, "dB");
    new fendle::ParamInt ("modes", "Modes", &set, 10.0, 1.0, 100.0, 1.0, {});
}

/** Records every event as one line of text. */
class EventLog : public fendle::PresetFileManagerListener
{
public:
    void presetFileSaved (PresetFileManager*, const juce::File& f, const juce::String& n) override { add ("saved " + n, f); }
    void presetFileLoaded (PresetFileManager*, const juce::File& f, const juce::String& n) override { add ("loaded " + n, f); }
    void factoryFolderChanged (PresetFileManager*, const juce::File&) override { events.add ("factoryFolder"); }
    void designersFolderChanged (PresetFileManager*, const juce::File&) override { events.add ("designersFolder"); }
    void userFolderChanged (PresetFileManager*, const juce::File&) override { events.add ("userFolder"); }
    void factoryPresetsScanned (PresetFileManager*) override { events.add ("factoryScanned"); }
    void designersPresetsScanned (PresetFileManager*) override { events.add ("designersScanned"); }
    void userPresetsScanned (PresetFileManager*) override { events.add ("userScanned"); }
    void presetFileRenamed (PresetFileManager*, const juce::File& a, const juce::File& b) override
    {
        events.add ("renamed " + a.getFileName() + " " + b.getFileName());
    }
    void presetFileRemoved (PresetFileManager*, const juce::File&) override { events.add ("removed"); }
    void presetFileDeleted (PresetFileManager*, const juce::File&, const juce::String& n) override { events.add ("deleted " + n); }
    void recentPresetsChanged (PresetFileManager*, const juce::StringArray&) override { events.add ("recent"); }
    void reservedNotification (PresetFileManager*) override {}
    void presetFolderCreated (PresetFileManager*, const juce::File& f) override { events.add ("folder " + f.getFileName()); }
    void currentPresetDirtyChanged (PresetFileManager*, const juce::File& f, bool d) override
    {
        add (juce::String ("dirty ") + (d ? "1" : "0"), f);
    }

    // File events carry the file name in brackets, so one string checks both what happened and to
    // which file.
    void add (const juce::String& text, const juce::File& f) { events.add (text + " [" + f.getFileName() + "]"); }

    juce::StringArray events;
};

// Builds a preset with the given gain and curve. tag lets a test write a file of another plug-in,
// and rootAttributes adds attributes such as an author to the root.
juce::String presetText (double gain, const juce::String& curve = "c", const juce::String& tag = "Ombrel",
                         const juce::String& rootAttributes = {})
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + tag + " company=\"Testmaker\" version=\"1.2.1\"" + rootAttributes
           + "><PARAMS gain=\"" + juce::String (gain) + "\" modes=\"10\"/><DENSITYFUNCTION value=\"" + curve
           + "\" type=\"FUNCTION\"/></" + tag + ">\n";
}

// Parent folders are created first, so a relative path with subfolders can be written in one call.
// The text is written without a byte-order mark, with \n line ends.
juce::File writeFile (const juce::File& file, const juce::String& text)
{
    file.getParentDirectory().createDirectory();
    EXPECT_TRUE (file.replaceWithText (text, false, false, "\n"));
    return file;
}

class PresetFileManagerTest : public ::testing::Test
{
protected:
    // Each test gets its own three bank folders inside a fresh temporary folder.
    void SetUp() override
    {
        factory = temp.get().getChildFile ("factory");
        designers = temp.get().getChildFile ("designers");
        user = temp.get().getChildFile ("user");

        for (auto& f : { factory, designers, user })
            f.createDirectory();

        processor = std::make_unique<TestProcessor> (gainAndModes);
        // Settings are cleared only once the processor exists, because the settings file is
        // reached through it.
        clearSettings();
    }

    // Undo history is cleared before the managers are reset, and the processor, whose undo manager
    // and settings file the managers use, goes last.
    void TearDown() override
    {
        processor->getUndoManager().clearUndoHistory();
        midiManager.reset();
        manager.reset();
        clearSettings();
        processor.reset();
    }

    void clearSettings()
    {
        auto& props = processor->getSettingsFile()->getPropertiesFile();
        props.removeValue ("PARAMS");
        props.removeValue ("MIDIMAPPING");
    }

    // Replaces any earlier manager, so a test may call it again for a fresh scan over the same
    // folders. Adding the curve as a state manager makes presets load and save its DENSITYFUNCTION
    // child.
    PresetFileManager& make (const juce::String& extension = "hxpreset")
    {
        manager = std::make_unique<PresetFileManager> (*processor, &processor->getParams(), factory, designers, user,
                                                       extension, *processor->getSettingsFile());
        manager->addStateManager (&processor->curve);
        return *manager;
    }

    juce::File preset (const juce::File& root, const juce::String& relative, double gainValue, const juce::String& curve = "c")
    {
        return writeFile (root.getChildFile (relative), presetText (gainValue, curve));
    }

    fendle::Param& gain() { return *processor->getParam ("gain"); }
    // Source 1 with no undo manager: the tests rely on such a change marking the current preset
    // dirty.
    void setGain (double v) { gain().setValue (v, 1, nullptr); }

    ScopedTempFolder temp;
    juce::File factory, designers, user;
    std::unique_ptr<TestProcessor> processor;
    // A second text state, read and written by the separate MIDI manager in the record-order test.
    TextState midiMapping { "MIDImapping" };
    std::unique_ptr<PresetFileManager> manager, midiManager;
};

// Turns absolute paths into paths relative to a bank, so expectations read like the folder tree.
juce::StringArray names (const juce::StringArray& paths, const juce::File& root)
{
    juce::StringArray result;

    for (auto& p : paths)
        result.add (juce::File (p).getRelativePathFrom (root));

    return result;
}

} // namespace

//==============================================================================
TEST_F (PresetFileManagerTest, ExtensionIsStoredWithItsLeadingDot)
{
    // Both spellings give the same stored extension with a single leading dot.
    for (auto* ext : { "hxpreset", ".hxpreset" })
        EXPECT_EQ (make (ext).getExtension(), ".hxpreset") << ext;
}

TEST_F (PresetFileManagerTest, ScanListsOnlyValidVisibleFilesInCaseInsensitiveNaturalOrder)
{
    preset (user, "b.hxpreset", 1);
    preset (user, "A.hxpreset", 1);
    preset (user, "a.hxpreset", 1);          // differs from A only in case: both listed
    preset (user, "Pad 10.hxpreset", 1);
    preset (user, "Pad 2.hxpreset", 1);
    preset (user, "C.HXPRESET", 1);          // extension matched ignoring case
    preset (user, "Nested/Deep/x.hxpreset", 1);
    preset (user, ".hidden.hxpreset", 1);
    preset (user, ".hiddenFolder/y.hxpreset", 1);
    preset (user, "notes.xml", 1);
    writeFile (user.getChildFile ("other.hxpreset"), presetText (1, "c", "SomeoneElse"));
    writeFile (user.getChildFile ("empty.hxpreset"), {});
    writeFile (user.getChildFile ("truncated.hxpreset"), presetText (1).substring (0, 60));
    writeFile (user.getChildFile ("text.hxpreset"), "not xml at all");
    writeFile (user.getChildFile ("capitals.hxpreset"), presetText (1, "c", "OMBREL"));
    user.getChildFile ("folder.hxpreset").createDirectory();

    // Expected order is case-insensitive and natural: A and a sit together before b, Pad 2 comes
    // before Pad 10, and Nested/Deep/x sorts by its relative path. Left out are the hidden file
    // and hidden folder, the other extension, the other root tag, the empty, truncated and non-XML
    // files, and the folder named like a preset. A root tag differing only in case is kept.
    auto& m = make();
    EXPECT_EQ (names (m.getUserPresets(), user),
               juce::StringArray ({ "A.hxpreset", "a.hxpreset", "b.hxpreset", "C.HXPRESET", "capitals.hxpreset",
                                    "Nested/Deep/x.hxpreset", "Pad 2.hxpreset", "Pad 10.hxpreset" }));
}

TEST_F (PresetFileManagerTest, ScanDoesNotFollowSymbolicLinkCycles)
{
    preset (user, "sub/one.hxpreset", 1);
    // One link points back to the bank and one to its parent; following either would walk forever,
    // yet the scan must end with the one real preset.
    ASSERT_EQ (::symlink (user.getFullPathName().toRawUTF8(), user.getChildFile ("sub/loop").getFullPathName().toRawUTF8()), 0);
    ASSERT_EQ (::symlink ("..", user.getChildFile ("sub/up").getFullPathName().toRawUTF8()), 0);

    auto& m = make();
    EXPECT_EQ (names (m.getUserPresets(), user), juce::StringArray ({ "sub/one.hxpreset" }));
    // containsPresetFiles also gets through sub/ to one.hxpreset despite the loops.
    EXPECT_TRUE (m.containsPresetFiles (user));
}

TEST_F (PresetFileManagerTest, MissingRootsGiveEmptyListsAndStillRaiseTheirEvents)
{
    auto& m = make();
    EventLog log;
    m.addListener (&log);

    // Each setter rescans its bank and then announces the folder change, so the scanned event
    // comes first. A missing or empty folder gives an empty list, but both events still come.
    m.setDesignersFolder ({});
    m.setUserFolder (temp.get().getChildFile ("missing"));
    m.setFactoryFolder (temp.get().getChildFile ("missing too"));

    EXPECT_EQ (log.events, juce::StringArray ({ "designersScanned", "designersFolder", "userScanned", "userFolder",
                                                "factoryScanned", "factoryFolder" }));
    EXPECT_TRUE (m.getAllPresetFiles().isEmpty());
    EXPECT_TRUE (m.isUserFolderEmpty() && m.isDesignersFolderEmpty() && m.isFactoryFolderEmpty());
}

TEST_F (PresetFileManagerTest, JoinedListAndFirstFileFollowTheBankOrder)
{
    const auto u1 = preset (user, "u1.hxpreset", 1);
    const auto f1 = preset (factory, "f1.hxpreset", 1);
    const auto f2 = preset (factory, "f2.hxpreset", 1);
    const auto d1 = preset (designers, "d1.hxpreset", 1);
    // d1 is deleted before make(), so the designers list is empty and the joined list is user,
    // then factory.
    d1.deleteFile();

    auto& m = make();
    EXPECT_EQ (m.getAllPresetFiles(), juce::StringArray (juce::String (u1.getFullPathName()), f1.getFullPathName(), f2.getFullPathName()));
    // With no current preset, the first file is the first factory preset, not the head of the
    // joined list.
    EXPECT_EQ (m.getFirstPresetFile(), f1.getFullPathName());
    // The init preset is init plus the extension in the factory folder, whether or not that file
    // exists.
    EXPECT_EQ (m.getInitPresetFile(), factory.getChildFile ("init.hxpreset"));

    // With the current preset in the factory bank the first factory entry is taken, even
    // when the current file is not in that list.
    const auto stray = preset (factory, "stray.hxpreset", 1);
    m.loadPresetFile (stray, nullptr);
    EXPECT_EQ (m.getFirstPresetFile(), f1.getFullPathName());

    // With the factory bank gone and a user preset current, the first file is u1, even though
    // designers now holds d2.
    m.setFactoryFolder (temp.get().getChildFile ("none"));
    preset (designers, "d2.hxpreset", 1);
    m.rescanDesignersPresets();
    m.loadPresetFile (u1, nullptr);
    EXPECT_EQ (m.getFirstPresetFile(), u1.getFullPathName());
}

TEST_F (PresetFileManagerTest, ContainsPresetFilesLooksAtAnyDepthButNotIntoPlainFiles)
{
    const auto deep = preset (designers, "one/two/p.hxpreset", 1);
    auto& m = make();
    // Any depth below a folder counts, but a preset file itself and an empty folder both give
    // false.
    EXPECT_TRUE (m.containsPresetFiles (designers));
    EXPECT_FALSE (m.containsPresetFiles (deep));
    EXPECT_FALSE (m.containsPresetFiles (factory));
}

TEST_F (PresetFileManagerTest, ValidityRefusesDevicesPipesHugeAndDeepFilesWithoutReadingThem)
{
    auto& m = make();
    const auto pipe = user.getChildFile ("pipe.hxpreset");
    // A FIFO would block a reader and /dev/zero never ends; each must be refused from its file
    // type, without being read.
    ASSERT_EQ (::mkfifo (pipe.getFullPathName().toRawUTF8(), 0600), 0);
    const auto zeroLink = user.getChildFile ("zero.hxpreset");
    ASSERT_EQ (::symlink ("/dev/zero", zeroLink.getFullPathName().toRawUTF8()), 0);

    const auto huge = user.getChildFile ("huge.hxpreset");
    writeFile (huge, presetText (1));
    // One byte over the size limit. truncate extends the file without the test writing that many
    // bytes.
    ASSERT_EQ (::truncate (huge.getFullPathName().toRawUTF8(), PresetFileManager::maximumPresetFileSize + 1), 0);

    // 200000 nested elements that are never closed; the check must refuse this depth.
    const auto deepText = "<Ombrel>" + juce::String::repeatedString ("<a>", 200000);
    const auto deep = writeFile (user.getChildFile ("deep.hxpreset"), deepText);

    // Also refused: the bank folder itself and a default File with an empty path.
    for (auto& file : { juce::File ("/dev/zero"), pipe, zeroLink, huge, deep, user, juce::File() })
        EXPECT_FALSE (m.isValidPresetFile (file)) << file.getFullPathName();

    // A valid file keeps working, and the device does not turn up in the scan.
    EXPECT_TRUE (m.isValidPresetFile (preset (user, "ok.hxpreset", 1)));
    m.rescanUserPresets();
    EXPECT_EQ (names (m.getUserPresets(), user), juce::StringArray ({ "ok.hxpreset" }));
}

TEST_F (PresetFileManagerTest, AFileUnderAnotherNameIsValidWhenAStateManagerLoadsItsRoot)
{
    struct Case { const char* name; juce::String text; bool valid; };
    // Without the bank's extension, a file is valid only if its root tag matches ignoring case and
    // a state manager knows one of its children, here PARAMS or DENSITYFUNCTION. With the
    // extension, the root tag alone is enough. Hidden names and non-XML text are refused either
    // way.
    const Case cases[] = {
        { "params.xml", presetText (-3), true },
        { "curveOnly.xml", "<Ombrel><DENSITYFUNCTION value=\"d\" type=\"FUNCTION\"/></Ombrel>", true },
        { "capitals.xml", presetText (-3, "c", "OMBREL"), true },
        { "noKnownChild.xml", "<Ombrel><Unknown/></Ombrel>", false },
        { "noKnownChild.hxpreset", "<Ombrel><Unknown/></Ombrel>", true },   // the extension is enough
        { "otherPlugin.xml", presetText (-3, "c", "SomeoneElse"), false },
        { ".hidden.xml", presetText (-3), false },
        { "notXml.xml", "PARAMS", false },
    };

    auto& m = make();

    for (auto& c : cases)
        EXPECT_EQ (m.isValidPresetFile (writeFile (user.getChildFile (c.name), c.text)), c.valid) << c.name;

    // Such a file loads and becomes the current preset, and a reference to it inside a bank is
    // followed; scans keep listing only the bank's extension.
    const auto xml = user.getChildFile ("params.xml");
    // Loading goes by validity, not by extension, so the .xml file becomes the current preset.
    m.loadPresetFile (xml, nullptr);
    EXPECT_EQ (m.getCurrentPresetFile(), xml.getFullPathName());
    EXPECT_DOUBLE_EQ (gain().getValue(), -3.0);

    m.loadPresetFile (preset (user, "Other.hxpreset", -8), nullptr);
    // A record naming the .xml file under the USER root. Loading the state follows it to that
    // file, while the state's own PARAMS sets the gain.
    juce::XmlElement state ("Ombrel");
    state.createNewChildElement ("PARAMS")->setAttribute ("gain", -3.0);
    auto* record = state.createNewChildElement ("lastPreset");
    record->setAttribute ("root", "USER");
    record->setAttribute ("path", "params.xml");
    record->setAttribute ("dirty", "0");
    EXPECT_TRUE (m.loadStateFromXml (state, {}));
    EXPECT_EQ (m.getCurrentPresetFile(), xml.getFullPathName());
    EXPECT_DOUBLE_EQ (gain().getValue(), -3.0);

    // Scans list only the bank's extension: params.xml and the other .xml files stay out, while
    // noKnownChild.hxpreset is in.
    m.rescanUserPresets();
    EXPECT_EQ (names (m.getUserPresets(), user), juce::StringArray ({ "noKnownChild.hxpreset", "Other.hxpreset" }));
}

// The menus ask the cache instead of parsing every file again; its answers must stay the
// manager's own, while the cache holds no more than its bound and what the last round asked.
TEST_F (PresetFileManagerTest, ValidityCacheAnswersAsTheManagerDoesWithinItsBound)
{
    // Built without the curve state manager, so curve.xml starts out invalid.
    manager = std::make_unique<PresetFileManager> (*processor, &processor->getParams(), factory, designers, user,
                                                   "hxpreset", *processor->getSettingsFile());
    // Files and their times are set an hour back, so any change made during the test differs from
    // what the cache saw.
    const auto aWhileAgo = juce::Time::getCurrentTime() - juce::RelativeTime::hours (1.0);
    const juce::File files[] = {
        preset (user, "a.hxpreset", 1), preset (user, "b.hxpreset", 2), preset (user, "c.hxpreset", 3),
        // Valid only once the curve's state manager has joined.
        writeFile (user.getChildFile ("curve.xml"), "<Ombrel><DENSITYFUNCTION value=\"d\" type=\"FUNCTION\"/></Ombrel>")
    };

    for (auto& f : files)
        f.setLastModificationTime (aWhileAgo);

    // The cache is bounded to 2 entries.
    fendle::PresetValidityCache cache (2);
    // One round: beginRound, then one query per index, with the answers joined as a string of 1s
    // and 0s.
    const auto ask = [&] (std::initializer_list<int> which)
    {
        juce::String answers;
        cache.beginRound (*manager);

        for (int i : which)
            answers << (cache.isValidPresetFile (*manager, files[i]) ? "1" : "0");

        return answers;
    };

    // Four files asked against a bound of 2: every answer still matches the manager, and the cache
    // keeps only 2 entries.
    EXPECT_EQ (ask ({ 0, 1, 2, 3 }), "1110");
    EXPECT_EQ (cache.getNumEntries(), 2);
    // Asking file 0 twice in one round gives the same answer both times.
    EXPECT_EQ (ask ({ 0, 1, 2, 3, 0 }), "11101");
    EXPECT_EQ (ask ({ 1 }), "1");
    EXPECT_EQ (ask ({}), "");
    EXPECT_EQ (cache.getNumEntries(), 1) << "only what the round before asked";

    EXPECT_EQ (ask ({ 3 }), "0");
    // Adding the curve makes curve.xml valid, so the remembered 0 for it must not be reused.
    manager->addStateManager (&processor->curve);
    EXPECT_EQ (ask ({ 3, 0 }), "11") << "a new state manager makes the remembered answers void";
    // Once a file is deleted, the next round answers 0 for it.
    files[0].deleteFile();
    EXPECT_EQ (ask ({ 0, 3 }), "01");
}

//==============================================================================
TEST_F (PresetFileManagerTest, SavedPresetHasExactBytesAndBecomesTheCleanCurrentPreset)
{
    auto& m = make();
    EventLog log;
    m.addListener (&log);
    // A gain of -6.5, curve "soft", and an author and description with an ampersand and quotes, to
    // check escaping in the saved root.
    setGain (-6.5);
    processor->curve.set ("soft");
    m.setAuthor ("Ann");
    m.setDescription ("Warm & \"round\"");

    const auto file = user.getChildFile ("Soft.hxpreset");
    ASSERT_TRUE (m.savePresetFile (file));

    // Exact bytes: the XML declaration, a blank line, CRLF line ends, two-space indents and root
    // attributes in the order company, version, author, description. The integer parameter is
    // written as 10.0.
    EXPECT_EQ (file.loadFileAsString(),
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
               "\r\n"
               "<Ombrel company=\"Testmaker\" version=\"1.2.1\" author=\"Ann\" description=\"Warm &amp; &quot;round&quot;\">\r\n"
               "  <PARAMS gain=\"-6.5\" modes=\"10.0\"/>\r\n"
               "  <DENSITYFUNCTION value=\"soft\" type=\"FUNCTION\"/>\r\n"
               "</Ombrel>\r\n");

    EXPECT_EQ (m.getCurrentPresetFile(), file.getFullPathName());
    EXPECT_FALSE (m.isCurrentPresetDirty());
    EXPECT_EQ (m.getRecentFiles()[0], file.getFullPathName());
    // The saved file is in the user list straight away, with no explicit rescan.
    EXPECT_EQ (m.getUserPresets(), juce::StringArray (file.getFullPathName()));
    EXPECT_EQ (m.getPresetFileAuthor (file), "Ann");
    EXPECT_TRUE (log.events.contains ("saved Soft [Soft.hxpreset]"));
    // The last event is the dirty flag turning off for the new file.
    EXPECT_EQ (log.events[log.events.size() - 1], "dirty 0 [Soft.hxpreset]");

    // Nothing but the preset is left in the folder.
    EXPECT_EQ (user.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1);
}

TEST_F (PresetFileManagerTest, SaveWritesOnlyPresetFilesInsideTheUserBank)
{
    auto& m = make();
    const auto factoryFile = preset (factory, "Keep.hxpreset", 1);
    const auto before = factoryFile.loadFileAsString();

    // Refused targets: files in factory and designers, a file outside every bank, a wrong
    // extension, a hidden name, and a subfolder that doesn't exist. None may be created or
    // overwritten, and the missing folder is not made.
    for (auto& target : { factoryFile, designers.getChildFile ("d.hxpreset"), temp.get().getChildFile ("out.hxpreset"),
                          user.getChildFile ("x.txt"), user.getChildFile (".hidden.hxpreset"),
                          user.getChildFile ("missing folder/x.hxpreset") })
    {
        EXPECT_FALSE (m.savePresetFile (target)) << target.getFullPathName();
        EXPECT_TRUE (target == factoryFile || ! target.exists()) << target.getFullPathName();
    }

    EXPECT_EQ (factoryFile.loadFileAsString(), before);
    EXPECT_FALSE (user.getChildFile ("missing folder").exists());
    EXPECT_EQ (user.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 0);
    // A refused save leaves the manager with no current preset.
    EXPECT_TRUE (m.getCurrentPresetFile().isEmpty());
}

TEST_F (PresetFileManagerTest, TypedNamesBecomePlainFileNamesInsideTheUserBank)
{
    auto& m = make();
    user.getChildFile ("Pads").createDirectory();

    // A long name typed with the extension keeps it whole: 238 bytes of name, then 9 of extension,
    // fit the 255 that the file system allows.
    const auto accents = juce::String::repeatedString (juce::String::charToString (0xe9), 119);

    // Each typed name maps to a file in the user bank, or to File() when refused. Separators and
    // control characters are removed, and an extension matched ignoring case is written
    // lower-case. Names that end up empty, blank or hidden are refused, as is a folder outside the
    // user bank.
    struct Case { juce::String typed; juce::File folder; juce::String expected; };
    const Case cases[] = {
        { "Soft Pad", {}, "Soft Pad.hxpreset" },
        { accents + ".hxpreset", {}, accents + ".hxpreset" },
        { "Soft.HXPRESET", {}, "Soft.hxpreset" },
        { "a/b\\c:d", {}, "abcd.hxpreset" },
        { "../../etc/passwd", {}, {} },          // becomes "....etcpasswd": hidden, refused
        { "..", {}, {} },
        { ".", {}, {} },
        { "   ", {}, {} },
        { "", {}, {} },
        { "tab\tname\n", {}, "tabname.hxpreset" },
        { "Bell", user.getChildFile ("Pads"), "Pads/Bell.hxpreset" },
        { "Bell", factory, {} },
        { "Bell", temp.get(), {} },
    };

    for (auto& c : cases)
    {
        // An empty folder argument means the root of the user bank.
        const auto file = m.getUserPresetFileForName (c.typed, c.folder);

        if (c.expected.isEmpty())
            EXPECT_EQ (file, juce::File()) << c.typed;
        else
            EXPECT_EQ (file, user.getChildFile (c.expected)) << c.typed;
    }
}

//==============================================================================
TEST_F (PresetFileManagerTest, LoadThenUndoWithoutPreviousPresetKeepsTheLoadedFileDirty)
{
    // The author attribute sits on the root, so loading A sets the manager's author.
    const auto a = writeFile (user.getChildFile ("A.hxpreset"), presetText (-12, "fromA", "Ombrel", " author=\"Zed\""));
    auto& m = make();
    setGain (3.0);
    processor->curve.set ("mine");

    // Given the processor's undo manager, the load becomes one undoable step.
    m.loadPresetFile (a, &processor->getUndoManager());
    EXPECT_DOUBLE_EQ (gain().getValue(), -12.0);
    EXPECT_EQ (processor->curve.value, "fromA");
    EXPECT_EQ (m.getAuthor(), "Zed");
    EXPECT_FALSE (m.isCurrentPresetDirty());

    // With no preset before A, undo brings back the old values but keeps A as the current file. A
    // is now dirty, since the values no longer match it, and its author and description are
    // cleared.
    ASSERT_TRUE (processor->getUndoManager().undo());
    EXPECT_DOUBLE_EQ (gain().getValue(), 3.0);
    EXPECT_EQ (processor->curve.value, "mine");
    EXPECT_EQ (m.getCurrentPresetFile(), a.getFullPathName());
    EXPECT_TRUE (m.isCurrentPresetDirty());
    EXPECT_TRUE (m.getAuthor().isEmpty());
    EXPECT_TRUE (m.getDescription().isEmpty());
}

TEST_F (PresetFileManagerTest, LoadThenUndoRestoresThePreviousPresetAndItsDirtyFlag)
{
    // Run twice: once with A clean and once with A dirtied before loading B.
    for (const bool previousDirty : { false, true })
    {
        const auto a = preset (user, "A.hxpreset", -1, "a");
        const auto b = preset (factory, "B.hxpreset", -2, "b");
        auto& m = make();
        m.loadPresetFile (a, nullptr);

        if (previousDirty)
            setGain (5.0);

        const double before = gain().getValue();
        m.loadPresetFile (b, &processor->getUndoManager());
        EXPECT_EQ (m.getCurrentPresetFile(), b.getFullPathName());
        EXPECT_DOUBLE_EQ (gain().getValue(), -2.0);

        // Undo brings back A with its dirty flag as it was, the gain it had and the curve from A.
        ASSERT_TRUE (processor->getUndoManager().undo());
        EXPECT_EQ (m.getCurrentPresetFile(), a.getFullPathName()) << previousDirty;
        EXPECT_EQ (m.isCurrentPresetDirty(), previousDirty);
        EXPECT_DOUBLE_EQ (gain().getValue(), before);
        EXPECT_EQ (processor->curve.value, "a");

        // Redo returns to B, clean.
        ASSERT_TRUE (processor->getUndoManager().redo());
        EXPECT_EQ (m.getCurrentPresetFile(), b.getFullPathName());
        EXPECT_FALSE (m.isCurrentPresetDirty());
        // History is cleared before the next round replaces the manager.
        processor->getUndoManager().clearUndoHistory();
    }
}

TEST_F (PresetFileManagerTest, LoadingTheCleanCurrentPresetAgainDoesNothingButADirtyOneReloads)
{
    const auto a = preset (user, "A.hxpreset", -1);
    auto& m = make();
    m.loadPresetFile (a, nullptr);

    EventLog log;
    m.addListener (&log);
    log.events.clear();
    // Loading the clean current preset again sends no events and records no undo step.
    m.loadPresetFile (a, &processor->getUndoManager());
    EXPECT_TRUE (log.events.isEmpty());
    EXPECT_FALSE (processor->getUndoManager().canUndo());

    // Once dirty, the same load does reload, and the file's gain of -1 returns.
    setGain (4.0);
    EXPECT_TRUE (m.isCurrentPresetDirty());
    m.loadPresetFile (a, nullptr);
    EXPECT_DOUBLE_EQ (gain().getValue(), -1.0);
    EXPECT_FALSE (m.isCurrentPresetDirty());
}

TEST_F (PresetFileManagerTest, ListenersHearEventsLastAddedFirstAndAgainOnANewListener)
{
    const auto a = preset (user, "A.hxpreset", -1);
    auto& m = make();
    EventLog first, second;
    m.addListener (&first);
    m.loadPresetFile (a, nullptr);
    first.events.clear();

    // Adding a listener sends the load and dirty events again. first, which was cleared just
    // before, hears them too, the same as second.
    m.addListener (&second);
    EXPECT_EQ (first.events, juce::StringArray ({ "loaded A [A.hxpreset]", "dirty 0 [A.hxpreset]" }));
    EXPECT_EQ (second.events, first.events);

    // A listener removing itself during a call does not make the others miss it.
    struct SelfRemover : EventLog
    {
        PresetFileManager* m = nullptr;
        void currentPresetDirtyChanged (PresetFileManager* mm, const juce::File& f, bool d) override
        {
            EventLog::currentPresetDirtyChanged (mm, f, d);

            if (d)
                m->removeListener (this);
        }
    } remover;
    // remover, added last, is called first; it removes itself on the dirty event, and first must
    // still hear that event. remover's three events are loaded, dirty 0 on registration, and dirty
    // 1.
    remover.m = &m;
    m.addListener (&remover);
    first.events.clear();
    setGain (2.0);
    EXPECT_EQ (first.events, juce::StringArray ({ "dirty 1 [A.hxpreset]" }));
    EXPECT_EQ (remover.events.size(), 3);
}

//==============================================================================
TEST_F (PresetFileManagerTest, ReferenceRoundTripResolvesAgainstEachRoot)
{
    struct Case { juce::File root; const char* name; };

    // Each root name, FACTORY, USER and DESIGNER, with the path kept relative to its root.
    for (auto& c : { Case { factory, "FACTORY" }, Case { user, "USER" }, Case { designers, "DESIGNER" } })
    {
        const auto file = preset (c.root, "Pads/Soft.hxpreset", -3, "file");
        const auto other = preset (user, "Other.hxpreset", -9, "other");
        auto& m = make();
        m.loadPresetFile (file, nullptr);
        setGain (7.0);                                  // dirty: the chunk's own state must win

        juce::XmlElement state ("Ombrel");
        m.saveStateToXml (state);
        auto* record = state.getChildByName ("lastPreset");
        ASSERT_NE (record, nullptr);
        EXPECT_EQ (record->getStringAttribute ("root"), c.name);
        EXPECT_EQ (record->getStringAttribute ("path"), "Pads/Soft.hxpreset");
        EXPECT_EQ (record->getStringAttribute ("dirty"), "1");
        // The record is appended after the other children, as the last child.
        EXPECT_EQ (state.getChildElement (state.getNumChildElements() - 1), record);

        // Another preset is loaded first, so restoring the state must bring back the file from the
        // record. The gain of 7 comes from the state, not from the file, and the author stays
        // empty.
        m.loadPresetFile (other, nullptr);
        ASSERT_TRUE (m.loadStateFromXml (state, {}));
        EXPECT_EQ (m.getCurrentPresetFile(), file.getFullPathName()) << c.name;
        EXPECT_TRUE (m.isCurrentPresetDirty());
        EXPECT_DOUBLE_EQ (gain().getValue(), 7.0);
        EXPECT_EQ (processor->curve.value, "file");
        EXPECT_TRUE (m.getAuthor().isEmpty());
        file.getParentDirectory().deleteRecursively();
    }
}

TEST_F (PresetFileManagerTest, HostileReferencesAreNoReference)
{
    const auto current = preset (user, "Current.hxpreset", -1, "current");
    const auto outside = preset (temp.get(), "outside.hxpreset", -50, "outside");
    preset (user, "Pads/In.hxpreset", -40, "in");
    user.getChildFile ("dir.hxpreset").createDirectory();
    writeFile (user.getChildFile ("noext"), "<Ombrel><Unknown gain=\"-30\"/></Ombrel>");
    ASSERT_EQ (::symlink ("/dev/zero", user.getChildFile ("dev.hxpreset").getFullPathName().toRawUTF8()), 0);

    struct Case { const char* tag; const char* root; juce::String path; };
    // Each record must be ignored. The cases are a path that climbs out with .., an absolute path,
    // ~, the non-canonical forms with ./ and //, a folder, no extension, and a device link. Also
    // ignored are a root name in the wrong case or unknown, and in the older form, paths outside
    // the banks or for another platform. The state still applies and the current file stays.
    const Case cases[] = {
        { "lastPreset", "USER", "../outside.hxpreset" },
        { "lastPreset", "USER", "Pads/../../outside.hxpreset" },
        { "lastPreset", "USER", outside.getFullPathName() },
        { "lastPreset", "USER", "~/outside.hxpreset" },
        { "lastPreset", "USER", "./Pads/In.hxpreset" },
        { "lastPreset", "USER", "Pads//In.hxpreset" },
        { "lastPreset", "USER", "dir.hxpreset" },
        { "lastPreset", "USER", "noext" },
        { "lastPreset", "USER", "dev.hxpreset" },
        { "lastPreset", "user", "Pads/In.hxpreset" },           // root names compare with case
        { "lastPreset", "SYSTEM", "Pads/In.hxpreset" },
        { "lastPreset", "", "Pads/In.hxpreset" },
        { "PARAMSLastLoadedPreset", nullptr, outside.getFullPathName() },
        { "PARAMSLastLoadedPreset", nullptr, user.getFullPathName() + "/../outside.hxpreset" },
        { "PARAMSLastLoadedPreset", nullptr, "/Library/Application Support/Testmaker/../../outside.hxpreset" },
        { "PARAMSLastLoadedPreset", nullptr, "/dev/zero" },
        { "PARAMSLastLoadedPreset", nullptr, "C:\\ProgramData\\Testmaker\\Ombrel\\presets\\A.hxpreset" },
    };

    auto& m = make();

    for (auto& c : cases)
    {
        m.loadPresetFile (current, nullptr);
        ASSERT_EQ (m.getCurrentPresetFile(), current.getFullPathName());

        juce::XmlElement state ("Ombrel");
        auto* params = state.createNewChildElement ("PARAMS");
        params->setAttribute ("gain", 2.0);
        params->setAttribute ("modes", 10.0);
        auto* record = state.createNewChildElement (c.tag);
        // The current record form has root and path; the older form has only preset.
        record->setAttribute (c.root != nullptr ? "path" : "preset", c.path);

        if (c.root != nullptr)
            record->setAttribute ("root", c.root);

        record->setAttribute ("dirty", "0");

        EXPECT_TRUE (m.loadStateFromXml (state, {})) << c.path;
        EXPECT_EQ (m.getCurrentPresetFile(), current.getFullPathName()) << c.tag << " " << c.path;
        EXPECT_DOUBLE_EQ (gain().getValue(), 2.0) << c.path;
        EXPECT_EQ (processor->curve.value, "current") << c.path;
        EXPECT_TRUE (m.isCurrentPresetDirty()) << c.path;   // the state no longer matches the file
    }
}

TEST_F (PresetFileManagerTest, OlderReferenceMapsTheDataFolderPrefixesIntoTheBanks)
{
    // The older form stored absolute paths under the platform's data folders, so the banks are
    // moved there for this test and the mapped paths can exist.
    const auto common = fendle::getCommonAppDataSubfolder ("Testmaker", "Ombrel").getChildFile ("presets");
    const auto userData = fendle::getUserAppDataSubfolder ("Testmaker", "Ombrel").getChildFile ("presets");
    factory = common;
    user = userData;
    const auto a = preset (common, "A.hxpreset", -4, "A");
    const auto b = preset (userData, "Sub/B.hxpreset", -5, "B");

    struct Case { juce::String preset; juce::File expected; };
    // Another platform's data-folder prefixes, system-wide and per-user, map to the factory and
    // user banks; an absolute path already inside a bank is taken as it is.
    const Case cases[] = {
        { "/Library/Application Support/Testmaker/Ombrel/presets/A.hxpreset", a },
        { "~/Library/Application Support/Testmaker/Ombrel/presets/Sub/B.hxpreset", b },
        { b.getFullPathName(), b },
    };

    for (auto& c : cases)
    {
        auto& m = make();
        juce::XmlElement state ("Ombrel");
        state.createNewChildElement ("PARAMS")->setAttribute ("gain", 1.0);
        auto* older = state.createNewChildElement ("paramsLastLoadedPreset");
        older->setAttribute ("preset", c.preset);
        older->setAttribute ("dirty", "1");

        EXPECT_TRUE (m.loadStateFromXml (state, {}));
        EXPECT_EQ (m.getCurrentPresetFile(), c.expected.getFullPathName()) << c.preset;
        EXPECT_TRUE (m.isCurrentPresetDirty());
        EXPECT_DOUBLE_EQ (gain().getValue(), 1.0);
    }

    // These files sit in real data folders, so they are removed by hand.
    a.deleteFile();
    b.getParentDirectory().deleteRecursively();
}

TEST_F (PresetFileManagerTest, CurrentPresetOutsideEveryBankWritesNoRecord)
{
    // Outside every bank: the file loads as current, but saving writes no record, leaving only the
    // PARAMS and DENSITYFUNCTION children.
    const auto dropped = preset (temp.get(), "elsewhere/Dropped.hxpreset", -8);
    auto& m = make();
    m.loadPresetFile (dropped, nullptr);
    ASSERT_EQ (m.getCurrentPresetFile(), dropped.getFullPathName());

    juce::XmlElement state ("Ombrel");
    m.saveStateToXml (state);
    EXPECT_EQ (state.getChildByName ("lastPreset"), nullptr);
    EXPECT_EQ (state.getNumChildElements(), 2);
}

// Two managers share one processor state, and each must read the record that follows its own
// children. Neither may take the other's record, including when the presets manager wrote none.
TEST_F (PresetFileManagerTest, EachManagerReadsTheRecordAfterItsOwnChildren)
{
    const auto midiUser = temp.get().getChildFile ("midi");
    const auto preset1 = preset (user, "P.hxpreset", -2, "p");
    const auto map1 = writeFile (midiUser.getChildFile ("Map.hxpreset"),
                                 "<Ombrel><MIDIMAPPING value=\"map\"/></Ombrel>");

    for (const bool presetCurrent : { true, false })
    {
        auto& m = make();
        // A second manager over the MIDI mapping state, with its own user folder, no designers
        // bank, and the extension given with a dot.
        midiManager = std::make_unique<PresetFileManager> (*processor, &midiMapping, temp.get().getChildFile ("mf"),
                                                           juce::File(), midiUser, ".hxpreset", *processor->getSettingsFile());
        if (presetCurrent)
            m.loadPresetFile (preset1, nullptr);

        midiManager->loadPresetFile (map1, nullptr);
        ASSERT_EQ (midiManager->getCurrentPresetFile(), map1.getFullPathName());

        // The processor's state: the presets manager's children and record, then the MIDI ones.
        juce::XmlElement state ("Ombrel");
        // An unrelated child comes first, so records must be found by name, not by position.
        state.createNewChildElement ("INSTANCEPREFS");
        m.saveStateToXml (state);
        midiManager->saveStateToXml (state);

        midiManager.reset();
        manager.reset();
        auto& fresh = make();
        midiManager = std::make_unique<PresetFileManager> (*processor, &midiMapping, temp.get().getChildFile ("mf"),
                                                           juce::File(), midiUser, ".hxpreset", *processor->getSettingsFile());
        ASSERT_TRUE (fresh.loadStateFromXml (state, {}));
        ASSERT_TRUE (midiManager->loadStateFromXml (state, {}));

        // With no preset loaded, the presets manager wrote no record and must not adopt the MIDI
        // manager's one.
        EXPECT_EQ (fresh.getCurrentPresetFile(), presetCurrent ? preset1.getFullPathName() : juce::String());
        EXPECT_EQ (midiManager->getCurrentPresetFile(), map1.getFullPathName());
        EXPECT_FALSE (midiManager->isCurrentPresetDirty());
        EXPECT_EQ (midiMapping.value, "map");
        midiManager.reset();
    }
}

TEST_F (PresetFileManagerTest, RecordInsideAReferencedFileIsNotFollowedAgain)
{
    // A file naming itself would otherwise recurse until the stack ran out.
    const auto loop = writeFile (user.getChildFile ("Loop.hxpreset"),
                                 "<Ombrel><PARAMS gain=\"-7\"/><lastPreset root=\"USER\" path=\"Loop.hxpreset\"/></Ombrel>");
    auto& m = make();
    juce::XmlElement state ("Ombrel");
    state.createNewChildElement ("PARAMS")->setAttribute ("gain", -1.0);
    auto* record = state.createNewChildElement ("lastPreset");
    record->setAttribute ("root", "USER");
    record->setAttribute ("path", "Loop.hxpreset");

    // The record is followed once: Loop becomes current, but the record inside it is not read, and
    // the gain stays the state's -1 rather than the file's -7.
    EXPECT_TRUE (m.loadStateFromXml (state, {}));
    EXPECT_EQ (m.getCurrentPresetFile(), loop.getFullPathName());
    EXPECT_DOUBLE_EQ (gain().getValue(), -1.0);
}

//==============================================================================
TEST_F (PresetFileManagerTest, SteppingMovesAroundTheRingOfBanks)
{
    const auto u1 = preset (user, "u1.hxpreset", -1);
    const auto u2 = preset (user, "u2.hxpreset", -2);
    const auto f1 = preset (factory, "f1.hxpreset", -3);
    const auto d1 = preset (designers, "d1.hxpreset", -4);
    auto& m = make();
    auto current = [&] { return juce::File (m.getCurrentPresetFile()).getFileName(); };

    m.loadNextPreset();                    // no current preset: the first factory preset
    EXPECT_EQ (current(), "f1.hxpreset");

    // The ring runs factory, designers, user, then wraps back to factory: f1, d1, u1, u2, f1.
    const char* forward[] = { "d1.hxpreset", "u1.hxpreset", "u2.hxpreset", "f1.hxpreset" };
    for (auto* expected : forward)
    {
        m.loadNextPreset();
        EXPECT_EQ (current(), expected);
    }

    // Stepping back runs the same ring in reverse.
    const char* backward[] = { "u2.hxpreset", "u1.hxpreset", "d1.hxpreset", "f1.hxpreset" };
    for (auto* expected : backward)
    {
        m.loadPreviousPreset();
        EXPECT_EQ (current(), expected);
    }

    // Empty banks are skipped: without designers, back from the first user preset is the last factory one.
    d1.deleteFile();
    m.rescanDesignersPresets();
    m.loadPresetFile (u1, nullptr);
    m.loadPreviousPreset();
    EXPECT_EQ (current(), "f1.hxpreset");

    // Each step is one undo step.
    processor->getUndoManager().undo();
    // The undo returns to u1, the preset current before the step.
    EXPECT_EQ (current(), "u1.hxpreset");
    juce::ignoreUnused (u2, f1);
}

// The library changes on disk while the plug-in runs: the arrows follow it at the first click,
// in the ring user, factory, designers. The banks are dated an hour back, as a library that has
// been there a while, so that only the change itself tells the folders apart from their scan.
TEST_F (PresetFileManagerTest, ArrowsFollowPresetsDeletedAddedOrSpoiltOnDiskAtTheFirstClick)
{
    // Each change is made after the current preset is loaded, so the manager's lists are stale
    // when stepPreset runs.
    enum Change { none, deleteBravo, deleteCharlie, deleteAlpha, addAxel, addBank, spoilBravo, deleteAllButAlpha };

    struct Case
    {
        const char* current;
        Change change;
        int delta;
        const char* expected;
        // Bank names joined with spaces, in the order their scanned events came.
        const char* scanned;   // the lists whose listeners heard of a change
    };

    // For example, deleting Bravo and stepping on from Alpha lands on Charlie and rescans only the
    // user bank. Deleting all but Alpha leaves a ring of one, so both directions stay on Alpha and
    // all three lists are rescanned.
    const Case cases[] = {
        { "user/T/Alpha",      none,              1,  "user/T/Bravo",      "" },
        { "user/T/Alpha",      deleteBravo,       1,  "user/T/Charlie",    "user" },
        { "user/T/Charlie",    deleteBravo,       -1, "user/T/Alpha",      "user" },
        { "user/T/Bravo",      deleteCharlie,     1,  "factory/F1",        "user" },
        { "factory/F1",        deleteCharlie,     -1, "user/T/Bravo",      "user" },
        { "user/T/Bravo",      deleteAlpha,       -1, "designers/D1",      "user" },
        { "user/T/Alpha",      addAxel,           1,  "user/T/Axel",       "user" },
        { "user/T/Bravo",      addAxel,           -1, "user/T/Axel",       "user" },
        { "user/T/Charlie",    addBank,           1,  "user/U/Able",       "user" },
        { "factory/F1",        addBank,           -1, "user/U/Able",       "user" },
        { "user/T/Alpha",      spoilBravo,        1,  "user/T/Charlie",    "user" },
        { "user/T/Charlie",    spoilBravo,        -1, "user/T/Alpha",      "user" },
        { "user/T/Alpha",      deleteAllButAlpha, 1,  "user/T/Alpha",      "user factory designers" },
        { "user/T/Alpha",      deleteAllButAlpha, -1, "user/T/Alpha",      "user factory designers" },
    };

    const auto file = [&] (const juce::String& name) { return temp.get().getChildFile (name + ".hxpreset"); };

    for (const auto& c : cases)
    {
        const char* const changeNames[] = { "none", "deleteBravo", "deleteCharlie", "deleteAlpha", "addAxel", "addBank",
                                            "spoilBravo", "deleteAllButAlpha" };
        SCOPED_TRACE (juce::String (c.current) + ", " + changeNames[c.change] + ", step " + juce::String (c.delta));

        // The history and the manager are dropped and the banks rebuilt, so each case starts from
        // the same library.
        processor->getUndoManager().clearUndoHistory();
        manager.reset();

        for (auto& root : { factory, designers, user })
        {
            root.deleteRecursively();
            root.createDirectory();
        }

        const char* const library[] = { "user/T/Alpha", "user/T/Bravo", "user/T/Charlie", "factory/F1", "designers/D1" };

        // File i gets a gain of -1 - i, so no two presets have the same content.
        for (int i = 0; i < juce::numElementsInArray (library); ++i)
            writeFile (file (library[i]), presetText (-1 - i));

        const auto aWhileAgo = juce::Time::getCurrentTime() - juce::RelativeTime::hours (1.0);

        for (auto& root : { factory, designers, user })
        {
            for (auto& f : root.findChildFiles (juce::File::findFilesAndDirectories, true))
                f.setLastModificationTime (aWhileAgo);

            // Every file and folder, the roots included, is dated back the same hour.
            root.setLastModificationTime (aWhileAgo);
        }

        auto& m = make();
        m.loadPresetFile (file (c.current), nullptr);
        ASSERT_EQ (m.getCurrentPresetFile(), file (c.current).getFullPathName());

        switch (c.change)
        {
            case none: break;
            case deleteBravo: file ("user/T/Bravo").deleteFile(); break;
            case deleteCharlie: file ("user/T/Charlie").deleteFile(); break;
            case deleteAlpha: file ("user/T/Alpha").deleteFile(); break;
            case addAxel: writeFile (file ("user/T/Axel"), presetText (-9)); break;
            case addBank: writeFile (file ("user/U/Able"), presetText (-9)); break;
            case spoilBravo:
            {
                // Rewritten in place, as an editor may do: its folder keeps its times.
                juce::FileOutputStream out (file ("user/T/Bravo"));
                // Truncated and rewritten in place rather than replaced, so the folder's time
                // stays and only the file itself shows the change.
                ASSERT_TRUE (out.openedOk() && out.setPosition (0) && out.truncate().wasOk());
                out << presetText (-9, "c", "SomeoneElse");
                break;
            }
            case deleteAllButAlpha:
                for (auto* name : { "user/T/Bravo", "user/T/Charlie", "factory/F1", "designers/D1" })
                    file (name).deleteFile();
                break;
        }

        EventLog log;
        m.addListener (&log);
        // Events from adding the listener are dropped, so only what stepPreset sends is counted.
        log.events.clear();
        m.stepPreset (c.delta);
        m.removeListener (&log);

        EXPECT_EQ (m.getCurrentPresetFile(), file (c.expected).getFullPathName());
        EXPECT_FALSE (m.isCurrentPresetDirty());

        juce::StringArray scanned;

        // Scanned events are kept in order; dropping 7 characters removes "Scanned" and leaves the
        // bank name.
        for (auto& event : log.events)
            if (event.endsWith ("Scanned"))
                scanned.add (event.dropLastCharacters (7));

        EXPECT_EQ (scanned.joinIntoString (" "), juce::String (c.scanned));

        // The lists are what a plug-in opened now would find.
        const PresetFileManager fresh (*processor, &processor->getParams(), factory, designers, user, "hxpreset",
                                       *processor->getSettingsFile());
        // A fresh manager scans the disk from scratch; the stepped manager's joined list must
        // equal it line for line.
        EXPECT_EQ (m.getAllPresetFiles().joinIntoString ("\n"), fresh.getAllPresetFiles().joinIntoString ("\n"));
    }
}

//==============================================================================
TEST_F (PresetFileManagerTest, RenameStaysInTheFolderNeverReplacesAPresetAndKeepsTheFileCurrent)
{
    const auto pad = preset (user, "Pads/Pad.hxpreset", -1, "pad");
    const auto keep = preset (user, "Pads/Keep.hxpreset", -2, "keep");
    const auto keepText = keep.loadFileAsString();
    auto& m = make();
    m.loadPresetFile (pad, nullptr);
    setGain (3.0);

    // Refused: another file's name, with or without the extension, and the file's own name.
    EXPECT_FALSE (m.renamePresetFile (pad, "Keep"));
    EXPECT_FALSE (m.renamePresetFile (pad, "Keep.hxpreset"));
    EXPECT_FALSE (m.renamePresetFile (pad, "Pad"));
    EXPECT_EQ (keep.loadFileAsString(), keepText);

    // Empty, dot-only, hidden, blank, control-only and path-climbing names are all refused, and
    // the file stays where it was.
    for (auto* bad : { "", "..", ".hidden", "  ", "\n", "../../x" })
        EXPECT_FALSE (m.renamePresetFile (pad, bad)) << bad;

    EXPECT_TRUE (pad.existsAsFile());

    EventLog log;
    m.addListener (&log);
    // After the rename, the current preset is the new file and clean, and the gain reads -1 from
    // the file again, not the 3 set before.
    ASSERT_TRUE (m.renamePresetFile (pad, "Bright v1.2"));
    const auto bright = user.getChildFile ("Pads/Bright v1.2.hxpreset");
    EXPECT_TRUE (bright.existsAsFile());
    EXPECT_FALSE (pad.exists());
    EXPECT_EQ (m.getCurrentPresetFile(), bright.getFullPathName());
    EXPECT_FALSE (m.isCurrentPresetDirty());
    EXPECT_DOUBLE_EQ (gain().getValue(), -1.0);
    EXPECT_FALSE (m.getRecentFiles().contains (pad.getFullPathName()));
    EXPECT_EQ (m.getRecentFiles()[0], bright.getFullPathName());
    EXPECT_TRUE (m.getUserPresets().contains (bright.getFullPathName()));
    EXPECT_TRUE (log.events.contains ("renamed Pad.hxpreset Bright v1.2.hxpreset"));

    // A name that already ends with the extension does not get it twice.
    ASSERT_TRUE (m.renamePresetFile (bright, "Soft.Pad.HXPRESET"));
    EXPECT_TRUE (user.getChildFile ("Pads/Soft.Pad.hxpreset").existsAsFile());
}

TEST_F (PresetFileManagerTest, FactoryAndDesignersFilesAreNeverRenamedOrDeleted)
{
    const auto f = preset (factory, "F.hxpreset", -1);
    const auto d = preset (designers, "D.hxpreset", -1);
    const auto outside = preset (temp.get(), "O.hxpreset", -1);
    auto& m = make();

    // Only user-bank files may be renamed or deleted, and the user bank folder itself can't be
    // deleted.
    for (auto& file : { f, d, outside })
    {
        EXPECT_FALSE (m.renamePresetFile (file, "New")) << file.getFullPathName();
        EXPECT_FALSE (m.deletePresetFile (file)) << file.getFullPathName();
        EXPECT_TRUE (file.existsAsFile());
    }

    EXPECT_FALSE (m.deletePresetFile (user));
    EXPECT_TRUE (user.isDirectory());
}

TEST_F (PresetFileManagerTest, DeletingTheCurrentFileMovesItToTheTrashAndDropsTheReference)
{
    const auto a = preset (user, "A.hxpreset", -1);
    // The home trash of the freedesktop trash layout lies under XDG_DATA_HOME. It is emptied
    // first, so file names start without clashes.
    const auto trash = juce::File (juce::SystemStats::getEnvironmentVariable ("XDG_DATA_HOME", {})).getChildFile ("Trash");
    trash.deleteRecursively();
    auto& m = make();
    m.loadPresetFile (a, nullptr);
    EventLog log;
    m.addListener (&log);

    ASSERT_TRUE (m.deletePresetFile (a));
    EXPECT_FALSE (a.exists());
    EXPECT_TRUE (m.getCurrentPresetFile().isEmpty());
    EXPECT_TRUE (m.getUserPresets().isEmpty());
    EXPECT_TRUE (m.getRecentFiles().isEmpty());
    EXPECT_TRUE (log.events.contains ("deleted A"));

    EXPECT_TRUE (trash.getChildFile ("files/A.hxpreset").existsAsFile());
    // The .trashinfo records the original absolute path and then a deletion date, as the trash
    // layout asks.
    const auto info = trash.getChildFile ("info/A.hxpreset.trashinfo").loadFileAsString();
    EXPECT_TRUE (info.startsWith ("[Trash Info]\nPath=" + a.getFullPathName() + "\nDeletionDate=")) << info;

    juce::XmlElement state ("Ombrel");
    m.saveStateToXml (state);
    EXPECT_EQ (state.getChildByName ("lastPreset"), nullptr);

    // A second file of the same name gets its own place in the trash.
    const auto again = preset (user, "A.hxpreset", -2);
    m.rescanUserPresets();
    ASSERT_TRUE (m.deletePresetFile (again));
    // A name already in the trash gets " 2" before the extension, in both files and info.
    EXPECT_TRUE (trash.getChildFile ("files/A 2.hxpreset").existsAsFile());
    EXPECT_TRUE (trash.getChildFile ("info/A 2.hxpreset.trashinfo").existsAsFile());
    trash.deleteRecursively();
}

TEST_F (PresetFileManagerTest, DeleteFailsAndKeepsTheFileWhenTheTrashCannotBeMade)
{
    const auto a = preset (user, "A.hxpreset", -1);
    const auto previous = juce::SystemStats::getEnvironmentVariable ("XDG_DATA_HOME", {});
    // A plain file where the data folder should be makes the trash folders impossible to create.
    const auto blocker = writeFile (temp.get().getChildFile ("data"), "a file where a folder should be");
    ::setenv ("XDG_DATA_HOME", blocker.getFullPathName().toRawUTF8(), 1);

    auto& m = make();
    m.loadPresetFile (a, nullptr);
    const bool deleted = m.deletePresetFile (a);
    ::setenv ("XDG_DATA_HOME", previous.toRawUTF8(), 1);

    // Deletion fails as a whole: the file stays, and the current preset and user list are
    // unchanged.
    EXPECT_FALSE (deleted);
    EXPECT_TRUE (a.existsAsFile());
    EXPECT_EQ (m.getCurrentPresetFile(), a.getFullPathName());
    EXPECT_EQ (m.getUserPresets().size(), 1);
}

//==============================================================================
TEST_F (PresetFileManagerTest, RecentListHoldsTenPathsWithoutDuplicatesAndSurvivesInSettings)
{
    juce::Array<juce::File> files;

    // Twelve presets with gains 0 to -11.
    for (int i = 0; i < 12; ++i)
        files.add (preset (user, "p" + juce::String (i) + ".hxpreset", -(double) i));

    {
        auto& m = make();

        for (auto& f : files)
            m.loadPresetFile (f, nullptr);

        // Reloading 5 and then 11 moves them to the front without duplicates; twelve distinct
        // loads are capped at ten.
        m.loadPresetFile (files[5], nullptr);
        m.loadPresetFile (files[11], nullptr);

        const auto& recent = m.getRecentFiles();
        EXPECT_EQ (recent.size(), 10);
        EXPECT_EQ (recent[0], files[11].getFullPathName());
        EXPECT_EQ (recent[1], files[5].getFullPathName());

        juce::StringArray unique (recent);
        unique.removeDuplicates (false);
        EXPECT_EQ (unique.size(), recent.size());
    }

    // The list is stored under the state name PARAMS, one path per line, and a new manager reads
    // it back.
    const auto stored = processor->getSettingsFile()->getRecentFiles ("PARAMS");
    EXPECT_EQ (juce::StringArray::fromLines (stored).size(), 10);

    auto& reopened = make();
    EXPECT_EQ (reopened.getRecentFiles()[0], files[11].getFullPathName());
    EXPECT_EQ (reopened.getRecentFiles().size(), 10);

    // Text from the settings file keeps only absolute paths of presets, each once.
    reopened.setRecentFiles (files[1].getFullPathName() + "\n" + files[1].getFullPathName() + "\nrelative.hxpreset\n"
                             + "/etc/passwd\n/a/../b.hxpreset\n\n" + files[2].getFullPathName());
    // Of the text given, the duplicate, relative path, non-preset, path with .., and empty line
    // are dropped, leaving files 1 and 2.
    EXPECT_EQ (reopened.getRecentFiles(), juce::StringArray (juce::String (files[1].getFullPathName()), files[2].getFullPathName()));
}

//==============================================================================
TEST_F (PresetFileManagerTest, PasteChangesOnlyTheStateTheTextCarries)
{
    const auto a = preset (user, "A.hxpreset", -1, "a");
    const auto b = preset (user, "B.hxpreset", -20, "b");
    auto& m = make();
    m.loadPresetFile (b, nullptr);
    m.loadPresetFile (a, nullptr);
    const auto recent = m.getRecentFiles();

    // Another plug-in's root, with reference records of both forms pointing elsewhere.
    const juce::String foreign = "<Other author=\"Pat\"><PARAMS gain=\"4.5\"/>"
                                 "<lastPreset root=\"USER\" path=\"B.hxpreset\"/>"
                                 "<PARAMSLastLoadedPreset preset=\"" + b.getFullPathName() + "\"/></Other>";
    // Another root tag is accepted for pasting. Its PARAMS and author apply, and the records
    // inside are ignored. The curve is left alone, since the text has no DENSITYFUNCTION child.
    ASSERT_TRUE (m.pasteStateFromText (foreign));
    EXPECT_DOUBLE_EQ (gain().getValue(), 4.5);
    EXPECT_EQ (processor->curve.value, "a");
    EXPECT_EQ (m.getAuthor(), "Pat");
    EXPECT_EQ (m.getCurrentPresetFile(), a.getFullPathName());
    EXPECT_TRUE (m.isCurrentPresetDirty());
    // Pasting doesn't touch the recent list.
    EXPECT_EQ (m.getRecentFiles(), recent);

    // 100000 nested PARAMS elements.
    const auto deep = juce::String::repeatedString ("<PARAMS>", 100000);

    juce::String huge ("<Ombrel><PARAMS gain=\"1\"/><x a=\"");
    // One attribute alone is as long as maximumClipboardLength, so the whole text exceeds it.
    huge << juce::String::repeatedString ("y", PresetFileManager::maximumClipboardLength) << "\"/></Ombrel>";

    // Every text here is refused and leaves the state as it was. They are empty text, non-XML, a
    // truncated element, no known child, too deep, too long, and a record with nothing else.
    const juce::String hostile[] = { {}, "not xml", "<Ombrel><PARAMS gain=\"1\"", "<Ombrel><Unknown/></Ombrel>",
                                     deep, huge, "<Ombrel><lastPreset root=\"USER\" path=\"B.hxpreset\"/></Ombrel>" };

    for (auto& text : hostile)
    {
        EXPECT_FALSE (m.pasteStateFromText (text)) << text.substring (0, 40);
        EXPECT_DOUBLE_EQ (gain().getValue(), 4.5);
        EXPECT_EQ (m.getAuthor(), "Pat");
        EXPECT_EQ (m.getCurrentPresetFile(), a.getFullPathName());
    }
}

TEST_F (PresetFileManagerTest, ClipboardTextCarriesStateButNoReference)
{
    const auto a = preset (user, "A.hxpreset", -1, "a");
    auto& m = make();
    m.loadPresetFile (a, nullptr);
    m.setAuthor ("Ann");

    // One line with no XML declaration, no record and no company or version attributes; the author
    // is kept as a root attribute.
    EXPECT_EQ (m.createClipboardText(),
               "<Ombrel author=\"Ann\"><PARAMS gain=\"-1.0\" modes=\"10.0\"/><DENSITYFUNCTION value=\"a\" type=\"FUNCTION\"/></Ombrel>");
}

//==============================================================================
TEST (PresetFileManagerProcessor, DefaultPresetLoadsOnceEveryStateManagerIsRegistered)
{
    // The processor's own manager uses the real user presets folder, so files are written there
    // and removed at the end.
    const auto userBank = fendle::getUserPresetsFolder (TestProcessor::makerName, JucePlugin_Name);
    const juce::String extension (TestProcessor::presetExtension);
    const auto file = writeFile (userBank.getChildFile ("Default" + extension), presetText (-9, "defaultCurve"));
    const auto outside = writeFile (userBank.getParentDirectory().getChildFile ("Outside" + extension), presetText (-11, "outside"));

    for (auto& path : { file, outside })
    {
        {
            TestProcessor writer (gainAndModes);
            // A separate processor writes the default into the shared settings file and is
            // destroyed before the reading processor is made.
            writer.getSettingsFile()->setDefaultPreset ("PARAMS", path.getFullPathName());
        }

        TestProcessor processor (gainAndModes);
        // The default is checked after initialise(), so the curve from the file is loaded along
        // with the gain.
        processor.initialise();
        auto& m = *processor.getPresetsManager();

        if (path == file)
        {
            EXPECT_EQ (m.getCurrentPresetFile(), file.getFullPathName());
            EXPECT_FALSE (m.isCurrentPresetDirty());
            EXPECT_DOUBLE_EQ (processor.getParam ("gain")->getValue(), -9.0);
            EXPECT_EQ (processor.curve.value, "defaultCurve");
        }
        else
        {
            // The settings file is untrusted too: a default outside the banks is not loaded.
            EXPECT_TRUE (m.getCurrentPresetFile().isEmpty());
            EXPECT_DOUBLE_EQ (processor.getParam ("gain")->getValue(), 0.0);
        }

        processor.getSettingsFile()->getPropertiesFile().removeValue ("PARAMS");
    }

    file.deleteFile();
    outside.deleteFile();
}

TEST (PresetFileManagerProcessor, RenamingTheDefaultPresetMovesTheDefaultToItsNewName)
{
    const auto userBank = fendle::getUserPresetsFolder (TestProcessor::makerName, JucePlugin_Name);
    const juce::String extension (TestProcessor::presetExtension);
    const auto pad = writeFile (userBank.getChildFile ("Pads/Pad" + extension), presetText (-9, "defaultCurve"));
    const auto keep = writeFile (userBank.getChildFile ("Pads/Keep" + extension), presetText (-4, "keep"));
    const auto bright = userBank.getChildFile ("Pads/Bright" + extension);

    {
        TestProcessor processor (gainAndModes);
        processor.initialise();
        auto& m = *processor.getPresetsManager();
        auto& settings = *processor.getSettingsFile();
        // The default is stored as the full path of Pad.
        m.setDefaultPresetFile (pad);

        // Another file's rename, and a refused one, leave the default where it was.
        ASSERT_TRUE (m.renamePresetFile (keep, "Kept"));
        EXPECT_FALSE (m.renamePresetFile (pad, "Kept"));
        EXPECT_EQ (settings.getDefaultPreset ("PARAMS"), pad.getFullPathName());

        ASSERT_TRUE (m.renamePresetFile (pad, "Bright"));
        // Renaming the default itself moves the stored default to the new path.
        EXPECT_EQ (settings.getDefaultPreset ("PARAMS"), bright.getFullPathName());
    }

    // A new instance starts with it.
    TestProcessor processor (gainAndModes);
    processor.initialise();
    EXPECT_EQ (processor.getPresetsManager()->getCurrentPresetFile(), bright.getFullPathName());
    EXPECT_DOUBLE_EQ (processor.getParam ("gain")->getValue(), -9.0);
    EXPECT_EQ (processor.curve.value, "defaultCurve");

    processor.getSettingsFile()->getPropertiesFile().removeValue ("PARAMS");
    userBank.getChildFile ("Pads").deleteRecursively();
}

//==============================================================================
TEST_F (PresetFileManagerTest, ABankOfTenThousandPresetsIsScanned)
{
    const auto text = presetText (-1);

    // Ten folders of 1000 presets each.
    for (int i = 0; i < 10000; ++i)
        writeFile (user.getChildFile ("bank" + juce::String (i / 1000) + "/Preset " + juce::String (i) + ".hxpreset"), text);

    const auto start = std::chrono::steady_clock::now();
    auto& m = make();
    const auto elapsed = std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count();

    ASSERT_EQ (m.getUserPresets().size(), 10000);
    // Natural order puts Preset 0, 1 and 2 first, not Preset 0, 1, 10.
    EXPECT_TRUE (m.getUserPresets()[0].endsWith ("bank0/Preset 0.hxpreset"));
    EXPECT_TRUE (m.getUserPresets()[1].endsWith ("bank0/Preset 1.hxpreset"));
    EXPECT_TRUE (m.getUserPresets()[2].endsWith ("bank0/Preset 2.hxpreset"));
    std::cout << "[ scan    ] 10000 presets in " << elapsed << " ms" << std::endl;
    // The time is only reported, as a property of the test; no limit is asserted.
    RecordProperty ("scanMilliseconds", (int) elapsed);
}

TEST_F (PresetFileManagerTest, BankFoldersAreCreatedOnlyInsideTheUserBank)
{
    auto& m = make();
    EventLog log;
    m.addListener (&log);

    EXPECT_TRUE (m.createPresetFolder (user.getChildFile ("Pads")));
    EXPECT_TRUE (user.getChildFile ("Pads").isDirectory());
    EXPECT_FALSE (m.createPresetFolder (factory.getChildFile ("Mine")));
    EXPECT_FALSE (m.createPresetFolder (user.getChildFile (".hidden")));
    EXPECT_FALSE (factory.getChildFile ("Mine").exists());
    // Every attempt sends a folder event, the refused ones included.
    EXPECT_EQ (log.events, juce::StringArray ({ "folder Pads", "folder Mine", "folder .hidden" }));
}
