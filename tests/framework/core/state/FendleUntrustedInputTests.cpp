/*
 * Tests the guards placed between untrusted input and the XML and number parsers.
 * isXmlShapeAcceptable screens raw text for nesting depth, document types and undeclared entities.
 * The tests expect parseXml, parseXmlBytes and readXmlFile to return null when that screen, the
 * UTF-8 check, a byte cap or the file-type check refuses the input. The number readers must clamp
 * at the limits of their type instead of wrapping.
 */
#include <gtest/gtest.h>

#include "framework/core/state/FendleUntrustedInput.h"

#include <cstring>
#include <limits>
#include <sys/stat.h>

using namespace fendle;

namespace
{
    // Builds depth opening tags followed by as many closing ones, so the result is well formed and
    // exactly depth levels deep; nested (2) gives <a><a></a></a>.
    juce::String nested (int depth, const char* open = "<a>", const char* close = "</a>")
    {
        return juce::String::repeatedString (open, depth) + juce::String::repeatedString (close, depth);
    }
}

TEST (UntrustedXml, ShapeChecks)
{
    // Each case pairs text with its expected verdict, and what is the label SCOPED_TRACE prints on
    // failure. The depth cases sit on either side of maximumXmlDepth. The quoted case puts "/>"
    // inside an attribute value, so a scanner that took it for a self-close would count too little
    // depth.
    const struct { const char* what; juce::String text; bool accepted; } cases[] = {
        { "plain state", "<Ombrel a=\"1\"><PARAMS dry=\"0.5\"/><X><Y/></X></Ombrel>", true },
        { "declaration and comment", "<?xml version=\"1.0\"?><!-- <a><a><a> --><R/>", true },
        { "at the limit", nested (untrusted::maximumXmlDepth), true },
        { "one past the limit", nested (untrusted::maximumXmlDepth + 1), false },
        { "very deep", nested (100000), false },
        { "unclosed deep", juce::String::repeatedString ("<a>", 10000), false },
        { "self-closing siblings", "<R>" + juce::String::repeatedString ("<a/>", 10000) + "</R>", true },
        { "closing markers inside quotes", nested (untrusted::maximumXmlDepth + 1, "<a x=\"/>\">"), false },
        { "stray closing tags first", juce::String::repeatedString ("</a>", 100) + nested (100), false },
        { "document type", "<!DOCTYPE R [<!ENTITY a \"aaaa\">]><R>&a;</R>", false },
        { "CDATA holding tags", "<R><![CDATA[<a><a><a>]]></R>", true },
        { "predefined and numeric escapes", "<R a=\"&amp;&lt;&gt;&quot;&apos;&#65;&#x42;\">&amp;</R>", true },
        { "ampersand inside CDATA and comment", "<R><![CDATA[&e;]]><!-- &e; --></R>", true },
        { "external document type", "<!DOCTYPE R SYSTEM \"/dev/zero\"><R>&e;</R>", false },
        { "undeclared entity in text", "<R>&e;</R>", false },
        { "undeclared entity in an attribute", "<R a=\"&e;\"/>", false },
        { "entity in an unquoted place", "<R &e;/>", false },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The length is given in UTF-8 bytes rather than characters because the check reads the
        // raw buffer.
        EXPECT_EQ (untrusted::isXmlShapeAcceptable (c.text.toRawUTF8(), c.text.getNumBytesAsUTF8()), c.accepted);
    }

    EXPECT_NE (untrusted::parseXml ("<R><a/></R>"), nullptr);
    // Nesting 5000 levels deep and text that is not XML both come back as null, not as a partial
    // tree.
    EXPECT_EQ (untrusted::parseXml (nested (5000)), nullptr);
    EXPECT_EQ (untrusted::parseXml ("not xml"), nullptr);
}

TEST (UntrustedXml, BytesMustBeUtf8AndUnderTheCap)
{
    const char plain[] = "<R a=\"\xc3\xa9\"/>";
    const char bom[] = "\xef\xbb\xbf<R a=\"\xc3\xa9\"/>";

    // The same attribute, with and without a leading byte-order mark, must parse to the same
    // value, so the mark never ends up in the text.
    for (auto* text : { plain, bom })
    {
        auto xml = untrusted::parseXmlBytes (text, std::strlen (text));
        ASSERT_NE (xml, nullptr);
        EXPECT_EQ (xml->getStringAttribute ("a"), juce::String::fromUTF8 ("\xc3\xa9"));
    }

    const char invalid[] = "<R a=\"\xc3\x28\"/>";
    // sizeof minus one drops the terminating null so only the document bytes are passed; a null
    // pointer with zero length is refused as well.
    EXPECT_EQ (untrusted::parseXmlBytes (invalid, sizeof (invalid) - 1), nullptr);
    EXPECT_EQ (untrusted::parseXmlBytes (nullptr, 0), nullptr);

    juce::MemoryBlock big;
    big.append ("<R>", 3);
    // setSize with true fills the new space with zeros, so the block starts with an opening tag
    // and is exactly one byte over maximumXmlBytes.
    big.setSize ((size_t) untrusted::maximumXmlBytes + 1, true);
    EXPECT_EQ (untrusted::parseXmlBytes (big.getData(), big.getSize()), nullptr);
}

