/*
 * Runs a stereo pair of resonator banks on the input and mixes their output with the dry signal.
 * parameterChanged mostly stores atomics or forwards values to the spectrum builder. The builder
 * then reports back through its listener callbacks, which only mark frequencies, gains or decays
 * as dirty. Each audio block cleans and tests the input, grows the scratch buffers if needed,
 * resets on a transport jump, copies pending spectrum data into the banks, runs the resonators,
 * glides the output filters, applies width and the wet and dry gains, and ends with a limiter on
 * each channel. prepareToPlay must run before the first block, because it sets the sample rate and
 * the scratch size.
 */
#include "product/engine/OmbrelProcessor.h"
#include "framework/core/presets/FendlePresetFileManager.h"
#include "framework/editor/FendlePluginEditor.h"
#include "product/editor/OmbrelEditor.h"

#include <cmath>

namespace
{
    // Tests for exact zero only, so even a tiny nonzero value counts as sound; every channel is
    // checked over its first numSamples samples.
    bool isExactlySilent (const juce::AudioBuffer<float>& buffer, int numSamples) noexcept
    {
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        {
            const float* data = buffer.getReadPointer (ch);

            for (int i = 0; i < numSamples; ++i)
                if (data[i] != 0.0f)
                    return false;
        }

        return true;
    }

    // A NaN or infinite input would leave the resonators ringing NaN for ever: such a
    // sample counts as silence. Finite input is left untouched.
    void replaceNonFiniteInput (juce::AudioBuffer<float>& buffer, int numSamples) noexcept
    {
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        {
            const float* read = buffer.getReadPointer (ch);

            for (int i = 0; i < numSamples; ++i)
            {
                // The write pointer is taken only once a bad sample turns up, because taking a
                // write pointer in JUCE marks the buffer as not cleared, and that would defeat the
                // later hasBeenCleared checks.
                if (! std::isfinite (read[i]))
                {
                    float* write = buffer.getWritePointer (ch);

                    // The scan restarts at i because the earlier samples of this channel were
                    // already found finite; after that the channel is finished.
                    for (int j = i; j < numSamples; ++j)
                        if (! std::isfinite (write[j]))
                            write[j] = 0.0f;

                    break;
                }
            }
        }
    }
}

