/*
 * A Google Test suite for the plug-in processor covering its identity strings, the managers and
 * folders it builds, its MIDI switches and MIDI learn, program changes, state restore, and how the
 * audio block handles denormals. Each test builds a processor through the fixture helpers, feeds
 * MIDI buffers through processBlock, and then checks parameters, listener events or manager state.
 * Processors share one program list through a SharedResourcePointer, so any test that writes
 * program files empties that list first. Work queued for the message side is run explicitly with
 * handleUpdateNowIfNeeded, runMessageLoop or releaseResources.
 */
#include <gtest/gtest.h>

#include "framework/core/presets/FendleDataFolders.h"
#include "framework/core/processor/FendlePluginProcessor.h"
#include "framework/core/presets/FendlePresetFileManager.h"
#include "framework/core/settings/FendleSettingsFile.h"
#include "framework/core/state/FendleFrozenPresetStateManager.h"
#include "framework/core/platform/FendleFileSystem.h"
#include "support/AllocationCounter.h"
#include "support/MessageLoop.h"
#include "support/TestEnvironment.h"
#include "support/TestProcessorFixture.h"

using namespace fendle;
using ombrel::test::TestProcessor;

namespace
{
    // Defaults to the VST3 wrapper. The result is owned by the caller, and tests use it through
    // ->, get() and reset().
    auto makeProcessor (juce::AudioProcessor::WrapperType type = juce::AudioProcessor::wrapperType_VST3)
    {
        return ombrel::test::makeTestProcessor (type);
    }

    // These copies of the test product's maker name and preset extension are used to build the
    // expected folder paths and file names.
    const juce::String maker (TestProcessor::makerName);
    const juce::String extension (TestProcessor::presetExtension);

    // These empty subclasses share the fixture's setup and only split the tests into separate
    // suites.
    class PluginProcessorIdentity : public ombrel::test::TestProcessorFixture {};
    class PluginProcessorConstruction : public ombrel::test::TestProcessorFixture {};
    class PluginProcessorMidi : public ombrel::test::TestProcessorFixture {};
    class PluginProcessorAudio : public ombrel::test::TestProcessorFixture {};

    // Records each callback as a "name value" string, with bools written as 0 or 1. A test can
    // then compare the whole ordered sequence with one joined string.
    struct SwitchListener : PluginProcessor::Listener
    {
        void midiEnabledChanged (PluginProcessor*, bool on) override                { events.add ("midi " + juce::String ((int) on)); }
        void midiProgramChangeEnabledChanged (PluginProcessor*, bool on) override   { events.add ("program " + juce::String ((int) on)); }
        void ccMidiChannelChanged (PluginProcessor*, int channel) override          { events.add ("channel " + juce::String (channel)); }
        void midiLearnStateChanged (PluginProcessor*, bool learning) override       { events.add ("learn " + juce::String ((int) learning)); }
        juce::StringArray events;
    };

    // Builds a buffer holding a single controller event at sample 0.
    juce::MidiBuffer controlChange (int channel, int cc, int value)
    {
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::controllerEvent (channel, cc, value), 0);
        return midi;
    }

    // The MIDI buffer is taken by value, so the caller's buffer stays as it was and can be sent
    // again. The two-channel audio buffer is cleared, so the block only ever sees silence.
    void process (PluginProcessor& p, juce::MidiBuffer midi, int numSamples = 64)
    {
        juce::AudioBuffer<float> buffer (2, numSamples);
        buffer.clear();
        p.processBlock (buffer, midi);
    }

    // The preset's only given attribute is numModes, written with a trailing ".0". For example,
    // 300 becomes numModes="300.0".
    void writePreset (const juce::File& file, int numModes)
    {
        ombrel::test::writeTestPreset (file, "numModes=\"" + juce::String (numModes) + ".0\"");
    }

    // Preset files in this subfolder become the MIDI program list.
    juce::File programsFolder()
    {
        return getUserPresetsFolder (maker, JucePlugin_Name).getChildFile ("MIDI Programs");
    }

    // The program list is filled once per process, by the first processor's initialise: empty the
    // shared list so that the next processor fills it again from this test's files.
    void emptyProgramList (MidiProgramList& list)
    {
        // The shared list's own lock is held so that no other holder reads it while it is half
        // cleared.
        const juce::ScopedLock sl (list.lock);
        list.elementsByPath.clear();
        list.paths.clear();
        list.elements.clear();
        // Resetting this flag, and not just the containers, is what makes the next processor's
        // initialise load the list again.
        list.loaded = false;
    }
}

