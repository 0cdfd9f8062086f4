/*
 * Tests the translation texts embedded in the binary and LocalisedStringsManager, which builds a
 * juce::LocalisedStrings set for a language code and installs it as the global mappings that
 * juce::translate reads. The helpers fetch an embedded text, list its keys in file order, and set
 * the locale environment variables for one scope. The fixture clears the global mappings after
 * each test, so a language installed by one test never shows in the next. A manager built with
 * nullptr settings neither reads nor stores a language; one given a settings file reads the stored
 * code and writes back what it installs.
 */
#include <gtest/gtest.h>

#include <juce_audio_processors/juce_audio_processors.h>

#include "framework/core/settings/FendleLocalisedStringsManager.h"
#include "framework/core/settings/FendleSettingsFile.h"
#include "framework/core/processor/FendlePluginProcessor.h"
#include "support/TestProcessor.h"
#include "resources/EmbeddedTranslations.h"

#include <cstdlib>
#include <thread>


namespace
{
    using fendle::LocalisedStringsManager;

    // The text is a data pointer and a byte count, decoded from UTF-8 with an explicit length, so
    // it needs no terminator.
    juce::String embedded (const char* name)
    {
        const auto text = EmbeddedTranslations::find (name);
        return juce::String::fromUTF8 (text.data, (int) text.size);
    }

    /** The keys of a translation text, in file order, read independently of juce::LocalisedStrings
        so that repeated keys show up. Escapes are kept as written. */
    juce::StringArray keysOf (const juce::String& text)
    {
        // keysOf keeps every key, including repeats, so comparing its count with a deduplicated
        // copy shows whether any key is repeated.
        juce::StringArray keys;

        for (auto& line : juce::StringArray::fromLines (text))
        {
            // Only lines starting with a quote hold entries; header lines and blank lines are
            // skipped.
            if (! line.startsWithChar ('"'))
                continue;

            int end = 1;

            // The scan stops at the first quote not preceded by a backslash. For the line "Yes" =
            // "Oui" it stops at index 4, and substring (1, 4) gives Yes. With no closing quote,
            // the rest of the line becomes the key.
            while (end < line.length() && ! (line[end] == '"' && line[end - 1] != '\\'))
                ++end;

            keys.add (line.substring (1, end));
        }

        return keys;
    }

    class LocalisationTest : public ::testing::Test
    {
    protected:
        // The manager installs process-wide mappings, so they are cleared here even when a test
        // fails midway.
        void TearDown() override { juce::LocalisedStrings::setCurrentMappings (nullptr); }
    };

    /** Sets the locale variables for one test and puts the old values back afterwards. */
    class ScopedLocaleEnvironment
    {
    public:
        ScopedLocaleEnvironment (std::initializer_list<std::pair<const char*, const char*>> values)
        {
            // All four variables are unset first, so any variable missing from values is absent
            // during the test rather than inherited from the shell.
            for (auto* name : names)
            {
                if (auto* old = std::getenv (name))
                    saved.set (name, old);

                unsetenv (name);
            }

            for (auto& [name, value] : values)
                setenv (name, value, 1);
        }

        // Variables that were set get their old value back; all others are unset again.
        ~ScopedLocaleEnvironment()
        {
            for (auto* name : names)
            {
                if (saved.containsKey (name))
                    setenv (name, saved[name].toRawUTF8(), 1);
                else
                    unsetenv (name);
            }
        }

    private:
        // These four variables are the only ones saved, cleared and restored.
        static constexpr const char* names[] = { "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG" };
        // It holds only variables that were set when the scope began, which is how the destructor
        // knows whether to restore or unset.
        juce::StringPairArray saved;
    };
}