OmbrelProcessor::OmbrelProcessor()
    : fendle::PluginProcessor ({ "Halvex", ".hxpreset" })
{
    // Starts from default transport info, so detectTransportJump has defined fallbacks for bpm and
    // sample position before the host reports any.
    lastPosition.resetToDefault();

    localisation = std::make_unique<OmbrelLocalisedStringsManager> (getSettingsFile());
    localisation->initialiseLanguage();

    auto& set = getParams();

    // Defaults to 200 modes, with a range of 10 up to modeCapacity (1000) in steps of 1.
    numModesParam = new fendle::ParamInt ("numModes", "Num Modes", &set, 200, 10, modeCapacity, 1, {});

    constraintActiveParam = new fendle::ParamBool ("constraintActive", "Constraint Active", &set, 0, {});
    constraintActiveParam->setValueText (0, "off");
    constraintActiveParam->setValueText (1, "on");

    // The range is 0 to 100 %, but parameterChanged passes the normalised 0 to 1 form on to the
    // builder.
    relaxationParam = new fendle::ParamFloat ("relaxation", "Relaxation", &set, 0, 0, 100, 0.1, "%");

    baseFreqParam = new fendle::ParamFloat ("baseFreq", "Base Freq", &set, 50, 20, 1000, 0.1, "Hz");
    baseFreqParam->setValueText (1000, "1000 Hz");

    inharmonicityParam = new fendle::ParamFloat ("inharmonicity", "Inharmonicity", &set, 0, 0, 1, 0.001, {});

    masterDecayParam = new fendle::ParamFloat ("masterDecay", "Master Decay", &set, 1, 0.1, 10, 0.01, "sec");
    // Skewed so that 2 s sits at the middle of the control's travel.
    masterDecayParam->setSkewForCentre (2.0);

    hipassParam = new fendle::ParamFloat ("hipassFreq", "Hipass Freq", &set, 20, 20, 20000, 1, "Hz");
    hipassParam->setSkewForCentre (5000.0);

    lowpassParam = new fendle::ParamFloat ("lowpassFreq", "Lowpass Freq", &set, 20000, 20, 20000, 1, "Hz");
    lowpassParam->setSkewForCentre (5000.0);

    bypassFilterParam = new fendle::ParamBool ("bypassFilter", "Bypass Filter", &set, 0, {});
    widthParam = new fendle::ParamFloat ("width", "Width", &set, 0, 0, 100, 0.1, "%");

    // The range stops at -61 dB so that the bottom position can read -inf; gainFromDecibels turns
    // anything at or below -60 dB into exact silence.
    dryParam = new fendle::ParamFloat ("dry", "Dry", &set, 0, -61, 18, 0.1, "dB");
    dryParam->setValueText (-61, "-inf");

    wetParam = new fendle::ParamFloat ("wet", "Wet", &set, 0, -61, 18, 0.1, "dB");
    wetParam->setValueText (-61, "-inf");

    bypassDrySignalParam = new fendle::ParamBool ("bypassDrySignal", "Bypass Dry Signal", &set, 0, {});
    bypassWetSignalParam = new fendle::ParamBool ("bypassWetSignal", "Bypass Wet Signal", &set, 0, {});

    dryWetLinkParam = new fendle::ParamBool ("dryWetLink", "Dry/Wet Link", &set, 0, {});
    dryWetLinkParam->meta = true;
    dryWetLinkParam->setValueText (0, "unlinked");
    dryWetLinkParam->setValueText (1, "linked");

    // Kept out of presets, automation and freezing; the spectrum builder takes it as its counter
    // parameter.
    internalParam = new InternalParam ("internal", "--", &set, 0, 0, 100, 0, {});
    internalParam->savedInPreset = false;
    internalParam->automatable = false;
    internalParam->setFrozen (false);
    internalParam->freezable = false;
    spectrumBuilder.setCounterParameter (internalParam);

    // Two channels, each with its own smoothers, resonator bank, switchable filter and filter
    // pair.
    for (size_t ch = 0; ch < 2; ++ch)
    {
        hipassSmoothers[ch] = std::make_unique<fendle::LinearSmoother> (128, 1.0f);
        lowpassSmoothers[ch] = std::make_unique<fendle::LinearSmoother> (128, 1.0f);

        banks[ch] = std::make_unique<ResonatorBank> (modeCapacity);

        for (int i = 0; i < modeCapacity; ++i)
        {
            // Spreads the modes upward from 20 Hz on a power-1.5 curve: mode 0 sits at 20 Hz and
            // mode 500 at about 20 + 19980 × 0.354 ≈ 7084 Hz. These are only starting values until
            // the builder's spectrum is copied in.
            const float position = (float) i / (float) modeCapacity;
            banks[ch]->setFrequency (i, 20.0f + 19980.0f * std::pow (position, 1.5f));
            // A rate of decayConstant / 3 gives each mode a 3 s decay to -60 dB.
            banks[ch]->setDecayRate (i, decayConstant / 3.0f, false);
            banks[ch]->setGain (i, 1.0f);
        }

        outputFilters[ch] = std::make_unique<fendle::SwitchableFilter>();
        auto* pair = new fendle::HxDelayHPLPFiltersSerie12dB();
        outputFilters[ch]->addFilter (pair);
        // Kept as a raw pointer so processAudioBlock can set both cutoffs directly, while
        // outputFilters handles enabling and fades.
        filterPairs[ch] = pair;
    }

    // Every parameter in the set, including all those created above, reports to parameterChanged.
    for (int i = 0; i < set.size(); ++i)
        set.getParam (i)->addListener (this);

    spectrumBuilder.addListener (this);
}