TEST_F (PluginProcessorIdentity, NamesAndWrapperTypes)
{
    auto p = makeProcessor();
    EXPECT_EQ (p->getName(), JucePlugin_Name);
    // The clean name drops spaces, underscores, hyphens and colons, so "My Plug-in" becomes
    // "MyPlugin".
    EXPECT_EQ (p->getCleanName(), juce::String (JucePlugin_Name).removeCharacters (" _-:"));
    EXPECT_EQ (p->getVersionString(), JucePlugin_VersionString);
    EXPECT_EQ (PluginProcessor::getWrapperTypeName (p.get()), "VST3");
    // A null processor gives an empty wrapper name instead of a failure.
    EXPECT_EQ (PluginProcessor::getWrapperTypeName (nullptr), "");
    EXPECT_TRUE (p->acceptsMidi());
    EXPECT_FALSE (p->producesMidi());
    // Only the prefix up to the opening parenthesis is checked, since the text after it is not
    // fixed by this test.
    EXPECT_TRUE (p->getAboutText().startsWith (p->getName() + " - VST3 \n\nversion " + p->getVersionString() + "  ("));
}

TEST_F (PluginProcessorIdentity, MakerAndPresetExtensionAreThoseTheProductHandsIn)
{
    auto p = makeProcessor();
    EXPECT_EQ (p->getMakerName(), maker);
    EXPECT_EQ (p->getPresetExtension(), extension);
    EXPECT_EQ (p->getPresetsManager()->getExtension(), extension);
    EXPECT_EQ (p->getMidiPresetsManager()->getExtension(), extension);
    EXPECT_EQ (p->getCreditsText(), "GUI/DSP: the " + maker + " team");
    EXPECT_EQ (p->getSettingsFile()->getFile(), ombrel::test::testSettingsFile());

    // createPresetRootXml hands back an owning raw pointer, which is wrapped here so it gets
    // freed.
    std::unique_ptr<juce::XmlElement> root (p->createPresetRootXml());
    // The expected root is an empty element named after the clean name, carrying company and
    // version attributes.
    EXPECT_EQ (root->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()),
               "<" + p->getCleanName() + " company=\"" + maker + "\" version=\"" + p->getVersionString() + "\"/>");

    // Another product: an extension handed in without its dot gets one.
    struct Bare : PluginProcessor
    {
        // A minimal product built straight from a maker name and an extension. Its overrides do
        // nothing and return zero or null; only the constructor arguments matter to the checks
        // below.
        Bare() : PluginProcessor ({ "Other Maker", "opreset" }) {}
        void processAudioBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
        int getProductConstant() override { return 0; }
        PluginEditor* createPluginEditor() override { return nullptr; }
        void parameterChanged (Param*, double, double, int) override {}
        void prepareToPlay (double, int) override {}
        void releaseResources() override {}
        double getTailLengthSeconds() const override { return 0; }
    };
    Bare bare;
    EXPECT_EQ (bare.getMakerName(), "Other Maker");
    // The extension was passed in as "opreset" and is stored as ".opreset".
    EXPECT_EQ (bare.getPresetExtension(), ".opreset");
    // The properties folder joins the maker and the plug-in name with a slash.
    EXPECT_EQ (bare.getPropertiesFileOptions().folderName, "Other Maker/" + bare.getName());
}

