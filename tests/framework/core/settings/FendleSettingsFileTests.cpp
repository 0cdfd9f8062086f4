/*
 * Tests the settings file a test processor owns: where it lives, what a new installation reads,
 * how values are parsed and how they reach the XML on disk. Each test gets its settings object
 * through a processor from makeTestProcessor. The helpers below read the file straight from disk,
 * so each check shows what was really written, not what is held in memory. Many checks depend on
 * when a write happens: after saveIfNeeded, after a change once every processor holding the file
 * is gone, and never while a file that will not parse is only being read.
 */
#include <gtest/gtest.h>

#include "support/TestProcessorFixture.h"

#include "framework/core/state/FendleFrozenPresetStateManager.h"
#include "framework/core/settings/FendleSettingsFile.h"

#include <sys/stat.h>

using namespace fendle;
using ombrel::test::testSettingsFile;

namespace
{
    // Each call builds an independent processor behind an owning pointer; tests end its scope or
    // call reset to release it and trigger the save.
    auto makeProcessor() { return ombrel::test::makeTestProcessor(); }

    class SettingsFileTest : public ombrel::test::TestProcessorFixture {};

    // juce::parseXML returns null when the file is missing or does not parse, so callers must test
    // the result before using it.
    std::unique_ptr<juce::XmlElement> readFileOnDisk()
    {
        return juce::parseXML (testSettingsFile());
    }

    // Scans the root's VALUE children for the first whose name attribute equals key exactly, and
    // returns its val attribute. A missing file, a root that does not parse and an absent key all
    // give an empty string, so an empty result cannot tell them apart.
    juce::String valueOnDisk (const juce::String& key)
    {
        if (auto xml = readFileOnDisk())
            for (auto* value : xml->getChildWithTagNameIterator ("VALUE"))
                if (value->getStringAttribute ("name") == key)
                    return value->getStringAttribute ("val");

        return {};
    }
}

// Every disk check in this file goes through testSettingsFile(), so it must be the file the
// settings object writes.
TEST_F (SettingsFileTest, LivesInTheUserConfigurationFolder)
{
    auto p = makeProcessor();
    EXPECT_EQ (p->getSettingsFile()->getFile(), testSettingsFile());
}

// With nothing stored, the size reads -1 and both times read 0. The frozen defaults still report
// an entry for every parameter.
TEST_F (SettingsFileTest, NewInstallationDefaults)
{
    auto p = makeProcessor();
    auto& s = *p->getSettingsFile();
    EXPECT_TRUE (s.getCheckVersionOnStartup());
    EXPECT_TRUE (s.getAllowHiResUI());
    EXPECT_EQ (s.getDefaultTheme(), 0);
    EXPECT_EQ (s.getDefaultWidth(), -1);
    EXPECT_EQ (s.getDefaultHeight(), -1);
    EXPECT_EQ (s.getLastVersionCheck(), 0);
    EXPECT_EQ (s.getLastChangeLogTime(), 0);
    EXPECT_EQ (s.getRecentFiles ("PARAMS"), "");
    EXPECT_EQ (s.getDefaultPreset ("PARAMS"), "");

    const auto frozen = s.getFrozenDefaults();
    // There are 10 parameters in the test processor; the frozen tests below expect the same count.
    EXPECT_EQ (frozen.size(), 10);

    for (auto& value : frozen.getAllValues())
        EXPECT_EQ (value, "0");
}

// 1736000000123 is far above 2147483647, the largest 32-bit int, so storing through an int would
// lose digits. The inner scope ends the first processor so both values are written before the disk
// is read.
TEST_F (SettingsFileTest, MillisecondKeysNeedSixtyFourBits)
{
    const juce::int64 when = 1736000000123LL;
    {
        auto p = makeProcessor();
        p->getSettingsFile()->setLastVersionCheck (when);
        p->getSettingsFile()->setLastChangeLogTime (when + 1);
    }

    // Only the version check time is compared as text on disk; the change-log time is checked
    // after reloading.
    EXPECT_EQ (valueOnDisk ("lastVersionCheck"), "1736000000123");

    auto p = makeProcessor();
    EXPECT_EQ (p->getSettingsFile()->getLastVersionCheck(), when);
    EXPECT_EQ (p->getSettingsFile()->getLastChangeLogTime(), when + 1);
}

