/*
 * Declares the spectral-constraint panel, which is a component, a timer and a parameter listener
 * at once. The listener side only sets the atomic flag, and the timer side applies that flag to
 * the widgets. The panel holds references to the processor and the editor, which must outlive it.
 * It owns the toggle and the three faders through unique pointers, and the getters hand out those
 * controls and the labels by reference.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "framework/core/parameters/FendleParam.h"
#include "product/editor/OmbrelColourIds.h"

#include <atomic>

namespace fendle
{
class Fader;
class Toggle;
}

class OmbrelProcessor;
class OmbrelEditor;

/** The spectral-constraint panel: the on/off toggle and the base frequency, inharmonicity and
    relaxation controls, which are enabled only while the constraint is on. */
class SpectralConstraintsComp : public juce::Component,
                                public juce::Timer,
                                public fendle::Param::Listener
{
public:
    SpectralConstraintsComp (OmbrelProcessor& processor, OmbrelEditor& editor);
    ~SpectralConstraintsComp() override;

    /* Dereferences the owned pointer, which is set once the constructor has finished. */
    fendle::Toggle& getConstraintToggle() const noexcept  { return *constraintToggle; }
    fendle::Fader& getBaseFreqKnob() const noexcept       { return *baseFreqKnob; }
    fendle::Fader& getInharmonicityFader() const noexcept { return *inharmonicityFader; }
    fendle::Fader& getRelaxationFader() const noexcept    { return *relaxationFader; }
    juce::Label& getFreqLabel() noexcept          { return freqLabel; }
    juce::Label& getInharmonicityLabel() noexcept { return inharmonicityLabel; }
    juce::Label& getRelaxationLabel() noexcept    { return relaxationLabel; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback() override;
    void paramValueChanged (fendle::Param* param, double value, double normalised, int source) override;

private:
    OmbrelProcessor& processor;
    OmbrelEditor& editor;
    /* Null when the processor has no parameter under the constraint ID. */
    fendle::Param* constraintParam = nullptr;
    /* Set by the parameter listener, then read and cleared in one step by the timer. */
    std::atomic<bool> changed { false };
    juce::Label freqLabel, inharmonicityLabel, relaxationLabel;
    std::unique_ptr<fendle::Toggle> constraintToggle;
    std::unique_ptr<fendle::Fader> baseFreqKnob, inharmonicityFader, relaxationFader;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SpectralConstraintsComp)
};
