#include "HostTestSupport.h"

using namespace ombrel::test;

namespace
{
    void writeBigEndian (juce::MemoryBlock& block, size_t offset, juce::uint32 value)
    {
        auto* bytes = static_cast<juce::uint8*> (block.getData()) + offset;
        bytes[0] = (juce::uint8) (value >> 24);
        bytes[1] = (juce::uint8) (value >> 16);
        bytes[2] = (juce::uint8) (value >> 8);
        bytes[3] = (juce::uint8) value;
    }

    /** Gives the hosted plug-in a state chunk of ours, wrapped the way its format's host
        wraps the plug-in's own state. */
    bool setPluginXml (juce::AudioPluginInstance& plugin, PluginFormat format, const juce::XmlElement& xml)
    {
        juce::MemoryBlock chunk;
        juce::AudioProcessor::copyXmlToBinary (xml, chunk);

        juce::MemoryBlock current;
        plugin.getStateInformation (current);

        if (format == PluginFormat::vst3)
        {
            // JUCE's VST3 host keeps the component state base64-encoded in an element of its own.
            auto outer = juce::AudioProcessor::getXmlFromBinary (current.getData(), (int) current.getSize());

            if (outer == nullptr || outer->getChildByName ("IComponent") == nullptr)
                return false;

            auto* component = outer->getChildByName ("IComponent");
            component->deleteAllTextElements();
            component->addTextElement (chunk.toBase64Encoding());

            juce::MemoryBlock wrapped;
            juce::AudioProcessor::copyXmlToBinary (*outer, wrapped);
            plugin.setStateInformation (wrapped.getData(), (int) wrapped.getSize());
            return true;
        }

        // VST2: an fxBank, whose 160-byte header ends with the chunk's size, then the chunk.
        constexpr size_t headerSize = 160;

        if (current.getSize() < headerSize || std::memcmp (current.getData(), "CcnK", 4) != 0
            || std::memcmp (static_cast<const char*> (current.getData()) + 8, "FBCh", 4) != 0)
            return false;

        juce::MemoryBlock bank (current.getData(), headerSize);
        bank.append (chunk.getData(), chunk.getSize());
        writeBigEndian (bank, 4, (juce::uint32) (bank.getSize() - 8));
        writeBigEndian (bank, headerSize - 4, (juce::uint32) chunk.getSize());
        plugin.setStateInformation (bank.getData(), (int) bank.getSize());
        return true;
    }

    double paramValue (juce::AudioPluginInstance& plugin, const char* id)
    {
        auto xml = getPluginXml (plugin);
        auto* values = xml != nullptr ? xml->getChildByName ("PARAMS") : nullptr;
        return values != nullptr ? values->getDoubleAttribute (id, -12345.0) : -12345.0;
    }

    class HostMidiMapping : public HostFormatTest {};
}

// A host sends control changes; the mapping (given through a state chunk, as MIDI learn needs
// the editor) moves the mapped parameter and leaves the others alone.
TEST_P (HostMidiMapping, ControlChangeMovesTheMappedParameter)
{
    const auto format = GetParam();
    auto plugin = loadPlugin (format);
    ASSERT_NE (plugin, nullptr);
    plugin->prepareToPlay (48000.0, 256);

    auto xml = getPluginXml (*plugin);
    ASSERT_NE (xml, nullptr);
    xml->setAttribute ("isMidiEnabled", 1);
    xml->setAttribute ("ccMidiChan", 2);

    while (auto* old = xml->getChildByName ("MIDIMAPPING"))
        xml->removeChildElement (old, true);

    auto* mapping = xml->createNewChildElement ("MIDIMAPPING");
    mapping->setAttribute ("dry", 7);
    mapping->setAttribute ("width", 20);

    ASSERT_TRUE (setPluginXml (*plugin, format, *xml));

    auto loaded = getPluginXml (*plugin);
    ASSERT_NE (loaded, nullptr);
    EXPECT_EQ (loaded->getStringAttribute ("isMidiEnabled"), "1");
    ASSERT_NE (loaded->getChildByName ("MIDIMAPPING"), nullptr);
    EXPECT_EQ (loaded->getChildByName ("MIDIMAPPING")->getStringAttribute ("dry"), "7");

    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::controllerEvent (2, 7, 127), 10);
    midi.addEvent (juce::MidiMessage::controllerEvent (2, 21, 127), 20);   // unmapped
    midi.addEvent (juce::MidiMessage::controllerEvent (5, 20, 127), 30);   // other channel
    buffer.clear();
    plugin->processBlock (buffer, midi);

    EXPECT_NEAR (paramValue (*plugin, "dry"), 18.0, 1e-6);
    EXPECT_NEAR (paramValue (*plugin, "wet"), 0.0, 1e-6);
    EXPECT_NEAR (paramValue (*plugin, "width"), 0.0, 1e-6);

    midi.clear();
    midi.addEvent (juce::MidiMessage::controllerEvent (2, 7, 0), 0);
    midi.addEvent (juce::MidiMessage::controllerEvent (2, 20, 127), 1);
    buffer.clear();
    plugin->processBlock (buffer, midi);

    EXPECT_NEAR (paramValue (*plugin, "dry"), -61.0, 1e-6);
    EXPECT_NEAR (paramValue (*plugin, "width"), 100.0, 1e-6);

    plugin->releaseResources();
}

INSTANTIATE_TEST_SUITE_P (BuiltPlugins, HostMidiMapping, ::testing::Values (PluginFormat::vst3, PluginFormat::vst2),
                          [] (const auto& info) { return std::string (formatName (info.param)); });
