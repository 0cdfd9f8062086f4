/*
 * Builds and lays out the main panel: three curve panels (modal density, decay times, gains), the
 * constraints panel, and faders and toggles bound to processor parameters. It also draws the
 * resonator bars inside each curve panel's plot area. Builder and parameter callbacks only refresh
 * the per-mode positions or set atomic flags. The 40 ms timer later clears those flags on the
 * message thread, repaints the curve panels and enables or disables the output faders from the
 * bypass parameters. Each fader and toggle joins the editor's pluginWidgets list when created and
 * leaves it in the destructor before it is destroyed. Bar colours come from a decay table that
 * lookAndFeelChanged fills only under OmbrelLookAndFeel.
 */
#include "product/editor/OmbrelMainComponent.h"
#include "product/editor/OmbrelArtwork.h"
#include "product/editor/OmbrelEditor.h"
#include "product/editor/OmbrelLookAndFeel.h"
#include "product/engine/OmbrelProcessor.h"
#include "framework/editor/presets/FendleSavePresetWindow.h"
#include "framework/gui/animation/FendleAnimatedComponent.h"
#include "framework/gui/animation/FendleAnimatedFilledPathButton.h"
#include "framework/gui/widgets/FendleFader.h"
#include "framework/gui/widgets/FendleSlider.h"
#include "framework/gui/widgets/FendleToggle.h"
#include "framework/gui/widgets/FendleTwoValueFader.h"

#include <cmath>

namespace
{
    // Rounds a layout value to the nearest int, so every bound in resized is an integer pixel.
    int N (float v) noexcept { return juce::roundToInt (v); }

    using AnimatedToggleButton = fendle::AnimatedComponent<juce::ToggleButton>;

    // Returns a raw pointer that the constructor hands straight to a fendle::Toggle, with a 120
    // animation setting matching the sliders' animators.
    juce::Button* makeAnimatedToggleButton (const juce::String& text)
    {
        auto* button = new AnimatedToggleButton (text);
        button->animator.setComponent (button, 120);
        return button;
    }

    // Looks only one level up: a disabled grandparent does not make the result false.
    bool isEnabledWithParent (const juce::Component& c)
    {
        auto* parent = c.getParentComponent();
        return c.isEnabled() && (parent == nullptr || parent->isEnabled());
    }
}

