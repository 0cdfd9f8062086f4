#pragma once

#include <juce_core/juce_core.h>

namespace fendle
{

/** Helpers for text that comes from outside: host state chunks, preset and settings files. */
namespace untrusted
{
    /** Deeper nesting than any state of ours; the dependency's parser recurses once per level. */
    constexpr int maximumXmlDepth = 64;

    /** True when the XML text nests no deeper than maximumDepth and carries no document type
        declaration (whose entities the dependency would expand). The text is not otherwise checked. */
    bool isXmlShapeAcceptable (const char* utf8, size_t numBytes, int maximumDepth = maximumXmlDepth);

    /** Parses the text when its shape is acceptable; null otherwise or when it does not parse. */
    std::unique_ptr<juce::XmlElement> parseXml (const juce::String& text, int maximumDepth = maximumXmlDepth);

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
