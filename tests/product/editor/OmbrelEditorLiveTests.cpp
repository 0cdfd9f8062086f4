// The product editor as a host runs it: on the desktop, resized by the user, left at rest, and
// loading a state from a host thread while audio runs.

#include "framework/core/settings/FendleSettingsFile.h"
#include "framework/gui/curves/FendleFunctionComponent.h"
#include "framework/gui/widgets/FendleFader.h"
#include "product/editor/FreqAxisFunctionComponent.h"
#include "product/editor/FreqFunctionComponent.h"
#include "product/editor/OmbrelMainComponent.h"
#include "support/BackgroundAudio.h"
#include "support/DesktopInput.h"
#include "support/TestEnvironment.h"
#include "tests/framework/editor/EditorTestSupport.h"
#include "tests/framework/gui/GuiTestSupport.h"
#include "tests/product/editor/OmbrelEditorFixture.h"

#include <atomic>
#include <optional>
#include <thread>

using ombrel::test::OmbrelEditorTest;
using fendle::test::runMessageLoop;

namespace
{
    /** Counts the repaints asked of a component and its children, and paints as usual. */
    struct RepaintCounter : public juce::CachedComponentImage
    {
        explicit RepaintCounter (juce::Component& c) : owner (c) {}

        void paint (juce::Graphics& g) override { owner.paintEntireComponent (g, true); }
        bool invalidateAll() override { return invalidate (owner.getLocalBounds()); }
        bool invalidate (const juce::Rectangle<int>& area) override
        {
            ++requests;
            asked = asked.getUnion (area);
            return true;
        }
        void releaseResources() override {}

        void reset() { requests = 0; asked = {}; }

        juce::Component& owner;
        int requests = 0;
        juce::Rectangle<int> asked;
    };

    juce::Image snapshot (juce::Component& c)
    {
        return c.createComponentSnapshot (c.getLocalBounds());
    }
}

TEST_F (OmbrelEditorTest, CornerResizerKeepsTheRatioAndTheLimitsAndStoresTheSize)
{
    if (! ombrel::test::isDisplayAvailable())
        GTEST_SKIP() << "needs an X server";

    auto& e = open();
    e.addToDesktop (0);
    e.setTopLeftPosition (10, 10);
    e.setVisible (true);
    ASSERT_NE (e.getPeer(), nullptr);
    ombrel::test::PeerInput mouse (*e.getPeer());

    const auto area = juce::Desktop::getInstance().getDisplays().getDisplayForPoint ({ 10, 10 })->userArea;
    const double ratio = 22.0 / 23.0;

    for (float delta : { 2000.0f, 90.0f, -2000.0f })
    {
        const juce::Point<float> corner ((float) e.getWidth() - 4.0f, (float) e.getHeight() - 4.0f);
        mouse.drag (corner, corner + juce::Point<float> (delta, delta));
        runMessageLoop (20);

        const int w = e.getWidth(), h = e.getHeight();
        EXPECT_NEAR (w, h * ratio, 1.0) << delta;
        EXPECT_GE (w, 300) << delta;
        EXPECT_GE (h, 300) << delta;
        EXPECT_LE (w, juce::jmax (300, area.getWidth())) << delta;
        EXPECT_LE (h, juce::jmax (300, area.getHeight() - 90)) << delta;

        // The user's own resize becomes the size new instances open at.
        EXPECT_EQ (processor->getSettingsFile()->getDefaultWidth(), w) << delta;
        EXPECT_EQ (processor->getSettingsFile()->getDefaultHeight(), h) << delta;
        EXPECT_EQ (processor->editorWidth.load(), w);

        auto& m = e.getMainComponent();
        EXPECT_TRUE (e.getLocalBounds().contains (m.getBounds())) << delta;
    }

    e.removeFromDesktop();
}

TEST_F (OmbrelEditorTest, AnEditorAtRestAsksForNoRepaint)
{
    if (! ombrel::test::isDisplayAvailable())
        GTEST_SKIP() << "needs an X server";

    auto& e = open();
    auto* counter = new RepaintCounter (e);
    e.setCachedComponentImage (counter);

    // A host's window, away from the pointer so that nothing is hovered.
    juce::Component window;
    window.setSize (e.getWidth(), e.getHeight());
    window.addAndMakeVisible (e);
    const auto pointer = juce::Desktop::getInstance().getMainMouseSource().getScreenPosition();
    window.setTopLeftPosition (pointer.x >= 640.0f ? 0 : 660, 0);
    window.addToDesktop (0);
    window.setVisible (true);

    // The first paint, the spectrum build and delayed starts settle at their own pace (slowly in
    // a sanitizer build on a busy machine); once quiet, a second passes without a repaint.
    for (int attempt = 0; attempt < 40; ++attempt)
    {
        counter->reset();
        runMessageLoop (500);

        if (counter->requests == 0)
            break;
    }

    runMessageLoop (1000);
    EXPECT_EQ (counter->requests, 0) << "timers that find nothing changed must not draw; asked for "
                                     << counter->asked.toString();

    // The counter does see the display redraw when the modes change.
    processor->getParam ("numModes")->setValue (321.0, 0);
    runMessageLoop (200);
    EXPECT_GT (counter->requests, 0);

    window.removeFromDesktop();
    window.removeChildComponent (&e);
    e.setCachedComponentImage (nullptr);
}

TEST_F (OmbrelEditorTest, AStateLoadedOnAHostThreadReachesTheWidgetsAndCurvesWhileAudioRuns)
{
    // A state from another instance: other mode count, one more point on the density curve.
    juce::MemoryBlock state;
    juce::Image expectedCurve;
    {
        auto source = ombrel::test::makeProcessor();
        source->getParam ("numModes")->setValue (432.0, 0);
        source->getSpectrumBuilder().getDensityCurve().addPoint (0.37f, 0.81f, nullptr);
        source->getStateInformation (state);

        std::unique_ptr<juce::AudioProcessorEditor> sourceEditor (source->createEditor());
        auto& m = dynamic_cast<OmbrelEditor&> (*sourceEditor).getMainComponent();
        expectedCurve = snapshot (m.getDensityPanel().getFunctionComponent());
    }

    processor->prepareToPlay (48000.0, 256);
    auto& e = open();
    auto& m = e.getMainComponent();
    auto& curve = m.getDensityPanel().getFunctionComponent();
    ASSERT_FALSE (fendle::test::imagesEqual (snapshot (curve), expectedCurve));

    std::atomic<bool> loaded { false };
    std::optional<ombrel::test::BackgroundAudio> audio;
    audio.emplace (*processor, 256);

    std::thread loader ([&]
    {
        for (int i = 0; i < 8; ++i)
            processor->setStateInformation (state.getData(), (int) state.getSize());

        loaded = true;
    });

    // The message thread keeps refreshing and painting the editor, resonator display included.
    while (! loaded)
    {
        runMessageLoop (10);
        snapshot (e);
    }

    loader.join();
    runMessageLoop (200);
    audio.reset();

    EXPECT_DOUBLE_EQ (m.getNumModesFader().getSlider()->getValue(), 432.0);
    EXPECT_TRUE (fendle::test::imagesEqual (snapshot (curve), expectedCurve)) << "the curve panel shows the loaded curve";
}
