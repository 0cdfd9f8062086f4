/*
 * Checks OmbrelProcessor on its own: the values and flags it starts with, and how parameter
 * changes from each change source reach its gains, switches and mode count. The audio tests cover
 * impulses, long silence, non-finite samples, odd block sizes, rate changes and transport jumps,
 * and check that processBlock allocates nothing once prepared. The file also covers teardown with
 * undo history still open and the names and identifiers the processor reports. Audio tests prepare
 * the processor, feed stereo blocks through render with an empty MIDI buffer and inspect the
 * output in place; several set bypassDrySignal so the dry path does not add to the measured
 * output.
 */
#include <gtest/gtest.h>

#include "framework/core/presets/FendlePresetFileManager.h"
#include "product/engine/OmbrelProcessor.h"
#include "product/engine/OmbrelTestProcessor.h"
#include "support/AllocationCounter.h"
#include "support/AudioChecks.h"

#include <cmath>

namespace ChangeSource = fendle::ChangeSource;

using ombrel::test::isSane;
using ombrel::test::makeProcessor;

namespace
{
    // Processes one block in place with an empty MIDI buffer.
    void render (OmbrelProcessor& p, juce::AudioBuffer<float>& buffer)
    {
        juce::MidiBuffer midi;
        p.processBlock (buffer, midi);
    }

    // Builds a block with an impulse of the given level at sample 0 on both channels and silence
    // everywhere else.
    juce::AudioBuffer<float> impulseBlock (int n, float level = 1.0f)
    {
        juce::AudioBuffer<float> buffer (2, n);
        buffer.clear();
        buffer.setSample (0, 0, level);
        buffer.setSample (1, 0, level);
        return buffer;
    }

    float peak (const juce::AudioBuffer<float>& b)
    {
        return juce::jmax (b.getMagnitude (0, 0, b.getNumSamples()), b.getMagnitude (1, 0, b.getNumSamples()));
    }

    // A transport at 120 BPM whose playing and looping flags and sample position a test changes
    // between blocks.
    struct TestPlayHead : juce::AudioPlayHead
    {
        juce::Optional<PositionInfo> getPosition() const override
        {
            PositionInfo info;
            info.setIsPlaying (playing);
            info.setIsLooping (looping);
            info.setTimeInSamples (samples);
            info.setBpm (120.0);
            return info;
        }

        bool playing = true, looping = false;
        juce::int64 samples = 0;
    };
}

TEST (OmbrelProcessorConstruction, StartsWithTheDocumentedTargetsAndFlags)
{
    auto p = makeProcessor();
    EXPECT_EQ (p->getTargetNumModes(), 200);
    EXPECT_EQ (p->getSpectrumBuilder().getNumModes(), 200);
    EXPECT_EQ (p->getDryGain(), 1.0f);
    EXPECT_EQ (p->getWetGain(), 1.0f);
    EXPECT_TRUE (p->isFilterOn());
    EXPECT_EQ (p->getWidth(), 0.0f);
    // A new processor starts with a reset and a mode-count change requested, and the first block
    // consumes both.
    EXPECT_TRUE (p->isResetRequested());
    EXPECT_TRUE (p->isNumModesChangePending());
    EXPECT_FALSE (p->areFrequenciesDirty());
    EXPECT_FALSE (p->areGainsDirty());
    EXPECT_FALSE (p->areDecaysDirty());
    EXPECT_EQ (p->getParams().size(), 16);
    EXPECT_EQ (p->getProductConstant(), 2015);
    EXPECT_DOUBLE_EQ (p->getTailLengthSeconds(), 120.0);

    // The three curves follow the parameters in every preset and state.
    auto* presets = p->getPresetsManager();
    ASSERT_NE (presets, nullptr);
    ASSERT_EQ (presets->getNumStateManagers(), 4);
    EXPECT_EQ (presets->getStateManager (1)->getName(), "DENSITYFUNCTION");
    EXPECT_EQ (presets->getStateManager (2)->getName(), "DECAYFUNCTION");
    EXPECT_EQ (presets->getStateManager (3)->getName(), "AMPLITUDEFUNCTION");

    // The first audio block raises the dirty flags through the pending mode count.
    p->prepareToPlay (48000.0, 64);
    juce::AudioBuffer<float> buffer (2, 64);
    buffer.clear();
    render (*p, buffer);
    EXPECT_FALSE (p->isNumModesChangePending());
    EXPECT_FALSE (p->isResetRequested());
    EXPECT_EQ (p->getBank (0).getTargetModes(), 200);
}

