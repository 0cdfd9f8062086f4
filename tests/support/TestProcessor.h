#pragma once

#include "framework/core/processor/FendlePluginProcessor.h"
#include "framework/core/presets/FendlePresetFileManager.h"
#include "support/TextState.h"

#include <functional>

namespace ombrel::test
{

/** The framework's own processor for its tests: a product of another maker, with its own preset
    extension, a handful of parameters of every kind and one curve-like state part. */
class TestProcessor : public fendle::PluginProcessor
{
public:
    static constexpr const char* makerName = "Testmaker";
    static constexpr const char* presetExtension = ".tpreset";

    using ParamMaker = std::function<void (fendle::ParamSet&)>;

    /** Parameters in registration order: numModes, baseFreq, masterDecay, bypassFilter, width,
        dry, wet, bypassDrySignal, link (meta), internal (neither automatable, saved nor freezable). */
    static void addStandardParams (fendle::ParamSet& set)
    {
        new fendle::ParamInt ("numModes", "Num Modes", &set, 200, 10, 1000, 1, {});
        new fendle::ParamFloat ("baseFreq", "Base Freq", &set, 50, 20, 1000, 0.1, "Hz");
        auto* decay = new fendle::ParamFloat ("masterDecay", "Master Decay", &set, 1, 0.1, 10, 0.01, "sec");
        decay->setSkewForCentre (2.0);
        new fendle::ParamBool ("bypassFilter", "Bypass Filter", &set, 0, {});
        new fendle::ParamFloat ("width", "Width", &set, 0, 0, 100, 0.1, "%");

        for (auto* id : { "dry", "wet" })
        {
            auto* gain = new fendle::ParamFloat (id, juce::String (id).substring (0, 1).toUpperCase() + juce::String (id).substring (1),
                                                 &set, 0, -61, 18, 0.1, "dB");
            gain->setValueText (-61, "-inf");
        }

        new fendle::ParamBool ("bypassDrySignal", "Bypass Dry Signal", &set, 0, {});

        auto* link = new fendle::ParamBool ("link", "Link", &set, 0, {});
        link->meta = true;
        link->setValueText (0, "unlinked");
        link->setValueText (1, "linked");

        auto* internal = new fendle::ParamFloat ("internal", "--", &set, 0, 0, 100, 0, {});
        internal->setValueText (0, "--");
        internal->savedInPreset = false;
        internal->automatable = false;
        internal->setFrozen (false);
        internal->freezable = false;
    }

    /** One gain parameter and nothing else. */
    static void addGainOnly (fendle::ParamSet& set)
    {
        new fendle::ParamFloat ("gain", "Gain", &set, 0.0, -60.0, 12.0, 0.1, "dB");
    }

    explicit TestProcessor (const ParamMaker& makeParams = addStandardParams)
        : fendle::PluginProcessor ({ makerName, presetExtension })
    {
        makeParams (getParams());

        // As a product does: the processor hears its parameters and reports them to the host.
        for (int i = 0; i < getParams().size(); ++i)
            getParams().getParam (i)->addListener (this);
    }

    ~TestProcessor() override
    {
        getUndoManager().clearUndoHistory();

        for (int i = 0; i < getParams().size(); ++i)
            getParams().getParam (i)->removeListener (this);
    }

    void addPresetStateManagers() override { getPresetsManager()->addStateManager (&curve); }

    void prepareToPlay (double, int) override {}
    double getTailLengthSeconds() const override { return 0.0; }
    void processAudioBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    int getProductConstant() override { return 0; }
    fendle::PluginEditor* createPluginEditor() override { return nullptr; }
    void parameterChanged (fendle::Param*, double, double, int) override {}

    TextState curve { "densityFunction", "function" };
};

/** A test processor made as a plug-in factory makes one: constructed for a wrapper, then initialised. */
inline std::unique_ptr<TestProcessor> makeTestProcessor (juce::AudioProcessor::WrapperType type = juce::AudioProcessor::wrapperType_VST3,
                                                         const TestProcessor::ParamMaker& makeParams = TestProcessor::addStandardParams)
{
    juce::AudioProcessor::setTypeOfNextNewPlugin (type);
    auto p = std::make_unique<TestProcessor> (makeParams);
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    p->initialise();
    return p;
}

/** The test processor's per-user settings file inside the test's isolated folders. */
inline juce::File testSettingsFile()
{
    return juce::File (juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {}))
        .getChildFile (juce::String (TestProcessor::makerName) + "/" JucePlugin_Name "/" JucePlugin_Name ".settings");
}

/** A preset file of the test processor, its parameters given as attribute text. */
inline juce::File writeTestPreset (const juce::File& file, const juce::String& paramsAttributes)
{
    file.getParentDirectory().createDirectory();
    file.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + juce::String (JucePlugin_Name).removeCharacters (" _-:")
                          + " company=\"" + TestProcessor::makerName + "\" version=\"1.0\"><PARAMS " + paramsAttributes
                          + "/></" + juce::String (JucePlugin_Name).removeCharacters (" _-:") + ">\n");
    return file;
}

inline juce::MemoryBlock stateOf (juce::AudioProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return block;
}

} // namespace ombrel::test