// The builder pointer is taken once here and used by every callback and drawing, so the spectrum
// builder must outlive this component.
OmbrelMainComponent::OmbrelMainComponent (OmbrelProcessor& p, OmbrelEditor& e)
    : processor (p), editor (e), builder (&p.getSpectrumBuilder())
{
    bypassFilterParam = processor.getParam ("bypassFilter");
    bypassDryParam = processor.getParam ("bypassDrySignal");
    bypassWetParam = processor.getParam ("bypassWetSignal");

    auto* undo = &processor.getUndoManager();
    // The three curve panels share the processor's undo manager, so curve edits go into the same
    // undo history as the rest of the processor.
    densityPanel = std::make_unique<FreqAxisFunctionComponent> (this, std::make_unique<FreqFunctionComponent> (builder->getDensityCurve(), undo));
    decayPanel = std::make_unique<FreqAxisFunctionComponent> (this, std::make_unique<FreqFunctionComponent> (builder->getDecayCurve(), undo));
    gainsPanel = std::make_unique<FreqAxisFunctionComponent> (this, std::make_unique<FreqFunctionComponent> (builder->getAmplitudeCurve(), undo));
    constraintsPanel = std::make_unique<SpectralConstraintsComp> (processor, editor);

    numModesLabel.setText ("Number Of Resonators", juce::dontSendNotification);
    masterDecayLabel.setText ("Master Decay", juce::dontSendNotification);
    widthLabel.setText ("Width", juce::dontSendNotification);

    // std::atomic<float> has no set value after default construction before C++20, so every slot
    // is zeroed before any drawing can read it.
    for (auto& position : modePositions)
        position.store (0.0f, std::memory_order_relaxed);

    for (auto* panel : { densityPanel.get(), decayPanel.get(), gainsPanel.get() })
    {
        addAndMakeVisible (panel);
        // The save-curve windows use the editor's separate windows look-and-feel, not this
        // component's.
        panel->getSaveCurveWindow().setLookAndFeel (&editor.windowsLookAndFeel);
    }

    densityPanel->getTitleLabel().setText ("Modal Density", juce::dontSendNotification);
    decayPanel->getTitleLabel().setText ("Decay Times", juce::dontSendNotification);
    gainsPanel->getTitleLabel().setText ("Gains", juce::dontSendNotification);
    densityPanel->getFunctionComponent().setTooltip (TRANS ("Controls the distribution of the resonators' frequencies : the higher is the curve at a given frequency, the higher is the probability that one of the resonator will be tune to that frequency"));
    decayPanel->getFunctionComponent().setTooltip (TRANS ("Controls the decay times of the resonators according to their frequencies, as a percentage of the master decay time"));
    gainsPanel->getFunctionComponent().setTooltip (TRANS ("Controls the gains of the resonators according to their frequencies"));
    decayPanel->getFunctionComponent().setYUnit ("%");
    gainsPanel->getFunctionComponent().setYUnit ("dB");
    // Repaints after setting the Y unit, since setYUnit is followed here by an explicit repaint
    // rather than relying on one.
    decayPanel->getFunctionComponent().repaint();
    gainsPanel->getFunctionComponent().repaint();
    addAndMakeVisible (constraintsPanel.get());

    auto addWidget = [this] (fendle::PluginWidget* widget)
    {
        editor.pluginWidgets.add (widget);
        addAndMakeVisible (widget);
    };

    // Registers the widget with the editor and adds it as a child before returning it. The raw
    // pointer stays valid once the unique_ptr moves into its member.
    auto makeFader = [&] (const char* id, juce::Slider::SliderStyle style, juce::Slider::TextEntryBoxPosition box,
                          const juce::String& tooltip)
    {
        auto fader = std::make_unique<fendle::Fader> (&processor, id, (int) style);

        if (auto* slider = fader->getSlider())
        {
            slider->setTextBoxStyle (box, false, 0, 0);
            slider->animator.setComponent (slider, 120);
        }

        fader->setTooltip (tooltip);
        addWidget (fader.get());
        return fader;
    };

    numModesFader = makeFader ("numModes", juce::Slider::LinearHorizontal, juce::Slider::TextBoxRight, TRANS ("Number of resonators"));
    masterDecayFader = makeFader ("masterDecay", juce::Slider::LinearHorizontal, juce::Slider::TextBoxRight, TRANS ("Adjusts the master decay time"));
    widthFader = makeFader ("width", juce::Slider::LinearVertical, juce::Slider::TextBoxBelow, TRANS ("Stereo width"));

    // Order matters: the high-pass parameter is the first value and the low-pass the second,
    // matching the "Low-cut" then "Hi-cut" thumb tooltips below.
    fendle::Param* cutoffs[2] = { processor.getParam ("hipassFreq"), processor.getParam ("lowpassFreq") };
    filterCutoffsFader = std::make_unique<fendle::TwoValueFader> (&processor, cutoffs);

    if (auto* slider = filterCutoffsFader->getSlider())
    {
        slider->setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        slider->animator.setComponent (slider, 120);
    }

    filterCutoffsFader->setThumbTooltips (TRANS ("Low-cut frequency"), TRANS ("Hi-cut frequency"));
    addWidget (filterCutoffsFader.get());

    dryFader = makeFader ("dry", juce::Slider::LinearVertical, juce::Slider::TextBoxBelow, TRANS ("Amount of dry signal in the output mix"));
    wetFader = makeFader ("wet", juce::Slider::LinearVertical, juce::Slider::TextBoxBelow, TRANS ("Amount of wet signal in the output mix"));

    // Labels lie above the faders and below the toggles.
    numModesLabel.setInterceptsMouseClicks (false, false);
    // Clicks pass through both labels to the faders they overlap (see resized, where each label
    // shares its fader's top edge).
    masterDecayLabel.setInterceptsMouseClicks (false, false);
    widthLabel.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (numModesLabel);
    addAndMakeVisible (masterDecayLabel);
    addAndMakeVisible (widthLabel);

    auto makeToggle = [&] (const char* id, juce::Button* button, bool inverted, const juce::String& tooltip)
    {
        auto toggle = std::make_unique<fendle::Toggle> (&processor, id, button, inverted);
        toggle->setTooltip (tooltip);
        addWidget (toggle.get());
        return toggle;
    };

    // The three bypass toggles pass inverted = true and the link toggle passes false.
    filterToggle = makeToggle ("bypassFilter", makeAnimatedToggleButton ("Filter"), true, TRANS ("Enable or disable the output filter"));
    dryToggle = makeToggle ("bypassDrySignal", makeAnimatedToggleButton ("Dry"), true, TRANS ("Enable or disable the dry signal"));
    wetToggle = makeToggle ("bypassWetSignal", makeAnimatedToggleButton ("Wet"), true, TRANS ("Enable or disable the wet signal"));

    auto* linkButton = new fendle::AnimatedFilledPathButton ("", OmbrelArtwork::createLinkIcon());
    linkButton->animator.setComponent (linkButton, 120);
    linkToggle = makeToggle ("dryWetLink", linkButton, false, TRANS ("Link dry and wet gains"));

    // Listeners are attached only after every widget exists, because a callback may set flags that
    // the timer acts on.
    builder->addListener (this);

    for (auto* param : { bypassFilterParam, bypassDryParam, bypassWetParam })
        if (param != nullptr)
            param->addListener (this);

    // Fills the positions before the first paint, then the timer starts polling the flags every 40
    // ms.
    updateModePositions();
    setOpaque (true);
    startTimer (40);
}

