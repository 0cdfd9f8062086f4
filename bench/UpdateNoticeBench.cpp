#include <benchmark/benchmark.h>

#include "framework/editor/FendleUpdateChangeLogComponent.h"
#include "framework/gui/lookandfeel/FendleLookAndFeel.h"

// Showing a change log that is one line without breaks, as a broken or hostile server may send
// it (the update checker accepts up to 1 MB): the text goes into the notice, which is laid out at
// 640 x 670 and painted once.
static void BM_UpdateNoticeShowsOneLineChangeLog (benchmark::State& state)
{
    const auto changeLog = juce::String::repeatedString ("x", (int) state.range (0));
    fendle::FendleLookAndFeel lookAndFeel;
    fendle::UpdateChangeLogComponent notice;
    notice.setLookAndFeel (&lookAndFeel);
    notice.setSize (640, 670);

    for (auto _ : state)
    {
        notice.setChangeLogText (changeLog);
        auto image = notice.createComponentSnapshot (notice.getLocalBounds());
        benchmark::DoNotOptimize (image.getPixelAt (320, 300));

        state.PauseTiming();
        notice.setChangeLogText ({});
        state.ResumeTiming();
    }

    notice.setLookAndFeel (nullptr);
    state.SetBytesProcessed (state.iterations() * state.range (0));
}
BENCHMARK (BM_UpdateNoticeShowsOneLineChangeLog)->Arg (16 * 1024)->Arg (64 * 1024)->Arg (1024 * 1024)->Unit (benchmark::kMillisecond);
