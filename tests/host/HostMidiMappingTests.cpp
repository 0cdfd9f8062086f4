#include "HostTestSupport.h"

using namespace ombrel::test;

namespace
{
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
