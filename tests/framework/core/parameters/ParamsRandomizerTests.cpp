/*
 * Tests the randomiser of a processor's parameters against a small processor of five: a plain one,
 * one without an identifier, a meta one, an excluded one and one with a set range. With a fixed
 * seed, the test replays the same draws from a second juce::Random. It expects them spent on the
 * meta parameter first, then in parameter order, skipping the excluded and identifier-less ones,
 * with the ranged one scaled into its range. A listener on every parameter records the order of
 * changes. A second test checks the default range of an identifier with no range set, and that
 * ranged draws stay inside their bounds.
 */
#include <gtest/gtest.h>

#include "framework/core/parameters/FendleParamsRandomizer.h"

namespace
{
    /** A parameter without an identifier: never randomised. */
    struct AnonymousParameter : juce::AudioProcessorParameter
    {
        float getValue() const override                          { return value; }
        void setValue (float v) override                         { value = v; }
        float getDefaultValue() const override                   { return 0.5f; }
        juce::String getName (int) const override                { return "anonymous"; }
        juce::String getLabel() const override                   { return {}; }
        float getValueForText (const juce::String&) const override { return 0.0f; }

        // Starts at its default, 0.5, so an untouched value reads 0.5.
        float value = 0.5f;
    };

    struct TestProcessor : juce::AudioProcessor
    {
        TestProcessor()
        {
            // Parameters are added in this order, giving indices a 0, anonymous 1, meta 2,
            // excluded 3, ranged 4. Because meta is not first, a first draw on meta shows meta
            // parameters are put ahead of the rest.
            addParameter (a = new juce::AudioParameterFloat ({ "a", 1 }, "A", juce::NormalisableRange<float> (0.0f, 1.0f), 0.5f));
            addParameter (anonymous = new AnonymousParameter());
            // withMeta (true) is what marks this parameter as meta.
            addParameter (meta = new juce::AudioParameterFloat ({ "meta", 1 }, "Meta", { 0.0f, 1.0f }, 0.5f,
                                                                juce::AudioParameterFloatAttributes().withMeta (true)));
            addParameter (excluded = new juce::AudioParameterFloat ({ "excluded", 1 }, "Excluded", juce::NormalisableRange<float> (0.0f, 1.0f), 0.5f));
            addParameter (ranged = new juce::AudioParameterFloat ({ "ranged", 1 }, "Ranged", juce::NormalisableRange<float> (0.0f, 1.0f), 0.5f));
        }

        const juce::String getName() const override                 { return "test"; }
        void prepareToPlay (double, int) override                  {}
        void releaseResources() override                            {}
        using juce::AudioProcessor::processBlock;
        void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
        double getTailLengthSeconds() const override                { return 0.0; }
        bool acceptsMidi() const override                           { return false; }
        bool producesMidi() const override                          { return false; }
        juce::AudioProcessorEditor* createEditor() override         { return nullptr; }
        bool hasEditor() const override                             { return false; }
        int getNumPrograms() override                               { return 1; }
        int getCurrentProgram() override                            { return 0; }
        void setCurrentProgram (int) override                       {}
        const juce::String getProgramName (int) override            { return {}; }
        void changeProgramName (int, const juce::String&) override  {}
        void getStateInformation (juce::MemoryBlock&) override      {}
        void setStateInformation (const void*, int) override        {}

        // addParameter hands each parameter to the processor, which owns it; these pointers are
        // only for reading values back.
        juce::AudioParameterFloat *a, *meta, *excluded, *ranged;
        AnonymousParameter* anonymous;
    };

    // A JUCE parameter's getValue is already normalised to 0..1, the same scale the ranges below
    // use.
    float normalised (const juce::AudioProcessorParameter* p) { return p->getValue(); }

    // Records parameter indices in the order their values change, to check the order of the draws.
    struct OrderRecorder : juce::AudioProcessorParameter::Listener
    {
        void parameterValueChanged (int index, float) override { order.add (index); }
        void parameterGestureChanged (int, bool) override {}
        juce::Array<int> order;
    };
}

TEST (ParamsRandomizer, SeededDrawsGoToMetaParametersFirstWithinTheirRanges)
{
    TestProcessor processor;
    fendle::ParamsRandomizer randomizer (processor);
    // excluded must keep its 0.5; ranged gets draws only inside 0.25..0.5 of the normalised span.
    randomizer.excludeParameter ("excluded");
    randomizer.setRange ("ranged", { 0.25f, 0.5f });
    // With seed 1234 the draws can be replayed below: one nextFloat per randomised parameter,
    // three in all.
    randomizer.getRandom().setSeed (1234);

    OrderRecorder recorder;

    for (auto* p : processor.getParameters())
        p->addListener (&recorder);

    randomizer.randomize();

    // A second generator with the same seed yields the same sequence, so first, second and third
    // are the draws spent on meta, a and ranged, in that order.
    juce::Random reference (1234);
    const auto first = reference.nextFloat();
    const auto second = reference.nextFloat();
    const auto third = reference.nextFloat();

    EXPECT_FLOAT_EQ (normalised (processor.meta), first);
    EXPECT_FLOAT_EQ (normalised (processor.a), second);
    // The range 0.25..0.5 has a width of 0.25, so a draw d lands at 0.25 + 0.25 × d.
    EXPECT_FLOAT_EQ (normalised (processor.ranged), 0.25f + 0.25f * third);
    EXPECT_FLOAT_EQ (normalised (processor.excluded), 0.5f);
    EXPECT_FLOAT_EQ (processor.anonymous->getValue(), 0.5f);

    // Only the three randomised parameters report a change, in draw order; excluded and anonymous
    // report none.
    EXPECT_EQ (recorder.order, juce::Array<int> ({ processor.meta->getParameterIndex(),
                                                   processor.a->getParameterIndex(),
                                                   processor.ranged->getParameterIndex() }));

    for (auto* p : processor.getParameters())
        p->removeListener (&recorder);
}

TEST (ParamsRandomizer, RangesDefaultToTheWholeNormalisedSpan)
{
    TestProcessor processor;
    fendle::ParamsRandomizer randomizer (processor);
    randomizer.setRange ("ranged", { 0.1f, 0.2f });

    // With no setRange call, an identifier's range is the whole normalised span, with no interval
    // and a linear skew of 1.
    const auto whole = randomizer.getRange ("a");
    EXPECT_EQ (whole.start, 0.0f);
    EXPECT_EQ (whole.end, 1.0f);
    EXPECT_EQ (whole.interval, 0.0f);
    EXPECT_EQ (whole.skew, 1.0f);

    EXPECT_EQ (randomizer.getRange ("Ranged").start, 0.0f);   // identifiers compare with case
    EXPECT_EQ (randomizer.getRange ("ranged").start, 0.1f);

    // Every draw of a ranged parameter stays inside its range.
    for (int i = 0; i < 200; ++i)
    {
        // randomizeParameter draws for one parameter alone. 200 draws check the bounds, with 1e-6
        // of slack for float rounding.
        randomizer.randomizeParameter (processor.ranged);
        EXPECT_GE (normalised (processor.ranged), 0.1f - 1.0e-6f);
        EXPECT_LE (normalised (processor.ranged), 0.2f + 1.0e-6f);
    }
}
