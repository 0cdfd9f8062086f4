#pragma once

#include "framework/core/processor/FendlePluginProcessor.h"

namespace ombrel::test
{

/** The framework's processor with one parameter and nothing of the product, initialised as a
    product's factory function does it. */
class FrameworkTestProcessor : public fendle::PluginProcessor
{
public:
    FrameworkTestProcessor()
    {
        new fendle::ParamFloat ("gain", "Gain", &getParams(), 0.0, -60.0, 12.0, 0.1, "dB");
        initialise();
    }

    ~FrameworkTestProcessor() override { getUndoManager().clearUndoHistory(); }

    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    double getTailLengthSeconds() const override { return 0.0; }
    void processAudioBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    int getProductConstant() override { return 0; }
    fendle::PluginEditor* createPluginEditor() override { return nullptr; }
    void parameterChanged (fendle::Param*, double, double, int) override {}
};

} // namespace ombrel::test
