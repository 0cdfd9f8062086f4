/*
 * Checks the embedded translation texts and OmbrelLocalisedStringsManager. Each language file must
 * carry its two header lines and the same eleven keys as English. setLanguage must install a
 * language's texts, together with the framework's, for juce::translate, and an unknown code must
 * leave the installed texts untouched. Every literal that the framework and product sources pass
 * to TRANS or translate must have a non-blank entry in each language. The sources are scanned as
 * plain text by a small parser, and the installed mappings are cleared after every test.
 */
#include <gtest/gtest.h>

#include "product/editor/OmbrelLocalisedStringsManager.h"
#include "resources/EmbeddedTranslations.h"

#include "OmbrelSourceTree.h"

#include <cstring>

namespace
{
    juce::String embedded (const juce::String& name)
    {
        // Reads an embedded text by name as UTF-8, using the size it reports rather than looking
        // for a terminator.
        const auto text = EmbeddedTranslations::find (name.toRawUTF8());
        return juce::String::fromUTF8 (text.data, (int) text.size);
    }

    /** The texts that the sources hand to the translation function as string literals (adjacent
        literals joined, escapes resolved); calls with a variable are left to the caller. */
    juce::StringArray translatedLiteralsIn (const juce::File& root)
    {
        juce::StringArray keys;

        for (auto& file : root.findChildFiles (juce::File::findFiles, true, "*.cpp;*.h"))
        {
            const auto source = file.loadFileAsString();

            for (auto* call : { "TRANS (", "translate (" })
            {
                // Each search restarts one character past the previous match, so every call in a
                // file is visited.
                for (int start = source.indexOf (call); start >= 0; start = source.indexOf (start + 1, call))
                {
                    auto p = source.getCharPointer() + (start + (int) std::strlen (call));
                    juce::String key;
                    bool literal = false;

                    // Reads a run of adjacent string literals: "a" "b" yields the key ab. The loop
                    // ends at the first character after whitespace that is not an opening quote.
                    for (;;)
                    {
                        p = p.findEndOfWhitespace();

                        if (*p != '"')
                            break;

                        literal = true;
                        ++p;

                        while (! p.isEmpty() && *p != '"')
                        {
                            auto c = p.getAndAdvance();

                            // Only \n and \t become control characters; any other escaped
                            // character, such as a quote or a backslash, is kept as itself.
                            if (c == '\\')
                            {
                                c = p.getAndAdvance();
                                c = c == 'n' ? '\n' : c == 't' ? '\t' : c;
                            }

                            key += juce::String::charToString (c);
                        }

                        // An unterminated literal at the end of the text stops the loop here
                        // without stepping past the end.
                        if (! p.isEmpty())
                            ++p;
                    }

                    // A key counts only when the literals are followed directly by the closing
                    // parenthesis, so TRANS ("a" + name), or a call starting with a variable, adds
                    // nothing.
                    if (literal && *p == ')')
                        keys.addIfNotAlreadyThere (key);
                }
            }
        }

        return keys;
    }

    class OmbrelTranslationsTest : public ::testing::Test
    {
    protected:
        // Removes whatever mappings a test installed, so later tests start with no translation
        // installed.
        void TearDown() override { juce::LocalisedStrings::setCurrentMappings (nullptr); }
    };
}

TEST_F (OmbrelTranslationsTest, TextsCarryTheElevenKeysWithTheirHeaders)
{
    // The English file maps every key to itself, so its keys serve as the reference set for the
    // other languages.
    const juce::LocalisedStrings english (embedded ("ombrel_en"), false);
    const auto englishKeys = english.getMappings().getAllKeys();
    ASSERT_EQ (englishKeys.size(), 11);

    for (auto& key : englishKeys)
        EXPECT_EQ (english.getMappings()[key], key);

    const std::pair<const char*, const char*> headers[] = {
        { "en", "language: [english]" }, { "fr", "language: [french]" },
        { "es", "language: [spanish]" }, { "pt", "language: [portuguese (br)]" },
    };

    for (auto& [code, header] : headers)
    {
        SCOPED_TRACE (code);
        const auto text = embedded (juce::String ("ombrel_") + code);
        const auto lines = juce::StringArray::fromLines (text);
        EXPECT_EQ (lines[0], header);
        EXPECT_EQ (lines[1], "countries: [" + juce::String (code) + "]");

        auto keys = juce::LocalisedStrings (text, false).getMappings().getAllKeys();
        auto expected = englishKeys;
        // Both arrays are sorted case-sensitively before comparing, so only the set of keys
        // matters, not their order in the file.
        keys.sort (false);
        expected.sort (false);
        EXPECT_EQ (keys, expected);
    }
}

