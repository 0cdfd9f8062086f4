/*
 * Builds and lays out the spectral-constraint panel: a toggle for constraintActive, a rotary knob
 * for baseFreq, two horizontal faders for inharmonicity and relaxation, and a label for each of
 * those three controls. Each parameter widget is registered in the editor's pluginWidgets while
 * the panel exists, and the destructor removes it again. A listener on constraintActive only
 * raises an atomic flag. A 40 ms timer picks up that flag and enables or disables the labels and
 * the three controls to match, so all widget changes happen in the timer rather than in the
 * parameter notification. Sizes scale with the parent's height and the editor's height.
 */
#include "product/editor/SpectralConstraintsComp.h"
#include "product/editor/OmbrelEditor.h"
#include "product/engine/OmbrelProcessor.h"
#include "framework/gui/animation/FendleAnimatedComponent.h"
#include "framework/gui/widgets/FendleFader.h"
#include "framework/gui/widgets/FendleSlider.h"
#include "framework/gui/widgets/FendleToggle.h"

namespace
{
    // Rounds to the nearest int; every proportional size in resized() goes through it.
    int N (float v) noexcept { return juce::roundToInt (v); }
}

SpectralConstraintsComp::SpectralConstraintsComp (OmbrelProcessor& p, OmbrelEditor& e)
    : processor (p), editor (e)
{
    // Stays null if the processor has no parameter under this ID; the listener setup, the
    // destructor and the timer all check for that before using it.
    constraintParam = processor.getParam ("constraintActive");

    freqLabel.setText ("Freq", juce::dontSendNotification);
    inharmonicityLabel.setText ("Inharmonicity", juce::dontSendNotification);
    relaxationLabel.setText ("Relaxation", juce::dontSendNotification);
    freqLabel.setJustificationType (juce::Justification::centred);
    // These two labels are laid over their faders in resized(), so they let clicks and drags pass
    // through to the fader beneath.
    inharmonicityLabel.setInterceptsMouseClicks (false, false);
    relaxationLabel.setInterceptsMouseClicks (false, false);

    for (auto* label : { &freqLabel, &inharmonicityLabel, &relaxationLabel })
        addAndMakeVisible (label);

    auto* button = new fendle::AnimatedComponent<juce::ToggleButton> ("Spectral Constraint");
    button->animator.setComponent (button, 120);
    constraintToggle = std::make_unique<fendle::Toggle> (&processor, "constraintActive", button, false);
    constraintToggle->setTooltip (TRANS ("Enable or disable the spectral constraint applied to the frequencies of the resonators"));

    // Shared setup for the three parameter controls: attaches each to its parameter ID, shrinks
    // the text box to zero size so only the slider shows, and sets the tooltip; the slider is only
    // adjusted when getSlider() returns one.
    auto makeFader = [this] (const char* id, juce::Slider::SliderStyle style, const juce::String& tooltip)
    {
        auto fader = std::make_unique<fendle::Fader> (&processor, id, (int) style);

        if (auto* slider = fader->getSlider())
        {
            slider->setTextBoxStyle (juce::Slider::TextBoxRight, false, 0, 0);
            slider->animator.setComponent (slider, 120);
        }

        fader->setTooltip (tooltip);
        return fader;
    };

    baseFreqKnob = makeFader ("baseFreq", juce::Slider::RotaryHorizontalVerticalDrag,
                              TRANS ("Fundamental frequency of the spectrum used to restrict the frequencies that the resonators can take"));
    inharmonicityFader = makeFader ("inharmonicity", juce::Slider::LinearHorizontal,
                                    TRANS ("Inharmonicity of the spectrum used to restrict the frequencies the resonators can take"));
    relaxationFader = makeFader ("relaxation", juce::Slider::LinearHorizontal,
                                 TRANS ("Relax the frequential restriction imposed on the resonators, by increasing the frequencies ranges that the resonators can take around the sprectrum's harmonics imposed by the constraint"));

    for (fendle::PluginWidget* widget : { (fendle::PluginWidget*) constraintToggle.get(), (fendle::PluginWidget*) baseFreqKnob.get(),
                                          (fendle::PluginWidget*) inharmonicityFader.get(), (fendle::PluginWidget*) relaxationFader.get() })
    {
        // The destructor removes exactly these four pointers, so the two lists must be kept in
        // step.
        editor.pluginWidgets.add (widget);
        addAndMakeVisible (widget);
    }

    if (constraintParam != nullptr)
        constraintParam->addListener (this);

    // Polls the change flag every 40 ms, 25 times a second.
    startTimer (40);
    setOpaque (true);
}

