#include "product/engine/OmbrelProcessor.h"
#include "framework/editor/FendlePluginEditor.h"

namespace
{
    class OmbrelPlainEditor : public fendle::PluginEditor
    {
    public:
        explicit OmbrelPlainEditor (fendle::PluginProcessor& p) : fendle::PluginEditor (p) { setSize (600, 400); }
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }
    };
}

OmbrelProcessor::OmbrelProcessor()
{
    auto& set = getParams();

    new fendle::ParamInt ("numModes", "Num Modes", &set, 200, 10, modeCapacity, 1, {});

    auto* constraintActive = new fendle::ParamBool ("constraintActive", "Constraint Active", &set, 0, {});
    constraintActive->setValueText (0, "off");
    constraintActive->setValueText (1, "on");

    new fendle::ParamFloat ("relaxation", "Relaxation", &set, 0, 0, 100, 0.1, "%");

    auto* baseFreq = new fendle::ParamFloat ("baseFreq", "Base Freq", &set, 50, 20, 1000, 0.1, "Hz");
    baseFreq->setValueText (1000, "1000 Hz");

    new fendle::ParamFloat ("inharmonicity", "Inharmonicity", &set, 0, 0, 1, 0.001, {});

    auto* masterDecay = new fendle::ParamFloat ("masterDecay", "Master Decay", &set, 1, 0.1, 10, 0.01, "sec");
    masterDecay->setSkewForCentre (2.0);

    auto* hipass = new fendle::ParamFloat ("hipassFreq", "Hipass Freq", &set, 20, 20, 20000, 1, "Hz");
    hipass->setSkewForCentre (5000.0);

    auto* lowpass = new fendle::ParamFloat ("lowpassFreq", "Lowpass Freq", &set, 20000, 20, 20000, 1, "Hz");
    lowpass->setSkewForCentre (5000.0);

    new fendle::ParamBool ("bypassFilter", "Bypass Filter", &set, 0, {});
    new fendle::ParamFloat ("width", "Width", &set, 0, 0, 100, 0.1, "%");

    auto* dry = new fendle::ParamFloat ("dry", "Dry", &set, 0, -61, 18, 0.1, "dB");
    dry->setValueText (-61, "-inf");

    auto* wet = new fendle::ParamFloat ("wet", "Wet", &set, 0, -61, 18, 0.1, "dB");
    wet->setValueText (-61, "-inf");

    new fendle::ParamBool ("bypassDrySignal", "Bypass Dry Signal", &set, 0, {});
    new fendle::ParamBool ("bypassWetSignal", "Bypass Wet Signal", &set, 0, {});

    auto* link = new fendle::ParamBool ("dryWetLink", "Dry/Wet Link", &set, 0, {});
    link->meta = true;
    link->setValueText (0, "unlinked");
    link->setValueText (1, "linked");

    auto* internal = new InternalParam ("internal", "--", &set, 0, 0, 100, 0, {});
    internal->savedInPreset = false;
    internal->automatable = false;
    internal->setFrozen (false);
    internal->freezable = false;

    for (int i = 0; i < set.size(); ++i)
        set.getParam (i)->addListener (this);
}

OmbrelProcessor::~OmbrelProcessor()
{
    getUndoManager().clearUndoHistory();

    auto& set = getParams();

    for (int i = 0; i < set.size(); ++i)
        set.getParam (i)->removeListener (this);
}

bool OmbrelProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto in = layouts.getMainInputChannelSet();
    const auto out = layouts.getMainOutputChannelSet();

    return out == juce::AudioChannelSet::stereo()
        && (in == juce::AudioChannelSet::stereo() || in == juce::AudioChannelSet::mono());
}

juce::int32 OmbrelProcessor::getAAXPluginIDForMainBusConfig (const juce::AudioChannelSet& mainInputLayout,
                                                             const juce::AudioChannelSet&,
                                                             bool idForAudioSuite) const
{
    const juce::int32 base = idForAudioSuite ? (juce::int32) juce::ByteOrder::bigEndianInt ("jyaa")
                                             : (juce::int32) juce::ByteOrder::bigEndianInt ("jcaa");
    return base + (mainInputLayout == juce::AudioChannelSet::mono() ? 0 : 1);
}

juce::String OmbrelProcessor::getAboutText()
{
    return "v" + getVersionString() + " - " + getWrapperTypeName (this);
}

void OmbrelProcessor::prepareToPlay (double newSampleRate, int)
{
    sampleRate = (float) juce::jmax (1.0, newSampleRate);
}

void OmbrelProcessor::processAudioBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    const int numSamples = buffer.getNumSamples();

    if (numSamples <= 0)
        return;

    // Until the resonators are wired in, a mono input feeds both outputs unchanged.
    if (getTotalNumInputChannels() == 1 && buffer.getNumChannels() > 1)
        buffer.copyFrom (1, 0, buffer, 0, 0, numSamples);
}

fendle::PluginEditor* OmbrelProcessor::createPluginEditor()
{
    return new OmbrelPlainEditor (*this);
}

void OmbrelProcessor::parameterChanged (fendle::Param*, double, double, int)
{
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    auto* processor = new OmbrelProcessor();
    processor->initialise();
    return processor;
}