TEST_F (PluginProcessorConstruction, CreatesManagersAndPresetFolders)
{
    auto p = makeProcessor();
    ASSERT_NE (p->getPresetsManager(), nullptr);
    ASSERT_NE (p->getMidiPresetsManager(), nullptr);
    ASSERT_NE (p->getFrozenManager(), nullptr);
    ASSERT_NE (p->getSettingsFile(), nullptr);
    // The test product exposes exactly ten parameters.
    EXPECT_EQ (p->getParams().size(), 10);
    EXPECT_EQ (p->getValueTreeState().state.getType().toString(), p->getCleanName());

    // The presets manager stores the framework parameters, since the product has some.
    EXPECT_EQ (p->getPresetsManager()->getStateManager (0), &p->getParams());

    // These folders must already exist right after construction, before any preset has been saved.
    const auto user = getUserPresetsFolder (maker, p->getName());
    EXPECT_TRUE (user.isDirectory());
    EXPECT_TRUE (user.getChildFile ("MIDI Programs").isDirectory());
    EXPECT_TRUE (getCommonAppDataSubfolder (maker, p->getName()).getChildFile ("DesignersPresets").isDirectory());
    EXPECT_TRUE (getUserAppDataSubfolder (maker, p->getName()).getChildFile ("midi").isDirectory());
    EXPECT_EQ (p->getPresetsManager()->getUserFolder(), user);
}

TEST_F (PluginProcessorConstruction, ProcessorsShareOneProgramList)
{
    auto a = makeProcessor();
    auto b = makeProcessor();
    EXPECT_EQ (&a->getProgramList(), &b->getProgramList());

    // The probe holds one more reference, so two processors plus the probe give 3. Each reset
    // drops one, which leaves only the probe.
    juce::SharedResourcePointer<MidiProgramList> probe;
    EXPECT_EQ (probe.getReferenceCount(), 3);
    a.reset();
    EXPECT_EQ (probe.getReferenceCount(), 2);
    b.reset();
    EXPECT_EQ (probe.getReferenceCount(), 1);
}

TEST_F (PluginProcessorConstruction, AaxTakesParameterDefaultsFromTheDefaultPreset)
{
    // This preset gives numModes 300 and dry -6.1 and leaves every other parameter out.
    const auto preset = ombrel::test::writeTestPreset (getUserPresetsFolder (maker, JucePlugin_Name).getChildFile ("Init" + extension),
                                                       "numModes=\"300.0\" dry=\"-6.1\"");

    {
        // The writer exists only inside this scope, so it is destroyed before the processors under
        // test are built.
        auto writer = makeProcessor();
        writer->getSettingsFile()->setDefaultPreset ("PARAMS", preset.getFullPathName());
    }

    auto vst3 = makeProcessor (juce::AudioProcessor::wrapperType_VST3);
    // The VST3 wrapper ignores the default preset for defaults and keeps numModes at 200.
    EXPECT_EQ (vst3->getParam ("numModes")->getDefaultValue(), 200.0);

    auto aax = makeProcessor (juce::AudioProcessor::wrapperType_AAX);
    EXPECT_EQ (aax->getParam ("numModes")->getDefaultValue(), 300.0);
    // -6.1 goes through float before being widened, so the default that was read went through
    // single precision.
    EXPECT_EQ (aax->getParam ("dry")->getDefaultValue(), (double) -6.1f);
    // Missing attribute: the default stays, rounded to single precision.
    EXPECT_EQ (aax->getParam ("masterDecay")->getDefaultValue(), 1.0);
    // Width is also absent from the preset, so it keeps its own default of 0.
    EXPECT_EQ (aax->getParam ("width")->getDefaultValue(), 0.0);
}

TEST_F (PluginProcessorConstruction, DefaultPresetGivesTheValuesThatTheFreezerDefaultsFreeze)
{
    // This is the same character stripping as getCleanName, giving the root tag that a
    // hand-written preset must use.
    const juce::String tag = juce::String (JucePlugin_Name).removeCharacters (" _-:");
    const auto preset = getUserPresetsFolder (maker, JucePlugin_Name).getChildFile ("Start" + extension);
    // A hand-written preset holding a PARAMS element and a function-type DENSITYFUNCTION element.
    ASSERT_TRUE (preset.replaceWithText ("<" + tag + "><PARAMS dry=\"-6.0\" width=\"40.0\"/>"
                                         "<DENSITYFUNCTION value=\"fromDefault\" type=\"function\"/></" + tag + ">"));

    {
        auto writer = makeProcessor();
        writer->getSettingsFile()->setDefaultPreset ("PARAMS", preset.getFullPathName());
        // The stored frozen state marks dry as frozen and nothing else.
        writer->getSettingsFile()->getPropertiesFile().setValue ("frozen", "<FROZEN><STATES dry=\"1\"/></FROZEN>");
    }

    // This processor is built only after the writer's settings are in place, so it starts from
    // that default preset and frozen state.
    auto p = makeProcessor();

    // Dry takes the preset's value and is frozen there; the others take theirs too.
    EXPECT_EQ (p->getParam ("dry")->getValue(), -6.0);
    EXPECT_TRUE (p->getFrozenManager()->isFrozen ("dry"));
    EXPECT_TRUE (p->getParam ("dry")->isFrozen());
    EXPECT_EQ (p->getParam ("width")->getValue(), 40.0);
    EXPECT_FALSE (p->getFrozenManager()->isFrozen ("width"));

    // The part registered after construction comes from the default preset as well, and the
    // default preset is the current, clean preset.
    EXPECT_EQ (p->curve.value, "fromDefault");
    EXPECT_EQ (p->getPresetsManager()->getCurrentPresetFile(), preset.getFullPathName());
    EXPECT_FALSE (p->getPresetsManager()->isCurrentPresetDirty());
}

