#pragma once

#include "framework/core/FendlePluginProcessor.h"

/** The product's counter parameter: bumped on every curve edit so that hosts see the state change. */
class InternalParam : public fendle::ParamFloat
{
public:
    using fendle::ParamFloat::ParamFloat;
    juce::String getText (float, int) const override { return "--"; }
};

class OmbrelProcessor : public fendle::PluginProcessor
{
public:
    OmbrelProcessor();
    ~OmbrelProcessor() override;

    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override {}
    double getTailLengthSeconds() const override { return 120.0; }
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;
    juce::int32 getAAXPluginIDForMainBusConfig (const juce::AudioChannelSet& mainInputLayout,
                                                const juce::AudioChannelSet& mainOutputLayout,
                                                bool idForAudioSuite) const override;

    void processAudioBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    int getProductConstant() override { return 2015; }
    juce::String getAboutText() override;
    fendle::PluginEditor* createPluginEditor() override;
    void parameterChanged (fendle::Param* param, double value, double normalised, int source) override;

    const int modeCapacity = 1000;

private:
    float sampleRate = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OmbrelProcessor)
};
