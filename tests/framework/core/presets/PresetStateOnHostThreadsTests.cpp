#include <gtest/gtest.h>

#include "framework/core/presets/FendlePresetFileManager.h"
#include "support/TestProcessor.h"

#include <atomic>
#include <thread>

// Hosts save the state and ask for program names on their own threads while the message thread
// loads presets and rescans the banks. Run under ThreadSanitizer, this shows the reads race-free;
// in any build a saved reference and every program name must be whole.
TEST (PresetStateOnHostThreads, SavingAndProgramNamesWhileTheMessageThreadLoadsAndRescans)
{
    auto owner = ombrel::test::makeTestProcessor (juce::AudioProcessor::wrapperType_VST3,
                                                  ombrel::test::TestProcessor::addGainOnly);
    auto& processor = *owner;
    auto& manager = *processor.getPresetsManager();
    const auto user = manager.getUserFolder();

    juce::Array<juce::File> files;
    juce::StringArray names;

    // Presets other tests of this process left behind are whole names too.
    for (int i = 0; i < processor.getNumPrograms(); ++i)
        names.add (processor.getProgramName (i));

    const int earlierNames = names.size();

    for (int i = 0; i < 12; ++i)
    {
        const auto name = "Preset number " + juce::String (i).paddedLeft ('0', 2);
        const auto file = user.getChildFile (name + ombrel::test::TestProcessor::presetExtension);
        ASSERT_TRUE (file.replaceWithText ("<Ombrel><PARAMS gain=\"-" + juce::String (i) + "\"/></Ombrel>"));
        files.add (file);
        names.add (name);
    }

    const juce::StringArray ourNames (names.begin() + earlierNames, files.size());

    manager.rescanUserPresets();
    ASSERT_GE (processor.getNumPrograms(), files.size());

    std::atomic<bool> stop { false };
    std::atomic<int> tornReferences { 0 }, tornNames { 0 }, rounds { 0 };

    std::thread host ([&]
    {
        while (! stop.load())
        {
            juce::MemoryBlock state;
            processor.getStateInformation (state);

            // The text starts after the magic and the length, and ends before the zero byte.
            const auto text = juce::String::fromUTF8 (static_cast<const char*> (state.getData()) + 8,
                                                      (int) state.getSize() - 9);

            if (auto xml = juce::parseXML (text))
                if (auto* record = xml->getChildByName ("lastPreset"))
                    if (! ourNames.contains (record->getStringAttribute ("path").upToLastOccurrenceOf (".", false, false)))
                        ++tornReferences;

            const int count = processor.getNumPrograms();

            for (int i = 0; i < count; ++i)
            {
                const auto name = processor.getProgramName (i);

                if (name.isNotEmpty() && ! names.contains (name))
                    ++tornNames;
            }

            processor.getCurrentProgram();
            ++rounds;
        }
    });

    for (int round = 0; round < 300 || rounds.load() < 20; ++round)
    {
        manager.loadPresetFile (files[round % files.size()], nullptr);

        if (round % 5 == 0)
            manager.rescanUserPresets();

        if (round % 7 == 0)
            processor.getParam ("gain")->setValue (-30.0, 1, nullptr);   // makes the preset dirty
    }

    stop.store (true);
    host.join();

    for (auto& file : files)
        file.deleteFile();

    EXPECT_EQ (tornReferences.load(), 0);
    EXPECT_EQ (tornNames.load(), 0);
}
