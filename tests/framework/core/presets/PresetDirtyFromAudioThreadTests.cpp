#include <gtest/gtest.h>

#include "framework/core/presets/FendleDataFolders.h"
#include "framework/core/processor/FendlePluginProcessor.h"
#include "framework/core/presets/FendlePresetFileManager.h"
#include "support/AllocationCounter.h"
#include "support/TestProcessor.h"

#include <thread>

using namespace fendle;

// A mapped controller moving a parameter on the audio thread used to mark the current preset
// dirty right there: building file names and telling editor listeners on the audio thread.
TEST (PresetDirtyFromAudioThread, MarkedOnTheMessageThreadWithoutAllocatingOnTheAudioThread)
{
    auto p = ombrel::test::makeTestProcessor();
    auto* presets = p->getPresetsManager();
    const auto file = presets->getUserRoot().getChildFile ("Dirty test" + p->getPresetExtension());
    ASSERT_TRUE (presets->savePresetFile (file));
    presets->loadPresetFile (file, nullptr);
    ASSERT_FALSE (presets->isCurrentPresetDirty());

    p->startMidiLearn ("width");
    p->prepareToPlay (48000.0, 64);

    std::size_t allocations = 1;
    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2, 64);
        buffer.clear();
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::controllerEvent (1, 30, 100), 0);

        // The first block after learning records the controller; count the next one.
        p->processBlock (buffer, midi);
        buffer.clear();
        juce::MidiBuffer second;
        second.addEvent (juce::MidiMessage::controllerEvent (1, 30, 20), 0);
        ombrel::test::ScopedAllocationCounter counter;
        p->processBlock (buffer, second);
        allocations = counter.getCount();
    });
    audio.join();

    EXPECT_EQ (allocations, 0u);
    EXPECT_FALSE (presets->isCurrentPresetDirty());

    presets->handlePendingDirty();
    EXPECT_TRUE (presets->isCurrentPresetDirty());
    p->stopMidiLearn();
}