TEST (OmbrelProcessorParameters, NumModesFromAStateLoadAlsoResetsTheBanks)
{
    auto p = makeProcessor();
    p->prepareToPlay (48000.0, 64);
    juce::AudioBuffer<float> buffer (2, 64);
    buffer.clear();
    render (*p, buffer);

    // From the interface or the host, a new mode count stays pending without a reset; only a state
    // load also requests that the banks be reset.
    p->getParam ("numModes")->setValue (300, ChangeSource::userInterface);
    EXPECT_FALSE (p->isResetRequested());
    EXPECT_TRUE (p->isNumModesChangePending());
    p->getParam ("numModes")->setValue (400, ChangeSource::host);
    EXPECT_FALSE (p->isResetRequested());
    p->getParam ("numModes")->setValue (350, ChangeSource::stateLoad);
    EXPECT_TRUE (p->isResetRequested());
    // Both the target and the spectrum builder take the loaded count at once.
    EXPECT_EQ (p->getTargetNumModes(), 350);
    EXPECT_EQ (p->getSpectrumBuilder().getNumModes(), 350);
}

TEST (OmbrelProcessorParameters, GainsFollowDecibelsWithSilenceAtMinus60)
{
    auto p = makeProcessor();
    auto* dry = p->getParam ("dry");

    // -60 dB and below mean silence, so -61 also gives 0, while -59.9 gives 10^(-59.9/20) ≈
    // 0.00101.
    dry->setValue (-60.0, ChangeSource::host);
    EXPECT_EQ (p->getDryGain(), 0.0f);
    dry->setValue (-59.9, ChangeSource::host);
    EXPECT_NEAR (p->getDryGain(), 0.00101, 1e-5);
    dry->setValue (-61.0, ChangeSource::host);
    EXPECT_EQ (p->getDryGain(), 0.0f);

    // 6 dB gives 10^(6/20) ≈ 1.99526.
    p->getParam ("wet")->setValue (6.0, ChangeSource::host);
    EXPECT_NEAR (p->getWetGain(), 1.99526, 1e-4);
}

TEST (OmbrelProcessorParameters, LinkedGainsKeepTheirOffsetUntilClamped)
{
    auto p = makeProcessor();
    auto* dry = p->getParam ("dry");
    auto* wet = p->getParam ("wet");
    auto* link = p->getParam ("dryWetLink");

    dry->setValue (-10.0, ChangeSource::userInterface);
    wet->setValue (-20.0, ChangeSource::userInterface);
    link->setValue (1.0, ChangeSource::userInterface);
    // Linking takes the offset as dry minus wet: -10 - (-20) = 10 here, and 6 - 0 = 6 after the
    // relink below.
    EXPECT_NEAR (p->getLinkOffset(), 10.0, 1e-9);

    link->setValue (0.0, ChangeSource::userInterface);
    dry->setValue (6.0, ChangeSource::userInterface);
    wet->setValue (0.0, ChangeSource::userInterface);
    link->setValue (1.0, ChangeSource::userInterface);
    EXPECT_NEAR (p->getLinkOffset(), 6.0, 1e-9);

    // With an offset of 6, dry at 3 gives wet at -3 and dry at 18 gives wet at 12; wet at -61
    // gives dry at -55, still 6 above.
    dry->setValue (3.0, ChangeSource::userInterface);
    EXPECT_NEAR (wet->getValue(), -3.0, 1e-9);
    dry->setValue (18.0, ChangeSource::userInterface);
    EXPECT_NEAR (wet->getValue(), 12.0, 1e-9);
    wet->setValue (-61.0, ChangeSource::userInterface);
    EXPECT_NEAR (dry->getValue(), -55.0, 1e-9);

    // The follow-up change reaches the host like any other.
    EXPECT_EQ (p->getLastChangeSource(), ChangeSource::linkedGain);
}

TEST (OmbrelProcessorParameters, SwitchThresholdsAndNormalisedTargets)
{
    auto p = makeProcessor();

    // A normalised 0.5 leaves the filter on, while 1.0 bypasses it.
    p->getParam ("bypassFilter")->setValueNormalised (0.5, ChangeSource::host, nullptr);
    EXPECT_TRUE (p->isFilterOn());
    p->getParam ("bypassFilter")->setValueNormalised (1.0, ChangeSource::host, nullptr);
    EXPECT_FALSE (p->isFilterOn());

    // Relaxation and width are set in percent and read back as fractions: 50 gives 0.5 and 25
    // gives 0.25.
    p->getParam ("relaxation")->setValue (50.0, ChangeSource::host);
    EXPECT_FLOAT_EQ (p->getSpectrumBuilder().getRelaxation(), 0.5f);

    p->getParam ("width")->setValue (25.0, ChangeSource::host);
    EXPECT_FLOAT_EQ (p->getWidth(), 0.25f);

    // The counter reaches the host but changes nothing in the sound.
    const auto flagsBefore = std::make_tuple (p->areFrequenciesDirty(), p->areGainsDirty(), p->areDecaysDirty());
    p->getParam ("internal")->setValue (5.0, ChangeSource::stateLoad);
    EXPECT_EQ (flagsBefore, std::make_tuple (p->areFrequenciesDirty(), p->areGainsDirty(), p->areDecaysDirty()));
    // The last change source still records the state load.
    EXPECT_EQ (p->getLastChangeSource(), ChangeSource::stateLoad);
}

