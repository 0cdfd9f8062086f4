/*
 * Lays out and drives the About panel. The constructor fills six centred labels and makes only the
 * link label clickable, with this panel listening to its mouse events. applyColours gives the
 * title and the link a fixed accent colour, and the other labels a colour that contrasts with the
 * fixed background. Any press hides the panel; a press on the link first opens the web address
 * through openUrl. resized stacks the labels from the top, taking their heights from one shrinking
 * budget, so on a short panel the later labels get zero height instead of running past the bottom.
 */
#include "product/editor/AboutComponent.h"
#include "product/engine/OmbrelProcessor.h"

namespace hx::ombrel
{

namespace
{
    int N (double v) noexcept { return juce::roundToInt (v); }
}

juce::String AboutComponent::getWebAddress()
{
    return OMBREL_UPDATE_SERVER;
}

AboutComponent::AboutComponent (OmbrelProcessor& p)
    : processor (p)
{
    titleLabel.setText ("OMBREL", juce::dontSendNotification);
    versionLabel.setText (processor.getAboutText(), juce::dontSendNotification);
    headingLabel.setText ("Design / DSP / GUI", juce::dontSendNotification);
    creditsLabel.setText ("The Ombrel team", juce::dontSendNotification);
    // The label shows only the domain, while a click opens the full address.
    linkLabel.setText (juce::URL (getWebAddress()).getDomain(), juce::dontSendNotification);
    bottomLabel.setText ("Modal resonators shaped by curves", juce::dontSendNotification);
    headingLabel.getProperties().set ("bold", true);

    for (auto* label : { &titleLabel, &versionLabel, &headingLabel, &creditsLabel, &linkLabel, &bottomLabel })
    {
        label->setJustificationType (juce::Justification::centred);
        // Clicks fall through these labels to the panel, so a press anywhere reaches mouseDown and
        // hides the panel.
        label->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (label);
    }

    // The link alone takes clicks. This panel hears them as the label's mouse listener, with
    // eventComponent set to the label.
    linkLabel.setInterceptsMouseClicks (true, false);
    linkLabel.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    linkLabel.addMouseListener (this, false);
    applyColours();
}

AboutComponent::~AboutComponent()
{
    // Undoes the listener registration made in the constructor, so the label keeps no pointer to
    // this panel.
    linkLabel.removeMouseListener (this);
}

void AboutComponent::applyColours()
{
    const auto accent = juce::Colour (0xffce7d00);
    const auto text = backgroundColour.contrasting (0.75f);
    titleLabel.setColour (juce::Label::textColourId, accent);
    linkLabel.setColour (juce::Label::textColourId, accent);

    for (auto* label : { &versionLabel, &headingLabel, &creditsLabel, &bottomLabel })
        label->setColour (juce::Label::textColourId, text);
}

void AboutComponent::colourChanged()
{
    applyColours();
}

void AboutComponent::mouseDown (const juce::MouseEvent& e)
{
    if (e.eventComponent == &linkLabel)
        openUrl (juce::URL (getWebAddress()));

    // Every press hides the panel; a press on the link does so after the address has been opened.
    setVisible (false);
}

void AboutComponent::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

void AboutComponent::resized()
{
    const int W = getWidth(), H = getHeight();
    // Example: a 400×300 panel gives m = 9, ih = 282, g = 11, o = 19 and t = 22.
    const int m = (int) (0.03 * H);
    const int iw = juce::jmax (0, W - 2 * m), ih = juce::jmax (0, H - 2 * m);
    const int g = (int) (0.04 * ih), o = (int) (0.07 * ih), t = (int) (0.08 * ih);

    // With the example numbers, bottom = 11 and the bottom label sits at y = 280. That leaves rest
    // = 271 for everything above it.
    const int bottom = juce::jmin (ih, g);
    bottomLabel.setBounds (m, m + ih - bottom, iw, bottom);
    int rest = ih - bottom;

    // take hands out at most what is left in rest. Once the budget runs out, heights stop at zero
    // instead of pushing labels past the bottom label.
    auto take = [&rest] (int h) { const int used = juce::jmin (rest, h); rest -= used; return used; };

    // The top gap is at most 2t, which is 44 in the example, so the title starts at y = 53 and is
    // 66 tall.
    int y = m + take (juce::jmin (rest, 2 * t));
    const int n = take (3 * t);
    titleLabel.setBounds (m, y, iw, n);
    // Moving up a third of t makes the version line overlap the title's box slightly.
    y += n - t / 3;
    const int versionHeight = take (o);
    versionLabel.setBounds (m, y, iw, versionHeight);
    y += versionHeight;
    y += take (t / 3);
    const int headingHeight = take (g);
    headingLabel.setBounds (m, y, iw, headingHeight);
    y += headingHeight;
    const int creditsHeight = take (g);
    creditsLabel.setBounds (m, y, iw, creditsHeight);
    y += creditsHeight;
    y += take (t / 2);
    const int linkHeight = take (o);

    // The label's font follows its height: measure once the new height is set.
    linkLabel.setBounds (m, y, iw, linkHeight);
    const auto font = linkLabel.getLookAndFeel().getLabelFont (linkLabel);
    // The width is 1.3 times the text width, and the label is then centred, so only the area
    // around the text takes clicks.
    const int linkWidth = N (1.3 * std::ceil (font.getStringWidthFloat (linkLabel.getText())));
    linkLabel.setBounds (m + (iw - linkWidth) / 2, y, linkWidth, linkHeight);
}

} // namespace hx::ombrel