OmbrelMainComponent::~OmbrelMainComponent()
{
    // Listeners are detached first so no callback from another thread can reach a component that
    // is being torn down.
    builder->removeListener (this);

    for (auto* param : { bypassFilterParam, bypassDryParam, bypassWetParam })
        if (param != nullptr)
            param->removeListener (this);

    stopTimer();

    // The widgets leave the editor's refresh list before they go.
    for (fendle::PluginWidget* widget : { (fendle::PluginWidget*) numModesFader.get(), (fendle::PluginWidget*) masterDecayFader.get(),
                                          (fendle::PluginWidget*) widthFader.get(), (fendle::PluginWidget*) filterCutoffsFader.get(),
                                          (fendle::PluginWidget*) dryFader.get(), (fendle::PluginWidget*) wetFader.get(),
                                          (fendle::PluginWidget*) filterToggle.get(), (fendle::PluginWidget*) dryToggle.get(),
                                          (fendle::PluginWidget*) wetToggle.get(), (fendle::PluginWidget*) linkToggle.get() })
        editor.pluginWidgets.remove (widget);

    // Resets in exactly the reverse order of creation in the constructor: toggles, then faders,
    // then the constraint and curve panels.
    linkToggle.reset();
    wetToggle.reset();
    dryToggle.reset();
    filterToggle.reset();
    wetFader.reset();
    dryFader.reset();
    filterCutoffsFader.reset();
    widthFader.reset();
    masterDecayFader.reset();
    numModesFader.reset();
    constraintsPanel.reset();
    gainsPanel.reset();
    decayPanel.reset();
    densityPanel.reset();
}

//==============================================================================
void OmbrelMainComponent::updateModePositions()
{
    // Clamps the builder's count to maxModes, because modePositions holds only that many slots.
    const int n = juce::jlimit (0, maxModes, builder->getNumModes());
    // Maps a frequency logarithmically onto 0..1 over a 1000:1 span from 20. For example, 20 gives
    // 0, 200 gives 1/3, 2000 gives 2/3 and 20000 gives 1.
    const float lnRange = std::log (1000.0f);

    for (int i = 0; i < n; ++i)
    {
        const float position = std::log (builder->getFrequency (i) / 20.0f) / lnRange;
        // Out-of-range results are clamped to 0..1. A non-finite result from a zero or negative
        // frequency (-inf or NaN) becomes 0, and +inf becomes 1.
        modePositions[(size_t) i].store (std::isfinite (position) ? juce::jlimit (0.0f, 1.0f, position)
                                                                  : (position > 0.0f ? 1.0f : 0.0f),
                                         std::memory_order_relaxed);
    }
}

void OmbrelMainComponent::frequenciesChanged (OmbrelSpectrumBuilder*)
{
    updateModePositions();
    // Only sets the flag, since this may run on a non-message thread. The timer does the repaint.
    spectrumDirty = true;
}

void OmbrelMainComponent::numModesChanged (OmbrelSpectrumBuilder*)
{
    updateModePositions();
    spectrumDirty = true;
}

void OmbrelMainComponent::decaysChanged (OmbrelSpectrumBuilder*, bool fromMasterDecay)
{
    // A master-decay change scales every decay alike: the colours, decay / master decay, stay.
    if (! fromMasterDecay)
        spectrumDirty = true;
}

