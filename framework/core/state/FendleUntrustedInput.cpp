/*
 * Guards every read of outside text. XML goes through a size cap and a byte scan that limits
 * nesting depth and refuses document types and any entity other than the predefined and numeric
 * ones. Only then is it passed to juce::parseXML. Raw bytes must additionally be valid UTF-8 up to
 * the first zero byte, and files go through readRegularFile with a size cap. Integer parsing
 * clamps instead of wrapping, and conversion to single precision holds out-of-range values at the
 * largest finite float.
 */
#include "framework/core/state/FendleUntrustedInput.h"
#include "framework/core/platform/FendleFileSystem.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

namespace fendle::untrusted
{

namespace
{
    // Compares only while bytes remain before end, so a prefix longer than the rest of the buffer
    // is a mismatch rather than a read past it.
    bool startsWith (const char* p, const char* end, const char* prefix) noexcept
    {
        const auto length = std::strlen (prefix);
        return (size_t) (end - p) >= length && std::memcmp (p, prefix, length) == 0;
    }

    // Position just past the first occurrence of the terminator, or the end when there is none.
    const char* skipPast (const char* p, const char* end, const char* terminator) noexcept
    {
        const auto length = std::strlen (terminator);

        for (; p < end; ++p)
            if ((size_t) (end - p) >= length && std::memcmp (p, terminator, length) == 0)
                return p + length;

        return end;
    }

