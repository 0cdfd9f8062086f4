#include "HostEditorWindow.h"
#include "HostTestSupport.h"

#include "support/BackgroundAudio.h"
#include "support/TestEnvironment.h"

#include <atomic>
#include <optional>
#include <thread>

using namespace ombrel::test;

namespace
{
    class HostEditor : public ::testing::TestWithParam<PluginFormat>
    {
    protected:
        void SetUp() override
        {
            if (! isDisplayAvailable())
                GTEST_SKIP() << "needs an X server";
        }
    };
}

TEST_P (HostEditor, OpensAtTheDefaultSizeTwiceAndInTwoInstancesAtOnce)
{
    auto first = loadPlugin (GetParam());
    auto second = loadPlugin (GetParam());
    ASSERT_NE (first, nullptr);
    ASSERT_NE (second, nullptr);

    // A host prepares before it processes; an unprepared VST2 instance has no channel buffers.
    first->prepareToPlay (48000.0, 512);

    for (int round = 0; round < 2; ++round)
    {
        EditorWindow a (*first);
        ASSERT_NE (a.editor, nullptr);
        EXPECT_EQ (a.editor->getWidth(), 640);
        EXPECT_NEAR (a.editor->getHeight(), 670, 1);

        EditorWindow b (*second);
        ASSERT_NE (b.editor, nullptr);
        EXPECT_EQ (b.editor->getWidth(), 640);
        processBlocks (*first, 4, 512);
    }
}

TEST_P (HostEditor, StateLoadedOnAWorkerThreadWhileTheEditorIsOpenAndAudioRuns)
{
    auto plugin = loadPlugin (GetParam());
    ASSERT_NE (plugin, nullptr);

    // A state with a different mode count, from a second instance.
    juce::MemoryBlock state;
    {
        auto source = loadPlugin (GetParam());
        const int index = findParameter (*source, "Num Modes");
        ASSERT_GE (index, 0);
        source->getParameters()[index]->setValueNotifyingHost (0.5f);
        source->getStateInformation (state);
    }

    plugin->prepareToPlay (48000.0, 256);
    EditorWindow window (*plugin);
    ASSERT_NE (window.editor, nullptr);

    std::optional<BackgroundAudio> audio;
    audio.emplace (*plugin, 256);

    // JUCE's VST3 host takes the message-manager lock to load a state: the message loop keeps
    // running while the loader works, as a host's does.
    std::atomic<bool> loaded { false };
    std::thread loader ([&]
    {
        for (int i = 0; i < 3; ++i)
            plugin->setStateInformation (state.getData(), (int) state.getSize());

        loaded = true;
    });

    while (! loaded)
        pump (10);

    loader.join();
    pump (200);
    audio.reset();

    const int index = findParameter (*plugin, "Num Modes");
    EXPECT_NEAR (plugin->getParameters()[index]->getValue(), 0.5f, 0.002f);
}

TEST_P (HostEditor, HostResizeKeepsTheLimitsAndTheRatio)
{
    // JUCE's VST2 host never asks the plug-in about a size the host picks: its component takes
    // any size, and only the VST3 view has a size check to exercise.
    if (GetParam() == PluginFormat::vst2)
        GTEST_SKIP() << "VST2 has no host-side resize request";

    auto plugin = loadPlugin (GetParam());
    ASSERT_NE (plugin, nullptr);
    EditorWindow window (*plugin);
    ASSERT_NE (window.editor, nullptr);

    for (auto size : { juce::Point<int> (2000, 2000), juce::Point<int> (100, 100), juce::Point<int> (460, 481) })
    {
        window.editor->setSize (size.x, size.y);
        pump (100);
        const int w = window.editor->getWidth(), h = window.editor->getHeight();
        EXPECT_LE (w, 1000);
        EXPECT_GE (w, 300);
        EXPECT_GE (h, 300);
        EXPECT_NEAR (w, h * 22.0 / 23.0, 1.0) << "the editor keeps its proportions";
    }
}

INSTANTIATE_TEST_SUITE_P (BuiltPlugins, HostEditor, ::testing::Values (PluginFormat::vst3, PluginFormat::vst2),
                          [] (const auto& info) { return juce::String (formatName (info.param)).toStdString(); });