SpectralConstraintsComp::~SpectralConstraintsComp()
{
    // Detached first, so no notification can raise the flag while the rest of the panel is being
    // torn down.
    if (constraintParam != nullptr)
        constraintParam->removeListener (this);

    stopTimer();

    for (fendle::PluginWidget* widget : { (fendle::PluginWidget*) constraintToggle.get(), (fendle::PluginWidget*) baseFreqKnob.get(),
                                          (fendle::PluginWidget*) inharmonicityFader.get(), (fendle::PluginWidget*) relaxationFader.get() })
        editor.pluginWidgets.remove (widget);
}

void SpectralConstraintsComp::paramValueChanged (fendle::Param* param, double, double, int)
{
    // Only records that something changed; because the flag is atomic, this listener and the timer
    // that does the widget work need not run on the same thread.
    if (param == constraintParam)
        changed = true;
}

void SpectralConstraintsComp::timerCallback()
{
    // exchange(false) reads and clears the flag in one step, so a change that arrives during the
    // update below raises it again and is applied on the next tick.
    if (! changed.exchange (false) || constraintParam == nullptr)
        return;

    const bool enabled = constraintParam->getValue() > 0.5;

    for (juce::Component* c : { (juce::Component*) &freqLabel, (juce::Component*) &inharmonicityLabel,
                                (juce::Component*) &relaxationLabel, (juce::Component*) baseFreqKnob.get(),
                                (juce::Component*) inharmonicityFader.get(), (juce::Component*) relaxationFader.get() })
        c->setEnabled (enabled);
}

void SpectralConstraintsComp::paint (juce::Graphics& g)
{
    g.fillAll (findColour (OmbrelMainComponentColourIds::backgroundColourId));
}

void SpectralConstraintsComp::resized()
{
    const int W = getWidth(), H = getHeight();
    // All sizes derive from the parent's height; with no parent, unit and every size built from it
    // become 0.
    const int mainHeight = getParentComponent() != nullptr ? getParentComponent()->getHeight() : 0;
    // Example: parent height 400, W 300 and H 180 give unit 14, f 11, b 20 and c = min(180 - 20,
    // 150) = 150, so the knob is a 150 px square starting 20 px down, below the toggle row.
    const int unit = N (0.035f * (float) mainHeight);
    const int f = N (0.8f * (float) unit);
    const int b = N (1.4f * (float) unit);
    // c keeps the square knob within the height left below b and within half the panel width.
    const int c = juce::jmin (H - b, N (0.5f * (float) W));
    const int row = N (0.05f * (float) editor.getHeight());

    constraintToggle->setBounds (0, 0, N (0.6f * (float) W), unit);
    baseFreqKnob->setBounds (4, b, c, c);

    // The faders start half a unit to the right of the knob (157 px in the example) and take the
    // rest of the width; they sit at 30% and 65% of the height, which is 54 px and 117 px for H
    // 180.
    const int x0 = c + N (0.5f * (float) unit);
    inharmonicityFader->setBounds (x0, N (0.3f * (float) H), W - x0, row);
    relaxationFader->setBounds (x0, N (0.65f * (float) H), W - x0, row);

    // The fader labels share their faders' top edges; the freq label covers the bottom f pixels of
    // the knob, at y = 20 + 150 - 11 = 159 in the example.
    const int fh = juce::jmax (0, f);
    freqLabel.setBounds (baseFreqKnob->getX(), baseFreqKnob->getY() + c - f, baseFreqKnob->getWidth(), fh);
    inharmonicityLabel.setBounds (inharmonicityFader->getX(), inharmonicityFader->getY(), inharmonicityFader->getWidth(), fh);
    relaxationLabel.setBounds (relaxationFader->getX(), relaxationFader->getY(), relaxationFader->getWidth(), fh);
}
