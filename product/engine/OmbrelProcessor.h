/*
 * Declares the processor, its per-channel DSP and the state shared between the parameter callbacks
 * and the audio thread. Values the audio block needs are held in atomics, written by
 * parameterChanged or by the builder callbacks and read during each block. Per-channel objects sit
 * in two-element arrays, with index 0 for the left channel and 1 for the right. The link state is
 * plain data, used only in parameterChanged and followLinkedGain. Most getters return values or
 * const references; the spectrum builder, the localisation and the filter pairs come back by
 * non-const reference.
 */
#pragma once

#include "framework/core/processor/FendlePluginProcessor.h"
#include "framework/dsp/FendleHxDelayHPLPFiltersSerie12dB.h"
#include "framework/dsp/FendleGainRamp.h"
#include "framework/dsp/FendleLinearSmoother.h"
#include "framework/dsp/FendleSafetyLimiter.h"
#include "framework/dsp/FendleSwitchableFilter.h"
#include "product/engine/OmbrelSpectrumBuilder.h"
#include "product/engine/ResonatorBank.h"
#include "product/editor/OmbrelLocalisedStringsManager.h"

#include <array>
#include <atomic>

/** The product's counter parameter: bumped on every curve edit so that hosts see the state change. */
class InternalParam : public fendle::ParamFloat
{
public:
    using fendle::ParamFloat::ParamFloat;
    // Every value is shown as the same placeholder text, so hosts get no readable display for the
    // counter.
    juce::String getText (float, int) const override { return "--"; }
};

