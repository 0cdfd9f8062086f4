/*
 * Gives the product its theme colours, fonts and control geometry. applyThemeColours writes one
 * dark or light palette into any look-and-feel; the constructor uses it for the dark one, and the
 * editor calls it again on theme changes. The drawing and font overrides size text, tick boxes and
 * thumbs from the current component's size. Menu text is sized from referenceHeight, which the
 * editor sets in resized.
 */
#include "product/editor/OmbrelLookAndFeel.h"
#include "product/editor/OmbrelColourIds.h"
#include "framework/editor/FendlePluginEditor.h"
#include "framework/editor/footer/FendlePluginFooterComponent.h"
#include "framework/gui/animation/FendleFilledPathButton.h"
#include "framework/gui/colourids/FendleFunctionComponentColourIds.h"
#include "framework/gui/colourids/FendlePluginHeaderComponentColourIds.h"
#include "framework/gui/colourids/FendleTooltipDisplayComponentColourIds.h"
#include "framework/gui/tooltips/FendleTooltipDisplayComponent.h"
#include "framework/gui/widgets/FendleTwoValueFader.h"

namespace
{
    int roundHalfEven (double v) noexcept { return juce::roundToInt (v); }

    // Lists the vertical slider styles whose labels and thumbs take smaller factors below.
    bool isVerticalStyle (juce::Slider::SliderStyle s) noexcept
    {
        return s == juce::Slider::LinearVertical || s == juce::Slider::LinearBarVertical
            || s == juce::Slider::TwoValueVertical || s == juce::Slider::ThreeValueVertical;
    }

    bool isRotaryStyle (juce::Slider::SliderStyle s) noexcept
    {
        return s == juce::Slider::Rotary || s == juce::Slider::RotaryHorizontalDrag
            || s == juce::Slider::RotaryVerticalDrag || s == juce::Slider::RotaryHorizontalVerticalDrag;
    }

    bool isEnabledWithParent (const juce::Component& c)
    {
        auto* parent = c.getParentComponent();
        // Checks the component and its direct parent only, not ancestors further up.
        return c.isEnabled() && (parent == nullptr || parent->isEnabled());
    }
}

OmbrelLookAndFeel::OmbrelLookAndFeel()
{
    applyThemeColours (*this, false);
}

OmbrelLookAndFeel::~OmbrelLookAndFeel() = default;