TEST_F (PluginProcessorMidi, SwitchesNotifyOnlyOnChangeAndNewListenersHearTheMidiSwitch)
{
    auto p = makeProcessor();
    SwitchListener listener;
    p->addListener (&listener);
    // Adding a listener reports the current MIDI switch, which is off, straight away.
    EXPECT_EQ (listener.events.joinIntoString (","), "midi 0");

    p->setMidiEnabled (true);
    p->setMidiEnabled (true);
    p->setMidiProgramChangeEnabled (true);
    p->setCcMidiChannel (3);
    p->setCcMidiChannel (3);
    // The repeated calls with the same values add no events: each switch reports only once per
    // real change.
    EXPECT_EQ (listener.events.joinIntoString (","), "midi 0,midi 1,program 1,channel 3");
    p->removeListener (&listener);
}

TEST_F (PluginProcessorMidi, MidiOffIgnoresControlChanges)
{
    auto p = makeProcessor();
    p->startMidiLearn ("dry");
    p->stopMidiLearn();
    // startMidiLearn switched MIDI on, so it has to be switched off explicitly before the
    // controller is sent.
    p->setMidiEnabled (false);
    process (*p, controlChange (1, 7, 127));
    EXPECT_EQ (p->getParam ("dry")->getValue(), 0.0);
}

TEST_F (PluginProcessorMidi, LearnMapsTheNextControllerAndMovesTheMapping)
{
    auto p = makeProcessor();
    SwitchListener listener;
    p->addListener (&listener);

    p->startMidiLearn ("dry");
    // Starting learn also switches MIDI on, which shows up as "midi 1" among the events.
    EXPECT_TRUE (p->isMidiEnabled());
    EXPECT_TRUE (p->isMidiLearning());

    process (*p, controlChange (1, 7, 127));
    // Controller value 127 sets dry to 18.0, and value 0 sets it to -61.0, as the next check
    // shows.
    EXPECT_DOUBLE_EQ (p->getParam ("dry")->getValue(), 18.0);

    // Learning goes on: the next controller takes the mapping over.
    process (*p, controlChange (1, 8, 0));
    EXPECT_DOUBLE_EQ (p->getParam ("dry")->getValue(), -61.0);

    p->stopMidiLearn();
    EXPECT_FALSE (p->isMidiLearning());

    // Controller 7 lost the mapping when controller 8 took it over, so dry stays put.
    process (*p, controlChange (1, 7, 127));
    EXPECT_DOUBLE_EQ (p->getParam ("dry")->getValue(), -61.0);
    // No channel has been selected here, so controller 8 on channel 5 still reaches dry.
    process (*p, controlChange (5, 8, 127));
    EXPECT_DOUBLE_EQ (p->getParam ("dry")->getValue(), 18.0);

    // Learn reports once when it starts and once when it ends, however many controllers arrived in
    // between.
    EXPECT_EQ (listener.events.joinIntoString (","), "midi 0,midi 1,learn 1,learn 0");
    p->removeListener (&listener);
}

