#include <benchmark/benchmark.h>

#include "BenchHome.h"

#include "framework/core/presets/FendlePresetFileManager.h"
#include "framework/editor/header/FendlePluginHeaderComponent.h"
#include "product/engine/OmbrelProcessor.h"

namespace
{

/** A user library of real presets (copies of one the processor saved) in 30 banks, some nested
    three deep, made once in a temporary home. The files are dated an hour back, as a library that
    has been there a while; optionally one bank holds a link to the folder above it. */
struct PresetsLibrary
{
    PresetsLibrary (int count, bool linkBackUp)
    {
        root = makeBenchHome ("ombrel-bench-menu");

        processor.reset (dynamic_cast<OmbrelProcessor*> (createPluginFilter()));
        auto& manager = *processor->getPresetsManager();
        const auto user = manager.getUserFolder();
        const auto templateFile = user.getChildFile ("template" + manager.getExtension());
        manager.savePresetFile (templateFile);
        const auto text = templateFile.loadFileAsString();
        templateFile.deleteFile();
        const auto aWhileAgo = juce::Time::getCurrentTime() - juce::RelativeTime::hours (1.0);
        const char* const nesting[] = { "", "Set A/", "Set A/Side 1/", "Set B/Side 2/Take 3/" };

        for (int i = 0; i < count; ++i)
        {
            const int bank = i % numBanks;
            const auto file = user.getChildFile ("Bank " + juce::String (bank).paddedLeft ('0', 2) + "/"
                                                 + nesting[bank % 4] + "Preset " + juce::String (i) + manager.getExtension());
            file.getParentDirectory().createDirectory();
            file.replaceWithText (text);
            file.setLastModificationTime (aWhileAgo);
            presets.add (file);
        }

        for (const auto& folder : user.findChildFiles (juce::File::findDirectories, true))
            folder.setLastModificationTime (aWhileAgo);

        if (linkBackUp)
        {
            const auto bank = user.getChildFile ("Bank 08");
            user.createSymbolicLink (bank.getChildFile ("up"), false);
            bank.setLastModificationTime (aWhileAgo);
        }

        user.setLastModificationTime (aWhileAgo);

        manager.rescanUserPresets();
    }

    ~PresetsLibrary()
    {
        processor.reset();
        root.deleteRecursively();
    }

    static constexpr int numBanks = 30;
    juce::File root;
    juce::Array<juce::File> presets;
    std::unique_ptr<OmbrelProcessor> processor;
};

} // namespace

// The header's answer to a preset load: its presets menu is built again over the whole library.
// The second argument adds a link back up to the library's root inside one bank.
static void BM_PresetsMenuRebuildAfterLoad (benchmark::State& state)
{
    PresetsLibrary library ((int) state.range (0), state.range (1) != 0);
    auto& manager = *library.processor->getPresetsManager();
    juce::Component editor;
    fendle::PluginHeaderComponent header (&editor, *library.processor);
    int next = 0;

    for (auto _ : state)
    {
        const auto& file = library.presets.getReference (next++ % library.presets.size());
        header.presetFileLoaded (&manager, file, file.getFileNameWithoutExtension());
        benchmark::DoNotOptimize (header.getMenuPresetPaths().size());
    }

    header.cancelPendingUpdate();
    state.counters["entries"] = (double) header.getMenuPresetPaths().size();
}
BENCHMARK (BM_PresetsMenuRebuildAfterLoad)
    ->ArgNames ({ "presets", "linkBackUp" })
    ->Args ({ 2000, 0 })
    ->Args ({ 2000, 1 })
    ->Unit (benchmark::kMillisecond);

// An arrow click over the same library: the manager checks its lists against the disk and loads
// the neighbour. The second argument adds or removes a preset in one bank before every click, so
// that each click finds the bank changed and scans it again; the third lets a header listen, which
// lists its presets menu again after the load (and after a list that changed).
static void BM_PresetStep (benchmark::State& state)
{
    PresetsLibrary library ((int) state.range (0), false);
    auto& manager = *library.processor->getPresetsManager();
    juce::Component editor;
    std::unique_ptr<fendle::PluginHeaderComponent> header;

    if (state.range (2) != 0)
        header = std::make_unique<fendle::PluginHeaderComponent> (&editor, *library.processor);

    const auto added = library.presets.getFirst().getSiblingFile ("Added" + manager.getExtension());
    const auto text = library.presets.getFirst().loadFileAsString();
    manager.loadPresetFile (library.presets.getFirst(), nullptr);

    for (auto _ : state)
    {
        if (state.range (1) != 0)
        {
            state.PauseTiming();

            if (added.existsAsFile())
                added.deleteFile();
            else
                added.replaceWithText (text);

            state.ResumeTiming();
        }

        manager.stepPreset (1);
        benchmark::DoNotOptimize (manager.getCurrentPresetFile().length());
    }

    if (header != nullptr)
        header->cancelPendingUpdate();

    library.processor->getUndoManager().clearUndoHistory();
    state.counters["listed"] = (double) manager.getUserPresets().size();
}
BENCHMARK (BM_PresetStep)
    ->ArgNames ({ "presets", "changed", "header" })
    ->Args ({ 2000, 0, 0 })
    ->Args ({ 2000, 1, 0 })
    ->Args ({ 2000, 0, 1 })
    ->Args ({ 2000, 1, 1 })
    ->Unit (benchmark::kMillisecond);