void OmbrelLookAndFeel::applyThemeColours (juce::LookAndFeel& lf, bool light)
{
    using juce::Colour;
    namespace Colours = juce::Colours;
    using FC = fendle::FunctionComponentColourIds;
    using HC = fendle::PluginHeaderComponentColourIds;
    using TC = fendle::TooltipDisplayComponentColourIds;
    using PB = fendle::FilledPathButtonColourIds;
    using LF = fendle::FendleLookAndFeel;
    using Flat = fendle::FendleFlatLookAndFeel;

    // The accent differs by theme; many ids below take it in both, so a theme change also changes
    // those ids.
    const Colour accent (light ? 0xffce7d00 : 0xffb88d00);
    // Each call gives the dark colour first, then the light one.
    auto set = [&lf, light] (int id, Colour dark, Colour lightColour) { lf.setColour (id, light ? lightColour : dark); };

    set (Flat::thumbColourId, Colour (0xff111111), Colour (0xffdddddd));
    set (Flat::trackColourId, Colour (0xff444444), Colour (0xff5a5a5a));
    set (Flat::tickBoxBackgroundColourId, Colour (0xff303030), Colour (0xff898989));
    set (LF::accentColourId, accent, accent);
    set (LF::secondaryAccentColourId, Colour (0xff0088ee), Colour (0xff0088ee));
    set (FC::backgroundColourId, Colours::black, Colour (0xffdddddd));
    set (FC::curveColourId, Colour (0xff7e3632), Colour (0xff7e3632));
    set (FC::bubbleTextColourId, Colours::lightgrey.darker (0.1f), Colours::black);
    set (FC::bubbleBackgroundColourId, Colours::black.withAlpha ((juce::uint8) 0x80), Colours::white.withAlpha ((juce::uint8) 0x80));
    set (FC::pointColourId, accent, accent);
    set (FC::selectedPointColourId, accent, accent);
    set (juce::PopupMenu::backgroundColourId, Colour (0xff191919), Colour (0xffe6e6e6));
    // Highlighted menu rows keep the menu background, so only highlightedTextColourId, set to the
    // accent below, shows the highlight.
    set (juce::PopupMenu::highlightedBackgroundColourId, Colour (0xff191919), Colour (0xffe6e6e6));
    set (juce::PopupMenu::headerTextColourId, Colour (0xff191919), Colour (0xffeeeeee));
    set (LF::popupMenuSectionHeaderColourId, Colour (0xffaaaaaa), Colour (0xff666666));
    set (juce::PopupMenu::textColourId, Colour (0xffaeaeae), Colour (0xff222222));
    set (juce::Label::textColourId, Colours::lightgrey.darker (0.25f), Colours::black);
    set (juce::Label::backgroundColourId, Colours::transparentBlack, Colours::transparentBlack);
    set (juce::Label::backgroundWhenEditingColourId, Colours::transparentBlack, Colours::lightgrey);
    set (juce::Slider::textBoxTextColourId, Colours::grey, Colours::darkgrey);
    set (juce::Slider::textBoxHighlightColourId, Colours::grey, Colours::grey);
    set (juce::TextButton::textColourOnId, accent, accent);
    set (LF::buttonTextOverColourId, Colours::grey.brighter (0.4f), Colours::darkgrey.brighter (0.4f));
    set (juce::ToggleButton::textColourId, Colours::lightgrey.darker (0.25f), Colours::black);
    // These product ids are set here, beside the framework ones, so any look-and-feel passed in,
    // the header's included, carries them.
    set (OmbrelMainComponentColourIds::backgroundColourId, Colour (0xff111111), Colour (0xffdddddd));
    set (OmbrelMainComponentColourIds::shortDecayColourId, Colour (0xff007800), Colour (0xff007800));
    set (OmbrelMainComponentColourIds::longDecayColourId, Colour (0xff007dff), Colour (0xff007dff));
    set (TC::textColourId, Colours::grey, Colours::darkgrey.darker (0.4f));
    set (TC::idleTextColourId, Colours::darkred, Colours::darkred.darker (0.4f));
    set (juce::TextButton::textColourOffId, Colour (0xffececec), Colour (0xff1a1a1a));
    set (FreqAxisFunctionComponentColourIds::axisLabelColourId, Colour (0xff666666), Colour (0xff4a4a4a));
    set (PB::onPathColourId, accent, accent);
    set (PB::pathColourId, Colour (0xff444444), Colour (0xff5a5a5a));
    set (PB::overPathColourId, Colours::grey, Colours::grey);
    set (HC::backgroundColourId, Colours::black, Colour (0xffd2d2d2));
    set (HC::separatorColourId, Colours::black.contrasting (0.2f), Colour (0xffc8c8c8).contrasting (0.2f));
    set (HC::logoColourId, Colours::grey.brighter (0.1f), Colour (0xff222222));
    set (LF::iconButtonOverColourId, Colours::grey.brighter (0.4f), Colour (0xff616161));
    set (LF::iconButtonDownColourId, accent, accent);
    set (HC::presetArrowColourId, Colours::grey, Colour (0xff222222));
    set (fendle::PluginFooterComponent::buttonTextColourId, Colours::lightgrey.darker (0.4f), Colours::darkgrey.darker (0.4f));
    set (HC::iconColourId, Colours::grey, Colour (0xff222222));
    set (juce::PopupMenu::highlightedTextColourId, accent, accent);
}

void OmbrelLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool highlighted, bool down)
{
    const int w = button.getWidth(), h = button.getHeight();
    // Text height is 70% of the button height and the tick box edge 90% of that; e.g. h = 20 gives
    // s = 14 and a 12.6 box at y = 3.7.
    const int s = roundHalfEven (0.7 * h);
    const float e = 0.9f * (float) s;
    const bool enabled = isEnabledWithParent (button);

    drawTickBox (g, button, 4.0f, ((float) h - e) / 2.0f, e, e, button.getToggleState(), enabled, highlighted, down);

    // A button without text draws the tick box only.
    if (button.getButtonText().isEmpty())
        return;

    auto colour = button.findColour (juce::ToggleButton::textColourId);

    if (! enabled)
        colour = colour.withMultipliedAlpha (0.5f);

    g.setColour (colour);
    g.setFont (regularFont.withHeight ((float) s));

    // Text starts past the box plus a gap, e.g. e = 12.6 gives x = 20, and may wrap to at most 10
    // lines.
    const int x = roundHalfEven (1.3 * e) + 4;
    g.drawFittedText (button.getButtonText(), x, 0, w - x - 2, h, juce::Justification::centredLeft, 10);
}

