#include "framework/core/presets/FendlePresetFileManagerHelpers.h"

#include <cstring>

namespace fendle
{

namespace
{
    // Preset and curve elements nest a few levels; the dependency's parser recurses once per
    // level, so a hostile text of a few megabytes could otherwise exhaust the stack.
    constexpr int maximumXmlDepth = 128;

    bool skipPast (juce::String::CharPointerType& p, const char* terminator)
    {
        const auto index = p.indexOf (juce::CharPointer_ASCII (terminator));

        if (index < 0)
            return false;

        p += index + (int) std::strlen (terminator);
        return true;
    }

    bool isNestingShallow (const juce::String& text)
    {
        int depth = 0;
        auto p = text.getCharPointer();

        for (;;)
        {
            const auto c = p.getAndAdvance();

            if (c == 0)
                return true;

            if (c != '<')
                continue;

            if (p.compareUpTo (juce::CharPointer_ASCII ("!--"), 3) == 0)
            {
                if (! skipPast (p, "-->"))
                    return true;

                continue;
            }

            if (p.compareUpTo (juce::CharPointer_ASCII ("![CDATA["), 8) == 0)
            {
                if (! skipPast (p, "]]>"))
                    return true;

                continue;
            }

            if (*p == '?')
            {
                if (! skipPast (p, "?>"))
                    return true;

                continue;
            }

            const bool special = *p == '!';
            const bool closing = *p == '/';
            juce::juce_wchar quote = 0, previous = 0;

            for (;;)
            {
                const auto t = p.getAndAdvance();

                if (t == 0)
                    return true;

                if (quote != 0)
                {
                    if (t == quote)
                        quote = 0;
                }
                else if (t == '"' || t == '\'')
                {
                    quote = t;
                }
                else if (t == '>')
                {
                    if (closing)
                        --depth;
                    else if (! special && previous != '/' && ++depth > maximumXmlDepth)
                        return false;

                    break;
                }

                if (! juce::CharacterFunctions::isWhitespace (t))
                    previous = t;
            }
        }
    }
}

std::unique_ptr<juce::XmlElement> presetfiles::parseUntrustedXml (const juce::String& text)
{
    if (text.isEmpty() || ! isNestingShallow (text))
        return {};

    return juce::parseXML (text);
}

bool presetfiles::isReferenceRecordTag (const juce::String& tag)
{
    return tag.equalsIgnoreCase (referenceTag) || tag.endsWithIgnoreCase (olderReferenceSuffix);
}

bool presetfiles::isPlainRelativePath (const juce::String& path)
{
    if (path.isEmpty() || path.startsWithChar ('/') || path.startsWithChar ('~')
        || juce::File::isAbsolutePath (path))
        return false;

    for (auto& segment : juce::StringArray::fromTokens (path, "/", {}))
        if (segment.isEmpty() || segment == "." || segment == "..")
            return false;

    return ! path.endsWithChar ('/');
}

juce::String presetfiles::withoutControlCharacters (const juce::String& text)
{
    juce::String result;

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();

        if (c >= 32 && c != 127)
            result << juce::String::charToString (c);
    }

    return result;
}

} // namespace fendle