TEST_F (LocalisationTest, TextsParseWithExactHeadersSameKeysAsEnglishAndNoRepeats)
{
    struct Case { const char* name; const char* language; const char* countries; };
    const Case cases[] = {
        { "fendle_en", "language: [english]", "countries: [en]" },
        { "fendle_fr", "language: [french]", "countries: [fr]" },
        { "fendle_es", "language: [spanish]", "countries: [es]" },
        { "fendle_pt", "language: [portuguese (br)]", "countries: [pt]" },
    };

    // The translated texts carry the bank message's key without its line break and lack these two.
    auto englishKeys = keysOf (embedded ("fendle_en"));
    englishKeys.removeString ("Display sync delay times as:");
    englishKeys.removeString ("Hide TapTempo buttons");

    for (auto& key : englishKeys)
        key = key.replace ("\\n", " ");

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto text = embedded (c.name);
        const auto lines = juce::StringArray::fromLines (text);

        ASSERT_GT (lines.size(), 2);
        EXPECT_EQ (lines[0], c.language);
        EXPECT_EQ (lines[1], c.countries);

        const auto keys = keysOf (text);
        auto unique = keys;
        // Passing false makes the comparison case-sensitive, so keys that differ only in case,
        // such as "About" and "about", are both kept.
        unique.removeDuplicates (false);
        EXPECT_EQ (unique.size(), keys.size());

        // Every line parses into an entry with a non-empty value.
        EXPECT_EQ (juce::LocalisedStrings (text, false).getMappings().size(), keys.size());

        // Sorting both lists case-sensitively makes the comparison ignore file order while still
        // requiring the same keys, letter case included.
        if (juce::String (c.name) != "fendle_en")
        {
            auto expected = englishKeys;
            auto actual = keys;
            expected.sort (false);
            actual.sort (false);
            EXPECT_EQ (actual, expected);
        }
    }
}

TEST_F (LocalisationTest, EnglishMapsEveryKeyToItselfExceptFive)
{
    // Passing false makes juce::LocalisedStrings build a case-sensitive set, so "Delete Preset"
    // must match exactly.
    const juce::LocalisedStrings english (embedded ("fendle_en"), false);
    const auto& mappings = english.getMappings();

    // The five keys that map to different text are the four checked next plus the bank key;
    // "Resonator's gain" shows that an apostrophe does not break a key.
    EXPECT_EQ (mappings.size(), 302);
    EXPECT_EQ (mappings["Delete Preset"], "Delete");
    EXPECT_EQ (mappings["Checked parameters will not get changed when loading presets"],
               "Checked parameters will not change when loading presets");
    // The value keeps its trailing spaces exactly as written in the text.
    EXPECT_EQ (mappings["Copy to clipboard"], "Copy to clipboard      ");
    EXPECT_EQ (mappings["Display sync delay times as:"], "Synced times:");

    const juce::String bankKey ("Please select an existing one if any,\nor create a new one with the \"new bank\" button.");
    EXPECT_EQ (mappings[bankKey], bankKey.replace ("\n", " "));
    EXPECT_EQ (mappings["Resonator's gain"], "Resonator's gain");

    int others = 0;

    // Counting every key whose value differs from the key itself confirms that no other English
    // entry was changed.
    for (auto& key : mappings.getAllKeys())
        if (mappings[key] != key)
            ++others;

    EXPECT_EQ (others, 5);
}

TEST_F (LocalisationTest, FrenchTranslatesWithCaseAndFallsBackIgnoringCase)
{
    // With nullptr settings, setLanguage only installs the mappings and stores nothing.
    LocalisedStringsManager manager (nullptr);

    ASSERT_TRUE (manager.setLanguage ("fr"));
    // "about" and "About" are separate entries, so the exact-case lookups return different texts.
    EXPECT_EQ (manager.getLanguage(), "fr");
    EXPECT_EQ (juce::translate ("about"), juce::CharPointer_UTF8 ("\xc3\xa0 propos"));
    EXPECT_EQ (juce::translate ("About"), "A propos");
    // The case-insensitive set keeps the last of "About" and "about".
    EXPECT_EQ (juce::translate ("ABOUT"), juce::CharPointer_UTF8 ("\xc3\xa0 propos"));
    EXPECT_EQ (juce::translate ("Create new point"), juce::CharPointer_UTF8 ("Cr\xc3\xa9" "er un nouveau point"));
    // A key with no entry comes back from juce::translate unchanged.
    EXPECT_EQ (juce::translate ("not a key at all"), "not a key at all");

    ASSERT_TRUE (manager.setLanguage ("es"));
    EXPECT_EQ (juce::translate ("About"), "Acerca de");
    ASSERT_TRUE (manager.setLanguage ("pt"));
    EXPECT_EQ (juce::translate ("About"), "Sobre");
    EXPECT_EQ (juce::translate ("Create new point"), "Criar novo ponto");
    ASSERT_TRUE (manager.setLanguage ("en"));
    EXPECT_EQ (juce::translate ("Delete Preset"), "Delete");
}

