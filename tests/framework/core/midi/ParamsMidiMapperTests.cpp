/*
 * Tests for the MIDI controller mapper and for how the plugin processor routes control changes
 * through it. The first group drives the mapping table directly: it assigns, moves, removes, loads
 * and saves mappings, and checks the order of notifications. The second group goes through
 * processBlock. It covers channel filtering, host reports that are held back until
 * handMidiHandOver, MIDI learn on the audio thread, state and preset round trips, and edits made
 * while another thread plays. The recorder helpers capture mapper events, parameter changes and
 * host reports as comma-joined strings, so each test can compare the order of what happened with
 * one string.
 */
#include <gtest/gtest.h>

#include "framework/core/midi/FendleParamsMidiMapper.h"
#include "framework/core/processor/FendlePluginProcessor.h"
#include "framework/core/presets/FendlePresetFileManager.h"
#include "support/AllocationCounter.h"
#include "support/TestProcessor.h"

#include <thread>

using namespace fendle;

namespace
{
    // Each test builds its own processor, so no mapping, learn target or MIDI setting carries over
    // from another test.
    auto makeProcessor() { return ombrel::test::makeTestProcessor(); }

    /** Hears the mapper's mapping changes and its state-changed notifications, in order. */
    struct MappingRecorder : ParamsMidiMapper::Listener,
                             PresetStateManager::Listener
    {
        // Holds a reference to the mapper, so the recorder must be destroyed before the mapper it
        // listens to.
        explicit MappingRecorder (ParamsMidiMapper& m) : mapper (m)
        {
            // The recorder derives from both listener types, so a bare this would make addListener
            // ambiguous; each cast picks one of the mapper's listener lists.
            mapper.addListener (static_cast<ParamsMidiMapper::Listener*> (this));
            mapper.addListener (static_cast<PresetStateManager::Listener*> (this));
        }

        // Removes itself from both lists so the mapper never calls a destroyed recorder.
        ~MappingRecorder() override
        {
            mapper.removeListener (static_cast<ParamsMidiMapper::Listener*> (this));
            mapper.removeListener (static_cast<PresetStateManager::Listener*> (this));
        }

        // A cc of -1 is what the mapper reports when a parameter loses its controller, so a
        // removal reads as "dry -1".
        void midiMappingChanged (ParamsMidiMapper*, const juce::String& id, int cc) override
        {
            events.add (id + " " + juce::String (cc));
            threads.add (juce::Thread::getCurrentThreadId());
        }

        // Records the plain word "state", so its position among the mapping events shows the order
        // of the two notifications.
        void presetStateChanged (PresetStateManager*) override { events.add ("state"); }

        // Returns everything heard since the previous take and clears it, so each check sees only
        // the calls made after the last one; it returns an empty string when nothing was heard.
        juce::String take()
        {
            auto joined = events.joinIntoString (",");
            events.clear();
            return joined;
        }

        ParamsMidiMapper& mapper;
        juce::StringArray events;
        // take does not clear this list, so tests read only its last entry.
        juce::Array<juce::Thread::ThreadID> threads;
    };

    /** Records every value change of every parameter: identifier and source. */
    struct ChangeRecorder : Param::Listener
    {
        explicit ChangeRecorder (PluginProcessor& p) : processor (p)
        {
            // Registers with every parameter by index, so a change to any of them is recorded.
            for (int i = 0; i < processor.getParams().size(); ++i)
                processor.getParams().getParam (i)->addListener (this);

            changes.clear();   // a new listener hears every parameter once
        }

        ~ChangeRecorder() override
        {
            for (int i = 0; i < processor.getParams().size(); ++i)
                processor.getParams().getParam (i)->removeListener (this);
        }

        // The old and new values are ignored; only the order of identifiers and the source value
        // are checked.
        void paramValueChanged (Param* param, double, double, int source) override
        {
            changes.add (param->getId() + "@" + juce::String (source));
        }

        PluginProcessor& processor;
        juce::StringArray changes;
    };