TEST_F (OmbrelTranslationsTest, ProductTextsFollowTheLanguage)
{
    OmbrelLocalisedStringsManager manager (nullptr);

    const std::pair<const char*, const char*> cases[] = {
        { "fr", "Nombre de r\xc3\xa9sonateurs" },
        { "es", "N\xc3\xbamero de resonadores" },
        { "pt", "N\xc3\xbamero de ressonadores" },
        { "en", "Number of resonators" },
    };

    for (auto& [code, expected] : cases)
    {
        SCOPED_TRACE (code);
        // setLanguage must return true for each of these four codes.
        ASSERT_TRUE (manager.setLanguage (code));
        EXPECT_EQ (juce::translate ("Number of resonators"), juce::String (juce::CharPointer_UTF8 (expected)));
    }

    ASSERT_TRUE (manager.setLanguage ("fr"));
    EXPECT_EQ (juce::translate ("Controls the gains of the resonators according to their frequencies"),
               juce::String (juce::CharPointer_UTF8 ("Contr\xc3\xb4le les gains des r\xc3\xa9sonateurs selon leurs fr\xc3\xa9quences")));
    // The framework's texts are installed alongside.
    EXPECT_EQ (juce::translate ("about"), juce::String (juce::CharPointer_UTF8 ("\xc3\xa0 propos")));
}

TEST_F (OmbrelTranslationsTest, UnknownCodeLeavesTheInstalledTexts)
{
    OmbrelLocalisedStringsManager manager (nullptr);
    ASSERT_TRUE (manager.setLanguage ("fr"));
    // Keeps the installed object and its size so the failed call can be shown to leave both
    // unchanged.
    auto* installed = juce::LocalisedStrings::getCurrentMappings();
    const auto before = installed->getMappings().size();

    EXPECT_FALSE (manager.setLanguage ("de"));
    EXPECT_EQ (juce::LocalisedStrings::getCurrentMappings(), installed);
    EXPECT_EQ (installed->getMappings().size(), before);
    EXPECT_EQ (juce::translate ("Number of resonators"), juce::String (juce::CharPointer_UTF8 ("Nombre de r\xc3\xa9sonateurs")));
}

// Texts added to the interface without entries in the translation texts stayed English in every
// language.
TEST_F (OmbrelTranslationsTest, EveryTranslatedTextOfTheSourcesHasAnEntryInEveryLanguage)
{
    const juce::File sources (OMBREL_SOURCE_DIR);
    auto keys = translatedLiteralsIn (sources.getChildFile ("framework"));
    keys.addArray (translatedLiteralsIn (sources.getChildFile ("product")));
    // The floor of 80 keys and the check for a known product key stop a scan that finds nothing
    // from letting the loop below pass with nothing to check.
    ASSERT_GT (keys.size(), 80) << "the sources were not found or not read";
    ASSERT_TRUE (keys.contains ("Number of resonators")) << "product texts are scanned";

    // Texts translated from tables of names: the preset details' labels and the presets manager's banks.
    keys.mergeArray ({ "Name", "Bank", "Author", "Description", "Factory", "Designers", "User" });

    OmbrelLocalisedStringsManager manager (nullptr);

    for (auto* code : { "fr", "es", "pt" })
    {
        ASSERT_TRUE (manager.setLanguage (code));
        const auto& mappings = juce::LocalisedStrings::getCurrentMappings()->getMappings();
        const auto installed = mappings.getAllKeys();

        for (auto& key : keys)
        {
            SCOPED_TRACE (juce::String (code) + ": " + key);
            EXPECT_TRUE (installed.contains (key));
            // A key that is present but whose value is empty or blank would still leave the text
            // untranslated, so presence and content are both checked.
            EXPECT_TRUE (mappings[key].trim().isNotEmpty());
        }
    }
}
