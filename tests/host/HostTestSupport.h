/*
 * Helpers for host tests that load the built plug-in through JUCE's VST3 or VST2 hosting, run its
 * audio callback, and read or replace its saved state. State access goes through
 * getStateInformation. extractPluginXml digs the plug-in's own XML out of the host format's
 * wrapper. setPluginXml builds that wrapper back from the current state, so the plug-in receives
 * data shaped like what its host would give it. paramValue and lastPresetAttribute pick single
 * values out of that XML, so each call serialises the whole state anew.
 */
#pragma once

#include <gtest/gtest.h>

#include <juce_audio_processors/juce_audio_processors.h>

#include "OmbrelArtefacts.h"

namespace ombrel::test
{

enum class PluginFormat { vst3, vst2 };

inline const char* formatName (PluginFormat f) { return f == PluginFormat::vst3 ? "VST3" : "VST2"; }

/** Loads the built plug-in the way a host does: scan the file, then instantiate its description. */
inline std::unique_ptr<juce::AudioPluginInstance> loadPlugin (PluginFormat format,
                                                              double sampleRate = 48000.0,
                                                              int blockSize = 512,
                                                              juce::PluginDescription* descriptionOut = nullptr)
{
    juce::AudioPluginFormatManager manager;
    std::unique_ptr<juce::AudioPluginFormat> pluginFormat;
    juce::String path;

    if (format == PluginFormat::vst3)
    {
        pluginFormat = std::make_unique<juce::VST3PluginFormat>();
        path = OMBREL_VST3_PATH;
    }
    else
    {
        pluginFormat = std::make_unique<juce::VSTPluginFormat>();
        path = OMBREL_VST2_PATH;
    }

    juce::OwnedArray<juce::PluginDescription> found;
    // The scan fills found with one description per plug-in type the file holds; only the first
    // one is used.
    pluginFormat->findAllTypesForFile (found, path);

    if (found.isEmpty())
        return nullptr;

    // The description is copied out even when the instantiation below then fails.
    if (descriptionOut != nullptr)
        *descriptionOut = *found.getFirst();

    juce::String error;
    // The error text is dropped, so a failed instantiation shows only as a null result.
    auto instance = pluginFormat->createInstanceFromDescription (*found.getFirst(), sampleRate, blockSize, error);
    return instance;
}

/** The plug-in's own state element, found inside whatever the format wraps around it. */
inline std::unique_ptr<juce::XmlElement> extractPluginXml (const juce::MemoryBlock& state)
{
    // These bytes mark a block that getXmlFromBinary can read, and the search tries each offset
    // where they occur.
    const char magic[] = { 'V', 'C', '2', '!' };
    const auto* data = static_cast<const char*> (state.getData());
    const auto size = (int) state.getSize();

    // The bound keeps the marker and the size field after it inside the block. Only the first
    // offset that holds the marker is parsed, and whatever it yields is returned, null included.
    for (int i = 0; i + 8 < size; ++i)
    {
        if (std::memcmp (data + i, magic, 4) != 0)
            continue;

        auto xml = juce::AudioProcessor::getXmlFromBinary (data + i, size - i);

        // JUCE's VST3 host wraps the component state, base64-encoded, in an element of its own.
        if (xml != nullptr && xml->hasTagName ("VST3PluginState"))
        {
            // The IComponent text is the component state in base64. Decoding it and searching
            // again removes one more layer, so the caller gets the plug-in's element rather than
            // the VST3 wrapper.
            if (auto* component = xml->getChildByName ("IComponent"))
            {
                juce::MemoryBlock inner;
                inner.fromBase64Encoding (component->getAllSubText());
                return extractPluginXml (inner);
            }
        }

        return xml;
    }

    // A block with no marker, an empty one included, gives nullptr.
    return nullptr;
}

inline std::unique_ptr<juce::XmlElement> getPluginXml (juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock state;
    plugin.getStateInformation (state);
    return extractPluginXml (state);
}

/** Index of the hosted parameter with this name, -1 when absent. */
inline int findParameter (juce::AudioPluginInstance& plugin, const juce::String& name)
{
    auto& params = plugin.getParameters();

    // Names are compared up to 256 characters and the first match wins, so a duplicate name hides
    // any later parameter with that name.
    for (int i = 0; i < params.size(); ++i)
        if (params[i]->getName (256) == name)
            return i;

    return -1;
}

inline void processBlocks (juce::AudioPluginInstance& plugin, int numBlocks, int blockSize,
                           const std::function<void (juce::AudioBuffer<float>&, int)>& fill = {})
{
    // The buffer has at least two channels, or more when the plug-in's buses need them.
    juce::AudioBuffer<float> buffer (juce::jmax (2, plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels()),
                                     blockSize);
    // Nothing is ever added to this MIDI buffer, so every block carries no events.
    juce::MidiBuffer midi;

    for (int b = 0; b < numBlocks; ++b)
    {
        // Clearing each block means fill starts from silence and the previous output is never fed
        // back in; without fill, the plug-in processes silence.
        buffer.clear();

        if (fill)
            fill (buffer, b);

        plugin.processBlock (buffer, midi);
    }
}

inline void writeBigEndian (juce::MemoryBlock& block, size_t offset, juce::uint32 value)
{
    // The caller must keep offset + 4 inside the block. The value is stored most significant byte
    // first: 0x488 becomes 00 00 04 88.
    auto* bytes = static_cast<juce::uint8*> (block.getData()) + offset;
    bytes[0] = (juce::uint8) (value >> 24);
    bytes[1] = (juce::uint8) (value >> 16);
    bytes[2] = (juce::uint8) (value >> 8);
    bytes[3] = (juce::uint8) value;
}

/** Gives the hosted plug-in a state chunk of ours, wrapped the way its format's host
    wraps the plug-in's own state. */
inline bool setPluginXml (juce::AudioPluginInstance& plugin, PluginFormat format, const juce::XmlElement& xml)
{
    juce::MemoryBlock chunk;
    juce::AudioProcessor::copyXmlToBinary (xml, chunk);

    juce::MemoryBlock current;
    // The current state supplies the wrapper, so every field outside the plug-in's own data keeps
    // its present value.
    plugin.getStateInformation (current);

    if (format == PluginFormat::vst3)
    {
        // JUCE's VST3 host keeps the component state base64-encoded in an element of its own.
        auto outer = juce::AudioProcessor::getXmlFromBinary (current.getData(), (int) current.getSize());

        // When the current state is not XML with an IComponent child, the function returns false
        // and sets nothing.
        if (outer == nullptr || outer->getChildByName ("IComponent") == nullptr)
            return false;

        auto* component = outer->getChildByName ("IComponent");
        // The old base64 text must go first; adding without removing would append to it and
        // corrupt the decoded chunk.
        component->deleteAllTextElements();
        component->addTextElement (chunk.toBase64Encoding());

        juce::MemoryBlock wrapped;
        juce::AudioProcessor::copyXmlToBinary (*outer, wrapped);
        plugin.setStateInformation (wrapped.getData(), (int) wrapped.getSize());
        return true;
    }

    // VST2: an fxBank, whose 160-byte header ends with the chunk's size, then the chunk.
    constexpr size_t headerSize = 160;

    // Only a chunk-based bank is rebuilt: the magic at offset 0 and the bank type at offset 8 must
    // both match, or the function returns false with nothing set.
    if (current.getSize() < headerSize || std::memcmp (current.getData(), "CcnK", 4) != 0
        || std::memcmp (static_cast<const char*> (current.getData()) + 8, "FBCh", 4) != 0)
        return false;

    juce::MemoryBlock bank (current.getData(), headerSize);
    bank.append (chunk.getData(), chunk.getSize());
    // Both sizes are written after appending. Offset 4 counts every byte after the first eight, so
    // a 1000-byte chunk makes a 1160-byte bank with 1152 at offset 4 and 1000 at offset 156.
    writeBigEndian (bank, 4, (juce::uint32) (bank.getSize() - 8));
    writeBigEndian (bank, headerSize - 4, (juce::uint32) chunk.getSize());
    plugin.setStateInformation (bank.getData(), (int) bank.getSize());
    return true;
}

inline double paramValue (juce::AudioPluginInstance& plugin, const char* id)
{
    auto xml = getPluginXml (plugin);
    auto* values = xml != nullptr ? xml->getChildByName ("PARAMS") : nullptr;
    // A missing state, PARAMS element or attribute all yield -12345.0, so a missing value fails a
    // comparison instead of passing as zero.
    return values != nullptr ? values->getDoubleAttribute (id, -12345.0) : -12345.0;
}

/** An attribute of the state's "lastPreset" record (the current preset); empty when absent. */
inline juce::String lastPresetAttribute (juce::AudioPluginInstance& plugin, const char* name)
{
    auto xml = getPluginXml (plugin);
    auto* record = xml != nullptr ? xml->getChildByName ("lastPreset") : nullptr;
    return record != nullptr ? record->getStringAttribute (name) : juce::String();
}

// Test fixtures derive from this, and GetParam gives each instance the format to hand to
// loadPlugin.
class HostFormatTest : public ::testing::TestWithParam<PluginFormat> {};

} // namespace ombrel::test