    /** The host side of the processor: every parameter report it receives. */
    struct HostRecorder : juce::AudioProcessorListener
    {
        // The value is formatted with two decimals, so a report of 0 reads "0.00".
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
        {
            reports.add (juce::String (index) + "=" + juce::String (value, 2));
        }

        // Required by the listener interface; processor-wide changes play no part in these tests.
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
        juce::StringArray reports;
    };

    // The MIDI buffer is taken by value, so processBlock works on a copy and the caller's buffer
    // keeps all of its events; the audio buffer is stereo and cleared before each block.
    void process (PluginProcessor& p, juce::MidiBuffer midi, int numSamples = 64)
    {
        juce::AudioBuffer<float> buffer (2, numSamples);
        buffer.clear();
        p.processBlock (buffer, midi);
    }

    // Builds one controller message at sample 0; channels are numbered from 1 to 16, as in JUCE.
    juce::MidiBuffer controlChange (int channel, int cc, int value)
    {
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::controllerEvent (channel, cc, value), 0);
        return midi;
    }

    // Builds an "Ombrel" root with a MIDIMAPPING child and writes each pair as parameter id =
    // controller text; an empty list gives an element with no mappings.
    std::unique_ptr<juce::XmlElement> stateWithMapping (std::initializer_list<std::pair<const char*, const char*>> attributes)
    {
        auto root = std::make_unique<juce::XmlElement> ("Ombrel");
        auto* mapping = root->createNewChildElement ("MIDIMAPPING");

        for (auto& [name, value] : attributes)
            mapping->setAttribute (name, value);

        return root;
    }
}

//==============================================================================
TEST (ParamsMidiMapperTable, MovingAMappingEmptiesTheOldControllerAndNotifiesOncePerChange)
{
    auto p = makeProcessor();
    auto& mapper = *p->getMidiMapper();
    MappingRecorder recorder (mapper);

    // A parameter that was never assigned reports -1.
    EXPECT_EQ (mapper.getCcForParam ("dry"), -1);

    mapper.assignCc (7, "dry");
    // A new mapping gives one mapping event, then one state event.
    EXPECT_EQ (recorder.take(), "dry 7,state");
    EXPECT_EQ (mapper.getParamsForCc (7), juce::StringArray ("dry"));

    mapper.assignCc (8, "dry");
    // Moving to 8 reports only the new controller; there is no separate "dry -1" for controller 7.
    EXPECT_EQ (recorder.take(), "dry 8,state");
    EXPECT_TRUE (mapper.getParamsForCc (7).isEmpty());
    EXPECT_EQ (mapper.getParamsForCc (8), juce::StringArray ("dry"));
    EXPECT_EQ (mapper.getCcForParam ("dry"), 8);

    mapper.assignCc (8, "dry");
    // Assigning the controller a parameter already has changes nothing and notifies no one.
    EXPECT_EQ (recorder.take(), "");

    // The controller that lost the mapping no longer moves the parameter.
    p->setMidiEnabled (true);
    process (*p, controlChange (1, 7, 127));
    // Exact comparison: dry keeps its starting value of 0.0 because controller 7 no longer reaches
    // it.
    EXPECT_EQ (p->getParam ("dry")->getValue(), 0.0);
    process (*p, controlChange (1, 8, 127));
    // Value 127 drives dry to 18.0, the value the tests expect for a full-scale controller.
    EXPECT_DOUBLE_EQ (p->getParam ("dry")->getValue(), 18.0);
}