class OmbrelProcessor : public fendle::PluginProcessor,
                        public OmbrelSpectrumBuilder::Listener
{
public:
    OmbrelProcessor();
    ~OmbrelProcessor() override;

    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override { fendle::PluginProcessor::releaseResources(); }
    // Reports a two-minute tail to the host.
    double getTailLengthSeconds() const override { return 120.0; }
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;
    juce::int32 getAAXPluginIDForMainBusConfig (const juce::AudioChannelSet& mainInputLayout,
                                                const juce::AudioChannelSet& mainOutputLayout,
                                                bool idForAudioSuite) const override;

    void addPresetStateManagers() override;
    void processAudioBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    int getProductConstant() override { return 2015; }
    juce::String getAboutText() override;
    fendle::PluginEditor* createPluginEditor() override;
    void parameterChanged (fendle::Param* param, double value, double normalised, int source) override;

    void frequenciesChanged (OmbrelSpectrumBuilder*) override;
    void decaysChanged (OmbrelSpectrumBuilder*, bool fromMasterDecay) override;
    void gainsChanged (OmbrelSpectrumBuilder*) override;

    OmbrelSpectrumBuilder& getSpectrumBuilder() noexcept { return spectrumBuilder; }
    OmbrelLocalisedStringsManager& getLocalisation() noexcept { return *localisation; }
    int getModeCapacity() const noexcept { return modeCapacity; }
    int getScratchLength() const noexcept { return scratchLength; }
    // 0 until the first prepareToPlay.
    float getCurrentSampleRate() const noexcept { return sampleRate; }

    // Read by tests and the editor.
    int getTargetNumModes() const noexcept { return targetNumModes.load(); }
    float getDryGain() const noexcept { return dryGain.load(); }
    float getWetGain() const noexcept { return wetGain.load(); }
    bool isFilterOn() const noexcept { return filterOn.load(); }
    float getWidth() const noexcept { return width.load(); }
    bool isResetRequested() const noexcept { return resetRequested.load(); }
    bool isNumModesChangePending() const noexcept { return numModesChanged.load(); }
    bool areFrequenciesDirty() const noexcept { return frequenciesDirty.load(); }
    bool areGainsDirty() const noexcept { return gainsDirty.load(); }
    bool areDecaysDirty() const noexcept { return decaysDirty.load(); }
    double getLinkOffset() const noexcept { return linkOffset; }
    // channel must be 0 or 1, because the array is indexed without a bounds check.
    const ResonatorBank& getBank (int channel) const noexcept { return *banks[(size_t) channel]; }
    fendle::HxDelayHPLPFiltersSerie12dB& getFilterPair (int channel) noexcept { return *filterPairs[(size_t) channel]; }

    static constexpr float decayConstant = 6.907755279f; // ln (1000): decay time to -60 dB

private:
    void updateSpectrumInBanks();
    void followLinkedGain (fendle::Param& partner, double partnerValue, int source);
    void detectTransportJump (int numSamples);
    static float gainFromDecibels (double db) noexcept;

    juce::PluginHostType hostType;
    juce::AudioPlayHead::CurrentPositionInfo lastPosition;
    juce::int64 previousSamplePosition = 0, lastSamplePosition = 0;
    double lastBpm = 0.0, previousBpm = 0.0;

    std::unique_ptr<OmbrelLocalisedStringsManager> localisation;
    OmbrelSpectrumBuilder spectrumBuilder;

    // The size of each bank and the upper bound of the mode-count parameter.
    const int modeCapacity = 1000;
    // Starts at 0, so the first prepareToPlay always counts as a change of rate.
    float sampleRate = 0.0f;
    int numInputChannels = 2, numOutputChannels = 2;
    // 0 until prepareToPlay, so the first call always sizes the scratch buffers.
    int scratchLength = 0;
    // dryBuffer holds the dry input in both channels, both for the resonators and for the final
    // mix; crossBuffer holds the copy taken before the width stage.
    juce::AudioBuffer<float> dryBuffer { 2, 512 }, crossBuffer { 2, 512 };

    fendle::Param* numModesParam = nullptr;
    // Written by parameterChanged; numModesChanged tells the audio thread to apply it.
    std::atomic<int> targetNumModes { 0 };
    std::atomic<bool> numModesChanged { false };
    fendle::Param* constraintActiveParam = nullptr;
    std::atomic<bool> constraintActive { false };
    fendle::Param* relaxationParam = nullptr;
    std::atomic<float> relaxation { 0.0f };
    fendle::Param* baseFreqParam = nullptr;
    fendle::Param* inharmonicityParam = nullptr;
    fendle::Param* masterDecayParam = nullptr;
    fendle::Param* widthParam = nullptr;
    std::atomic<float> width { 0.0f };
    // Scale the direct and the swapped signals in the width stage.
    fendle::GainRamp crossRamp { 256 }, directRamp { 256 };
    fendle::Param* hipassParam = nullptr;
    std::array<std::unique_ptr<fendle::LinearSmoother>, 2> hipassSmoothers;
    std::atomic<float> hipassHz { 20.0f };
    fendle::Param* lowpassParam = nullptr;
    std::array<std::unique_ptr<fendle::LinearSmoother>, 2> lowpassSmoothers;
    std::atomic<float> lowpassHz { 20000.0f };
    fendle::Param* bypassFilterParam = nullptr;
    std::atomic<bool> filterOn { true };
    fendle::Param* dryParam = nullptr;
    fendle::Param* wetParam = nullptr;
    fendle::Param* bypassDrySignalParam = nullptr;
    fendle::Param* bypassWetSignalParam = nullptr;
    fendle::Param* dryWetLinkParam = nullptr;
    fendle::Param* internalParam = nullptr;
    // Plain members rather than atomics: only parameterChanged and followLinkedGain read or write
    // them.
    bool linked = false;
    double linkOffset = 0.0;
    std::atomic<float> dryGain { 1.0f };
    std::atomic<bool> bypassDry { false };
    fendle::GainRamp dryRamp { 256 };
    std::atomic<float> wetGain { 1.0f };
    std::atomic<bool> bypassWet { false };
    fendle::GainRamp wetRamp { 256 };
    // Raised by the builder callbacks or by a change of mode count, and cleared by
    // updateSpectrumInBanks.
    std::atomic<bool> frequenciesDirty { false }, gainsDirty { false }, decaysDirty { false };
    std::array<std::unique_ptr<ResonatorBank>, 2> banks;
    // Raised when a state load sets the mode count, and cleared by the next block, which resets
    // both banks.
    std::atomic<bool> resetRequested { false };
    std::array<std::unique_ptr<fendle::SwitchableFilter>, 2> outputFilters;
    // Non-owning; each entry points at the filter pair that the constructor added to the matching
    // outputFilters entry.
    std::array<fendle::HxDelayHPLPFiltersSerie12dB*, 2> filterPairs {};
    std::array<fendle::SafetyLimiter, 2> limiters;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OmbrelProcessor)
};
