#include <gtest/gtest.h>

#include "framework/gui/widgets/FendleFader.h"
#include "framework/gui/widgets/FendleToggle.h"
#include "tests/framework/gui/widgets/WidgetTestSupport.h"

#include <thread>

using namespace fendle;
using namespace fendle::test;

// Widgets open and close (joining and leaving their parameters' listener lists) on this thread
// while another thread moves those parameters as MIDI control changes would. Run under
// ThreadSanitizer: any unsynchronised access to the lists or a call into a closed widget shows.
TEST (PluginWidgetThreads, WidgetsOpenAndCloseWhileAnotherThreadMovesTheirParameters)
{
    auto p = makeWidgetProcessor();
    auto* width = p->getParam ("width");
    auto* bypass = p->getParam ("bypassFilter");
    std::atomic<bool> stop { false };
    std::atomic<int> moves { 0 };

    std::thread mover ([&]
    {
        for (int i = 0; ! stop.load(); ++i)
        {
            width->setValue ((i % 100) * 1.0, ChangeSource::midiControlChange);
            bypass->setValue (i % 2, ChangeSource::midiControlChange);
            ++moves;
        }
    });

    while (moves.load() == 0)
        std::this_thread::yield();

    int refreshed = 0;

    for (int round = 0; round < 200; ++round)
    {
        auto fader = std::make_unique<Fader> (p.get(), "width", juce::Slider::LinearVertical);
        auto toggle = std::make_unique<Toggle> (p.get(), "bypassFilter", new juce::ToggleButton(), true);

        // The other thread only raised flags; the refresh runs here.
        refreshed += fader->refreshIfChanged() ? 1 : 0;
        toggle->refreshIfChanged();
        std::this_thread::yield();

        toggle.reset();
        fader.reset();
    }

    stop = true;
    mover.join();

    EXPECT_GT (refreshed, 0);
    EXPECT_EQ (width->getNumListeners(), 2); // the processor and its parameter set
}

TEST (PluginWidgetThreads, ChangeFromAnotherThreadOnlySetsTheFlag)
{
    auto p = makeWidgetProcessor();

    struct Recorder : public Fader
    {
        using Fader::Fader;
        void updateFromParams() override { ++updates; Fader::updateFromParams(); }
        std::atomic<int> updates { 0 };
    };

    Recorder fader (p.get(), "width", juce::Slider::LinearVertical);
    fader.refreshIfChanged();
    const int before = fader.updates.load();

    std::thread host ([&] { p->getParam ("width")->setValue (42.0, ChangeSource::host); });
    host.join();

    EXPECT_TRUE (fader.changed.load());
    EXPECT_EQ (fader.updates.load(), before);
    EXPECT_NE (fader.getSlider()->getValue(), 42.0);

    EXPECT_TRUE (fader.refreshIfChanged());
    EXPECT_NEAR (fader.getSlider()->getValue(), 42.0, 1.0e-4);
}
