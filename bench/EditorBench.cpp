/*
 * Times two editor costs on a processor made through the plugin factory: opening the whole editor,
 * from construction to a first snapshot, and the one call that draws the resonator bars into a
 * curve panel's plot area. Each benchmark owns its own processor.
 */
#include <benchmark/benchmark.h>

#include "product/editor/OmbrelEditor.h"
#include "product/editor/OmbrelMainComponent.h"
#include "product/engine/OmbrelProcessor.h"

// Constructing the product editor as a host opens it, then painting it once at 640 x 670.
static void BM_EditorOpen (benchmark::State& state)
{
    std::unique_ptr<OmbrelProcessor> processor (dynamic_cast<OmbrelProcessor*> (createPluginFilter()));

    for (auto _ : state)
    {
        // The editor is made and destroyed inside the loop, so each iteration also pays for its
        // teardown.
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor->createEditor());
        editor->setSize (640, 670);
        // The snapshot paints the component tree into a new image; reading one pixel of it keeps
        // that work from being optimised away.
        auto image = editor->createComponentSnapshot (editor->getLocalBounds());
        benchmark::DoNotOptimize (image.getPixelAt (10, 10));
    }
}
BENCHMARK (BM_EditorOpen)->Unit (benchmark::kMillisecond);

// One curve panel's resonator display at 1000 modes: the bars of every mode batched by colour.
static void BM_ResonatorDisplayPaint (benchmark::State& state)
{
    std::unique_ptr<OmbrelProcessor> processor (dynamic_cast<OmbrelProcessor*> (createPluginFilter()));
    processor->getParam ("numModes")->setValue (1000.0, 0);
    std::unique_ptr<OmbrelEditor> editor (dynamic_cast<OmbrelEditor*> (processor->createEditor()));
    editor->setSize (640, 670);
    auto& main = editor->getMainComponent();
    auto& panel = main.getGainsPanel();
    const auto plot = panel.getPlotArea();

    juce::Image image (juce::Image::ARGB, panel.getWidth(), panel.getHeight(), true);
    // One Graphics over one image serves every iteration, so each draw lands on the same pixels
    // without clearing them.
    juce::Graphics g (image);

    for (auto _ : state)
        main.drawResonators (g, panel, plot.getX(), plot.getY(), plot.getWidth(), plot.getHeight());

    state.counters["modes"] = processor->getSpectrumBuilder().getNumModes();
}
BENCHMARK (BM_ResonatorDisplayPaint)->Unit (benchmark::kMicrosecond);