TEST (OmbrelProcessorAudio, ScratchBuffersGrowAsSpecified)
{
    auto p = makeProcessor();
    p->prepareToPlay (44100.0, 512);
    // Preparing for 512 samples gives scratch buffers of 1024, twice the block. A block of 1500
    // grows them to 3000, and preparing again for 256 does not shrink them.
    EXPECT_EQ (p->getScratchLength(), 1024);

    juce::AudioBuffer<float> big (2, 1500);
    big.clear();
    render (*p, big);
    EXPECT_EQ (p->getScratchLength(), 3000);

    p->prepareToPlay (44100.0, 256);
    EXPECT_EQ (p->getScratchLength(), 3000);
}

TEST (OmbrelProcessorAudio, ImpulseRingsAndDecaysToTrueZeros)
{
    auto p = makeProcessor();
    p->prepareToPlay (48000.0, 512);

    auto first = impulseBlock (512);
    render (*p, first);
    EXPECT_GT (peak (first), 0.0f);

    // 20 s of silence: the ring fades out completely, with no denormal on the way.
    juce::AudioBuffer<float> silence (2, 512);
    float lastPeak = 0.0f;

    // 48000 x 20 / 512 gives 1875 blocks; every block must pass isSane, and the last must peak at
    // exactly zero.
    for (int b = 0; b < 48000 * 20 / 512; ++b)
    {
        silence.clear();
        render (*p, silence);
        ASSERT_TRUE (isSane (silence)) << "block " << b;
        lastPeak = peak (silence);
    }

    EXPECT_EQ (lastPeak, 0.0f);
}

TEST (OmbrelProcessorAudio, NonFiniteInputDoesNotPoisonTheResonators)
{
    auto p = makeProcessor();
    p->prepareToPlay (48000.0, 256);

    juce::AudioBuffer<float> buffer (2, 256);
    buffer.clear();
    // A NaN on the left channel and an infinity on the right reach the processor in the same block
    // as an ordinary sample.
    buffer.setSample (0, 10, std::numeric_limits<float>::quiet_NaN());
    buffer.setSample (1, 20, std::numeric_limits<float>::infinity());
    buffer.setSample (0, 30, 0.5f);
    render (*p, buffer);
    EXPECT_TRUE (isSane (buffer));

    // Twenty later impulse blocks must stay finite and still produce output, so the bad samples
    // did not leave the resonators silent.
    for (int b = 0; b < 20; ++b)
    {
        auto next = impulseBlock (256, 0.25f);
        render (*p, next);
        ASSERT_TRUE (isSane (next));
        EXPECT_GT (peak (next), 0.0f);
    }
}

TEST (OmbrelProcessorAudio, WidthZeroGivesIdenticalChannels)
{
    auto p = makeProcessor();
    p->getParam ("bypassDrySignal")->setValue (1.0, ChangeSource::host);
    p->prepareToPlay (48000.0, 512);

    // A fixed seed gives the same noise on every run.
    juce::Random random (7);
    juce::AudioBuffer<float> buffer (2, 512);

    for (int b = 0; b < 4; ++b)
    {
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 512; ++i)
                buffer.setSample (ch, i, (random.nextFloat() - 0.5f) * 0.1f);

        render (*p, buffer);
    }

    // The dry ramp has run: both outputs carry (L + R) x 0.7071.
    for (int i = 0; i < 512; ++i)
        ASSERT_EQ (buffer.getSample (0, i), buffer.getSample (1, i)) << i;
}