TEST_F (SettingsFileTest, NumbersAndFlagsReadAsTheFileSays)
{
    auto p = makeProcessor();
    auto& s = *p->getSettingsFile();

    // The width is parsed from leading digits: "640px" gives 640, "abc" gives 0, " 1" gives 1, and
    // the 14-digit text clamps to INT_MAX. The flag is true only for "1": "800" and " 1" both read
    // false, so any other nonzero number still counts as false.
    const struct { const char* text; int width; bool check; } cases[] = {
        { "800", 800, false }, { "abc", 0, false }, { "640px", 640, false }, { "1", 1, true },
        { "99999999999999", std::numeric_limits<int>::max(), false }, { " 1", 1, false },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        // The same text goes under both keys so that one loop checks int parsing and flag parsing
        // together.
        s.setValue (SettingsFile::Keys::defaultWidth, c.text);
        s.setValue (SettingsFile::Keys::checkVersionOnStartup, c.text);
        EXPECT_EQ (s.getDefaultWidth(), c.width);
        EXPECT_EQ (s.getCheckVersionOnStartup(), c.check);
    }
}

// "DefaultTheme" is stored as a separate key, so the theme stays 0. "Language" and "language" also
// coexist, each keeping its own value.
TEST_F (SettingsFileTest, KeysAreCaseSensitive)
{
    auto p = makeProcessor();
    auto& s = *p->getSettingsFile();
    s.setValue ("DefaultTheme", "1");
    EXPECT_EQ (s.getDefaultTheme(), 0);
    s.setLanguage ("pt");
    s.setValue ("Language", "fr");
    EXPECT_EQ (s.getLanguage(), "pt");
    EXPECT_EQ (s.getValue ("Language"), "fr");
}

TEST_F (SettingsFileTest, FrozenDefaultsSavedTwiceKeepOneStatesChildInReverseOrder)
{
    auto p = makeProcessor();
    // Freezing dry first makes the saved defaults hold "1" for dry and "0" for every other
    // parameter.
    p->getFrozenManager()->setFrozen ("dry", true);
    p->getSettingsFile()->setFrozenDefaults();
    p->getSettingsFile()->setFrozenDefaults();

    auto frozen = p->getSettingsFile()->getXmlValue ("frozen");
    ASSERT_NE (frozen, nullptr);
    EXPECT_EQ (frozen->getTagName(), "FROZEN");
    // Two saves leave one STATES child, so each save replaces the previous child instead of
    // appending another.
    ASSERT_EQ (frozen->getNumChildElements(), 1);
    auto* states = frozen->getChildByName ("STATES");
    ASSERT_EQ (states->getNumAttributes(), 10);
    // The order is fixed: "internal" is the first attribute and "numModes" the tenth.
    EXPECT_EQ (states->getAttributeName (0), "internal");
    EXPECT_EQ (states->getAttributeName (9), "numModes");
    EXPECT_EQ (states->getStringAttribute ("dry"), "1");
    EXPECT_EQ (states->getStringAttribute ("wet"), "0");
}

// The stored element names only dry, yet all 10 parameters come back, and each one absent from it
// reads "0".
TEST_F (SettingsFileTest, GetFrozenDefaultsReportsEveryParameter)
{
    auto p = makeProcessor();
    juce::XmlElement frozen ("FROZEN");
    frozen.createNewChildElement ("STATES")->setAttribute ("dry", "1");
    p->getSettingsFile()->setXmlValue ("frozen", &frozen);

    const auto pairs = p->getSettingsFile()->getFrozenDefaults();
    EXPECT_EQ (pairs.size(), 10);
    // The lookup "DRY" finds "dry" because juce::StringPairArray ignores case by default.
    EXPECT_EQ (pairs["DRY"], "1");
    EXPECT_EQ (pairs["wet"], "0");
    EXPECT_EQ (pairs["internal"], "0");
}

