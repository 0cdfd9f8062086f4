#pragma once

#include "framework/core/processor/FendlePluginProcessor.h"
#include "framework/gui/widgets/FendlePluginWidget.h"
#include "support/TestProcessor.h"
#include "support/TestEnvironment.h"
#include "tests/framework/gui/animation/GuiTestEvents.h"

namespace fendle::test
{

/** The test processor's standard parameters, plus "unit" (0 to 1 in steps of 0.001), "choice"
    (0 to 4) and a
    low-cut and high-cut pair (20 to 20000 Hz in steps of 1, centred at 5000). */
inline std::unique_ptr<ombrel::test::TestProcessor> makeWidgetProcessor()
{
    return ombrel::test::makeTestProcessor (juce::AudioProcessor::wrapperType_VST3, [] (ParamSet& set)
    {
        ombrel::test::TestProcessor::addStandardParams (set);
        new ParamFloat ("unit", "Unit", &set, 0, 0, 1, 0.001, {});
        new ParamInt ("choice", "Choice", &set, 0, 0, 4, 1, {});

        for (auto* id : { "lowCut", "highCut" })
        {
            auto* cut = new ParamFloat (id, id, &set, juce::String (id) == "lowCut" ? 20 : 20000, 20, 20000, 1, "Hz");
            cut->setSkewForCentre (5000.0);
        }
    });
}

/** Runs the messages already posted (asynchronous deletions, async updates). */
inline void settleMessages()
{
    for (int i = 0; i < 200 && juce::dispatchNextMessageOnSystemQueue (true); ++i) {}
}

/** Records the host gestures and the parameter changes the host hears. */
struct GestureSpy : public juce::AudioProcessorListener
{
    explicit GestureSpy (juce::AudioProcessor& p) : processor (p) { processor.addListener (this); }
    ~GestureSpy() override { processor.removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override { events.add ("begin " + juce::String (index)); }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override { events.add ("end " + juce::String (index)); }

    juce::AudioProcessor& processor;
    juce::StringArray events;
};

/** Records the sources of a parameter's changes. */
struct SourceSpy : public Param::Listener
{
    explicit SourceSpy (Param& p) : param (p) { param.addListener (this); sources.clear(); values.clear(); }
    ~SourceSpy() override { param.removeListener (this); }
    void paramValueChanged (Param*, double v, double, int source) override { sources.add (source); values.add (v); }

    Param& param;
    juce::Array<int> sources;
    juce::Array<double> values;
};

inline int indexOfParam (PluginProcessor& p, const juce::String& id)
{
    return p.getParams().indexOf (p.getParam (id));
}

inline juce::MouseEvent mouseAt (juce::Component& c, float x, float y, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
{
    return ombrel::test::makeMouseEvent (c, { x, y }, mods);
}

} // namespace fendle::test