TEST (UntrustedXml, FilesAreReadOnlyWhenRegularAndNeverFollowADocumentType)
{
    // createTempFile only yields an unused name; createDirectory turns it into the folder that
    // holds every fixture and is deleted at the end.
    const auto folder = juce::File::createTempFile ("xmlreader");
    ASSERT_TRUE (folder.createDirectory());
    const auto fifo = folder.getChildFile ("fifo");
    // mkfifo with mode 0600 creates the pipe; ext.dtd then declares the entity e, so the
    // document-type cases would resolve to a value if they were ever followed.
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);
    folder.getChildFile ("ext.dtd").replaceWithText ("<!ENTITY e \"-7\">");

    // Writes text into a new file in the folder and returns that file, so fixtures can be built
    // inline inside the refused array.
    const auto write = [&] (const char* name, const juce::String& text)
    {
        const auto file = folder.getChildFile (name);
        file.replaceWithText (text);
        return file;
    };

    // A document naming a pipe or a device must be refused before anything is opened: reading
    // the pipe would block for ever, the device would never end.
    const juce::File refused[] = {
        fifo, juce::File ("/dev/zero"), folder, folder.getChildFile ("missing"), write ("empty", {}),
        write ("pipe-dtd", "<!DOCTYPE R SYSTEM \"" + fifo.getFullPathName() + "\"><R a=\"&e;\"/>"),
        write ("file-dtd", "<!DOCTYPE R SYSTEM \"ext.dtd\"><R a=\"&e;\"/>"),
        write ("internal", "<!DOCTYPE R [<!ENTITY e \"-7\">]><R a=\"&e;\"/>"),
    };

    for (auto& file : refused)
        EXPECT_EQ (untrusted::readXmlFile (file), nullptr) << file.getFileName();

    // The second argument is a byte cap: the four-byte file <R/> is over a cap of three and is
    // refused.
    EXPECT_EQ (untrusted::readXmlFile (write ("capped", "<R/>"), 3), nullptr);

    // A declaration, a newline and the predefined &amp; escape are all allowed, and the escape is
    // decoded to a plain ampersand.
    auto xml = untrusted::readXmlFile (write ("ok", "<?xml version=\"1.0\"?>\n<R a=\"&amp;\"/>"));
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getStringAttribute ("a"), "&");

    folder.deleteRecursively();
}

TEST (UntrustedNumbers, IntegerReadingLikeTheCLibraryWithoutWrapping)
{
    constexpr auto max64 = std::numeric_limits<juce::int64>::max();
    constexpr auto min64 = std::numeric_limits<juce::int64>::min();

    // Past the int64 range the result clamps to its maximum or minimum instead of wrapping. Text
    // starting with digits keeps them and drops the rest; text with no digits gives zero.
    const struct { const char* text; juce::int64 expected; } cases[] = {
        { "1736000000000", 1736000000000LL }, { "  -42", -42 }, { "+7", 7 }, { "12abc", 12 },
        { "abc", 0 }, { "", 0 }, { "-", 0 }, { "9223372036854775807", max64 },
        { "9223372036854775808", max64 }, { "99999999999999999999999", max64 },
        { "-9223372036854775808", min64 }, { "-99999999999999999999999", min64 },
    };

    for (auto& c : cases)
        EXPECT_EQ (untrusted::readInteger (c.text), c.expected) << c.text;

    // readInt clamps the same way, to the int range.
    EXPECT_EQ (untrusted::readInt ("99999999999"), std::numeric_limits<int>::max());
    EXPECT_EQ (untrusted::readInt ("-99999999999"), std::numeric_limits<int>::min());
}

TEST (UntrustedNumbers, SinglePrecisionRoundingHoldsHugeValues)
{
    // 0.1 is rounded to the nearest float and widened back. Values beyond the float range clamp to
    // the largest finite float of the same sign instead of becoming infinite.
    EXPECT_EQ (untrusted::roundToSingle (0.1), (double) 0.1f);
    EXPECT_EQ (untrusted::roundToSingle (1e300), (double) std::numeric_limits<float>::max());
    EXPECT_EQ (untrusted::roundToSingle (-1e300), (double) -std::numeric_limits<float>::max());
}
