#include <benchmark/benchmark.h>

#include "BenchHome.h"

#include "framework/core/presets/FendlePresetFileManager.h"
#include "framework/editor/browser/FendlePresetsBrowserTabbedComponent.h"
#include "framework/gui/lookandfeel/FendleLookAndFeel.h"
#include "product/engine/OmbrelProcessor.h"

namespace juce
{
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace
{

/** A user bank of n presets in nested folders (10 banks of folders of 100 presets), a processor and
    a manager over it, made once per size in a temporary home. */
struct PresetsBank
{
    explicit PresetsBank (int count)
    {
        root = makeBenchHome ("ombrel-bench-browser");

        user = root.getChildFile ("user");

        for (int i = 0; i < count; ++i)
        {
            const auto file = user.getChildFile ("Bank " + juce::String (i / 1000))
                                  .getChildFile ("Folder " + juce::String ((i / 100) % 10))
                                  .getChildFile ("Preset " + juce::String (i) + ".hxpreset");
            file.getParentDirectory().createDirectory();
            file.replaceWithText ("<Ombrel company=\"Halvex\" author=\"Bench\"><PARAMS gain=\"0\"/></Ombrel>\n");
        }

        processor.reset (dynamic_cast<OmbrelProcessor*> (createPluginFilter()));
        const auto empty = root.getChildFile ("none");
        manager = std::make_unique<fendle::PresetFileManager> (*processor, &processor->getParams(), empty, empty, user,
                                                               "hxpreset", *processor->getSettingsFile());
    }

    ~PresetsBank()
    {
        manager.reset();
        processor.reset();
        root.deleteRecursively();
    }

    juce::File root, user;
    std::unique_ptr<OmbrelProcessor> processor;
    std::unique_ptr<fendle::PresetFileManager> manager;
};


void dispatchUntilScanned (fendle::PresetsBanksTreeComponent& tree)
{
    while (tree.getFolderList().isStillLoading())
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
}

struct Browser
{
    explicit Browser (PresetsBank& bank)
        : tabs (bank.manager.get(), 2, 15)
    {
        tabs.setBounds (0, 0, 900, 600);
        page = tabs.getBankPage (0);
        dispatchUntilScanned (page->getBanksTree());
        // The worst case: the whole bank listed at once.
        page->getBanksTree().getFileTree().setSelectedFile (bank.user);
    }

    fendle::FendleLookAndFeel lookAndFeel;
    struct DefaultLookAndFeel
    {
        explicit DefaultLookAndFeel (juce::LookAndFeel& lf) { juce::LookAndFeel::setDefaultLookAndFeel (&lf); }
        ~DefaultLookAndFeel() { juce::LookAndFeel::setDefaultLookAndFeel (nullptr); }
    } defaultLookAndFeel { lookAndFeel };
    fendle::PresetsBrowserTabbedComponent tabs;
    fendle::PresetsBrowserComponent* page = nullptr;
};

} // namespace

// Rebuilding the table and tree models of a bank page: the tree rescans its folders (on its
// thread, waited for here) and the page lists every preset below the selected folder.
static void BM_PresetsBrowserRefresh (benchmark::State& state)
{
    PresetsBank bank ((int) state.range (0));
    Browser browser (bank);

    for (auto _ : state)
    {
        browser.page->refreshBanks();
        dispatchUntilScanned (browser.page->getBanksTree());
        benchmark::DoNotOptimize (browser.page->getTable().getListBox().getNumRows());
    }

    state.counters["rows"] = (double) browser.page->getPresetList().size();
}
BENCHMARK (BM_PresetsBrowserRefresh)->Arg (10000)->Unit (benchmark::kMillisecond);

// One message-thread step of opening: the browser is built and follows the manager.
static void BM_PresetsBrowserOpen (benchmark::State& state)
{
    PresetsBank bank ((int) state.range (0));
    fendle::FendleLookAndFeel lookAndFeel;
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);

    for (auto _ : state)
    {
        fendle::PresetsBrowserTabbedComponent tabs (bank.manager.get(), 2, 15);
        tabs.setBounds (0, 0, 900, 600);
        benchmark::DoNotOptimize (tabs.getNumTabs());
    }

    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}
BENCHMARK (BM_PresetsBrowserOpen)->Arg (10000)->Unit (benchmark::kMillisecond);

// Listing the whole bank in the table: the step that follows a click on the bank's root.
static void BM_PresetsBrowserListWholeBank (benchmark::State& state)
{
    PresetsBank bank ((int) state.range (0));
    Browser browser (bank);

    for (auto _ : state)
        browser.page->reloadPresetList();

    state.counters["rows"] = (double) browser.page->getPresetList().size();
}
BENCHMARK (BM_PresetsBrowserListWholeBank)->Arg (10000)->Unit (benchmark::kMillisecond);

// One keystroke in the search box: every table filters its rows again.
static void BM_PresetsBrowserSearch (benchmark::State& state)
{
    PresetsBank bank ((int) state.range (0));
    Browser browser (bank);
    const char* texts[] = { "Preset 1", "Folder 3", "", "zz" };
    size_t i = 0;

    for (auto _ : state)
        browser.tabs.setSearchText (texts[i++ % 4]);
}
BENCHMARK (BM_PresetsBrowserSearch)->Arg (10000)->Unit (benchmark::kMillisecond);
