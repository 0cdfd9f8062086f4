/*
 * Renders audio through the built plug-in, loaded in the format that HostFormatTest supplies, and
 * checks what a host would hear. The local helpers set parameters through the hosted parameter
 * objects, render an input block by block into a stereo buffer, make seeded noise and measure RMS.
 * Each test loads a fresh instance, prepares it and sets parameters; each set runs one 64-sample
 * block so the plug-in applies the values. It then compares rendered output: an impulse ringing
 * and decaying, equal channels, dry pass-through, mono to stereo, sane output over odd block
 * sizes, and identical rendering after a state round trip.
 */
#include "HostTestSupport.h"
#include "support/AudioChecks.h"

#include <cmath>

using namespace ombrel::test;

using ombrel::test::isSane;

namespace
{
    using Plugin = juce::AudioPluginInstance;

    // RMS over the whole length of one channel.
    float rms (const juce::AudioBuffer<float>& b, int ch)
    {
        return b.getRMSLevel (ch, 0, b.getNumSamples());
    }

    /** Host sets through the hosted parameter objects. */
    void setParameters (Plugin& plugin, std::initializer_list<std::pair<const char*, float>> values)
    {
        auto& params = plugin.getParameters();

        for (auto& [name, normalised] : values)
        {
            const int index = findParameter (plugin, name);
            // An ASSERT in a void helper returns only from this helper; the calling test goes on.
            ASSERT_GE (index, 0) << name;
            // Values are normalised to 0..1, as a host sends them.
            params[index]->setValue (normalised);
        }

        // Runs one 64-sample block so the plug-in picks up the sets before the caller renders.
        processBlocks (plugin, 1, 64);
    }

    // Renders input in blocks of blockSize, with a shorter last block. For example, 1000 samples
    // at 512 give blocks of 512 and 488.
    juce::AudioBuffer<float> run (Plugin& plugin, const juce::AudioBuffer<float>& input, int blockSize)
    {
        juce::AudioBuffer<float> output (2, input.getNumSamples());
        juce::AudioBuffer<float> block (2, blockSize);
        juce::MidiBuffer midi;

        for (int start = 0; start < input.getNumSamples(); start += blockSize)
        {
            const int n = juce::jmin (blockSize, input.getNumSamples() - start);
            // Passing true for avoidReallocating shrinks the last block without freeing its
            // memory.
            block.setSize (2, n, false, false, true);

            // jmin picks channel 0 for both output channels when the input has only one, so a mono
            // input feeds left and right.
            for (int ch = 0; ch < 2; ++ch)
                block.copyFrom (ch, 0, input, juce::jmin (ch, input.getNumChannels() - 1), start, n);

            // The MIDI buffer stays empty for every block.
            plugin.processBlock (block, midi);

            for (int ch = 0; ch < 2; ++ch)
                output.copyFrom (ch, start, block, ch, 0, n);
        }

        return output;
    }

    // A seeded Random makes the noise repeat between runs; the samples lie in [-level, level).
    juce::AudioBuffer<float> noise (int channels, int numSamples, int seed, float level = 0.2f)
    {
        juce::AudioBuffer<float> b (channels, numSamples);
        juce::Random random (seed);

        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < numSamples; ++i)
                b.setSample (ch, i, (random.nextFloat() * 2.0f - 1.0f) * level);

        return b;
    }
}