void OmbrelMainComponent::gainsChanged (OmbrelSpectrumBuilder*)
{
    spectrumDirty = true;
}

void OmbrelMainComponent::paramValueChanged (fendle::Param* param, double, double, int)
{
    // Only flags which bypass parameter changed. The fader state is read and applied later by the
    // timer on the message thread.
    if (param == bypassFilterParam)
        filterChanged = true;
    else if (param == bypassDryParam)
        dryChanged = true;
    else if (param == bypassWetParam)
        wetChanged = true;
}

void OmbrelMainComponent::timerCallback()
{
    // exchange(false) reads and clears in one step, so a change arriving during the repaint sets
    // the flag again and is not lost.
    if (spectrumDirty.exchange (false))
    {
        densityPanel->repaint();
        decayPanel->repaint();
        gainsPanel->repaint();
    }

    if (filterChanged.exchange (false) && bypassFilterParam != nullptr)
        filterCutoffsFader->setEnabled (bypassFilterParam->getValue() < 0.5);

    if (dryChanged.exchange (false) && bypassDryParam != nullptr)
        dryFader->setEnabled (bypassDryParam->getValue() < 0.5);

    if (wetChanged.exchange (false) && bypassWetParam != nullptr)
        wetFader->setEnabled (bypassWetParam->getValue() < 0.5);
}

//==============================================================================
void OmbrelMainComponent::lookAndFeelChanged()
{
    // Under any other look-and-feel the table keeps its previous contents.
    if (dynamic_cast<OmbrelLookAndFeel*> (&getLookAndFeel()) == nullptr)
        return;

    // A horizontal gradient from the short-decay colour at 0 to the long-decay colour at 1,
    // sampled into the 256 entries drawResonators indexes by decay ratio.
    juce::ColourGradient gradient (findColour (shortDecayColourId), 0.0f, 0.0f,
                                   findColour (longDecayColourId), 1.0f, 0.0f, false);
    gradient.createLookupTable (decayColourTable.data(), (int) decayColourTable.size());
}

void OmbrelMainComponent::paint (juce::Graphics& g)
{
    g.fillAll (findColour (backgroundColourId));
}

void OmbrelMainComponent::drawResonators (juce::Graphics& g, juce::Component& panel, int x, int y, int w, int h)
{
    // The lists and index array are reused scratch state, emptied at the start of every drawing.
    for (auto& list : barLists)
        list.clear();

    usedColourIndices.clearQuick();

    // One snapshot: the count and the master decay are read once, each mode's values once.
    const int n = juce::jlimit (0, maxModes, builder->getNumModes());
    const float M = builder->getMasterDecay();

    for (int i = 0; i < n; ++i)
    {
        const float gain = builder->getGain (i);
        const float decay = builder->getDecayTime (i);
        const float position = modePositions[(size_t) i].load (std::memory_order_relaxed);

        // Bar height is the gain's magnitude times the plot height, so a gain of 0.5 in a
        // 100-pixel plot gives a 50-pixel bar.
        const float b = std::abs (gain) * (float) h;
        const int xi = N ((float) (w - 1) * position + (float) x);
        // Colour index: a decay equal to the master decay gives 127.5, so 127; twice the master
        // decay gives 255. Clamping to -1..256 before the int cast keeps huge ratios from
        // overflowing the cast. A master decay of zero gives +inf (index 255) for positive decays,
        // and NaN (index 0) for zero decay.
        const float ratio = decay / (2.0f * M) * 255.0f;
        const int k = std::isfinite (ratio) ? juce::jlimit (0, 255, (int) juce::jlimit (-1.0f, 256.0f, ratio))
                                            : (ratio > 0.0f ? 255 : 0);

        // Records indices in first-seen order, including those of zero-height bars, which is why
        // empty lists are skipped below.
        usedColourIndices.addIfNotAlreadyThere (k);

        // Each bar is one pixel wide and rises from the bottom of the plot area, y + h.
        if (b > 0.0f && std::isfinite (b))
            barLists[(size_t) k].addWithoutMerging ({ (float) xi, (float) (y + h) - b, 1.0f, b });
    }

    const bool enabled = isEnabledWithParent (panel);
    const bool dark = editor.themeIsDark;

    // Grouping bars by colour index lets each colour be set once and filled in a single
    // fillRectList call.
    for (int k : usedColourIndices)
    {
        auto& list = barLists[(size_t) k];

        if (list.isEmpty())
            continue;

        auto colour = juce::Colour (decayColourTable[(size_t) k]);

        // A disabled panel dims its bars toward the background: darker in the dark theme, brighter
        // in the light one.
        if (! enabled)
            colour = dark ? colour.darker (0.4f) : colour.brighter (0.4f);

        g.setColour (colour);
        g.fillRectList (list);
    }
}

