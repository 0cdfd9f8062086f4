#include "framework/gui/tooltips/FendleTooltipDisplayComponent.h"

#include "framework/core/platform/FendleForegroundQuery.h"
#include "framework/gui/lookandfeel/FendleColourLookup.h"
#include "framework/gui/tooltips/FendlePopupBubbleComponent.h"
#include "framework/gui/windows/FendleNonModalTopWindow.h"

namespace fendle
{

namespace
{
    // What a desktop window or bubble of an editor belongs to: the editor a window disables or
    // the component it centres on, the target a bubble points at. Null for any other.
    const juce::Component* findOwnerOfDesktopComponent (const juce::Component& desktopComponent)
    {
        if (auto* window = dynamic_cast<const NonModalTopWindow*> (&desktopComponent))
        {
            if (auto* editor = window->getEditorComponent())
                return editor;

            return window->getOwnerComponent();
        }

        if (auto* bubble = dynamic_cast<const PopupBubbleComponent*> (&desktopComponent))
            return bubble->getTarget();

        return nullptr;
    }

    // Whether the component is shown in the same window as the display, directly or in a desktop
    // window or bubble that belongs to a component there. A walk up the parents, without allocation.
    bool isInWindowOf (const juce::Component& display, const juce::Component& component)
    {
        const auto* ownWindow = display.getTopLevelComponent();
        const auto* window = component.getTopLevelComponent();

        // Owners rarely chain; the bound only guards against windows that own each other.
        for (int step = 0; window != ownWindow && step < 4; ++step)
        {
            const auto* owner = findOwnerOfDesktopComponent (*window);

            if (owner == nullptr)
                return false;

            window = owner->getTopLevelComponent();
        }

        return window == ownWindow;
    }
}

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

    // The plug-in's library, and with it this mouse source, serves every instance of its format
    // that the host has open: a component of another instance's editor counts as none, as when
    // the mouse is outside every editor.
    auto* component = source.getComponentUnderMouse();

    if (component == nullptr || ! isInWindowOf (*this, *component))
        return nullptr;

    return component;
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