OmbrelProcessor::~OmbrelProcessor()
{
    // Undo records point at the parameters and curves: drop them before those go.
    getUndoManager().clearUndoHistory();

    auto& set = getParams();

    // Mirrors the constructor: the parameters and the builder stop reporting here before the
    // members are destroyed.
    for (int i = 0; i < set.size(); ++i)
        set.getParam (i)->removeListener (this);

    spectrumBuilder.removeListener (this);
    spectrumBuilder.setCounterParameter (nullptr);
    localisation.reset();
}

//==============================================================================
bool OmbrelProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    // Accepts only stereo output, fed by either mono or stereo input.
    const auto in = layouts.getMainInputChannelSet();
    const auto out = layouts.getMainOutputChannelSet();

    return out == juce::AudioChannelSet::stereo()
        && (in == juce::AudioChannelSet::stereo() || in == juce::AudioChannelSet::mono());
}

juce::int32 OmbrelProcessor::getAAXPluginIDForMainBusConfig (const juce::AudioChannelSet& mainInputLayout,
                                                             const juce::AudioChannelSet&,
                                                             bool idForAudioSuite) const
{
    // One base value for offline use and another for real-time use, then one ID per input layout:
    // mono input adds 0 and any other layout adds 1.
    const juce::int32 base = idForAudioSuite ? (juce::int32) juce::ByteOrder::bigEndianInt ("jyaa")
                                             : (juce::int32) juce::ByteOrder::bigEndianInt ("jcaa");
    return base + (mainInputLayout == juce::AudioChannelSet::mono() ? 0 : 1);
}

juce::String OmbrelProcessor::getAboutText()
{
    return "v" + getVersionString() + " - " + getWrapperTypeName (this);
}

fendle::PluginEditor* OmbrelProcessor::createPluginEditor()
{
    return new OmbrelEditor (*this);
}

void OmbrelProcessor::addPresetStateManagers()
{
    if (auto* presets = getPresetsManager())
    {
        // The three curves are saved and loaded with presets alongside the parameters.
        presets->addStateManager (&spectrumBuilder.getDensityCurve());
        presets->addStateManager (&spectrumBuilder.getDecayCurve());
        presets->addStateManager (&spectrumBuilder.getAmplitudeCurve());
    }
}

//==============================================================================
float OmbrelProcessor::gainFromDecibels (double db) noexcept
{
    // Example: -6 dB gives 10^-0.3 ≈ 0.501, while -60 dB and below, including the -61 stop shown
    // as -inf, give exactly 0.
    return db > -60.0 ? (float) std::pow (10.0, 0.05 * db) : 0.0f;
}

void OmbrelProcessor::parameterChanged (fendle::Param* param, double value, double normalised, int source)
{
    if (param == numModesParam)
    {
        // A state load always asks the audio thread to reset the banks, even when the mode count
        // itself does not change.
        if (source == fendle::ChangeSource::stateLoad)
            resetRequested.exchange (true);

        const int n = (int) value;

        // The count is the same as before, so there is nothing for the builder or the banks to do.
        if (n == targetNumModes.load())
            return;

        targetNumModes.exchange (n);
        spectrumBuilder.setNumModes (n);
        // The audio thread applies the new count in updateSpectrumInBanks and then refreshes all
        // of the spectrum data.
        numModesChanged.exchange (true);
    }
    else if (param == constraintActiveParam)
    {
        constraintActive.store (normalised > 0.5);
        // The builder is told it is bypassed whenever the constraint is off.
        spectrumBuilder.setConstraintBypassed (! constraintActive.load());
    }
    else if (param == relaxationParam)
    {
        // The builder receives the normalised value rather than the percentage, so 25 % arrives as
        // 0.25.
        relaxation.store ((float) normalised);
        spectrumBuilder.setRelaxation ((float) normalised);
    }
    else if (param == baseFreqParam)
    {
        // Base frequency and inharmonicity reach the builder in their own units, not normalised.
        spectrumBuilder.setBaseFrequency ((float) value, false);
    }
    else if (param == inharmonicityParam)
    {
        spectrumBuilder.setInharmonicity ((float) value);
    }
    else if (param == masterDecayParam)
    {
        spectrumBuilder.setMasterDecay ((float) value);
    }
    else if (param == hipassParam)
    {
        hipassHz.exchange ((float) value);
    }
    else if (param == lowpassParam)
    {
        lowpassHz.exchange ((float) value);
    }
    else if (param == bypassFilterParam)
    {
        // This parameter is a bypass, so the filters are on while it stays at or below 0.5.
        filterOn.store (normalised <= 0.5);
    }
    else if (param == widthParam)
    {
        width.store ((float) normalised);
    }
    else if (param == dryParam)
    {
        dryGain.store (gainFromDecibels (value));
        // With the link on, the wet gain follows so that the dry-minus-wet difference stays at
        // linkOffset.
        followLinkedGain (*wetParam, value - linkOffset, source);
    }
    else if (param == wetParam)
    {
        wetGain.store (gainFromDecibels (value));
        followLinkedGain (*dryParam, value + linkOffset, source);
    }
    else if (param == bypassDrySignalParam)
    {
        bypassDry.store (normalised > 0.5);
    }
    else if (param == bypassWetSignalParam)
    {
        bypassWet.store (normalised > 0.5);
    }
    else if (param == dryWetLinkParam)
    {
        // Linking captures the current dry-minus-wet difference. For example, dry -3 dB and wet -9
        // dB give an offset of 6, so moving dry to 0 dB afterwards moves wet to -6 dB.
        linked = normalised > 0.5;

        if (linked)
            linkOffset = dryParam->getValue() - wetParam->getValue();
    }
}