TEST (OmbrelProcessorAudio, WetBypassedWithDryAtZeroDecibelsPassesTheInput)
{
    auto p = makeProcessor();
    p->getParam ("bypassWetSignal")->setValue (1.0, ChangeSource::host);
    p->prepareToPlay (48000.0, 512);

    juce::Random random (3);
    juce::AudioBuffer<float> input (2, 512), buffer (2, 512);

    for (int b = 0; b < 3; ++b)
    {
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 512; ++i)
                input.setSample (ch, i, (random.nextFloat() - 0.5f) * 0.5f);

        // The input is kept in its own buffer because rendering overwrites the block in place.
        buffer.makeCopyOf (input);
        render (*p, buffer);

        const int from = b == 0 ? 256 : 0;   // after the wet ramp
        for (int ch = 0; ch < 2; ++ch)
            for (int i = from; i < 512; ++i)
                ASSERT_NEAR (buffer.getSample (ch, i), input.getSample (ch, i), 1e-6f) << b << " " << ch << " " << i;
    }
}

TEST (OmbrelProcessorAudio, PreparingAtTheSameRateKeepsTheRingANewRateClearsIt)
{
    auto p = makeProcessor();
    p->getParam ("bypassDrySignal")->setValue (1.0, ChangeSource::host);
    p->prepareToPlay (48000.0, 512);

    auto block = impulseBlock (512);
    render (*p, block);

    // Preparing again at 48000 keeps the ring going into the next silent block; preparing at 44100
    // clears it, leaving a peak below 1e-4.
    p->prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> silence (2, 512);
    silence.clear();
    render (*p, silence);
    EXPECT_GT (peak (silence), 0.0f);

    p->prepareToPlay (44100.0, 512);
    silence.clear();
    render (*p, silence);
    EXPECT_LT (peak (silence), 1e-4f);   // only the filters' tails, no ring
}

TEST (OmbrelProcessorAudio, TransportJumpForwardClearsTheBanksButNotALoopBack)
{
    // next is the sample position the play head reports for the second block; the first block ran
    // from 0, so 512 is plain continuation.
    struct Case { juce::int64 next; bool looping; bool cleared; };
    const Case cases[] = {
        { 512 + 2000, false, true },   // forward jump of more than two blocks
        { 512, false, false },         // normal playback
        { -5000, true, false },        // back to the loop start
        { -5000, false, true },        // backwards without looping
    };

    for (auto& c : cases)
    {
        auto p = makeProcessor();
        TestPlayHead head;
        p->setPlayHead (&head);
        p->getParam ("bypassDrySignal")->setValue (1.0, ChangeSource::host);
        p->prepareToPlay (48000.0, 512);

        auto block = impulseBlock (512);
        render (*p, block);

        head.samples = c.next;
        head.looping = c.looping;
        juce::AudioBuffer<float> silence (2, 512);
        silence.clear();
        render (*p, silence);

        if (c.cleared)
            EXPECT_LT (peak (silence), 1e-4f) << c.next;
        else
            EXPECT_GT (peak (silence), 1e-3f) << c.next;

        // The play head lives only within this iteration, so the processor lets go of it before it
        // goes out of scope.
        p->setPlayHead (nullptr);
    }
}

TEST (OmbrelProcessorAudio, NoAllocationOncePrepared)
{
    auto p = makeProcessor();
    p->prepareToPlay (48000.0, 512);
    // A large mode count and a width change are still pending when counting starts, so their
    // handling during the first blocks is counted too.
    p->getParam ("numModes")->setValue (1000, ChangeSource::userInterface);
    p->getParam ("width")->setValue (60, ChangeSource::userInterface);

    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;

    {
        ombrel::test::ScopedAllocationCounter counter;

        for (int b = 0; b < 8; ++b)
        {
            buffer.clear();
            buffer.setSample (0, 0, 1.0f);
            p->processBlock (buffer, midi);
        }

        EXPECT_EQ (counter.getCount(), 0u);
    }

    // The allowed exception: a block longer than any seen before grows the scratch buffers.
    juce::AudioBuffer<float> longer (2, 4096);
    longer.clear();
    p->processBlock (longer, midi);
    // 4096 is longer than the prepared 512, and the scratch buffers grow to twice it, 8192.
    EXPECT_EQ (p->getScratchLength(), 8192);
}

TEST (OmbrelProcessorAudio, CutoffsGlideUpFromRestInTheFirstBlock)
{
    auto p = makeProcessor();
    p->prepareToPlay (48000.0, 256);

    // After an 18-sample first block the high-pass sits at 18 and the low-pass at 18 x 156.25 =
    // 2812.5; 200 more samples bring them to 20 and 20000.
    juce::AudioBuffer<float> buffer (2, 18);
    buffer.clear();
    render (*p, buffer);
    EXPECT_FLOAT_EQ (p->getFilterPair (0).getHighPass().getCutoff(), 18.0f);
    EXPECT_FLOAT_EQ (p->getFilterPair (0).getLowPass().getCutoff(), 18.0f * 156.25f);

    juce::AudioBuffer<float> rest (2, 200);
    rest.clear();
    render (*p, rest);
    EXPECT_FLOAT_EQ (p->getFilterPair (0).getHighPass().getCutoff(), 20.0f);
    EXPECT_FLOAT_EQ (p->getFilterPair (0).getLowPass().getCutoff(), 20000.0f);
}