TEST (ParamsMidiMapperTable, TwoParametersOnOneControllerBothFollowIt)
{
    auto p = makeProcessor();
    auto& mapper = *p->getMidiMapper();

    mapper.assignCc (7, "dry");
    mapper.assignCc (7, "wet");
    // The parameters on one controller are listed in the order they were assigned.
    EXPECT_EQ (mapper.getParamsForCc (7).joinIntoString (","), "dry,wet");

    // Built after the assignments; its constructor clears the one change each parameter reports on
    // registration.
    ChangeRecorder changes (*p);
    // Called on the mapper directly, without processBlock or the MIDI-enabled switch; value 0
    // takes both parameters to -61.0.
    mapper.handleControllerValue (7, 0);
    EXPECT_DOUBLE_EQ (p->getParam ("dry")->getValue(), -61.0);
    EXPECT_DOUBLE_EQ (p->getParam ("wet")->getValue(), -61.0);
    // Each mapped parameter changes once, in the controller's list order, with the same source
    // value.
    EXPECT_EQ (changes.changes.joinIntoString (","), "dry@2,wet@2");

    // Moving one of them away leaves the other on the controller.
    mapper.assignCc (9, "wet");
    EXPECT_EQ (mapper.getParamsForCc (7), juce::StringArray ("dry"));
    mapper.handleControllerValue (7, 127);
    EXPECT_DOUBLE_EQ (p->getParam ("dry")->getValue(), 18.0);
    EXPECT_DOUBLE_EQ (p->getParam ("wet")->getValue(), -61.0);
}

TEST (ParamsMidiMapperTable, RemovingNotifiesOnlyAMappedParameter)
{
    auto p = makeProcessor();
    auto& mapper = *p->getMidiMapper();
    MappingRecorder recorder (mapper);

    mapper.removeMapping ("dry");
    // Removing a parameter that has no mapping is silent.
    EXPECT_EQ (recorder.take(), "");

    mapper.assignCc (7, "dry");
    mapper.assignCc (7, "wet");
    recorder.take();

    mapper.removeMapping ("dry");
    // The removal is reported as controller -1, followed by a state event.
    EXPECT_EQ (recorder.take(), "dry -1,state");
    EXPECT_EQ (mapper.getCcForParam ("dry"), -1);
    EXPECT_EQ (mapper.getParamsForCc (7), juce::StringArray ("wet"));

    mapper.handleControllerValue (7, 127);
    // dry keeps its starting value while wet, still on 7, follows the controller.
    EXPECT_EQ (p->getParam ("dry")->getValue(), 0.0);
    EXPECT_DOUBLE_EQ (p->getParam ("wet")->getValue(), 18.0);
}

TEST (ParamsMidiMapperTable, LoadedAttributesReplaceTheWholeMapping)
{
    struct Case { const char* text; int expected; };
    const Case cases[] = {
        { "12", 12 },
        { "0", 0 },
        { "127", 127 },
        { "-1", -1 },      // explicitly unmapped
        { "abc", 0 },      // not a number: reads as controller 0
        { nullptr, -1 },   // absent: unmapped
        { "128", -1 },     // outside MIDI's controllers: unmapped
        { "-7", -1 },
    };

    // Each case starts from dry on 5 and wet on 9, so the checks show that loading replaces the
    // table instead of merging into it.
    for (auto& c : cases)
    {
        auto p = makeProcessor();
        auto& mapper = *p->getMidiMapper();
        mapper.assignCc (5, "dry");
        mapper.assignCc (9, "wet");

        juce::XmlElement root ("Ombrel");
        auto* element = root.createNewChildElement ("MIDIMAPPING");
        element->setAttribute ("width", 3);
        // An attribute naming no parameter is skipped without failing the load.
        element->setAttribute ("noSuchParam", 4);

        if (c.text != nullptr)
            element->setAttribute ("dry", c.text);

        // Loading reports success whenever the MIDIMAPPING element exists, even if the dry
        // attribute is bad or absent.
        EXPECT_TRUE (mapper.loadFromXml (root));
        const juce::String label (c.text != nullptr ? c.text : "(absent)");
        EXPECT_EQ (mapper.getCcForParam ("dry"), c.expected) << label;
        EXPECT_EQ (mapper.getCcForParam ("width"), 3) << label;
        EXPECT_EQ (mapper.getCcForParam ("wet"), -1) << label;
        EXPECT_EQ (mapper.getCcForParam ("noSuchParam"), -1) << label;
        // wet's old controller is emptied too, not only its parameter entry.
        EXPECT_TRUE (mapper.getParamsForCc (9).isEmpty()) << label;

        // What the audio thread reads agrees with the maps.
        if (c.expected >= 0)
        {
            // Only cases that leave dry mapped can check the audio-side table.
            mapper.handleControllerValue (c.expected, 127);
            EXPECT_DOUBLE_EQ (p->getParam ("dry")->getValue(), 18.0) << label;
        }

        mapper.handleControllerValue (5, 0);
        // Controller 5 lost dry in every case, so value 0 must not take dry to -61.0.
        EXPECT_NE (p->getParam ("dry")->getValue(), -61.0) << label;
    }
}

