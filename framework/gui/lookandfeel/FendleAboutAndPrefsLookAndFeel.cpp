/*
 * Extends the plugin-windows look-and-feel. It draws a window background split into a darker top
 * half and a plain bottom half, flat tabs whose background tabs brighten with an animated hover
 * amount, and an outline line behind the tab bar. It also makes popup menu highlights follow the
 * accent colour each time the accent-derived colours are applied.
 */
#include "framework/gui/lookandfeel/FendleAboutAndPrefsLookAndFeel.h"

#include "framework/gui/animation/FendleGenericComponentAnimator.h"

namespace fendle
{

AboutAndPrefsLookAndFeel::AboutAndPrefsLookAndFeel()
{
    // Applies the accent-derived colours, including the menu highlight, once at construction.
    applyAccentDerivedColours();
}

AboutAndPrefsLookAndFeel::~AboutAndPrefsLookAndFeel() = default;

void AboutAndPrefsLookAndFeel::applyAccentDerivedColours()
{
    // The base colours come first, then the popup highlight is copied from the accent.
    PluginWindowsLookAndFeel::applyAccentDerivedColours();
    setColour (juce::PopupMenu::highlightedBackgroundColourId, findColour (accentColourId));
}

//==============================================================================
void AboutAndPrefsLookAndFeel::fillResizableWindowBackground (juce::Graphics& g, int w, int h, const juce::BorderSize<int>&,
                                                              juce::ResizableWindow& window)
{
    const auto background = window.findColour (juce::ResizableWindow::backgroundColourId);
    const auto width = (float) w, half = (float) h / 2.0f;

    // Both halves are rounded rectangles of radius 4 that meet at h / 2. For example, h = 300
    // gives a darker band from 0 to 150 and the plain colour from 150 to 300.
    g.setColour (background.darker (0.15f));
    g.fillRoundedRectangle (0.0f, 0.0f, width, half, 4.0f);

    g.setColour (background);
    g.fillRoundedRectangle (0.0f, half, width, half, 4.0f);
}

void AboutAndPrefsLookAndFeel::drawTabButton (juce::TabBarButton& button, juce::Graphics& g, bool isMouseOver, bool isMouseDown)
{
    const auto area = button.getActiveArea().toFloat();
    auto& bar = button.getTabbedButtonBar();
    const auto orientation = bar.getOrientation();

    auto tabColour = button.getTabBackgroundColour();
    auto hover = 0.0f;

    // Only background tabs react to hover: they are darkened 10% and then brightened by 0.2 times
    // the hover amount.
    if (! button.isFrontTab())
    {
        hover = GenericComponentAnimator::getHoverAmount (&button, (button.isEnabled() && isMouseOver) ? 1.0f : 0.0f);
        tabColour = tabColour.darker (0.1f).brighter (0.2f * hover);
    }

    g.setColour (tabColour);
    g.fillRect (area);

    const auto lw = getLineWidth();
    g.setColour (button.findColour (juce::TabbedButtonBar::tabOutlineColourId));

    // The top, bottom and right edges get an outline unless that edge faces the content side given
    // by the bar's orientation.
    if (orientation != juce::TabbedButtonBar::TabsAtBottom)
        g.fillRect (area.withHeight (lw));
    if (orientation != juce::TabbedButtonBar::TabsAtTop)
        g.fillRect (area.withTop (area.getBottom() - lw));
    if (orientation != juce::TabbedButtonBar::TabsAtLeft)
        g.fillRect (area.withLeft (area.getRight() - lw));

    const auto textId = button.isFrontTab() ? juce::TabbedButtonBar::frontTextColourId : juce::TabbedButtonBar::tabTextColourId;
    // The text colour comes from the bar or its look-and-feel when either specifies it, and
    // otherwise fully contrasts with the tab. Hover then darkens it by half the hover amount.
    const auto specified = bar.isColourSpecified (textId) || bar.getLookAndFeel().isColourSpecified (textId);

    auto colour = (specified ? bar.findColour (textId) : tabColour.contrasting (1.0f)).darker (0.5f * hover);

    // Disabled text drops to 30% alpha, and text that is neither hovered nor pressed drops to 80%.
    if (! button.isEnabled())
        colour = colour.withMultipliedAlpha (0.3f);
    else if (! isMouseOver && isMouseOver == isMouseDown)
        colour = colour.withMultipliedAlpha (0.8f);

    drawTabTextInColour (button, g, colour);
}

void AboutAndPrefsLookAndFeel::drawTabAreaBehindFrontButton (juce::TabbedButtonBar& bar, juce::Graphics& g, int w, int h)
{
    const auto lw = getLineWidth();
    const auto width = (float) w, height = (float) h;

    g.setColour (bar.findColour (juce::TabbedButtonBar::tabOutlineColourId));

    // Vertical bars get the line along their right edge, and horizontal ones along the bottom.
    if (bar.isVertical())
        g.fillRect (juce::Rectangle<float> (width - lw, 0.0f, lw, height));
    else
        g.fillRect (juce::Rectangle<float> (0.0f, height - lw, width, lw));
}

} // namespace fendle
