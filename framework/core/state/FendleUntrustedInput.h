#pragma once

#include <juce_core/juce_core.h>

namespace fendle
{

/** Helpers for text that comes from outside: host state chunks, preset and settings files. */
namespace untrusted
{
    /** Deeper nesting than any state of ours; the dependency's parser recurses once per level. */
    constexpr int maximumXmlDepth = 64;

    /** Larger than any text of ours: state chunks, preset, curve and settings files, clipboard. */
    constexpr juce::int64 maximumXmlBytes = 16 * 1024 * 1024;

    /** True when the XML text nests no deeper than maximumDepth and carries no document type,
        entity declaration or entity reference other than the five predefined ones and numeric
        characters (the dependency would expand them, following external ones into files). The
        text is not otherwise checked. */
    bool isXmlShapeAcceptable (const char* utf8, size_t numBytes, int maximumDepth = maximumXmlDepth);

    /** The one way outside XML is read: size cap, shape check, then the dependency's parser on
        the checked text. Null when any step refuses or the text does not parse. */
    std::unique_ptr<juce::XmlElement> parseXml (const juce::String& text, int maximumDepth = maximumXmlDepth);

    /** parseXml for raw bytes, which must also be valid UTF-8 (a leading byte-order mark is
        skipped); the text ends at the first zero byte. */
    std::unique_ptr<juce::XmlElement> parseXmlBytes (const void* data, size_t numBytes,
                                                     int maximumDepth = maximumXmlDepth);

    /** parseXmlBytes on a regular file of at most maximumBytes (never a pipe or device, which
        could block or never end). */
    std::unique_ptr<juce::XmlElement> readXmlFile (const juce::File& file, juce::int64 maximumBytes = maximumXmlBytes,
                                                   int maximumDepth = maximumXmlDepth);

    /** The C library's integer reading: leading blanks, a sign, then digits; anything else reads
        as 0. Values past the 64-bit range are clamped to it instead of wrapping. */
    juce::int64 readInteger (const juce::String& text) noexcept;

    /** readInteger clamped into the int range. */
    int readInt (const juce::String& text) noexcept;

    /** The nearest single-precision value, with values past its range held at its largest finite
        value (a plain conversion would be undefined there). */
    double roundToSingle (double value) noexcept;
}

} // namespace fendle