TEST (ParamsMidiMapperTable, LoadingNotifiesEachChangeThenOnceMore)
{
    auto p = makeProcessor();
    auto& mapper = *p->getMidiMapper();
    mapper.assignCc (5, "dry");
    mapper.assignCc (6, "numModes");
    MappingRecorder recorder (mapper);

    auto root = stateWithMapping ({ { "dry", "5" }, { "wet", "8" } });
    mapper.loadFromXml (*root);
    // dry keeps 5 and is silent; numModes is dropped, wet is added, each followed by a state
    // event, and the load ends with one extra state event.
    EXPECT_EQ (recorder.take(), "numModes -1,state,wet 8,state,state");

    // A parent without the element leaves the mapping as it was.
    juce::XmlElement other ("Ombrel");
    // A root without MIDIMAPPING returns false and leaves the mapping and its listeners untouched.
    EXPECT_FALSE (mapper.loadFromXml (other));
    EXPECT_EQ (mapper.getCcForParam ("dry"), 5);
    EXPECT_EQ (recorder.take(), "");
}

TEST (ParamsMidiMapperTable, WritesParametersInReverseRegistrationOrder)
{
    auto p = makeProcessor();
    auto& mapper = *p->getMidiMapper();
    mapper.assignCc (1, "numModes");
    mapper.assignCc (7, "dry");
    mapper.assignCc (7, "wet");

    juce::XmlElement root ("Ombrel");
    mapper.saveToXml (root);
    auto* element = root.getChildByName ("MIDIMAPPING");
    ASSERT_NE (element, nullptr);
    // Only mapped parameters are written, one attribute each: three here, whatever the total
    // number of parameters.
    ASSERT_EQ (element->getNumAttributes(), 3);
    EXPECT_EQ (element->getAttributeName (0), "wet");
    EXPECT_EQ (element->getAttributeName (1), "dry");
    EXPECT_EQ (element->getAttributeName (2), "numModes");
    EXPECT_EQ (element->getStringAttribute ("numModes"), "1");
    EXPECT_EQ (element->getStringAttribute ("dry"), "7");
    // The mapping is stored entirely in attributes, with no child elements.
    EXPECT_EQ (element->getNumChildElements(), 0);
}

//==============================================================================
TEST (ParamsMidiMapperProcessor, ControlChangesMoveExactlyTheMappedParametersOnTheSelectedChannel)
{
    auto p = makeProcessor();
    auto& mapper = *p->getMidiMapper();
    mapper.assignCc (7, "dry");
    mapper.assignCc (7, "wet");
    mapper.assignCc (20, "width");
    p->setMidiEnabled (true);
    // The processor only acts on control changes from channel 3 now.
    p->setCcMidiChannel (3);

    ChangeRecorder changes (*p);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::controllerEvent (4, 20, 127), 0);   // other channel
    midi.addEvent (juce::MidiMessage::controllerEvent (3, 21, 127), 1);   // unmapped controller
    midi.addEvent (juce::MidiMessage::controllerEvent (3, 7, 127), 2);
    // A note-on with number 20 must not be taken for controller 20.
    midi.addEvent (juce::MidiMessage::noteOn (3, 20, (juce::uint8) 127), 3);
    midi.addEvent (juce::MidiMessage::controllerEvent (3, 20, 127), 4);
    process (*p, midi);

    // Only the three channel-3 controller messages count, and the changes follow the order of the
    // buffer.
    EXPECT_EQ (changes.changes.joinIntoString (","), "dry@2,wet@2,width@2");
    EXPECT_DOUBLE_EQ (p->getParam ("dry")->getValue(), 18.0);
    EXPECT_DOUBLE_EQ (p->getParam ("wet")->getValue(), 18.0);
    // 127 takes width to its top value of 100.0, and 0 takes it to 0.0 further down.
    EXPECT_DOUBLE_EQ (p->getParam ("width")->getValue(), 100.0);
    EXPECT_EQ (midi.getNumEvents(), 5);

    // Any channel.
    changes.changes.clear();
    // Channel 0 means any channel, so the message on channel 16 below is accepted.
    p->setCcMidiChannel (0);
    process (*p, controlChange (16, 20, 0));
    EXPECT_EQ (changes.changes.joinIntoString (","), "width@2");
    EXPECT_DOUBLE_EQ (p->getParam ("width")->getValue(), 0.0);
}