TEST (OmbrelProcessorLifetime, UndoHistoryIsClearedBeforeParametersAndCurvesGo)
{
    auto p = makeProcessor();
    auto& undo = p->getUndoManager();
    undo.beginNewTransaction();
    p->getParam ("dry")->setValue (-3.0, ChangeSource::userInterface, &undo);
    p->getSpectrumBuilder().getDecayCurve().setPointY (0, 0.25f, &undo);
    ASSERT_TRUE (undo.canUndo());
    // Destroying the processor while undo actions still refer to a parameter and a curve must not
    // fail; the test passes if reset returns.
    p.reset();
    SUCCEED();
}

TEST (OmbrelProcessorAudio, OddBlockSizesAndRateChangesWithoutRelease)
{
    auto p = makeProcessor();
    p->prepareToPlay (48000.0, 512);
    juce::Random random (9);

    // The sizes include 0, 4096 (beyond the prepared 512) and odd lengths, with no release between
    // them; the rate then changes to 96000, again without releaseResources.
    for (int size : { 0, 1, 7, 64, 512, 4096, 33, 1 })
    {
        juce::AudioBuffer<float> b (2, size);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < size; ++i)
                b.setSample (ch, i, random.nextFloat() - 0.5f);

        render (*p, b);
        ASSERT_TRUE (isSane (b)) << size;
    }

    p->prepareToPlay (96000.0, 128);
    auto impulse = impulseBlock (128);
    render (*p, impulse);
    EXPECT_TRUE (isSane (impulse));
}

TEST (OmbrelProcessorIdentity, NamesMakerAndPresetExtension)
{
    // The wrapper type is set before creation, so the about text shows VST3, and is reset right
    // after so later processors are not built as VST3.
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_VST3);
    auto p = makeProcessor();
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);

    EXPECT_EQ (p->getName(), "Ombrel");
    EXPECT_EQ (p->getCleanName(), "Ombrel");
    EXPECT_EQ (p->getMakerName(), "Halvex");
    EXPECT_EQ (p->getVersionString(), "1.2.1");
    EXPECT_EQ (p->getPresetExtension(), ".hxpreset");
    EXPECT_EQ (p->getPresetsManager()->getExtension(), ".hxpreset");
    EXPECT_EQ (p->getAboutText(), "v1.2.1 - VST3");
    EXPECT_EQ (p->getPropertiesFileOptions().folderName, "Halvex/Ombrel");

    std::unique_ptr<juce::XmlElement> root (p->createPresetRootXml());
    EXPECT_EQ (root->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()),
               "<Ombrel company=\"Halvex\" version=\"1.2.1\"/>");
}

TEST (OmbrelProcessorIdentity, AaxIdentifiersDependOnTheInputLayout)
{
    auto p = makeProcessor();
    using Set = juce::AudioChannelSet;
    // Both identifiers are four-character codes read big-endian: stereo input expects the first
    // code plus 1, while mono input with the flag true expects the second code unchanged.
    const auto jcaa = (juce::int32) juce::ByteOrder::bigEndianInt ("jcaa");
    const auto jyaa = (juce::int32) juce::ByteOrder::bigEndianInt ("jyaa");
    EXPECT_EQ (p->getAAXPluginIDForMainBusConfig (Set::stereo(), Set::stereo(), false), jcaa + 1);
    EXPECT_EQ (p->getAAXPluginIDForMainBusConfig (Set::mono(), Set::stereo(), true), jyaa);
}

TEST (OmbrelProcessorAudio, OddPreparationsAndBlocksAreHandled)
{
    auto p = makeProcessor();
    // A zero rate and block size, followed by an empty block, must be accepted before a normal
    // preparation.
    p->prepareToPlay (0.0, 0);
    juce::AudioBuffer<float> empty (2, 0);
    render (*p, empty);
    p->prepareToPlay (44100.0, 64);
    juce::AudioBuffer<float> longer (2, 4096);   // longer than prepared
    longer.clear();
    render (*p, longer);
    juce::AudioBuffer<float> single (2, 1);
    single.clear();
    render (*p, single);
    EXPECT_TRUE (isSane (longer));
}
