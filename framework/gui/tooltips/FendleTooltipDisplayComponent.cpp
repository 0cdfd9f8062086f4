#include "framework/gui/tooltips/FendleTooltipDisplayComponent.h"

#include "framework/core/platform/FendleForegroundQuery.h"
#include "framework/gui/lookandfeel/FendleColourLookup.h"

namespace fendle
{

TooltipDisplayComponent::TooltipDisplayComponent (ForegroundQuery* query)
    : foregroundQuery (query != nullptr ? *query : ForegroundQuery::getSystemQuery())
{
    displayText.setJustification (juce::Justification::centredLeft);
    displayText.setWordWrap (juce::AttributedString::byWord);

    updateOpacity();
    startTimer (40);
}

TooltipDisplayComponent::~TooltipDisplayComponent()
{
    stopTimer();
}

void TooltipDisplayComponent::setIdleText (const juce::String& text)
{
    idleText = text;
    rebuild();
}

//==============================================================================
juce::Component* TooltipDisplayComponent::findComponentUnderMouse()
{
    const auto source = juce::Desktop::getInstance().getMainMouseSource();

    if (source.isTouch())
        return nullptr;

    return source.getComponentUnderMouse();
}

juce::String TooltipDisplayComponent::findTipFor (juce::Component* component)
{
    if (component == nullptr || ! component->isEnabled())
        return {};

    auto* client = dynamic_cast<juce::TooltipClient*> (component);

    if (client == nullptr || component->isCurrentlyBlockedByAnotherModalComponent())
        return {};

    if (! foregroundQuery.isProcessInForeground())
        return {};

    return client->getTooltip();
}

void TooltipDisplayComponent::timerCallback()
{
    auto* component = findComponentUnderMouse();
    const auto tip = findTipFor (component);

    const auto changed = tip != lastTip || component != lastComponent;
    lastComponent = component;
    lastTip = tip;

    if (! changed)
        return;

    if (tip.isNotEmpty())
    {
        shownText = tip;
        rebuild();
    }
    else if (shownText.isNotEmpty())
    {
        shownText.clear();
        rebuild();
    }
}

//==============================================================================
void TooltipDisplayComponent::rebuild()
{
    displayText.clear();

    const auto showingTip = shownText.isNotEmpty();
    // Without the framework look-and-feel the text keeps the dependency's black.
    const auto plainColour = findSpecifiedColour (*this, showingTip ? textColourId : idleTextColourId).value_or (juce::Colours::black);

    font = font.withHeight (0.33f * (float) getHeight());

    if (! showingTip)
    {
        displayText.append (idleText, font, plainColour);
    }
    else
    {
        const auto boldColour = findSpecifiedColour (*this, boldTextColourId).value_or (juce::Colours::black);
        const auto boldFont = font.boldened();
        auto bold = false;

        auto append = [&] (const juce::String& piece)
        {
            if (piece.isNotEmpty())
                displayText.append (piece, bold ? boldFont : font, bold ? boldColour : plainColour);
        };

        // Each "**" toggles bold; an unmatched one leaves the rest bold.
        for (int start = 0;;)
        {
            const auto marker = shownText.indexOf (start, "**");

            if (marker < 0)
            {
                append (shownText.substring (start));
                break;
            }

            append (shownText.substring (start, marker));
            bold = ! bold;
            start = marker + 2;
        }
    }

    repaint();
}

void TooltipDisplayComponent::paint (juce::Graphics& g)
{
    g.fillAll (findSpecifiedColour (*this, backgroundColourId).value_or (juce::Colours::black));

    const auto margin = juce::jmin (getWidth(), getHeight() / 3);
    displayText.draw (g, juce::Rectangle<int> (margin, 0, getWidth() - margin, getHeight()).toFloat());
}

void TooltipDisplayComponent::resized()
{
    rebuild();
}

void TooltipDisplayComponent::colourChanged()
{
    updateOpacity();
}

void TooltipDisplayComponent::updateOpacity()
{
    // Without the framework look-and-feel (not yet given, or taken away) the opacity stays as it is.
    if (const auto background = findSpecifiedColour (*this, backgroundColourId))
        setOpaque (background->isOpaque());
}

} // namespace fendle