//==============================================================================
void OmbrelMainComponent::resized()
{
    // Every bound is a fraction of the current size. For W = 880, marginX is 12 and panelW is 500,
    // so the right column starts at rightX = 536 with width rightW = 308.
    const float W = (float) getWidth(), H = (float) getHeight();

    const int gapV = N (0.0375f * H);
    const int marginX = N (0.013636364f * W);
    const int panelW = N (0.5681818f * W);
    const int panelH = N (0.29f * H);
    const int unit = N (0.035f * H);

    // The panels stack with one gapV between them. For H = 800, gapV = 30 and panelH = 232 give y1
    // = 15, y2 = 277 and y3 = 539.
    const int y1 = N (0.5f * (float) gapV);
    const int y2 = N (1.5f * (float) gapV + (float) panelH);
    const int y3 = N (2.0f * (float) panelH + 2.5f * (float) gapV);
    densityPanel->setBounds (marginX, y1, panelW, panelH);
    decayPanel->setBounds (marginX, y2, panelW, panelH);
    gainsPanel->setBounds (marginX, y3, panelW, panelH);

    const int rightX = panelW + 3 * marginX;
    const int rightW = getWidth() - 6 * marginX - panelW;

    numModesFader->setBounds (rightX, y1 + N (0.0175f * H), rightW, 2 * unit);
    constraintsPanel->setBounds (rightX, y1 + N (0.0175f * H) + 2 * unit + N (0.025f * H), rightW, juce::jmax (0, N (0.175f * H)));
    masterDecayFader->setBounds (rightX, y2 + N (0.0575f * H), rightW, 2 * unit);
    filterCutoffsFader->setBounds (rightX, y2 + unit + N (0.1575f * H), rightW, 2 * unit);

    const int kw = N (W * 0.09090909f);
    const int kh = N (0.24f * H);
    const int yk = y3 + unit + N (0.0175f * H);
    // Returns the left edge that centres a knob of width kw at fraction f of the right column. For
    // example, with rightX 536, rightW 308 and kw 80, f = 0.2 gives 558.
    auto knobX = [&] (float f) { return N ((float) rightX + f * (float) rightW - 0.5f * (float) kw); };
    widthFader->setBounds (knobX (0.2f), yk, kw, kh);
    dryFader->setBounds (knobX (0.55f), yk, kw, kh);
    wetFader->setBounds (knobX (0.85f), yk, kw, kh);

    // The link toggle is an R-by-R square, centred horizontally in the gap between the dry fader's
    // right edge and the wet fader's left edge, and sitting 2.8 R above the knobs' bottom.
    const int R = N (0.8f * (float) unit);
    const int d = dryFader->getX() + kw;
    linkToggle->setBounds (N ((float) d + 0.5f * (float) (wetFader->getX() - d - R)), yk + kh - N (2.8f * (float) R), R, R);

    numModesLabel.setBounds (rightX, numModesFader->getY(), N (0.7f * (float) rightW), unit);
    masterDecayLabel.setBounds (rightX, masterDecayFader->getY(), N (0.7f * (float) rightW), unit);
    widthLabel.setBounds (widthFader->getX(), widthFader->getY() - N (0.97f * (float) unit), widthFader->getWidth(),
                          juce::jmax (0, N (0.95f * (float) unit)));

    // Each toggle sits one unit above the fader it enables, so these lines must follow the fader
    // bounds they read.
    filterToggle->setBounds (rightX, filterCutoffsFader->getY() - unit, juce::jmax (0, N (2.75f * (float) unit)), unit);
    dryToggle->setBounds (dryFader->getX(), dryFader->getY() - unit, juce::jmax (0, N (2.25f * (float) unit)), unit);
    wetToggle->setBounds (wetFader->getX(), wetFader->getY() - unit, juce::jmax (0, N (2.25f * (float) unit)), unit);
}