    // Only the predefined escapes and numeric characters: any other name would send the
    // dependency looking for a declaration, which may name an outside file.
    bool isPlainReference (const char* p, const char* end) noexcept
    {
        // A '#' alone is enough; the digits after it are not checked.
        if (p < end && *p == '#')
            return true;

        // Each name includes its semicolon, so &amp; passes while &ampx or &foo; is refused.
        for (auto* name : { "amp;", "lt;", "gt;", "quot;", "apos;" })
            if (startsWith (p, end, name))
                return true;

        return false;
    }
}

bool isXmlShapeAcceptable (const char* text, size_t numBytes, int maximumDepth)
{
    // A null pointer is acceptable only when it stands for no bytes at all.
    if (text == nullptr)
        return numBytes == 0;

    const char* p = text;
    const char* const end = text + numBytes;
    int depth = 0;

    while (p < end)
    {
        if (*p != '<')
        {
            if (*p == '&' && ! isPlainReference (p + 1, end))
                return false;

            ++p;
            continue;
        }

        // The comment and CDATA prefixes must be tested before the shorter <! prefix, which
        // refuses everything else starting with it. Comment, CDATA and processing-instruction
        // bodies are skipped whole, so an & inside them is not checked, and an unterminated one
        // runs to the end and is accepted.
        if (startsWith (p, end, "<!--"))
        {
            p = skipPast (p + 4, end, "-->");
        }
        else if (startsWith (p, end, "<![CDATA["))
        {
            p = skipPast (p + 9, end, "]]>");
        }
        else if (startsWith (p, end, "<!"))
        {
            // Document type declarations and their entities have no place in our data.
            return false;
        }
        else if (startsWith (p, end, "<?"))
        {
            p = skipPast (p + 2, end, "?>");
        }
        else if (startsWith (p, end, "</"))
        {
            // Never below zero, so that stray closing tags cannot hide deeper nesting later on.
            depth = juce::jmax (0, depth - 1);
            p = skipPast (p + 2, end, ">");
        }
        else
        {
            // An opening tag: find its end outside quoted attribute values.
            char quote = 0;
            bool selfClosing = false;
            // q starts after the '<', so q - 1 below never points before p.
            const char* q = p + 1;

            for (; q < end; ++q)
            {
                const char c = *q;

                // References are checked inside quoted attribute values too.
                if (c == '&' && ! isPlainReference (q + 1, end))
                    return false;

                if (quote != 0)
                {
                    if (c == quote)
                        quote = 0;
                }
                else if (c == '"' || c == '\'')
                {
                    quote = c;
                }
                else if (c == '>')
                {
                    // A tag counts as self-closing when '/' stands just before the '>'. For
                    // example, <a/> leaves the depth unchanged while <a> raises it by one.
                    selfClosing = *(q - 1) == '/';
                    break;
                }
            }

            // Depth counts the open elements. With the default maximum of 64, the 65th nested
            // opening tag is refused.
            if (! selfClosing && ++depth > maximumDepth)
                return false;

            // A tag that never closes ends the scan; it has still been counted in the depth.
            p = q < end ? q + 1 : end;
        }
    }

    return true;
}

std::unique_ptr<juce::XmlElement> parseXml (const juce::String& text, int maximumDepth)
{
    // The count excludes the terminating zero.
    const auto numBytes = text.getNumBytesAsUTF8();

    // Empty text is refused, since it cannot hold an element.
    if (numBytes == 0 || (juce::int64) numBytes > maximumXmlBytes
        || ! isXmlShapeAcceptable (text.toRawUTF8(), numBytes, maximumDepth))
        return {};

    return juce::parseXML (text);
}

std::unique_ptr<juce::XmlElement> parseXmlBytes (const void* data, size_t numBytes, int maximumDepth)
{
    if (data == nullptr || numBytes == 0 || (juce::int64) numBytes > maximumXmlBytes)
        return {};

    auto* text = static_cast<const char*> (data);

    // A UTF-8 byte-order mark is dropped before validation and parsing.
    if (numBytes >= 3 && juce::CharPointer_UTF8::isByteOrderMark (text))
    {
        text += 3;
        numBytes -= 3;
    }

    // The text stops at the first zero byte, or at numBytes when there is none.
    const auto length = (size_t) (std::find (text, text + numBytes, 0) - text);

    // The cast to int holds, because numBytes is at most maximumXmlBytes (16 MiB).
    if (! juce::CharPointer_UTF8::isValidString (text, (int) length))
        return {};

    return parseXml (juce::String::fromUTF8 (text, (int) length), maximumDepth);
}

std::unique_ptr<juce::XmlElement> readXmlFile (const juce::File& file, juce::int64 maximumBytes, int maximumDepth)
{
    juce::MemoryBlock data;

    // The stricter of the caller's limit and the global cap applies.
    if (! readRegularFile (file, juce::jmin (maximumBytes, maximumXmlBytes), data))
        return {};

    return parseXmlBytes (data.getData(), data.getSize(), maximumDepth);
}

juce::int64 readInteger (const juce::String& text) noexcept
{
    auto p = text.getCharPointer().findEndOfWhitespace();
    bool negative = false;

    if (*p == '-' || *p == '+')
    {
        negative = *p == '-';
        ++p;
    }

    // Accumulate as a negative number, whose range holds the smallest 64-bit value too.
    constexpr auto lowest = std::numeric_limits<juce::int64>::min();
    // Example: "-9223372036854775808" accumulates exactly to lowest and is returned as it is.
    // Unsigned "12" accumulates to -12 and is returned as 12.
    juce::int64 result = 0;
    bool clamped = false;

    for (; *p >= '0' && *p <= '9'; ++p)
    {
        const int digit = (int) (*p - '0');

        // Tests result * 10 - digit < lowest without overflowing. Integer division truncates
        // toward zero, so for digit 8 the bound is -922337203685477580 and that result still fits,
        // while for digit 9 the bound is -922337203685477579 and the same result clamps.
        if (result < (lowest + digit) / 10)
        {
            clamped = true;
            result = lowest;
            // Once clamped, the remaining digits are consumed but leave the result at lowest.
            continue;
        }

        if (! clamped)
            result = result * 10 - digit;
    }

    if (negative)
        return result;

    // Negating lowest would overflow, so a positive text at or past the limit, such as
    // "9999999999999999999", returns the largest value.
    return result == lowest ? std::numeric_limits<juce::int64>::max() : -result;
}

int readInt (const juce::String& text) noexcept
{
    return (int) juce::jlimit ((juce::int64) std::numeric_limits<int>::min(),
                               (juce::int64) std::numeric_limits<int>::max(),
                               readInteger (text));
}

double roundToSingle (double value) noexcept
{
    // NaN is passed through unchanged.
    if (std::isnan (value))
        return value;

    // Infinities and values past the float range become ±FLT_MAX, while in-range values round. For
    // example, 1e39 gives FLT_MAX, and 0.1 gives about 0.10000000149.
    return (double) (float) juce::jlimit ((double) -FLT_MAX, (double) FLT_MAX, value);
}

} // namespace fendle::untrusted