TEST (ParamsMidiMapperProcessor, HostReportOfControlChangesTakesNoLockOnTheAudioThread)
{
    auto p = makeProcessor();
    p->getMidiMapper()->assignCc (7, "dry");
    p->setMidiEnabled (true);
    // Run once before the host listens, so any earlier report goes unrecorded.
    p->handleMidiHandOver();

    HostRecorder host;
    p->addListener (&host);

    // The dependency reports under its listener lock: the audio thread only records the value.
    process (*p, controlChange (1, 7, 127));
    // Two blocks move dry up and then back; only the later value should reach the host.
    process (*p, controlChange (1, 7, 0));
    EXPECT_DOUBLE_EQ (p->getParam ("dry")->getValue(), -61.0);
    // processBlock itself reported nothing to the host.
    EXPECT_TRUE (host.reports.isEmpty());

    // The message thread reports the latest value once, and arms the echo guard.
    p->handleMidiHandOver();
    // The host index is taken as dry's position in the processor's id list.
    const int dryIndex = p->getParams().getIds().indexOf ("dry");
    EXPECT_EQ (host.reports.joinIntoString (","), juce::String (dryIndex) + "=0.00");
    // The handover records that the last change came from a MIDI control change.
    EXPECT_EQ (p->getLastChangeSource(), ChangeSource::midiControlChange);

    host.reports.clear();
    p->handleMidiHandOver();
    // Nothing is left to report, so a second handover is silent.
    EXPECT_TRUE (host.reports.isEmpty());

    // Other sources still report at once.
    p->getParam ("wet")->setValue (3.0, ChangeSource::userInterface);
    // A user-interface change is still reported to the host at once, without a handover.
    EXPECT_EQ (host.reports.size(), 1);
    p->removeListener (&host);
}