juce::Font OmbrelLookAndFeel::getPopupMenuFont()
{
    // At least 11 points, else a fiftieth of the editor height, e.g. 670 gives 13.4 and 460 gives
    // 11.
    return regularFont.withHeight (juce::jmax (11.0f, (float) referenceHeight / 50.0f));
}

juce::Font OmbrelLookAndFeel::getLabelFont (juce::Label& label)
{
    if (auto* slider = label.findParentComponentOfClass<juce::Slider>())
    {
        // A label with the "vertical" property is sized from its width, e.g. a rotary slider's
        // 20-high text box label gets 13.6.
        const auto reference = (bool) label.getProperties().getWithDefault ("vertical", false) ? label.getWidth()
                                                                                               : label.getHeight();
        const auto style = slider->getSliderStyle();
        const float factor = isRotaryStyle (style) ? 0.68f : (isVerticalStyle (style) ? 0.65f : 0.7f);
        return label.getFont().withHeight (factor * (float) reference);
    }

    const auto flat = FendleFlatLookAndFeel::getLabelFont (label);

    bool clicks = false, childClicks = false;
    label.getInterceptsMouseClicks (clicks, childClicks);

    // Labels that take clicks inside a TwoValueFader, and tooltip labels, keep the flat font
    // unchanged.
    if (clicks && label.findParentComponentOfClass<fendle::TwoValueFader>() != nullptr)
        return flat;

    if (label.findParentComponentOfClass<fendle::TooltipDisplayComponent>() != nullptr)
        return flat;

    const bool bold = (bool) label.getProperties().getWithDefault ("bold", false);
    // Other labels switch face by the "bold" property but keep the flat font's height.
    return (bold ? boldFont : regularFont).withHeight (flat.getHeight());
}

int OmbrelLookAndFeel::getSliderThumbRadius (juce::Slider& slider)
{
    // E.g. a 34-pixel horizontal slider gives 0.178 * 34 = 6.05, rounded to 6 and then raised to 7
    // so the radius is odd; a TwoValueFader doubles the factor.
    double factor = isVerticalStyle (slider.getSliderStyle()) ? 0.12 : 0.178;

    if (slider.findParentComponentOfClass<fendle::TwoValueFader>() != nullptr)
        factor *= 2.0;

    int r = roundHalfEven ((float) (juce::jmin (slider.getWidth(), slider.getHeight()) * factor));

    if (r % 2 == 0)
        ++r;

    return r;
}

void OmbrelLookAndFeel::drawCornerResizer (juce::Graphics& g, int w, int h, bool isMouseOver, bool isMouseDragging)
{
    // Derived from the header background so the grip follows the theme, a little brighter while
    // hovered or dragged.
    auto colour = findColour (fendle::PluginHeaderComponentColourIds::backgroundColourId).contrasting (0.1f);
    colour = colour.brighter (isMouseOver || isMouseDragging ? 0.3f : 0.2f);

    juce::Path triangle;
    // Fills the bottom-right half of the w by h area.
    triangle.addTriangle ((float) w, 0.0f, (float) w, (float) h, 0.0f, (float) h);
    g.setColour (colour);
    g.fillPath (triangle);
}

// The bubble floats on the desktop, so the editor is found from the component it points at.
juce::Font OmbrelLookAndFeel::getPopupBubbleFont (fendle::PopupBubbleComponent&, juce::Component& target)
{
    // Monospaced text, sized by getHeightRelativeToEditor from the target with a factor of 1/60
    // and the values 11 and 20.
    return monoFont.withHeight (getHeightRelativeToEditor (&target, 1.0f / 60.0f, 11.0f, 20.0f));
}
