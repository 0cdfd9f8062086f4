#include <benchmark/benchmark.h>

#include "product/engine/OmbrelSpectrumBuilder.h"

// One density-curve edit at 1000 modes: the 5000-cell table, its cumulative sum and one
// search per mode, with the listener calls a drag of a density point costs.
static void BM_SpectrumRebuild (benchmark::State& state)
{
    OmbrelSpectrumBuilder builder;
    builder.setNumModes (1000);
    builder.setMasterDecay (1.0f);

    auto& density = builder.getDensityCurve();
    density.addPoint (0.3f, 0.8f, nullptr);
    density.addPoint (0.6f, 0.2f, nullptr);

    int step = 0;

    for (auto _ : state)
    {
        // A new value every time, so each iteration is a real edit.
        density.setPointY (1, 0.1f + 0.8f * (float) (step & 15) / 16.0f, nullptr);
        step = (step + 1) & 15;
        benchmark::DoNotOptimize (builder.getFrequency (999));
    }

    state.SetItemsProcessed (state.iterations());
}
BENCHMARK (BM_SpectrumRebuild);