TEST_F (PluginProcessorMidi, NestedLearnRequestsNeedAsManyStops)
{
    auto p = makeProcessor();
    SwitchListener listener;
    p->addListener (&listener);

    p->startMidiLearn ("dry");
    p->startMidiLearn ("dry");   // already the target: nothing changes
    p->startMidiLearn ("wet");
    EXPECT_EQ (p->getMidiLearnParam(), p->getParam ("wet"));

    // Two requests changed the target, with the repeated "dry" not counting, so one stop leaves
    // learning on with wet still the target.
    p->stopMidiLearn();
    EXPECT_TRUE (p->isMidiLearning());
    EXPECT_EQ (p->getMidiLearnParam(), p->getParam ("wet"));
    p->stopMidiLearn();
    EXPECT_FALSE (p->isMidiLearning());
    EXPECT_EQ (p->getMidiLearnParam(), nullptr);

    // The nested requests still produce a single learn 1 and a single learn 0.
    EXPECT_EQ (listener.events.joinIntoString (","), "midi 0,midi 1,learn 1,learn 0");
    p->removeListener (&listener);
}

TEST_F (PluginProcessorMidi, ControlChangesOnlyOnTheSelectedChannel)
{
    auto p = makeProcessor();
    p->startMidiLearn ("width");
    // While learning, controller 20 on channel 3 becomes width's mapping.
    process (*p, controlChange (3, 20, 0));
    p->stopMidiLearn();
    p->setCcMidiChannel (3);

    // Once channel 3 is selected, the same controller on channel 4 is ignored.
    process (*p, controlChange (4, 20, 127));
    EXPECT_DOUBLE_EQ (p->getParam ("width")->getValue(), 0.0);

    process (*p, controlChange (3, 20, 127));
    // Value 127 on the selected channel moves width to 100.0.
    EXPECT_DOUBLE_EQ (p->getParam ("width")->getValue(), 100.0);
}

TEST_F (PluginProcessorMidi, BadMidiIsIgnoredWithoutAllocating)
{
    auto p = makeProcessor();
    // The processor is prepared before counting starts, so any allocation done during preparation
    // falls outside the counted region.
    p->prepareToPlay (48000.0, 512);
    p->startMidiLearn ("dry");
    p->setMidiProgramChangeEnabled (true);

    juce::MidiBuffer midi;
    const juce::uint8 truncatedCc[] = { 0xB0 };
    const juce::uint8 truncatedProgram[] = { 0xC0 };
    const juce::uint8 sysex[] = { 0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7 };
    const juce::uint8 clock[] = { 0xF8 };
    // Each message sits at its own sample position so they are all processed in turn.
    midi.addEvent (truncatedCc, 1, 0);
    midi.addEvent (truncatedProgram, 1, 1);
    midi.addEvent (sysex, (int) sizeof (sysex), 2);
    midi.addEvent (clock, 1, 3);
    midi.addEvent (juce::MidiMessage::programChange (1, 120), 4);   // past the (empty) program list
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 5);

    juce::AudioBuffer<float> buffer (2, 512);
    buffer.clear();

    {
        // The counted region covers both blocks, including a zero-length one.
        ombrel::test::ScopedAllocationCounter counter;
        p->processBlock (buffer, midi);
        juce::AudioBuffer<float> empty (2, 0);
        p->processBlock (empty, midi);
        EXPECT_EQ (counter.getCount(), 0u);
    }

    // Nothing was learned, no program was queued, and all six events are still in the buffer
    // afterwards.
    EXPECT_EQ (p->getParam ("dry")->getValue(), 0.0);
    EXPECT_FALSE (p->isUpdatePending());
    EXPECT_EQ (midi.getNumEvents(), 6);
    p->stopMidiLearn();
}

TEST_F (PluginProcessorMidi, ControlChangesDoNotAllocateOnTheAudioThread)
{
    auto p = makeProcessor();
    p->prepareToPlay (48000.0, 256);
    p->startMidiLearn ("dry");
    // One controller event first sets up the mapping, so the counted block below only applies
    // values.
    process (*p, controlChange (1, 7, 10), 256);
    p->stopMidiLearn();

    juce::MidiBuffer midi;
    // Thirty-two controller events on successive samples, with values 0, 4, up to 124.
    for (int i = 0; i < 32; ++i)
        midi.addEvent (juce::MidiMessage::controllerEvent (1, 7, i * 4), i);

    juce::AudioBuffer<float> buffer (2, 256);
    buffer.clear();

    ombrel::test::ScopedAllocationCounter counter;
    p->processBlock (buffer, midi);
    EXPECT_EQ (counter.getCount(), 0u);
}

