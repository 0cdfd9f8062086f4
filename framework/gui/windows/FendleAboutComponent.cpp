/*
 * Fills a panel with three labels and three link buttons, leaves their layout to the framework
 * look-and-feel, and takes its colours from that look-and-feel's specified colours. A link click
 * passes the address stored for that button to the URL opener, which by default opens it in the
 * default browser.
 */
#include "framework/gui/windows/FendleAboutComponent.h"

#include "framework/gui/lookandfeel/FendleColourLookup.h"
#include "framework/gui/lookandfeel/FendleLookAndFeel.h"

namespace fendle
{

AboutComponent::AboutComponent()
    : urlOpener ([] (const juce::URL& url) { url.launchInDefaultBrowser(); })
{
    addAndMakeVisible (mainText);
    addAndMakeVisible (secondText);
    addAndMakeVisible (bottomText);

    for (auto& link : linkButtons)
    {
        addAndMakeVisible (link);
        link.addListener (this);
    }

    // Applies the colours already known at construction.
    colourChanged();
}

AboutComponent::~AboutComponent()
{
    for (auto& link : linkButtons)
        link.removeListener (this);
}

void AboutComponent::setLink (int index, const juce::String& name, const juce::URL& address)
{
    if (! juce::isPositiveAndBelow (index, numLinks))
        return;

    linkButtons[(size_t) index].setButtonText (name);
    linkAddresses[(size_t) index] = address;
}

void AboutComponent::setUrlOpener (UrlOpener opener)
{
    // A null opener is ignored, so urlOpener is never empty when buttonClicked calls it.
    if (opener != nullptr)
        urlOpener = std::move (opener);
}

void AboutComponent::paint (juce::Graphics& g)
{
    // Without a specified background, the panel paints black.
    g.fillAll (findSpecifiedColour (*this, backgroundColourId).value_or (juce::Colours::black));
}

void AboutComponent::resized()
{
    // With no framework look-and-feel found, the children keep their current bounds.
    if (auto* lf = FendleLookAndFeel::findFor (*this))
        static_cast<FendleLookAndFeelMethods*> (lf)->layoutAboutComponent (*this, &mainText, &secondText, &linkButtons[0],
                                                                           &linkButtons[1], &linkButtons[2], &bottomText);
}

void AboutComponent::colourChanged()
{
    // Without the framework look-and-feel (not yet given, or taken away) the colours stay as they are.
    if (const auto background = findSpecifiedColour (*this, backgroundColourId))
        setOpaque (background->isOpaque());

    if (const auto text = findSpecifiedColour (*this, textColourId))
        mainText.setColour (juce::Label::textColourId, *text);

    repaint();
}

void AboutComponent::buttonClicked (juce::Button* button)
{
    // A link whose address is empty does nothing on click.
    for (size_t i = 0; i < linkButtons.size(); ++i)
        if (button == &linkButtons[i] && ! linkAddresses[i].isEmpty())
            urlOpener (linkAddresses[i]);
}

} // namespace fendle
