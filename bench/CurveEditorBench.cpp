#include <benchmark/benchmark.h>

#include "framework/gui/curves/FendleFunctionComponent.h"
#include "framework/gui/lookandfeel/FendleLookAndFeel.h"
#include "product/engine/OmbrelSpectrumBuilder.h"

namespace
{
    juce::MouseEvent mouseEvent (juce::Component& c, juce::Point<float> position, juce::Point<float> downPosition)
    {
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, {},
                                 juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                 juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                                 juce::MouseInputSource::defaultTiltY, &c, &c, now, downPosition, now, 1,
                                 position != downPosition);
    }

    // The product's density curve with two bent inner points, so that painting walks pixel columns.
    void shapeDensityCurve (fendle::FendleFunction& density)
    {
        density.addPoint (0.25f, 0.7f, nullptr);
        density.addPoint (0.6f, 0.3f, nullptr);
        density.setPointCurve (1, 0.5f, nullptr);
        density.setPointCurve (2, -0.3f, nullptr);
    }

    struct CurveEditorFixture
    {
        CurveEditorFixture (int width, int height)
        {
            builder.setNumModes (OmbrelSpectrumBuilder::maxModes);
            builder.setMasterDecay (1.0f);
            shapeDensityCurve (builder.getDensityCurve());

            editor = std::make_unique<fendle::FunctionComponent> (builder.getDensityCurve(), &undoManager);
            editor->setLookAndFeel (&lf);
            editor->setSize (width, height);
        }

        ~CurveEditorFixture()
        {
            editor->setLookAndFeel (nullptr);
            editor.reset();
            undoManager.clearUndoHistory();
        }

        fendle::FendleLookAndFeel lf;
        OmbrelSpectrumBuilder builder;
        juce::UndoManager undoManager;
        std::unique_ptr<fendle::FunctionComponent> editor;
    };
}

// One mouse-drag step of a point on a 1000-pixel-wide editor, with the undo record and the
// spectrum rebuild that each of the step's curve edits triggers on the message thread.
static void BM_CurveEditorDrag (benchmark::State& state)
{
    CurveEditorFixture f (1000, 464);
    auto& editor = *f.editor;

    // Press on an empty area: that adds the point that is then dragged.
    const juce::Point<float> press (450.0f, 232.0f);
    editor.mouseDown (mouseEvent (editor, press, press));

    int step = 0;

    for (auto _ : state)
    {
        // A new position every time, so each step is a real edit of x and y.
        const auto offset = (float) (step & 15);
        editor.mouseDrag (mouseEvent (editor, press + juce::Point<float> (3.0f * offset, -2.0f * offset), press));
        step = (step + 1) & 255;

        if (step == 0)
        {
            // Start a fresh press now and then, so that the transaction does not grow without end.
            state.PauseTiming();
            editor.mouseDrag (mouseEvent (editor, press, press));
            editor.mouseUp (mouseEvent (editor, press, press));
            f.undoManager.clearUndoHistory();
            editor.mouseDown (mouseEvent (editor, press, press));
            state.ResumeTiming();
        }

        benchmark::DoNotOptimize (f.builder.getFrequency (OmbrelSpectrumBuilder::maxModes - 1));
    }

    state.SetItemsProcessed (state.iterations());
}
BENCHMARK (BM_CurveEditorDrag)->Unit (benchmark::kMicrosecond);

// One full paint of the curve editor at the product's panel size.
static void BM_CurveEditorPaint (benchmark::State& state)
{
    CurveEditorFixture f (364, 169);
    auto& editor = *f.editor;
    editor.selectAllPoints();

    juce::Image image (juce::Image::ARGB, 364, 169, true);

    for (auto _ : state)
    {
        juce::Graphics g (image);
        editor.paintEntireComponent (g, false);
        benchmark::ClobberMemory();
    }

    state.SetItemsProcessed (state.iterations());
}
BENCHMARK (BM_CurveEditorPaint)->Unit (benchmark::kMicrosecond);