TEST_P (HostFormatTest, ImpulseRingsAndDecaysOnBothChannelsAtCommonRates)
{
    for (double rate : { 44100.0, 48000.0, 96000.0 })
    {
        // Each rate gets a fresh instance, loaded and prepared at that rate.
        auto plugin = loadPlugin (GetParam(), rate, 512);
        ASSERT_NE (plugin, nullptr);
        plugin->prepareToPlay (rate, 512);

        // Two seconds of input holding a unit impulse at sample 0 on both channels.
        juce::AudioBuffer<float> input (2, (int) rate * 2);
        input.clear();
        input.setSample (0, 0, 1.0f);
        input.setSample (1, 0, 1.0f);

        // With the dry path bypassed, all output after the impulse comes from the wet path.
        setParameters (*plugin, { { "Bypass Dry Signal", 1.0f } });
        auto out = run (*plugin, input, 512);
        ASSERT_TRUE (isSane (out)) << rate;

        // A quarter second at each end of the output: at 48000 Hz, 12000 samples from 0 and from
        // 84000.
        const int quarter = (int) rate / 4;
        juce::AudioBuffer<float> early (2, quarter), late (2, quarter);

        for (int ch = 0; ch < 2; ++ch)
        {
            early.copyFrom (ch, 0, out, ch, 0, quarter);
            late.copyFrom (ch, 0, out, ch, out.getNumSamples() - quarter, quarter);
            EXPECT_GT (rms (early, ch), 1e-4f) << rate << " ch " << ch;
            // The tail must have less than half the RMS of the start.
            EXPECT_LT (rms (late, ch), rms (early, ch) * 0.5f) << rate << " ch " << ch;
        }

        plugin->releaseResources();
    }
}

TEST_P (HostFormatTest, WidthZeroWithoutDryGivesIdenticalOutputs)
{
    auto plugin = loadPlugin (GetParam());
    ASSERT_NE (plugin, nullptr);
    plugin->prepareToPlay (48000.0, 256);
    // With dry bypassed and width 0, both outputs must match exactly.
    setParameters (*plugin, { { "Bypass Dry Signal", 1.0f }, { "Width", 0.0f } });

    auto out = run (*plugin, noise (2, 4096, 11), 256);

    // The first 1024 samples are left out of the comparison.
    for (int i = 1024; i < 4096; ++i)
        ASSERT_EQ (out.getSample (0, i), out.getSample (1, i)) << i;
}

TEST_P (HostFormatTest, WetBypassedPassesTheInputAfterTheWetRamp)
{
    auto plugin = loadPlugin (GetParam());
    ASSERT_NE (plugin, nullptr);
    plugin->prepareToPlay (48000.0, 256);

    auto input = noise (2, 4096, 5, 0.5f);
    setParameters (*plugin, { { "Bypass Wet Signal", 1.0f } });
    // Samples from 256 on are compared against the input with a tolerance of 1e-6.
    auto out = run (*plugin, input, 256);

    // The throw-away block of the parameter set already ran the ramp; from here on only dry.
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 256; i < 4096; ++i)
            ASSERT_NEAR (out.getSample (ch, i), input.getSample (ch, i), 1e-6f) << ch << " " << i;
}

TEST_P (HostFormatTest, MonoInputFeedsBothOutputs)
{
    auto plugin = loadPlugin (GetParam());
    ASSERT_NE (plugin, nullptr);

    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (juce::AudioChannelSet::mono());
    layout.outputBuses.add (juce::AudioChannelSet::stereo());

    // Formats that refuse a mono input skip this test.
    if (! plugin->setBusesLayout (layout))
        GTEST_SKIP() << "this host format cannot switch the plug-in to a mono input";

    plugin->prepareToPlay (48000.0, 512);
    auto out = run (*plugin, noise (1, 8192, 2), 512);

    // The channels must be exactly equal and, as checked below, not silent.
    for (int i = 0; i < 8192; ++i)
        ASSERT_EQ (out.getSample (0, i), out.getSample (1, i)) << i;

    EXPECT_GT (rms (out, 0), 0.0f);
}