void OmbrelProcessor::followLinkedGain (fendle::Param& partner, double partnerValue, int source)
{
    // A change that the link itself made is not passed back, which stops dry and wet from setting
    // each other in a loop.
    if (! linked || source == fendle::ChangeSource::linkedGain)
        return;

    // A load restores both gains as they were stored (a frozen one keeps its own), in whatever
    // order it reaches them: the partner stays, and the offset follows what the load leaves.
    if (source == fendle::ChangeSource::stateLoad)
    {
        linkOffset = dryParam->getValue() - wetParam->getValue();
        return;
    }

    // Tagged linkedGain, so the partner's own call to parameterChanged returns early here.
    partner.setValue (partnerValue, fendle::ChangeSource::linkedGain, nullptr);
}

// The builder callbacks only raise flags; the actual copy into the banks happens on the audio
// thread at the next block.
void OmbrelProcessor::frequenciesChanged (OmbrelSpectrumBuilder*)  { frequenciesDirty.exchange (true); }
void OmbrelProcessor::decaysChanged (OmbrelSpectrumBuilder*, bool) { decaysDirty.exchange (true); }
void OmbrelProcessor::gainsChanged (OmbrelSpectrumBuilder*)        { gainsDirty.exchange (true); }

//==============================================================================
void OmbrelProcessor::prepareToPlay (double newSampleRate, int maximumBlockSize)
{
    numInputChannels = getTotalNumInputChannels();
    numOutputChannels = getTotalNumOutputChannels();

    // Guards against a zero or negative sample rate and a zero block size from the host.
    const double fs = newSampleRate > 1.0 ? newSampleRate : 1.0;
    const int block = juce::jmax (1, maximumBlockSize);

    if (scratchLength < block)
    {
        // Grows to the next power of two at or above twice the block, so 480 samples gives 960 and
        // then 1024; the scratch buffers only ever grow here.
        scratchLength = (int) juce::nextPowerOfTwo (2 * block);
        dryBuffer.setSize (2, scratchLength, false, true, false);
        crossBuffer.setSize (2, scratchLength, false, true, false);
        dryBuffer.clear();
        crossBuffer.clear();
    }

    // Rate-dependent setup is skipped when the sample rate has not changed.
    if ((float) fs != sampleRate)
    {
        sampleRate = (float) fs;
        // Partials stay below both 20 kHz and just under Nyquist: 44.1 kHz keeps 20000 Hz, while
        // 32 kHz gives 15968 Hz.
        spectrumBuilder.setMaxPartialFrequency (juce::jmin (20000.0f, 0.499f * sampleRate));

        for (size_t ch = 0; ch < 2; ++ch)
        {
            banks[ch]->setSampleRate (sampleRate);
            outputFilters[ch]->prepare (sampleRate, block);
        }
    }

    for (auto& filter : outputFilters)
        filter->prepare (sampleRate, block);
}