TEST_F (PluginProcessorMidi, ProgramChangesLoadOnlyTheLastPendingOne)
{
    // Sorted by path, a, b and sub/c get program numbers 0, 1 and 2.
    writePreset (programsFolder().getChildFile ("a" + extension), 300);
    writePreset (programsFolder().getChildFile ("b" + extension), 400);
    writePreset (programsFolder().getChildFile ("sub/c" + extension), 500);

    juce::SharedResourcePointer<MidiProgramList> list;
    emptyProgramList (*list);

    auto p = makeProcessor();
    ASSERT_EQ (&p->getProgramList(), &list.get());
    ASSERT_EQ (p->getProgramList().size(), 3);

    // Programs are ignored unless switched on, and on every channel when on.
    p->setMidiEnabled (true);
    juce::MidiBuffer off;
    // Program 0 arrives with MIDI on but program changes off, so nothing is queued.
    off.addEvent (juce::MidiMessage::programChange (1, 0), 0);
    process (*p, off);
    EXPECT_FALSE (p->isUpdatePending());

    p->setMidiProgramChangeEnabled (true);
    // The selected controller channel does not filter program changes, which here arrive on
    // channels 4 and 9.
    p->setCcMidiChannel (3);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::programChange (4, 0), 0);
    midi.addEvent (juce::MidiMessage::programChange (9, 2), 1);
    midi.addEvent (juce::MidiMessage::programChange (9, 3), 2);   // past the list
    process (*p, midi);

    EXPECT_TRUE (p->isUpdatePending());
    // The program is only queued; numModes keeps its default of 200 until the message side runs.
    EXPECT_EQ (p->getParam ("numModes")->getValue(), 200.0);
    p->handleUpdateNowIfNeeded();
    // Program 2, which is sub/c at 500, replaced the earlier program 0, and program 3 was dropped
    // as out of range.
    EXPECT_EQ (p->getParam ("numModes")->getValue(), 500.0);
    EXPECT_EQ (p->getPresetsManager()->getCurrentPresetFile(), programsFolder().getChildFile ("sub/c" + extension).getFullPathName());

    // A file added later is not seen in this process.
    writePreset (programsFolder().getChildFile ("d" + extension), 600);
    // The shared list is already loaded, so the new processor does not rescan and misses d.
    auto q = makeProcessor();
    EXPECT_EQ (q->getProgramList().size(), 3);
}

// The host's restore is its latest word: a program change that came before it is dropped.
TEST_F (PluginProcessorMidi, StateRestoreDropsAProgramChangeStillWaitingButNotOneAfterIt)
{
    writePreset (programsFolder().getChildFile ("a" + extension), 300);

    juce::SharedResourcePointer<MidiProgramList> list;
    emptyProgramList (*list);

    auto p = makeProcessor();
    p->setMidiEnabled (true);
    p->setMidiProgramChangeEnabled (true);
    // The snapshot holds numModes at its default of 200.
    const auto saved = ombrel::test::stateOf (*p);

    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::programChange (1, 0), 0);
    process (*p, midi);
    ASSERT_TRUE (p->isUpdatePending());

    // The restore arrives while program 0 is still queued.
    p->setStateInformation (saved.getData(), (int) saved.getSize());
    p->handleUpdateNowIfNeeded();
    EXPECT_EQ (p->getParam ("numModes")->getValue(), 200.0) << "the restored state stands";

    // The same buffer is sent again after the restore, since process left it untouched.
    process (*p, midi);
    p->handleUpdateNowIfNeeded();
    EXPECT_EQ (p->getParam ("numModes")->getValue(), 300.0) << "a program change after the restore loads";
}