TEST (ParamsMidiMapperProcessor, MidiLearnOnTheAudioThreadNeitherAllocatesNorNotifies)
{
    auto p = makeProcessor();
    // Prepared before counting, so the block inside the counter should need no allocation.
    p->prepareToPlay (48000.0, 64);
    auto& mapper = *p->getMidiMapper();
    MappingRecorder recorder (mapper);
    mapper.assignCc (3, "dry");
    recorder.take();

    // From here, control changes seen by the handler are learnt for dry.
    p->startMidiLearn ("dry");

    // CC 7 is learnt: the very control change that taught it already moves "dry".
    auto midi7 = controlChange (1, 7, 127);
    juce::AudioBuffer<float> buffer (2, 64);
    buffer.clear();

    {
        ombrel::test::ScopedAllocationCounter counter;
        p->processBlock (buffer, midi7);
        // Learning during processBlock must allocate nothing.
        EXPECT_EQ (counter.getCount(), 0u);
    }

    EXPECT_DOUBLE_EQ (p->getParam ("dry")->getValue(), 18.0);
    // The audio thread sent no listener notifications; the learnt controller waits for the message
    // thread.
    EXPECT_EQ (recorder.take(), "");
    // The committed mapping still says 3 until the handover.
    EXPECT_EQ (mapper.getCcForParam ("dry"), 3);

    // The old controller lets go at once too (read straight from the mapper: while learning,
    // every control change through the handler is learnt).
    mapper.handleControllerValue (3, 0);
    // Controller 3 at 0 leaves dry at 18.0 because the learnt controller has already replaced it.
    EXPECT_DOUBLE_EQ (p->getParam ("dry")->getValue(), 18.0);

    // The message thread commits it and tells the listeners, on its own thread.
    p->handleMidiHandOver();
    EXPECT_EQ (recorder.take(), "dry 7,state");
    // The listener ran on the thread that called handleMidiHandOver, which is this test's thread.
    EXPECT_EQ (recorder.threads.getLast(), juce::Thread::getCurrentThreadId());
    EXPECT_EQ (mapper.getCcForParam ("dry"), 7);
    EXPECT_TRUE (mapper.getParamsForCc (3).isEmpty());

    // Learning goes on: CC 8 takes the mapping over, and CC 7 lets go before the commit.
    process (*p, controlChange (1, 8, 0));
    // Learning is still on, so controller 8 is learnt and its value 0 moves dry at once.
    EXPECT_DOUBLE_EQ (p->getParam ("dry")->getValue(), -61.0);
    mapper.handleControllerValue (7, 127);
    EXPECT_DOUBLE_EQ (p->getParam ("dry")->getValue(), -61.0);
    EXPECT_EQ (recorder.take(), "");

    // Stopping commits what was learnt even before the timer ran.
    p->stopMidiLearn();
    // stopMidiLearn commits the pending controller at once and notifies in the same order as a
    // handover.
    EXPECT_EQ (recorder.take(), "dry 8,state");
    EXPECT_EQ (mapper.getCcForParam ("dry"), 8);
    EXPECT_FALSE (mapper.hasLearntControllerPending());

    process (*p, controlChange (1, 7, 127));
    EXPECT_DOUBLE_EQ (p->getParam ("dry")->getValue(), -61.0);
    process (*p, controlChange (1, 8, 127));
    // Only the committed controller 8 drives dry after learning stops.
    EXPECT_DOUBLE_EQ (p->getParam ("dry")->getValue(), 18.0);
}

TEST (ParamsMidiMapperProcessor, LearnOfDryFromCc7ThenCc8InOneBlock)
{
    auto p = makeProcessor();
    auto& mapper = *p->getMidiMapper();
    MappingRecorder recorder (mapper);
    mapper.assignCc (7, "wet");
    recorder.take();

    p->startMidiLearn ("dry");
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 7, 127), 0);
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 8, 0), 1);
    // Both messages arrive in one block: 7 is learnt first and moves dry and wet to 18.0; then 8
    // is learnt and its 0 drives dry to -61.0.
    process (*p, midi);

    EXPECT_DOUBLE_EQ (p->getParam ("dry")->getValue(), -61.0);
    EXPECT_DOUBLE_EQ (p->getParam ("wet")->getValue(), 18.0);

    p->handleMidiHandOver();
    // Only the last controller learnt in the block is committed; no "dry 7" is reported.
    EXPECT_EQ (recorder.take(), "dry 8,state");
    // wet keeps controller 7 even though dry briefly learnt it.
    EXPECT_EQ (mapper.getParamsForCc (7), juce::StringArray ("wet"));
    EXPECT_EQ (mapper.getParamsForCc (8), juce::StringArray ("dry"));

    // A new learn target first commits what the previous one learnt.
    process (*p, controlChange (1, 9, 64));
    // The pending controller 9 is committed to dry before width becomes the target.
    p->startMidiLearn ("width");
    EXPECT_EQ (recorder.take(), "dry 9,state");
    p->stopMidiLearn();
    p->stopMidiLearn();
    // Stopping twice is harmless, and width learnt nothing, so it stays unmapped.
    EXPECT_EQ (mapper.getCcForParam ("width"), -1);
}

