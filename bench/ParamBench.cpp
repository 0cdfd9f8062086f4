#include <benchmark/benchmark.h>

#include "framework/core/parameters/FendleParam.h"

// The MIDI path sets a parameter from the audio thread for every control change.
static void BM_ParamSetValueFromMidi (benchmark::State& state)
{
    fendle::ParamFloat param ("dry", "Dry", nullptr, 0, -61, 18, 0.1, "dB");
    int value = 0;

    for (auto _ : state)
    {
        param.setValueFromMidi (value, fendle::ChangeSource::midiControlChange);
        value = (value + 37) & 127;
    }

    state.SetItemsProcessed (state.iterations());
}
BENCHMARK (BM_ParamSetValueFromMidi);
