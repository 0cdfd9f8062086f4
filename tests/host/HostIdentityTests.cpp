/*
 * Tests run once for each plug-in format (VST3 and VST2) and check what a host sees of the built
 * plug-in: its reported identity and capabilities, the bus layouts it accepts, finite output at
 * several sample rates and block sizes, the XML element its state carries, and that automating
 * each parameter reaches the stored value. Each test loads a fresh instance through loadPlugin and
 * reads its state back through getPluginXml, and allFinite is the shared check on processed audio.
 */
#include "HostTestSupport.h"

#include <cmath>

using namespace ombrel::test;

namespace
{
    // Scans every sample of every channel and returns false at the first NaN or infinity; a buffer
    // with no channels or no samples passes.
    bool allFinite (const juce::AudioBuffer<float>& buffer)
    {
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                if (! std::isfinite (buffer.getSample (ch, i)))
                    return false;

        return true;
    }
}

TEST_P (HostFormatTest, PluginShowsItsIdentity)
{
    juce::PluginDescription description;
    auto plugin = loadPlugin (GetParam(), 48000.0, 512, &description);
    ASSERT_NE (plugin, nullptr);

    EXPECT_EQ (description.name, "Ombrel");
    EXPECT_EQ (description.manufacturerName, "Halvex");
    EXPECT_TRUE (description.version.startsWith ("1.2.1")) << description.version;
    EXPECT_FALSE (description.isInstrument);
    EXPECT_EQ (description.numInputChannels, 2);
    EXPECT_EQ (description.numOutputChannels, 2);

    // Only VST3 exposes a category string; for VST2 the unique ID is compared with the four
    // characters packed into an int, the first character in the highest byte.
    if (GetParam() == PluginFormat::vst3)
        EXPECT_TRUE (description.category.contains ("Fx")) << description.category;
    else
        EXPECT_EQ (description.uniqueId, (int) juce::ByteOrder::bigEndianInt ("hxOb"));

    EXPECT_TRUE (plugin->acceptsMidi());
    EXPECT_FALSE (plugin->producesMidi());
    EXPECT_TRUE (plugin->hasEditor());
    EXPECT_DOUBLE_EQ (plugin->getTailLengthSeconds(), 120.0);
}

TEST_P (HostFormatTest, AcceptsStereoAndMonoInputWithStereoOutput)
{
    auto plugin = loadPlugin (GetParam());
    ASSERT_NE (plugin, nullptr);

    using Set = juce::AudioChannelSet;
    auto layout = [] (const Set& in, const Set& out)
    {
        juce::AudioProcessor::BusesLayout l;
        l.inputBuses.add (in);
        l.outputBuses.add (out);
        return l;
    };

    EXPECT_TRUE (plugin->checkBusesLayoutSupported (layout (Set::stereo(), Set::stereo())));
    EXPECT_TRUE (plugin->checkBusesLayoutSupported (layout (Set::mono(), Set::stereo())));

    // A VST2 plug-in cannot refuse a layout to its host; the VST3 one refuses mono output.
    if (GetParam() == PluginFormat::vst3)
    {
        EXPECT_FALSE (plugin->checkBusesLayoutSupported (layout (Set::stereo(), Set::mono())));
        EXPECT_FALSE (plugin->checkBusesLayoutSupported (layout (Set::mono(), Set::mono())));
    }
}

TEST_P (HostFormatTest, PreparesAndProcessesAtSeveralRatesAndBlockSizes)
{
    auto plugin = loadPlugin (GetParam());
    ASSERT_NE (plugin, nullptr);

    // The last pair pairs a low rate with a 7-sample block, far from the power-of-two sizes of the
    // others.
    const std::pair<double, int> settings[] = { { 44100.0, 64 }, { 48000.0, 512 }, { 96000.0, 4096 }, { 22050.0, 7 } };

    for (auto [rate, block] : settings)
    {
        // Releasing before every prepare makes each pass start from a released instance, as a host
        // does when it changes rate or block size.
        plugin->releaseResources();
        plugin->prepareToPlay (rate, block);

        juce::AudioBuffer<float> buffer (2, block);
        juce::MidiBuffer midi;
        // Seeded with 1 for each setting, so every run feeds the same noise, in the range -1 to 1.
        juce::Random random (1);

        for (int b = 0; b < 4; ++b)
        {
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < block; ++i)
                    buffer.setSample (ch, i, random.nextFloat() * 2.0f - 1.0f);

            // Processing is in place, so the buffer holds the output when it is checked; ASSERT
            // ends the test at the first block with a non-finite sample.
            plugin->processBlock (buffer, midi);
            ASSERT_TRUE (allFinite (buffer)) << rate << " Hz, block " << block;
        }
    }

    plugin->releaseResources();
}

