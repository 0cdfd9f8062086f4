#include <gtest/gtest.h>

#include "framework/core/state/FendleUntrustedInput.h"

#include <limits>

using namespace fendle;

namespace
{
    juce::String nested (int depth, const char* open = "<a>", const char* close = "</a>")
    {
        return juce::String::repeatedString (open, depth) + juce::String::repeatedString (close, depth);
    }
}

TEST (UntrustedXml, ShapeChecks)
{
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
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_EQ (untrusted::isXmlShapeAcceptable (c.text.toRawUTF8(), c.text.getNumBytesAsUTF8()), c.accepted);
    }

    EXPECT_NE (untrusted::parseXml ("<R><a/></R>"), nullptr);
    EXPECT_EQ (untrusted::parseXml (nested (5000)), nullptr);
    EXPECT_EQ (untrusted::parseXml ("not xml"), nullptr);
}

TEST (UntrustedNumbers, IntegerReadingLikeTheCLibraryWithoutWrapping)
{
    constexpr auto max64 = std::numeric_limits<juce::int64>::max();
    constexpr auto min64 = std::numeric_limits<juce::int64>::min();

    const struct { const char* text; juce::int64 expected; } cases[] = {
        { "1736000000000", 1736000000000LL }, { "  -42", -42 }, { "+7", 7 }, { "12abc", 12 },
        { "abc", 0 }, { "", 0 }, { "-", 0 }, { "9223372036854775807", max64 },
        { "9223372036854775808", max64 }, { "99999999999999999999999", max64 },
        { "-9223372036854775808", min64 }, { "-99999999999999999999999", min64 },
    };

    for (auto& c : cases)
        EXPECT_EQ (untrusted::readInteger (c.text), c.expected) << c.text;

    EXPECT_EQ (untrusted::readInt ("99999999999"), std::numeric_limits<int>::max());
    EXPECT_EQ (untrusted::readInt ("-99999999999"), std::numeric_limits<int>::min());
}

TEST (UntrustedNumbers, SinglePrecisionRoundingHoldsHugeValues)
{
    EXPECT_EQ (untrusted::roundToSingle (0.1), (double) 0.1f);
    EXPECT_EQ (untrusted::roundToSingle (1e300), (double) std::numeric_limits<float>::max());
    EXPECT_EQ (untrusted::roundToSingle (-1e300), (double) -std::numeric_limits<float>::max());
}