// PARAMS is stored as one XML value with RECENT and DEFAULT children. Setting either one keeps the
// other, and a second default replaces the first, so there are still 2 children. Recent files for
// MIDIMAPPING do not create a default for it.
TEST_F (SettingsFileTest, DefaultPresetAndRecentFilesKeepEachOther)
{
    auto p = makeProcessor();
    auto& s = *p->getSettingsFile();
    s.setRecentFiles ("PARAMS", "/a.hxpreset\n/b.hxpreset");
    s.setDefaultPreset ("PARAMS", "/c.hxpreset");
    s.setDefaultPreset ("PARAMS", "/d.hxpreset");
    s.setRecentFiles ("MIDIMAPPING", "/m.hxpreset");

    EXPECT_EQ (s.getRecentFiles ("PARAMS"), "/a.hxpreset\n/b.hxpreset");
    EXPECT_EQ (s.getDefaultPreset ("PARAMS"), "/d.hxpreset");
    EXPECT_EQ (s.getDefaultPreset ("MIDIMAPPING"), "");

    auto xml = s.getXmlValue ("PARAMS");
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getNumChildElements(), 2);
    EXPECT_EQ (xml->getChildElement (0)->getTagName(), "RECENT");
    EXPECT_EQ (xml->getChildElement (1)->getTagName(), "DEFAULT");
}

TEST_F (SettingsFileTest, InstancesShareOneFileSoChangesToDifferentKeysAreKept)
{
    auto first = makeProcessor();
    auto second = makeProcessor();
    // Equal addresses show that both instances use the same properties object, not just two
    // objects on the same path.
    EXPECT_EQ (&first->getSettingsFile()->getPropertiesFile(), &second->getSettingsFile()->getPropertiesFile());

    first->getSettingsFile()->setLanguage ("fr");
    second->getSettingsFile()->setDefaultTheme (1);
    // One save from the second instance also writes the first instance's language, because they
    // share that object.
    second->getSettingsFile()->saveIfNeeded();
    EXPECT_EQ (valueOnDisk ("language"), "fr");
    EXPECT_EQ (valueOnDisk ("defaultTheme"), "1");

    first->getSettingsFile()->setCheckVersionOnStartup (false);
    second->getSettingsFile()->setDefaultSize (900, 500);
    // The changes below were made after the explicit save, so the disk only has them if releasing
    // the last holder writes pending changes.
    first.reset();
    second.reset();

    EXPECT_EQ (valueOnDisk ("language"), "fr");
    EXPECT_EQ (valueOnDisk ("defaultTheme"), "1");
    EXPECT_EQ (valueOnDisk ("checkVersionOnStartup"), "0");
    EXPECT_EQ (valueOnDisk ("defaultWidth"), "900");

    // Reopened after every holder has gone, the file is read again from disk.
    auto third = makeProcessor();
    EXPECT_EQ (third->getSettingsFile()->getLanguage(), "fr");
    // 500 is the height given as the second argument of setDefaultSize (900, 500).
    EXPECT_EQ (third->getSettingsFile()->getDefaultHeight(), 500);
}

TEST_F (SettingsFileTest, MalformedFileReadsAsEmptyAndIsKeptUntilAChange)
{
    // The three texts are cut short, not XML at all, and well formed but with a root other than
    // the properties root. All three must read as empty.
    const char* const contents[] = {
        "<PROPERTIES><VALUE name='language' val='fr'",  // cut short
        "\x01\x02 binary junk",
        "<OTHER><VALUE name=\"language\" val=\"fr\"/></OTHER>",
    };

    for (auto* content : contents)
    {
        // The folder is created before writing, since replaceWithText needs somewhere to put the
        // file.
        testSettingsFile().getParentDirectory().createDirectory();
        ASSERT_TRUE (testSettingsFile().replaceWithText (content));

        {
            auto p = makeProcessor();
            // The test checks only that "fr" was not read, because a language is still picked on
            // start-up.
            EXPECT_NE (p->getSettingsFile()->getLanguage(), "fr");
            EXPECT_TRUE (p->getSettingsFile()->getCheckVersionOnStartup());

            // The language the product picks on start-up is a change, saved a moment later;
            // until then the file stays as it was.
            EXPECT_EQ (testSettingsFile().loadFileAsString(), content);
            p->getSettingsFile()->setDefaultTheme (1);
        }

        // The change rewrites the file as valid XML, so the helper can now find the key.
        EXPECT_EQ (valueOnDisk ("defaultTheme"), "1");
    }
}

