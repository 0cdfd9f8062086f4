/*
 * Times the complete processor on the same block of stereo noise for 10, 200 and 1000 modes,
 * counting mode-samples so that rates compare across sizes.
 */
#include <benchmark/benchmark.h>

#include "product/engine/OmbrelProcessor.h"

// The whole processor, stereo at 48 kHz in blocks of 512, to compare with two bank renders.
static void BM_ProcessBlock (benchmark::State& state)
{
    const int modes = (int) state.range (0);
    std::unique_ptr<OmbrelProcessor> processor (dynamic_cast<OmbrelProcessor*> (createPluginFilter()));
    processor->getParam ("numModes")->setValue (modes, fendle::ChangeSource::host);
    processor->getParam ("width")->setValue (50.0, fendle::ChangeSource::host);
    processor->prepareToPlay (48000.0, 512);

    juce::AudioBuffer<float> noise (2, 512), buffer (2, 512);
    juce::Random random (42);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 512; ++i)
            noise.setSample (ch, i, random.nextFloat() * 2.0f - 1.0f);

    juce::MidiBuffer midi;

    // Four untimed blocks run first, so the timed loop does not include the processor's first
    // blocks after prepareToPlay.
    for (int i = 0; i < 4; ++i)
    {
        buffer.makeCopyOf (noise, true);
        processor->processBlock (buffer, midi);
    }

    for (auto _ : state)
    {
        // The noise is copied back each time because processBlock works in place on the buffer.
        buffer.makeCopyOf (noise, true);
        processor->processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    state.SetItemsProcessed (state.iterations() * 512 * modes);
}
BENCHMARK (BM_ProcessBlock)->Arg (10)->Arg (200)->Arg (1000);