// Without an editor a VST3 wrapper on Linux runs the plug-in's messages on a thread of its own,
// and the host leaves the listener list from its thread once processing has stopped: whatever the
// audio thread left to report reaches the host while processing stops, and nothing comes after.
TEST_F (PluginProcessorMidi, ChangesLeftToReportReachTheHostWhenProcessingStopsAndNoneAfter)
{
    writePreset (programsFolder().getChildFile ("a" + extension), 300);

    juce::SharedResourcePointer<MidiProgramList> list;
    emptyProgramList (*list);

    auto p = makeProcessor();
    p->startMidiLearn ("dry");
    // Controller 7 is learned for dry, with value 0.
    process (*p, controlChange (1, 7, 0));
    p->stopMidiLearn();
    p->setMidiProgramChangeEnabled (true);
    // Running the loop first lets reports from the setup go out before the host starts listening.
    ombrel::test::runMessageLoop (60);

    struct Host : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override
        {
            reports.add ({ index, juce::Thread::getCurrentThreadId() });
        }

        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
        juce::Array<std::pair<int, juce::Thread::ThreadID>> reports;
    } host;

    p->addListener (&host);

    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::programChange (1, 0), 0);
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 7, 127), 1);
    // Nothing reaches the host during processBlock; both changes wait to be reported later.
    process (*p, midi);
    EXPECT_TRUE (host.reports.isEmpty());

    // Stopping processing here both loads the queued program and delivers the waiting reports on
    // the calling thread.
    p->releaseResources();

    // The host reports parameters by index, and that index matches the position in this id list.
    const auto ids = p->getParams().getIds();
    EXPECT_EQ (p->getParam ("numModes")->getValue(), 300.0);

    juce::Array<int> reported;

    for (auto& [index, thread] : host.reports)
    {
        reported.addIfNotAlreadyThere (index);
        // Every report came on the thread that called releaseResources.
        EXPECT_EQ (thread, juce::Thread::getCurrentThreadId());
    }

    EXPECT_TRUE (reported.contains (ids.indexOf ("numModes")));
    EXPECT_TRUE (reported.contains (ids.indexOf ("dry")));

    const auto numReports = host.reports.size();
    // Running the message loop afterwards must bring no further reports.
    ombrel::test::runMessageLoop (100);
    EXPECT_EQ (host.reports.size(), numReports);
    p->removeListener (&host);
}

TEST_F (PluginProcessorMidi, ProgramNumbersFollowThePlainOrderOfTheFullPaths)
{
    // Character by character ignoring case, not the banks' natural order: "Pad 10" before
    // "Pad 2". Other extensions are not programs.
    for (auto* name : { "b", "Pad 10", "A", "Pad 2", "sub/Z" })
        writePreset (programsFolder().getChildFile (name + extension), 300);

    // This file is written in the same folder, but without the preset extension, so it must not
    // become a program.
    writePreset (programsFolder().getChildFile ("other.xml"), 300);

    juce::SharedResourcePointer<MidiProgramList> list;
    emptyProgramList (*list);
    auto p = makeProcessor();

    juce::StringArray names;

    // A program's number is its index in the list, so listing the paths shows the program order.
    for (int i = 0; i < list->size(); ++i)
        names.add (juce::File (list->getPath (i)).getRelativePathFrom (programsFolder()));

    EXPECT_EQ (names.joinIntoString (","), "A" + extension + ",b" + extension + ",Pad 10" + extension + ",Pad 2" + extension
                                               + ",sub/Z" + extension);
}

TEST_F (PluginProcessorAudio, DenormalsAreOffInsideTheBlockAndRestoredAfter)
{
    // Records whether denormals are disabled while the framework runs the product's block.
    struct Probe : TestProcessor
    {
        void processAudioBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override
        {
            denormalsOffInside = juce::FloatVectorOperations::areDenormalsDisabled();
        }
        bool denormalsOffInside = false;
    };

    Probe probe;
    // Built directly rather than through makeTestProcessor, so initialise is called here by hand.
    probe.initialise();

    // Denormal support is switched on before the block so that any switch inside it can be seen.
    juce::FloatVectorOperations::disableDenormalisedNumberSupport (false);
    ASSERT_FALSE (juce::FloatVectorOperations::areDenormalsDisabled());

    process (probe, {});
    EXPECT_TRUE (probe.denormalsOffInside);
    // After the block, the caller's denormal setting is back as it was.
    EXPECT_FALSE (juce::FloatVectorOperations::areDenormalsDisabled());
}
