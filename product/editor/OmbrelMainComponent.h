/*
 * Declares the main panel that owns the three curve panels, the constraints panel and the output
 * faders, toggles and labels, and listens to both the spectrum builder and the three bypass
 * parameters. Cross-thread state is held in atomics: per-mode display positions plus flags for
 * spectrum and bypass changes, which the timer consumes. Scratch lists are reused by each
 * resonator drawing, and a 256-entry colour table is rebuilt when the look-and-feel changes. The
 * accessors return references to widgets created in the constructor, so they are valid only
 * between construction and destruction.
 */
#pragma once

#include "framework/core/parameters/FendleParam.h"
#include "product/editor/FreqAxisFunctionComponent.h"
#include "product/editor/OmbrelColourIds.h"
#include "product/editor/SpectralConstraintsComp.h"
#include "product/engine/OmbrelSpectrumBuilder.h"

#include <array>
#include <atomic>

namespace fendle
{
class Fader;
class TwoValueFader;
class Toggle;
}

class OmbrelProcessor;
class OmbrelEditor;

/** The panel between the editor's header and footer: the three curve panels with the resonator
    display behind their curves, the spectral-constraint panel and the output controls.

    Builder and parameter callbacks may come from any thread (MIDI control changes set parameters
    on the audio thread): they only record what changed, and the 40 ms timer acts on the message
    thread. The display reads the builder's atomics into one snapshot per drawing. */
class OmbrelMainComponent : public juce::Component,
                            public OmbrelSpectrumBuilder::Listener,
                            public juce::Timer,
                            public fendle::Param::Listener,
                            public OmbrelMainComponentColourIds
{
public:
    // Both references must outlive the component, since they are stored and used up to the
    // destructor.
    OmbrelMainComponent (OmbrelProcessor& processor, OmbrelEditor& editor);
    ~OmbrelMainComponent() override;

    /** Draws the resonator bars of the panel inside its plot area. */
    void drawResonators (juce::Graphics& g, juce::Component& panel, int x, int y, int w, int h);
    // Recomputes the normalised log-frequency position of each displayed mode from the builder's
    // current frequencies.
    void updateModePositions();

    OmbrelProcessor& getProcessor() const noexcept { return processor; }
    OmbrelEditor& getEditor() const noexcept { return editor; }

    FreqAxisFunctionComponent& getDensityPanel() noexcept { return *densityPanel; }
    FreqAxisFunctionComponent& getDecayPanel() noexcept   { return *decayPanel; }
    FreqAxisFunctionComponent& getGainsPanel() noexcept   { return *gainsPanel; }
    SpectralConstraintsComp& getConstraintsPanel() noexcept { return *constraintsPanel; }

    fendle::Fader& getNumModesFader() const noexcept       { return *numModesFader; }
    fendle::Fader& getMasterDecayFader() const noexcept    { return *masterDecayFader; }
    fendle::Fader& getWidthFader() const noexcept          { return *widthFader; }
    fendle::TwoValueFader& getFilterCutoffsFader() const noexcept { return *filterCutoffsFader; }
    fendle::Fader& getDryFader() const noexcept            { return *dryFader; }
    fendle::Fader& getWetFader() const noexcept            { return *wetFader; }
    fendle::Toggle& getFilterToggle() const noexcept       { return *filterToggle; }
    fendle::Toggle& getDryToggle() const noexcept          { return *dryToggle; }
    fendle::Toggle& getWetToggle() const noexcept          { return *wetToggle; }
    fendle::Toggle& getLinkToggle() const noexcept         { return *linkToggle; }
    juce::Label& getNumModesLabel() noexcept    { return numModesLabel; }
    juce::Label& getMasterDecayLabel() noexcept { return masterDecayLabel; }
    juce::Label& getWidthLabel() noexcept       { return widthLabel; }

    // True when a builder change has not yet been turned into a repaint by the timer.
    bool isSpectrumDirty() const noexcept { return spectrumDirty.load(); }
    // Indexed by drawResonators with a decay ratio, where 255 corresponds to twice the master
    // decay.
    const std::array<juce::PixelARGB, 256>& getDecayColourTable() const noexcept { return decayColourTable; }

    //==============================================================================
    void lookAndFeelChanged() override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    void frequenciesChanged (OmbrelSpectrumBuilder*) override;
    void decaysChanged (OmbrelSpectrumBuilder*, bool fromMasterDecay) override;
    void gainsChanged (OmbrelSpectrumBuilder*) override;
    void numModesChanged (OmbrelSpectrumBuilder*) override;
    // Deliberately empty: the specific callbacks above already flag every change this panel
    // displays.
    void spectrumChanged (OmbrelSpectrumBuilder*) override {}

    void timerCallback() override;
    void paramValueChanged (fendle::Param* param, double value, double normalised, int source) override;

private:
    // Upper bound on drawn modes, and the size of modePositions. Builder counts above it are
    // clamped.
    static constexpr int maxModes = 1000;

    OmbrelProcessor& processor;
    OmbrelEditor& editor;
    OmbrelSpectrumBuilder* builder;
    // Any of these may be null if the processor lacks the parameter. Every use checks for that.
    fendle::Param* bypassFilterParam = nullptr;
    fendle::Param* bypassDryParam = nullptr;
    fendle::Param* bypassWetParam = nullptr;
    // Set by paramValueChanged on any thread and cleared by the timer.
    std::atomic<bool> filterChanged { false }, dryChanged { false }, wetChanged { false };

    std::unique_ptr<FreqAxisFunctionComponent> densityPanel, decayPanel, gainsPanel;
    std::unique_ptr<SpectralConstraintsComp> constraintsPanel;
    std::unique_ptr<fendle::Fader> numModesFader, masterDecayFader, widthFader;
    std::unique_ptr<fendle::TwoValueFader> filterCutoffsFader;
    std::unique_ptr<fendle::Toggle> filterToggle;
    std::unique_ptr<fendle::Fader> dryFader, wetFader;
    std::unique_ptr<fendle::Toggle> dryToggle, wetToggle, linkToggle;
    juce::Label numModesLabel, masterDecayLabel, widthLabel;

    // Written by builder callbacks and consumed by the timer.
    std::atomic<bool> spectrumDirty { false };
    std::array<juce::PixelARGB, 256> decayColourTable {};
    // One 0..1 horizontal position per mode, written by updateModePositions and read with relaxed
    // loads while drawing.
    std::array<std::atomic<float>, maxModes> modePositions;
    // One list of one-pixel bars per colour index, refilled on every drawing.
    std::array<juce::RectangleList<float>, 256> barLists;
    juce::Array<int> usedColourIndices;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OmbrelMainComponent)
};