void OmbrelProcessor::detectTransportJump (int numSamples)
{
    auto* head = getPlayHead();

    if (head == nullptr)
        return;

    const auto position = head->getPosition();

    // Nothing is updated while the transport is stopped or has no position, so the first block
    // after playback starts is compared with the last position seen while playing.
    if (! position.hasValue() || ! position->getIsPlaying())
        return;

    lastPosition.isPlaying = true;
    lastPosition.isLooping = position->getIsLooping();
    lastPosition.bpm = position->getBpm().orFallback (lastPosition.bpm);
    lastPosition.timeInSamples = position->getTimeInSamples().orFallback (lastPosition.timeInSamples);

    previousSamplePosition = lastSamplePosition;
    lastSamplePosition = lastPosition.timeInSamples;
    previousBpm = lastBpm;
    lastBpm = lastPosition.bpm;

    const auto delta = lastSamplePosition - previousSamplePosition;
    // A jump is a move forward of more than two blocks, or a move backward of more than two blocks
    // outside a loop. With 512-sample blocks, that means more than 1024 samples either way; a loop
    // wrapping back is not a jump.
    const bool jumped = delta > 2 * (juce::int64) numSamples
                     || (delta < -2 * (juce::int64) numSamples && ! lastPosition.isLooping);

    if (! jumped)
        return;

    const auto type = hostType.type;
    // Some hosts are excluded: one range of host types only when the tempo changed between blocks,
    // and one other host type in every case.
    const bool isLive = type >= juce::PluginHostType::AbletonLive6 && type <= juce::PluginHostType::AbletonLiveGeneric;

    if ((isLive && lastBpm != previousBpm) || type == juce::PluginHostType::AppleLogic)
        return;

    // A real jump clears the resonators and the filters in both channels, so the old sound does
    // not keep ringing at the new position.
    for (size_t ch = 0; ch < 2; ++ch)
    {
        banks[ch]->reset();
        outputFilters[ch]->reset();
    }
}

void OmbrelProcessor::updateSpectrumInBanks()
{
    // Each flag is tested and cleared in one step, so a change the builder reports while the copy
    // runs raises its flag again and is copied on the next block.
    bool expected = true;

    if (numModesChanged.compare_exchange_strong (expected, false))
    {
        const int n = targetNumModes.load();

        // A new mode count makes all three arrays stale, so every flag is raised.
        for (auto& bank : banks)
            bank->setTargetModes (n);

        frequenciesDirty.store (true);
        gainsDirty.store (true);
        decaysDirty.store (true);
    }

    const int builderModes = OmbrelSpectrumBuilder::maxModes;

    expected = true;
    if (frequenciesDirty.compare_exchange_strong (expected, false))
        for (auto& bank : banks)
            for (int i = 0, n = juce::jmin (builderModes, juce::jmax (bank->getTargetModes(), bank->getCurrentModes())); i < n; ++i)
                bank->setFrequency (i, spectrumBuilder.getFrequency (i));

    expected = true;
    if (gainsDirty.compare_exchange_strong (expected, false))
        for (auto& bank : banks)
            for (int i = 0, n = juce::jmin (builderModes, juce::jmax (bank->getTargetModes(), bank->getCurrentModes())); i < n; ++i)
                bank->setGain (i, spectrumBuilder.getGain (i));

    expected = true;
    if (decaysDirty.compare_exchange_strong (expected, false))
        for (auto& bank : banks)
            for (int i = 0, n = juce::jmin (builderModes, juce::jmax (bank->getTargetModes(), bank->getCurrentModes())); i < n; ++i)
                bank->setDecayRate (i, decayConstant / spectrumBuilder.getDecayTime (i), false);
}