TEST_P (HostFormatTest, OddBlocksAndRateChangesStaySaneAndSilenceEndsInZeros)
{
    // The host announces its largest block; JUCE's wrappers size their own buffers from it.
    auto plugin = loadPlugin (GetParam());
    ASSERT_NE (plugin, nullptr);
    // The block size announced here is 4096, the largest size used below.
    plugin->prepareToPlay (48000.0, 4096);

    juce::MidiBuffer midi;
    juce::Random random (9);

    // The sizes include an empty block, single samples, 33 and the announced maximum.
    for (int size : { 0, 1, 7, 64, 512, 4096, 33, 1 })
    {
        juce::AudioBuffer<float> b (2, size);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < size; ++i)
                b.setSample (ch, i, random.nextFloat() - 0.5f);

        plugin->processBlock (b, midi);
        ASSERT_TRUE (isSane (b)) << size;
    }

    // A new rate and block size without a release in between.
    plugin->prepareToPlay (96000.0, 128);
    juce::AudioBuffer<float> impulse (2, 128);
    impulse.clear();
    impulse.setSample (0, 0, 1.0f);
    impulse.setSample (1, 0, 1.0f);
    plugin->processBlock (impulse, midi);
    ASSERT_TRUE (isSane (impulse));

    juce::AudioBuffer<float> silence (2, 128);
    float lastPeak = 1.0f;

    // 96000 * 20 / 128 = 15000 blocks: twenty seconds of silence at the new rate.
    for (int b = 0; b < 96000 * 20 / 128; ++b)
    {
        silence.clear();
        plugin->processBlock (silence, midi);
        ASSERT_TRUE (isSane (silence)) << "block " << b;
        // lastPeak is overwritten on every block, so only the last block's peak is compared with
        // zero.
        lastPeak = juce::jmax (silence.getMagnitude (0, 0, 128), silence.getMagnitude (1, 0, 128));
    }

    // The output must be exactly zero, not merely small.
    EXPECT_EQ (lastPeak, 0.0f);
}

TEST_P (HostFormatTest, StateRoundTripRendersTheSameSampleForSample)
{
    auto original = loadPlugin (GetParam());
    ASSERT_NE (original, nullptr);
    original->prepareToPlay (48000.0, 256);
    // Values a float holds exactly: a state stores values rounded to single precision.
    setParameters (*original, { { "Num Modes", 0.33f }, { "Width", 0.25f }, { "Dry", 0.5f },
                                { "Constraint Active", 1.0f }, { "Base Freq", 0.25f },
                                { "Relaxation", 0.5f }, { "Inharmonicity", 0.5f } });

    juce::MemoryBlock hostState;
    // The host's state blob, from which the plugin XML is extracted.
    original->getStateInformation (hostState);

    auto xml = extractPluginXml (hostState);
    ASSERT_NE (xml, nullptr);
    ASSERT_NE (xml->getChildByName ("PARAMS"), nullptr);
    // numModes must differ from 200, which shows the moved Num Modes reached the state.
    EXPECT_NE (xml->getChildByName ("PARAMS")->getDoubleAttribute ("numModes"), 200.0);

    auto restored = loadPlugin (GetParam());
    ASSERT_NE (restored, nullptr);
    // The state goes into an instance that has not been prepared yet.
    restored->setStateInformation (hostState.getData(), (int) hostState.getSize());

    // A rate change clears the original's resonators and filters; a silent warm-up lets every
    // gain ramp and cutoff glide of both instances settle.
    original->prepareToPlay (44100.0, 256);
    original->prepareToPlay (48000.0, 256);
    restored->prepareToPlay (48000.0, 256);

    juce::AudioBuffer<float> silence (2, 4096);
    silence.clear();
    // These outputs are discarded; the warm-up only advances both instances to the same point.
    run (*original, silence, 256);
    run (*restored, silence, 256);

    // One second of noise at 48 kHz.
    auto input = noise (2, 48000, 21);
    auto a = run (*original, input, 256);
    auto b = run (*restored, input, 256);

    // Exact equality, sample for sample, on both channels.
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < a.getNumSamples(); ++i)
            ASSERT_EQ (a.getSample (ch, i), b.getSample (ch, i)) << ch << " " << i;
}