TEST (ParamsMidiMapperProcessor, MappingSurvivesAStateRoundTrip)
{
    auto source = makeProcessor();
    source->getMidiMapper()->assignCc (1, "numModes");
    source->getMidiMapper()->assignCc (7, "dry");
    source->getMidiMapper()->assignCc (7, "wet");
    source->setMidiEnabled (true);

    juce::MemoryBlock state;
    // The mapping travels inside the processor's binary state, together with the MIDI-enabled
    // switch.
    source->getStateInformation (state);

    auto xml = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());
    ASSERT_NE (xml, nullptr);
    auto* element = xml->getChildByName ("MIDIMAPPING");
    ASSERT_NE (element, nullptr);
    // Attributes keep the reverse order here too.
    EXPECT_EQ (element->getAttributeName (0), "wet");

    auto target = makeProcessor();
    // This older mapping on the target must be replaced by the loaded one.
    target->getMidiMapper()->assignCc (3, "width");
    target->setStateInformation (state.getData(), (int) state.getSize());

    auto& mapper = *target->getMidiMapper();
    EXPECT_EQ (mapper.getCcForParam ("numModes"), 1);
    EXPECT_EQ (mapper.getCcForParam ("dry"), 7);
    EXPECT_EQ (mapper.getCcForParam ("wet"), 7);
    EXPECT_EQ (mapper.getCcForParam ("width"), -1);
    EXPECT_TRUE (target->isMidiEnabled());

    // Channel 2 passes with the target's default channel setting.
    process (*target, controlChange (2, 7, 127));
    EXPECT_DOUBLE_EQ (target->getParam ("dry")->getValue(), 18.0);
    EXPECT_DOUBLE_EQ (target->getParam ("wet")->getValue(), 18.0);
    process (*target, controlChange (2, 3, 127));
    // Controller 3 no longer reaches width, so width stays at 0.0.
    EXPECT_DOUBLE_EQ (target->getParam ("width")->getValue(), 0.0);
}

TEST (ParamsMidiMapperProcessor, MappingSurvivesAMidiPresetSavedAndLoaded)
{
    auto p = makeProcessor();
    auto& mapper = *p->getMidiMapper();
    auto& presets = *p->getMidiPresetsManager();
    mapper.assignCc (1, "numModes");
    mapper.assignCc (7, "dry");

    const auto file = presets.getUserPresetFileForName ("Mapper knobs");
    ASSERT_NE (file, juce::File());
    ASSERT_TRUE (presets.savePresetFile (file));

    // The file holds the mapping and nothing else.
    auto xml = juce::parseXML (file);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "Ombrel");
    // A MIDI preset holds only the mapping element, with no parameter values.
    ASSERT_EQ (xml->getNumChildElements(), 1);
    auto* element = xml->getChildByName ("MIDIMAPPING");
    ASSERT_NE (element, nullptr);
    EXPECT_EQ (element->getNumAttributes(), 2);
    // dry comes first: mappings are written in reverse order of the parameters.
    EXPECT_EQ (element->getAttributeName (0), "dry");

    mapper.removeMapping ("dry");
    mapper.assignCc (9, "wet");
    // Loading replaces the edits made above: dry returns to 7 and wet loses 9.
    presets.loadPresetFile (file, nullptr);

    EXPECT_EQ (mapper.getCcForParam ("numModes"), 1);
    EXPECT_EQ (mapper.getCcForParam ("dry"), 7);
    EXPECT_EQ (mapper.getCcForParam ("wet"), -1);
    EXPECT_EQ (presets.getCurrentFile(), file);

    p->setMidiEnabled (true);
    process (*p, controlChange (1, 7, 127));
    EXPECT_DOUBLE_EQ (p->getParam ("dry")->getValue(), 18.0);
    process (*p, controlChange (1, 9, 127));
    // wet was unmapped by the load, so controller 9 leaves it at its starting value.
    EXPECT_EQ (p->getParam ("wet")->getValue(), 0.0);
    // Removes the user preset so the file does not outlast the test.
    file.deleteFile();
}