void OmbrelProcessor::processAudioBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    const int n = buffer.getNumSamples();
    const int channels = buffer.getNumChannels();

    // Blocks with no samples or no channels are returned untouched.
    if (n <= 0 || channels <= 0)
        return;

    // 1. Silence test (non-finite input counts as silence).
    replaceNonFiniteInput (buffer, n);

    // Clearing an all-zero block sets its cleared flag, which later lets the dry copy and the
    // resonators take their silent paths.
    if (! buffer.hasBeenCleared() && isExactlySilent (buffer, n))
        buffer.clear();

    // 2. Scratch growth: the only allocation allowed on the audio thread.
    if (scratchLength < n)
    {
        // Unlike prepareToPlay, this grows the buffers to exactly twice the block.
        scratchLength = 2 * n;
        dryBuffer.setSize (2, scratchLength, false, true, false);
        crossBuffer.setSize (2, scratchLength, false, true, false);
        dryBuffer.clear();
        crossBuffer.clear();
    }

    // 3. Transport jump.
    detectTransportJump (n);

    // 4. Dry copy.
    const bool inputCleared = buffer.hasBeenCleared();
    // Stereo handling needs both the bus and the buffer to have a second channel.
    const bool stereoIn = numInputChannels > 1 && channels > 1;
    const bool stereoOut = numOutputChannels > 1 && channels > 1;

    if (inputCleared)
    {
        // Clearing only when needed keeps the flag set across silent blocks without rewriting the
        // samples each time.
        if (! dryBuffer.hasBeenCleared())
            dryBuffer.clear();
    }
    else
    {
        dryBuffer.copyFrom (0, 0, buffer, 0, 0, n);

        if (stereoIn)
            dryBuffer.copyFrom (1, 0, buffer, 1, 0, n);
        else
            dryBuffer.copyFrom (1, 0, buffer, 0, 0, n);
    }

    // 5. Width: only the right bank turns polarities.
    const float currentWidth = width.load (std::memory_order_relaxed);
    banks[1]->setWidth (currentWidth);

    // 6 and 7. Mode count and spectrum updates.
    updateSpectrumInBanks();

    // 8. Reset request.
    bool expected = true;

    // Runs after the spectrum update, so the new mode count from a state load and the reset land
    // in the same block.
    if (resetRequested.compare_exchange_strong (expected, false))
        for (auto& bank : banks)
            bank->reset();

    // 9. Resonators.
    const bool drySilent = dryBuffer.hasBeenCleared();
    // The resonators read the dry copy and overwrite the buffer in place, so from here on the
    // buffer holds only the wet signal.
    banks[0]->process (dryBuffer.getReadPointer (0), buffer.getWritePointer (0), n, drySilent);

    if (stereoIn)
        banks[1]->process (dryBuffer.getReadPointer (1), buffer.getWritePointer (1), n, drySilent);
    else if (stereoOut)
        buffer.copyFrom (1, 0, buffer, 0, 0, n);

    // 10. Output filters with gliding cutoffs.
    const bool on = filterOn.load (std::memory_order_relaxed);
    const float hipassTarget = hipassHz.load (std::memory_order_relaxed);
    const float lowpassTarget = lowpassHz.load (std::memory_order_relaxed);
    const int filteredChannels = juce::jmin (2, channels);
    // Per channel, true when the filters can process whole blocks with fixed coefficients.
    std::array<bool, 2> settled { false, false };

    for (int ch = 0; ch < filteredChannels; ++ch)
    {
        auto& hipass = *hipassSmoothers[(size_t) ch];
        auto& lowpass = *lowpassSmoothers[(size_t) ch];
        auto& filter = *outputFilters[(size_t) ch];
        auto& pair = *filterPairs[(size_t) ch];

        hipass.setTarget (hipassTarget);
        lowpass.setTarget (lowpassTarget);
        filter.setEnabled (on);

        // Nothing glides and no fade runs: the same filtering can go a block at a time.
        settled[(size_t) ch] = on && hipass.isDone() && lowpass.isDone()
                            && pair.getHighPass().getCutoff() == hipass.getTarget()
                            && pair.getLowPass().getCutoff() == lowpass.getTarget()
                            && ! filter.isFading() && filter.getFadeGain() == 1.0f;
    }

    if (filteredChannels == 2 && settled[0] && settled[1])
    {
        // Both channels together, so that their recursions overlap.
        fendle::HxDelayHPLPFiltersSerie12dB::processStereo (*filterPairs[0], *filterPairs[1],
                                                          buffer.getWritePointer (0), buffer.getWritePointer (1), n);
    }
    else
    {
        for (int ch = 0; ch < filteredChannels; ++ch)
        {
            auto& hipass = *hipassSmoothers[(size_t) ch];
            auto& lowpass = *lowpassSmoothers[(size_t) ch];
            auto& filter = *outputFilters[(size_t) ch];
            auto& pair = *filterPairs[(size_t) ch];
            float* data = buffer.getWritePointer (ch);

            if (settled[(size_t) ch])
            {
                filter.process (data, n);
            }
            else if (on)
            {
                // Compared with the requested cutoff: one clamped at Nyquist would otherwise be
                // recomputed on every sample to the same coefficients.
                for (int i = 0; i < n; ++i)
                {
                    // The smoothers step once per sample, and a cutoff is only set when its value
                    // has changed, so coefficients are not recomputed for nothing.
                    const float h = hipass.advance();

                    if (h != pair.getHighPass().getCutoff())
                        pair.getHighPass().setCutoff (h);

                    const float l = lowpass.advance();

                    if (l != pair.getLowPass().getCutoff())
                        pair.getLowPass().setCutoff (l);

                    data[i] = filter.processSample (data[i]);
                }
            }
            else
            {
                filter.process (data, n);
            }
        }
    }

    // 11. Width stage.
    if (channels > 1)
    {
        // The cross buffer keeps an unscaled copy of both channels, because the direct ramp below
        // scales the buffer in place.
        crossBuffer.copyFrom (0, 0, buffer, 0, 0, n);
        crossBuffer.copyFrom (1, 0, buffer, 1, 0, n);

        // An equal-power mix of each channel with the other. Width 1 gives v 0 (direct 1, cross 0,
        // channels kept apart); width 0 gives v 0.5 (both 0.707, identical channels); width 0.5
        // gives direct √0.75 ≈ 0.866 and cross 0.5.
        const float v = (1.0f - currentWidth) * 0.5f;
        directRamp.applyTo (buffer, n, std::sqrt (1.0f - v));
        crossRamp.applyTo (crossBuffer, n, std::sqrt (v));

        // Each output channel takes the other channel's scaled copy, so left receives right and
        // right receives left.
        buffer.addFrom (0, 0, crossBuffer, 1, 0, n);
        buffer.addFrom (1, 0, crossBuffer, 0, 0, n);
    }

    // 12. Gains.
    wetRamp.applyTo (buffer, n, bypassWet.load (std::memory_order_relaxed) ? 0.0f : wetGain.load (std::memory_order_relaxed));
    // The ramps glide toward the new gains, and a bypass sets the target to 0.
    dryRamp.applyTo (dryBuffer, n, bypassDry.load (std::memory_order_relaxed) ? 0.0f : dryGain.load (std::memory_order_relaxed));

    // The dry signal is added only when it holds sound; without stereo output, only the left
    // channel receives it.
    if (! dryBuffer.hasBeenCleared())
    {
        buffer.addFrom (0, 0, dryBuffer, 0, 0, n);

        if (stereoOut)
            buffer.addFrom (1, 0, dryBuffer, 1, 0, n);
    }

    // 13. Safety limiters.
    for (int ch = 0; ch < juce::jmin (2, channels); ++ch)
        limiters[(size_t) ch].process (buffer.getWritePointer (ch), n);
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    auto* processor = new OmbrelProcessor();
    // initialise() runs right after construction, before the processor is returned to the caller.
    processor->initialise();
    return processor;
}