TEST_F (SettingsFileTest, DeeplyNestedOrOversizedFileReadsAsEmptyAndIsKeptUntilAChange)
{
    // The first text nests 200000 open tags. The second pads the file with 400000 comments of 16
    // characters each, about 6.4 million bytes. Both hold language "fr" in a form that would
    // otherwise be readable.
    const juce::String contents[] = {
        "<PROPERTIES><VALUE name=\"language\" val=\"fr\"/><VALUE name=\"PARAMS\">"
            + juce::String::repeatedString ("<a>", 200000) + "</VALUE></PROPERTIES>",
        "<PROPERTIES><VALUE name=\"language\" val=\"fr\"/>"
            + juce::String::repeatedString ("<!-- padding -->", 400000) + "</PROPERTIES>",
    };

    for (auto& content : contents)
    {
        testSettingsFile().getParentDirectory().createDirectory();
        ASSERT_TRUE (testSettingsFile().replaceWithText (content));

        {
            auto p = makeProcessor();
            EXPECT_NE (p->getSettingsFile()->getLanguage(), "fr");
            EXPECT_EQ (p->getSettingsFile()->getDefaultPreset ("PARAMS"), "");
            // An unchanged byte count shows that reading the file alone did not rewrite it.
            EXPECT_EQ (testSettingsFile().getSize(), (juce::int64) content.getNumBytesAsUTF8());
            p->getSettingsFile()->setDefaultPreset ("PARAMS", "/x.hxpreset");
        }

        // After the change the file is rebuilt from what was actually read, so none of the nesting
        // or padding survives and it drops below 10000 bytes.
        EXPECT_LT (testSettingsFile().getSize(), 10000);

        auto p = makeProcessor();
        EXPECT_EQ (p->getSettingsFile()->getDefaultPreset ("PARAMS"), "/x.hxpreset");
    }
}

TEST_F (SettingsFileTest, HostileFileIsNeverFollowedAndAPipeNeverBlocks)
{
    const auto folder = testSettingsFile().getParentDirectory();
    folder.createDirectory();
    // The external DTD defines entity e as "fr", so following the SYSTEM reference would set the
    // language.
    const auto dtd = folder.getChildFile ("ext.dtd");
    dtd.replaceWithText ("<!ENTITY e \"fr\">");

    // The three texts cover an entity declared inside the file, one declared in an external DTD,
    // and one never declared. None may expand to "fr".
    const juce::String contents[] = {
        "<!DOCTYPE PROPERTIES [<!ENTITY e \"fr\">]><PROPERTIES><VALUE name=\"language\" val=\"&e;\"/></PROPERTIES>",
        "<!DOCTYPE PROPERTIES SYSTEM \"" + dtd.getFullPathName() + "\"><PROPERTIES><VALUE name=\"language\" val=\"&e;\"/></PROPERTIES>",
        "<PROPERTIES><VALUE name=\"language\" val=\"&e;\"/></PROPERTIES>",
    };

    for (auto& content : contents)
    {
        ASSERT_TRUE (testSettingsFile().replaceWithText (content));
        auto p = makeProcessor();
        EXPECT_NE (p->getSettingsFile()->getLanguage(), "fr") << content;
    }

    // A pipe in the file's place reads as empty instead of waiting for a writer.
    testSettingsFile().deleteFile();
    // mkfifo puts a named pipe (owner read and write, 0600) in the file's place. Opening it for
    // reading would wait for a writer if it were read like a plain file.
    ASSERT_EQ (::mkfifo (testSettingsFile().getFullPathName().toRawUTF8(), 0600), 0);

    {
        auto p = makeProcessor();
        EXPECT_TRUE (p->getSettingsFile()->getCheckVersionOnStartup());
    }

    // Both special files are removed so later tests find neither the pipe nor the DTD.
    testSettingsFile().deleteFile();
    dtd.deleteFile();
}