// These texts of the save-preset window, the editor's save failure and the presets manager were
// shown in English whatever the language.
TEST_F (LocalisationTest, SaveFailureAndPresetsManagerTextsAreTranslated)
{
    LocalisedStringsManager manager (nullptr);
    // Each key must translate, in all three languages, to non-empty text that differs from the key
    // and is valid UTF-8.
    const char* keys[] = { "The preset could not be saved", "The preset could not be saved!",
                           "This name cannot be used for a preset!", "Current Preset", "Reveal" };

    for (auto* code : { "fr", "es", "pt" })
    {
        ASSERT_TRUE (manager.setLanguage (code));

        for (auto* key : keys)
        {
            SCOPED_TRACE (juce::String (code) + ": " + key);
            const auto text = juce::translate (key);
            EXPECT_TRUE (text.isNotEmpty());
            EXPECT_NE (text, key);
            EXPECT_TRUE (juce::CharPointer_UTF8::isValidString (text.toRawUTF8(), -1));
            // A text decoded one byte per character would show UTF-8 lead bytes such as 0xC3 as
            // characters, so finding one shows the file was read with the wrong encoding.
            EXPECT_FALSE (text.containsChar (0xc3)) << "UTF-8 read as single bytes";
        }
    }

    ASSERT_TRUE (manager.setLanguage ("fr"));
    EXPECT_EQ (juce::translate ("The preset could not be saved!"),
               juce::String (juce::CharPointer_UTF8 ("Le preset n'a pas pu \xc3\xaatre enregistr\xc3\xa9 !")));
    ASSERT_TRUE (manager.setLanguage ("es"));
    EXPECT_EQ (juce::translate ("This name cannot be used for a preset!"),
               juce::String (juce::CharPointer_UTF8 ("\xc2\xa1" "Este nombre no se puede usar para un preset!")));
    ASSERT_TRUE (manager.setLanguage ("pt"));
    EXPECT_EQ (juce::translate ("Current Preset"), "Preset atual");
    ASSERT_TRUE (manager.setLanguage ("en"));
    EXPECT_EQ (juce::translate ("Reveal"), "Reveal");
}

TEST_F (LocalisationTest, UnknownAndUpperCaseCodesChangeNothing)
{
    LocalisedStringsManager manager (nullptr);
    ASSERT_TRUE (manager.setLanguage ("fr"));
    // The pointer to the installed set is kept so each rejected code can be shown to leave that
    // very object in place, not just equal text.
    auto* installed = juce::LocalisedStrings::getCurrentMappings();

    // Every code is refused: upper or mixed case, a language with no text, empty, three letters, a
    // trailing space and a full name. Accepted codes are matched exactly.
    for (auto* code : { "FR", "En", "de", "", "fre", "fr ", "french" })
    {
        SCOPED_TRACE (code);
        EXPECT_FALSE (manager.setLanguage (code));
        EXPECT_EQ (manager.getLanguage(), "fr");
        EXPECT_EQ (juce::LocalisedStrings::getCurrentMappings(), installed);
    }
}

TEST_F (LocalisationTest, StoredLanguageIsInstalledAndStoredAgain)
{
    auto processor = ombrel::test::makeTestProcessor();
    auto* settings = processor->getSettingsFile();
    ASSERT_NE (settings, nullptr);

    // The environment says Spanish, so the stored French can only win if the stored value comes
    // first.
    const ScopedLocaleEnvironment environment ({ { "LANG", "es_ES.UTF-8" } });

    settings->setValue ("language", "fr");
    LocalisedStringsManager manager (settings);
    EXPECT_TRUE (manager.initialiseLanguage());
    EXPECT_EQ (manager.getLanguage(), "fr");
    // initialiseLanguage writes the installed code back to the settings.
    EXPECT_EQ (settings->getValue ("language"), "fr");
    EXPECT_EQ (juce::translate ("Yes"), "Oui");

    EXPECT_TRUE (manager.setLanguage ("pt"));
    EXPECT_EQ (settings->getValue ("language"), "pt");

    // A stored code that is not accepted gives way to the system's language.
    settings->setValue ("language", "FR");
    EXPECT_TRUE (manager.initialiseLanguage());
    // "FR" is refused because of its case, so the code falls back to "es" from LANG and overwrites
    // the stored value.
    EXPECT_EQ (manager.getLanguage(), "es");
    EXPECT_EQ (settings->getValue ("language"), "es");
}