TEST_P (HostFormatTest, StateCarriesThePluginElement)
{
    auto plugin = loadPlugin (GetParam());
    ASSERT_NE (plugin, nullptr);

    auto xml = getPluginXml (*plugin);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "Ombrel");
    // The fallback of 0 differs from the expected -1, so a missing attribute fails as well as a
    // wrong one.
    EXPECT_EQ (xml->getIntAttribute ("pluginEditorWidth", 0), -1);
    EXPECT_EQ (xml->getStringAttribute ("isMidiEnabled"), "0");

    auto* params = xml->getChildByName ("PARAMS");
    ASSERT_NE (params, nullptr);
    // Compared as text, so both the value and its written form of one decimal place must match.
    EXPECT_EQ (params->getStringAttribute ("numModes"), "200.0");
    EXPECT_FALSE (params->hasAttribute ("internal"));
}

// Host automation must reach the parameters. With index-based parameters and MIDI input, the
// VST3 wrapper's parameter IDs must not collide with its MIDI-controller parameters.
TEST_P (HostFormatTest, AutomationOfEachParameterMovesThatParameter)
{
    auto plugin = loadPlugin (GetParam());
    ASSERT_NE (plugin, nullptr);
    plugin->prepareToPlay (48000.0, 256);

    // Each target pairs the name findParameter looks up and the attribute id in PARAMS with the
    // normalised value set and the plain value expected back, e.g. 0.5 on Num Modes is read back
    // as 505.
    struct Target { const char* name; const char* id; float normalised; double expected; };
    const Target targets[] = {
        { "Num Modes", "numModes", 0.5f, 505.0 },
        { "Constraint Active", "constraintActive", 1.0f, 1.0 },
        { "Relaxation", "relaxation", 0.25f, 25.0 },
        { "Base Freq", "baseFreq", 0.5f, 510.0 },
        { "Inharmonicity", "inharmonicity", 0.5f, 0.5 },
        { "Master Decay", "masterDecay", 1.0f, 10.0 },
        { "Hipass Freq", "hipassFreq", 1.0f, 20000.0 },
        { "Lowpass Freq", "lowpassFreq", 0.0f, 20.0 },
        { "Bypass Filter", "bypassFilter", 1.0f, 1.0 },
        { "Width", "width", 0.5f, 50.0 },
        { "Dry", "dry", 1.0f, 18.0 },
        { "Wet", "wet", 0.0f, -61.0 },
        { "Bypass Dry Signal", "bypassDrySignal", 1.0f, 1.0 },
        { "Bypass Wet Signal", "bypassWetSignal", 1.0f, 1.0 },
        { "Dry/Wet Link", "dryWetLink", 1.0f, 1.0 },
    };

    auto& params = plugin->getParameters();

    // Set once each, in order, right after construction: a host restoring a project does so.
    for (auto& t : targets)
    {
        const int index = findParameter (*plugin, t.name);
        ASSERT_GE (index, 0) << t.name;
        EXPECT_TRUE (params[index]->isAutomatable()) << t.name;

        // A block is processed after each change so the new value goes through a process call
        // before the next parameter is set.
        params[index]->setValue (t.normalised);
        processBlocks (*plugin, 1, 256);
    }

    auto xml = getPluginXml (*plugin);
    ASSERT_NE (xml, nullptr);
    auto* values = xml->getChildByName ("PARAMS");
    ASSERT_NE (values, nullptr);

    // The fallback of -12345 lies outside every expected value, so a parameter missing from PARAMS
    // fails instead of passing by chance.
    for (auto& t : targets)
        EXPECT_NEAR (values->getDoubleAttribute (t.id, -12345.0), t.expected, 1e-3) << t.id;

    plugin->releaseResources();
}

INSTANTIATE_TEST_SUITE_P (BuiltPlugins, HostFormatTest, ::testing::Values (PluginFormat::vst3, PluginFormat::vst2),
                          [] (const auto& info) { return std::string (formatName (info.param)); });