// The message thread edits the mapping (assign, remove, whole loads, learn commits) while the
// audio thread plays control changes: no torn table, no allocation on the audio side, and under
// ThreadSanitizer no race.
TEST (ParamsMidiMapperProcessor, MappingChangesDuringPlaybackNeitherRaceNorAllocate)
{
    auto p = makeProcessor();
    p->prepareToPlay (48000.0, 64);
    p->setMidiEnabled (true);
    auto& mapper = *p->getMidiMapper();
    const auto ids = p->getParams().getIds();

    juce::MidiBuffer midi;

    // 48 controller messages, one per sample, cycling channels 1 to 3 and controllers 0 to 11; for
    // example, i = 5 gives channel 3, controller 5, value 185 % 128 = 57.
    for (int i = 0; i < 48; ++i)
        midi.addEvent (juce::MidiMessage::controllerEvent (1 + i % 3, i % 12, (i * 37) % 128), i);

    std::atomic<bool> done { false };
    std::atomic<size_t> audioAllocations { 0 };
    std::atomic<int> blocks { 0 };
    std::atomic<int> edits { 0 };

    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2, 64);
        // Each thread works on its own buffer copy, so only the processor is shared between them.
        juce::MidiBuffer localMidi (midi);

        // The processor renders nothing, so blocks are quick: play on until the edits have overlapped.
        for (int b = 0; b < 4000 || edits.load() < 200; ++b)
        {
            buffer.clear();
            ombrel::test::ScopedAllocationCounter counter;
            p->processBlock (buffer, localMidi);
            audioAllocations += counter.getCount();
            blocks.fetch_add (1);
        }

        // Tells the editing loop to stop.
        done = true;
    });

    // A fixed seed repeats the same sequence of edits, though their timing against the audio
    // thread varies from run to run.
    juce::Random random (42);

    // Two of the parameters ("numModes" and "internal") stay unmapped throughout.
    const auto editable = [&] { return ids[1 + random.nextInt (ids.size() - 2)]; };

    // Capped at 200000 edits in case the audio thread runs slowly.
    while (! done.load() && edits < 200000)
    {
        // Two of the five outcomes assign, and one each removes, loads a whole mapping, or runs a
        // learn cycle.
        switch (random.nextInt (5))
        {
            case 0:
            // Controllers 0 to 11 match the ones the audio thread plays.
            case 1:  mapper.assignCc (random.nextInt (12), editable()); break;
            case 2:  mapper.removeMapping (editable()); break;
            case 3:
            {
                auto root = stateWithMapping ({});
                root->getChildByName ("MIDIMAPPING")->setAttribute (editable(), random.nextInt (12));
                // A whole load that replaces every mapping with a single entry.
                mapper.loadFromXml (*root);
                break;
            }
            default:
                p->startMidiLearn (editable());
                // Commits whatever the audio thread learnt in the meantime, so learn commits race
                // with playback as well.
                p->handleMidiHandOver();
                p->stopMidiLearn();
                break;
        }

        ++edits;
    }

    audio.join();
    // Commits anything the audio thread learnt after the last edit.
    p->handleMidiHandOver();

    EXPECT_GE (blocks.load(), 4000);
    EXPECT_GE (edits.load(), 200);
    EXPECT_EQ (audioAllocations.load(), 0u);
    // numModes is never edited, so it must still be unmapped.
    EXPECT_EQ (mapper.getCcForParam ("numModes"), -1);

    // After the storm, the maps and the audio thread's table still agree.
    for (int cc = 0; cc < 12; ++cc)
        for (auto& id : mapper.getParamsForCc (cc))
            EXPECT_EQ (mapper.getCcForParam (id), cc) << id;

    juce::XmlElement root ("Ombrel");
    root.createNewChildElement ("MIDIMAPPING")->setAttribute ("width", 11);
    // Loading a known single mapping resets the table to a state the checks below can predict.
    mapper.loadFromXml (root);
    p->setCcMidiChannel (0);
    process (*p, controlChange (1, 11, 127));
    EXPECT_DOUBLE_EQ (p->getParam ("width")->getValue(), 100.0);
    process (*p, controlChange (1, 11, 0));
    // width follows controller 11 to both ends, so the audio-side table was rebuilt by the load.
    EXPECT_DOUBLE_EQ (p->getParam ("width")->getValue(), 0.0);
}