TEST_F (LocalisationTest, SystemLanguageComesFromTheEnvironment)
{
    struct Case
    {
        std::initializer_list<std::pair<const char*, const char*>> environment;
        const char* systemLanguage;
        const char* installed;
        bool recognised;
    };

    // From these cases: a non-empty LANGUAGE wins, taking "fr" from "fr:en". Then LC_ALL beats
    // LC_MESSAGES, which beats LANG. The code is the part before '_', '-', '.' or '@', lowercased,
    // so "C" gives "c" and "pt-BR" gives "pt". An empty LANGUAGE is skipped, and with no variables
    // set the result is "".
    const Case cases[] = {
        { {},                                                         "",   "en", false },
        { { { "LANG", "fr_FR.UTF-8" } },                              "fr", "fr", true },
        { { { "LANG", "en_US" } },                                    "en", "en", true },
        { { { "LANG", "de_DE.UTF-8" } },                              "de", "en", false },
        { { { "LANG", "C" } },                                        "c",  "en", false },
        { { { "LANG", "fr_FR" }, { "LC_MESSAGES", "es_ES.UTF-8" } },  "es", "es", true },
        { { { "LC_MESSAGES", "es_ES" }, { "LC_ALL", "pt_BR.UTF-8" } }, "pt", "pt", true },
        { { { "LC_ALL", "de_DE" }, { "LANGUAGE", "fr:en" } },         "fr", "fr", true },
        { { { "LANGUAGE", "" }, { "LANG", "pt_PT.UTF-8" } },          "pt", "pt", true },
        { { { "LC_ALL", "es_ES@euro" } },                             "es", "es", true },
        { { { "LANGUAGE", "pt-BR" } },                                "pt", "pt", true },
    };

    for (auto& c : cases)
    {
        // The scope ends with each iteration, so every case starts from an environment holding
        // only its own variables.
        const ScopedLocaleEnvironment environment (c.environment);
        SCOPED_TRACE (juce::String ("expecting ") + c.systemLanguage);

        EXPECT_EQ (LocalisedStringsManager::getSystemLanguage(), c.systemLanguage);

        LocalisedStringsManager manager (nullptr);
        // initialiseLanguage returns true only when the system code has a translation. Otherwise
        // it installs "en" and returns false, as for "de", "c" and "".
        EXPECT_EQ (manager.initialiseLanguage(), c.recognised);
        EXPECT_EQ (manager.getLanguage(), c.installed);
    }
}

// Texts added to a language carry the same header as the language's own file.
static const juce::String frenchHeader ("language: [french]\ncountries: [fr]\n");

TEST_F (LocalisationTest, ProductTextsOverrideAndExtendTheFrameworkTexts)
{
    // The subclass gets the code and the set being built, and adds its own entries before the set
    // is installed.
    struct Extended : LocalisedStringsManager
    {
        using LocalisedStringsManager::LocalisedStringsManager;

        void loadAdditionalTranslations (const juce::String& code, juce::LocalisedStrings& mappings) override
        {
            calls.add (code);
            mappings.addStrings (juce::LocalisedStrings (frenchHeader + "\"About\" = \"Override\"\n\"probe\" = \"sonde\"", false));
        }

        juce::StringArray calls;
    };

    Extended manager (nullptr);
    ASSERT_TRUE (manager.setLanguage ("fr"));
    // The product's "About" replaces the framework's, while framework keys it does not name, such
    // as "Yes", keep their French text.
    EXPECT_EQ (juce::translate ("About"), "Override");
    EXPECT_EQ (juce::translate ("probe"), "sonde");
    EXPECT_EQ (juce::translate ("Yes"), "Oui");

    EXPECT_FALSE (manager.setLanguage ("xx"));
    // A refused code never reaches the hook, so it was called only once, for "fr".
    EXPECT_EQ (manager.calls, juce::StringArray ("fr"));
}

TEST_F (LocalisationTest, InstallingALanguageNeverShowsAHalfBuiltSet)
{
    struct Extended : LocalisedStringsManager
    {
        using LocalisedStringsManager::LocalisedStringsManager;

        void loadAdditionalTranslations (const juce::String&, juce::LocalisedStrings& mappings) override
        {
            mappings.addStrings (juce::LocalisedStrings (frenchHeader + "\"probe\" = \"sonde\"", false));
        }
    };

    Extended manager (nullptr);
    ASSERT_TRUE (manager.setLanguage ("fr"));

    // Atomics let the reader thread see the stop flag, and let the main thread read the count
    // without a data race.
    std::atomic<bool> done { false };
    std::atomic<int> untranslated { 0 };

    // Another instance's editor translating while this one installs the language again.
    std::thread reader ([&]
    {
        // Any call that does not return "sonde" means the reader saw a set without the product's
        // additions.
        while (! done)
            if (juce::translate ("probe") != "sonde")
                ++untranslated;
    });

    // Each reinstall builds a new set, so 200 rounds give the reader many chances to catch the
    // switch halfway.
    for (int i = 0; i < 200; ++i)
        manager.setLanguage ("fr");

    done = true;
    // Joining first ensures the reader has stopped before its count is read.
    reader.join();
    EXPECT_EQ (untranslated.load(), 0);
}
