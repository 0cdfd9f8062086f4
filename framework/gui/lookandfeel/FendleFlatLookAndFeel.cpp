/*
 * Gives the framework's widgets a flat style. It seeds a table of default colours, then draws
 * sliders, buttons, tick boxes, path buttons, scrollbars, labels and tabs from those colours and
 * from animation amounts read from GenericComponentAnimator. Slider drawing rests on shared
 * geometry helpers: the thumb radius and track thickness are forced odd and the track centre is a
 * whole pixel, so tracks and thumbs line up. A widget showing a frozen parameter draws with the
 * secondary accent instead of the accent. SliderLabelComp passes mouse gestures from a rotary
 * slider's text box on to the slider.
 */
#include "framework/gui/lookandfeel/FendleFlatLookAndFeel.h"

#include "framework/editor/FendlePresetNameButton.h"
#include "framework/gui/animation/FendleFilledPathButton.h"
#include "framework/gui/animation/FendleGenericComponentAnimator.h"
#include "framework/gui/colourids/FendleButtonsDropDownListColourIds.h"
#include "framework/gui/colourids/FendleTooltipDisplayComponentColourIds.h"
#include "framework/gui/tooltips/FendleTooltipDisplayComponent.h"
#include "framework/gui/widgets/FendleSlider.h"
#include "framework/gui/widgets/FendleFreezableParamWidget.h"
#include "framework/gui/widgets/FendlePluginWidget.h"
#include "framework/gui/widgets/FendleTwoValueFader.h"
#include "framework/gui/windows/FendleAboutComponent.h"

namespace fendle
{

namespace
{
    struct ColourDefault
    {
        int id;
        juce::Colour colour;
    };

    const std::vector<ColourDefault>& getFlatColourDefaults()
    {
        // Built once on first use and shared by every instance, and the constructor copies the
        // entries into its own colour table.
        static const std::vector<ColourDefault> defaults = []
        {
            using namespace juce;
            const Colour gold (0xffaa8800);

            return std::vector<ColourDefault> {
                { Label::textColourId, Colours::lightgrey },
                { CaretComponent::caretColourId, Colours::lightgrey },
                { TextButton::buttonColourId, Colours::transparentBlack },
                { TextButton::buttonOnColourId, Colours::transparentBlack },
                { TextButton::textColourOffId, Colours::grey },
                { TextButton::textColourOnId, gold },
                { ToggleButton::textColourId, Colours::black },
                { ButtonsDropDownListColourIds::textColourId, Colours::transparentBlack },
                { ButtonsDropDownListColourIds::buttonColourId, Colours::grey },
                { FilledPathButtonColourIds::downColourId, Colours::transparentBlack },
                { FilledPathButtonColourIds::normalColourId, Colours::transparentBlack },
                { FilledPathButtonColourIds::overColourId, Colours::transparentBlack },
                { FilledPathButtonColourIds::onPathColourId, gold },
                { FilledPathButtonColourIds::pathColourId, Colours::darkgrey },
                { FilledPathButtonColourIds::overPathColourId, Colours::darkgrey.brighter (0.1f) },
                { FendleFlatLookAndFeel::thumbColourId, Colour (0xff333333) },
                { FendleFlatLookAndFeel::trackColourId, Colour (0xff1a1a1a) },
                { FendleFlatLookAndFeel::tickBoxBackgroundColourId, Colour (0xff121212) },
                { FendleLookAndFeel::accentColourId, Colour (0xff3c8cfa) },
                { FendleLookAndFeel::accentColourId, Colour (0xff94b3d4) },
                { FendleLookAndFeel::secondaryAccentColourId, Colour (0xff0088ee) },
                { FendleLookAndFeel::iconButtonDownColourId, Colours::red },
                { PopupMenu::highlightedTextColourId, Colours::red },
                { TooltipDisplayComponentColourIds::textColourId, Colours::grey },
                { TooltipDisplayComponentColourIds::idleTextColourId, Colours::darkred },
                { PopupMenu::backgroundColourId, Colour (0xff191919) },
            };
        }();

        return defaults;
    }

    // The style groups below overlap: bar styles also count as horizontal or vertical, and two-
    // and three-value styles count both as multi-value and as horizontal or vertical.
    bool isHorizontalStyle (juce::Slider::SliderStyle style)
    {
        return style == juce::Slider::LinearHorizontal || style == juce::Slider::LinearBar
               || style == juce::Slider::TwoValueHorizontal || style == juce::Slider::ThreeValueHorizontal;
    }

    bool isVerticalStyle (juce::Slider::SliderStyle style)
    {
        return style == juce::Slider::LinearVertical || style == juce::Slider::LinearBarVertical
               || style == juce::Slider::TwoValueVertical || style == juce::Slider::ThreeValueVertical;
    }

    bool isRotaryStyle (juce::Slider::SliderStyle style)
    {
        return style == juce::Slider::Rotary || style == juce::Slider::RotaryHorizontalDrag
               || style == juce::Slider::RotaryVerticalDrag || style == juce::Slider::RotaryHorizontalVerticalDrag;
    }

    bool isBarStyle (juce::Slider::SliderStyle style)
    {
        return style == juce::Slider::LinearBar || style == juce::Slider::LinearBarVertical;
    }

    bool isMultiValueStyle (juce::Slider::SliderStyle style)
    {
        return style == juce::Slider::TwoValueHorizontal || style == juce::Slider::ThreeValueHorizontal
               || style == juce::Slider::TwoValueVertical || style == juce::Slider::ThreeValueVertical;
    }

    /** A colour with its alpha replaced by round (255 a). */
    juce::Colour withAlphaFactor (juce::Colour colour, float a)
    {
        // The colour's own alpha is replaced, not scaled: a = 0.5 gives alpha 128 even for a
        // colour that was already half transparent.
        return colour.withAlpha ((juce::uint8) juce::roundToInt (255.0f * a));
    }

    /** The pixel row (or column) of a track's centre line in a span of the given size: the middle
        row for odd sizes, the upper of the two middle rows for even ones. */
    int getTrackCentre (int size)
    {
        return (size - 1) / 2;
    }

    /** The thumb of a framework slider under the mouse; -1 for other sliders. */
    int getThumbUnderMouse (juce::Slider& slider)
    {
        if (auto* fendleSlider = dynamic_cast<FendleSlider*> (&slider))
            return fendleSlider->getThumbUnderMouse();

        return -1;
    }

    float getDefaultHover (juce::Component& component, bool condition)
    {
        // The target handed to the animator is 1 only for an enabled component whose condition
        // holds, and 0 otherwise.
        return GenericComponentAnimator::getHoverAmount (&component, (component.isEnabled() && condition) ? 1.0f : 0.0f);
    }
} // namespace

//==============================================================================
FendleFlatLookAndFeel::FendleFlatLookAndFeel()
{
    for (const auto& entry : getFlatColourDefaults())
        setColour (entry.id, entry.colour);
}

FendleFlatLookAndFeel::~FendleFlatLookAndFeel() = default;

bool FendleFlatLookAndFeel::isShowingFrozenParam (const juce::Component& component)
{
    // A PluginWidget ancestor decides first. Otherwise a FreezableParamWidget ancestor counts as
    // frozen only if it has flags and flag 0 is set.
    if (auto* widget = component.findParentComponentOfClass<PluginWidget>())
        return widget->isFrozen();

    if (auto* freezable = component.findParentComponentOfClass<FreezableParamWidget>())
        return freezable->getNumFrozenFlags() > 0 && freezable->isFrozenFlagSet (0);

    return false;
}

juce::Colour FendleFlatLookAndFeel::getSliderFillColour (juce::Slider& slider)
{
    const auto a = slider.isEnabled() ? 1.0f : 0.5f;
    // Frozen parameters fill with the secondary accent instead of the accent, and a disabled
    // slider draws its fill at half alpha.
    const auto id = isShowingFrozenParam (slider) ? secondaryAccentColourId : accentColourId;
    return withAlphaFactor (slider.findColour (id), a);
}

//==============================================================================
int FendleFlatLookAndFeel::getSliderThumbRadius (juce::Slider& slider)
{
    // The radius is 10% (vertical styles) or 20% (all others) of the slider's smaller side,
    // doubled inside a TwoValueFader.
    auto k = isVerticalStyle (slider.getSliderStyle()) ? 0.1f : 0.2f;

    if (slider.findParentComponentOfClass<TwoValueFader>() != nullptr)
        k *= 2.0f;

    auto radius = juce::roundToInt (juce::jmin ((float) slider.getWidth() * k, (float) slider.getHeight() * k));
    // Forced odd so the thumb has a centre pixel. Example: a 100x30 horizontal slider gives
    // min(20, 6) = 6, which is raised to 7.
    return (radius % 2 == 0) ? radius + 1 : radius;
}

int FendleFlatLookAndFeel::getSliderTrackThickness (juce::Slider& slider)
{
    // Truncated, then forced odd so the track has a single centre row or column. Example: radius
    // 21 gives (int) 4.62 = 4, raised to 5, and radius 7 gives 1.
    const auto thickness = (int) (0.22f * (float) getSliderThumbRadius (slider));
    return (thickness % 2 == 0) ? thickness + 1 : thickness;
}

juce::Slider::SliderLayout FendleFlatLookAndFeel::getSliderLayout (juce::Slider& slider)
{
    const auto style = slider.getSliderStyle();
    const auto position = slider.getTextBoxPosition();
    const auto hasTextBox = position != juce::Slider::NoTextBox;
    const auto w = slider.getWidth(), h = slider.getHeight();

    juce::Slider::SliderLayout layout;
    layout.sliderBounds = { 0, 0, w, h };

    // Rotary sliders keep the whole area and lay the text box over the centre at 80% of the width
    // and 25% of the height. Example: 100x80 gives a text box at (10, 30) sized 80x20. Without a
    // text box, the text box bounds stay empty.
    if (isRotaryStyle (style))
    {
        if (hasTextBox)
        {
            const auto tw = juce::roundToInt (0.8f * (float) w), th = juce::roundToInt (0.25f * (float) h);
            layout.textBoxBounds = { (w - tw) / 2, (h - th) / 2, tw, th };
        }

        return layout;
    }

    const auto horizontal = isHorizontalStyle (style);
    // Linear text boxes are half the height by 35% of the width when horizontal, and otherwise a
    // full-width strip 15% of the height.
    const auto th = juce::roundToInt ((float) h * (horizontal ? 0.5f : 0.15f));
    const auto tw = juce::roundToInt ((float) w * (horizontal ? 0.35f : 1.0f));

    if (hasTextBox)
    {
        // A bar slider's text covers the whole slider, and any position other than left, right or
        // above is placed below.
        if (isBarStyle (style))
            layout.textBoxBounds = { 0, 0, w, h };
        else if (position == juce::Slider::TextBoxLeft)
            layout.textBoxBounds = { 0, 0, tw, th };
        else if (position == juce::Slider::TextBoxRight)
            layout.textBoxBounds = { w - tw, 0, tw, th };
        else if (position == juce::Slider::TextBoxAbove)
            layout.textBoxBounds = { (w - tw) / 2, 0, tw, th };
        else
            layout.textBoxBounds = { (w - tw) / 2, h - th, tw, th };
    }

    // Bar sliders keep all but a one-pixel border and get no room for a thumb.
    if (isBarStyle (style))
    {
        layout.sliderBounds = { 1, 1, w - 2, h - 2 };
        return layout;
    }

    auto& bounds = layout.sliderBounds;
    const auto textHeight = juce::jmin (h, th);

    // With TextBoxBelow the slider keeps the top part. Any other text box, left and right
    // included, moves the slider below a strip of the text height. With no text box, horizontal
    // two- and three-value sliders still give up that strip at the bottom.
    if (position == juce::Slider::TextBoxBelow)
        bounds.setHeight (h - textHeight);
    else if (hasTextBox)
        bounds = { 0, textHeight, w, h - textHeight };
    else if (style == juce::Slider::TwoValueHorizontal || style == juce::Slider::ThreeValueHorizontal)
        bounds.setHeight (h - textHeight);

    const auto r = getSliderThumbRadius (slider);

    // The travel axis loses one thumb radius at each end so the thumb stays inside at the
    // extremes. Example: 200x40 with TextBoxLeft gives th = 20 and bounds (0, 20, 200, 20). The
    // radius is min(40, 8) = 8, raised to 9, so the final bounds are (9, 20, 182, 20).
    if (horizontal)
        bounds = { bounds.getX() + r, bounds.getY(), juce::jmax (0, bounds.getWidth() - 2 * r), bounds.getHeight() };
    else if (isVerticalStyle (style))
        bounds = { bounds.getX(), bounds.getY() + r, bounds.getWidth(), juce::jmax (0, bounds.getHeight() - 2 * r) };

    return layout;
}

juce::Label* FendleFlatLookAndFeel::createSliderTextBox (juce::Slider& slider)
{
    // The returned label is handed to the slider, which owns it from then on.
    auto* label = new SliderLabelComp();
    const auto style = slider.getSliderStyle();

    // Inside its slider, getLabelFont later replaces this height with 0.7 of the label's side, so
    // this call mainly picks monoFont's typeface.
    label->setFont (monoFont.withHeight ((float) slider.getHeight()));
    label->setJustificationType (isHorizontalStyle (style) ? juce::Justification::centredRight : juce::Justification::centred);
    label->setKeyboardType (juce::TextInputTarget::decimalKeyboard);

    // A bar slider's text sits over the filled bar, so its background stays transparent.
    const auto background = isBarStyle (style) ? juce::Colours::transparentBlack
                                               : slider.findColour (juce::Slider::textBoxBackgroundColourId);

    label->setColour (juce::Label::textColourId, slider.findColour (juce::Slider::textBoxTextColourId));
    label->setColour (juce::TextEditor::textColourId, slider.findColour (juce::Slider::textBoxTextColourId));
    label->setColour (juce::Label::backgroundColourId, background);
    label->setColour (juce::Label::outlineColourId, slider.findColour (juce::Slider::textBoxOutlineColourId));
    label->setColour (juce::TextEditor::outlineColourId, slider.findColour (juce::Slider::textBoxOutlineColourId));
    label->setColour (juce::Label::backgroundWhenEditingColourId, background);
    label->setColour (juce::TextEditor::highlightColourId, slider.findColour (juce::Slider::textBoxHighlightColourId));
    // No border, so the text can use the label's full bounds.
    label->setBorderSize ({ 0, 0, 0, 0 });

    return label;
}

//==============================================================================
void FendleFlatLookAndFeel::drawLinearSliderBackground (juce::Graphics& g, int x, int y, int width, int height,
                                                        float sliderPos, float minSliderPos, float maxSliderPos,
                                                        juce::Slider::SliderStyle style, juce::Slider& slider)
{
    const auto a = slider.isEnabled() ? 1.0f : 0.5f;
    const auto trackColour = withAlphaFactor (slider.findColour (trackColourId), a);
    const auto fillColour = getSliderFillColour (slider);

    const auto thickness = getSliderTrackThickness (slider);
    const auto half = thickness / 2;

    // Positions are rounded to whole pixels and min and max are put in order, so the spans below
    // are never reversed.
    const auto pos = juce::roundToInt (sliderPos);
    const auto minPos = juce::roundToInt (juce::jmin (minSliderPos, maxSliderPos));
    const auto maxPos = juce::roundToInt (juce::jmax (minSliderPos, maxSliderPos));

    if (isHorizontalStyle (style))
    {
        // The track overhangs each end by half its thickness so it still lies under the thumb at
        // the extremes. Example: y = 0, height 20 and thickness 5 give centre row 9, half 2, and
        // track rows 7 to 11.
        const juce::Rectangle<int> track (x - half, y + getTrackCentre (height) - half, width + thickness, thickness);
        const auto left = track.getX(), right = track.getRight();

        // Clamps a span to the track, and paints nothing when the span is empty or reversed.
        auto fillSpan = [&] (juce::Colour colour, int from, int to)
        {
            from = juce::jlimit (left, right, from);
            to = juce::jlimit (left, right, to);

            if (to > from)
            {
                g.setColour (colour);
                g.fillRect (track.withX (from).withWidth (to - from));
            }
        };

        // Two- and three-value sliders fill only between the min and max positions.
        if (isMultiValueStyle (style))
        {
            fillSpan (trackColour, left, minPos);
            fillSpan (fillColour, minPos, maxPos);
            fillSpan (trackColour, maxPos, right);
            return;
        }

        const auto& properties = slider.getProperties();

        if ((bool) properties.getWithDefault ("centered", false))
        {
            // Centred sliders fill from the position of the double-click return value to the
            // thumb. Example: range -1 to 1, return value 0, x = 10 and width 100 give origin 60,
            // so a thumb at 30 fills 30 to 60.
            const auto proportion = slider.valueToProportionOfLength (slider.getDoubleClickReturnValue());
            const auto origin = juce::roundToInt ((float) x + (float) proportion * (float) width);

            fillSpan (trackColour, left, right);
            fillSpan (fillColour, juce::jmin (pos, origin), juce::jmax (pos, origin));
        }
        else if ((bool) properties.getWithDefault ("reversed", false))
        {
            // Reversed: plain track up to the thumb, fill after it.
            fillSpan (trackColour, left, pos);
            fillSpan (fillColour, pos, right);
        }
        else if ((bool) properties.getWithDefault ("thumbOnly", false))
        {
            // thumbOnly: plain track and no fill.
            fillSpan (trackColour, left, right);
        }
        else
        {
            // Default: fill from the left end up to the thumb.
            fillSpan (fillColour, left, pos);
            fillSpan (trackColour, pos, right);
        }

        return;
    }

    // Vertical sliders do not read the centred, reversed or thumbOnly properties. For a single
    // value, the fill runs from the thumb down to the bottom of the track.
    const juce::Rectangle<int> track (x + getTrackCentre (width) - half, y - half, thickness, height + thickness);
    const auto top = track.getY(), bottom = track.getBottom();

    auto fillSpan = [&] (juce::Colour colour, int from, int to)
    {
        from = juce::jlimit (top, bottom, from);
        to = juce::jlimit (top, bottom, to);

        if (to > from)
        {
            g.setColour (colour);
            g.fillRect (track.withY (from).withHeight (to - from));
        }
    };

    if (isMultiValueStyle (style))
    {
        // As the horizontal ones: the value fill between the two thumbs, the track outside them.
        fillSpan (trackColour, top, minPos);
        fillSpan (fillColour, minPos, maxPos);
        fillSpan (trackColour, maxPos, bottom);
        return;
    }

    fillSpan (trackColour, top, pos);
    fillSpan (fillColour, pos, bottom);
}

void FendleFlatLookAndFeel::drawLinearSliderThumb (juce::Graphics& g, int x, int y, int width, int height,
                                                   float sliderPos, float minSliderPos, float maxSliderPos,
                                                   juce::Slider::SliderStyle style, juce::Slider& slider)
{
    const auto radius = (float) getSliderThumbRadius (slider);
    const auto hover = getDefaultHover (slider, slider.isMouseOverOrDragging (false));
    const auto horizontal = isHorizontalStyle (style);

    // The thumb sits on the middle of the track's centre row (or column).
    const auto across = horizontal ? (float) y + (float) getTrackCentre (height) + 0.5f
                                   : (float) x + (float) getTrackCentre (width) + 0.5f;

    // The position along the track is rounded to a whole pixel, matching the rounded spans of the
    // track fill.
    auto drawThumb = [&] (float along, float r, int index)
    {
        const auto centre = horizontal ? juce::Point<float> ((float) juce::roundToInt (along), across)
                                       : juce::Point<float> (across, (float) juce::roundToInt (along));
        drawSliderThumbShape (g, juce::Rectangle<float> (2.0f * r, 2.0f * r).withCentre (centre), slider, index);
    };

    // Single-value linear sliders draw one thumb, index 0, that grows by up to 10% with hover.
    // Two-value sliders draw thumbs 1 and 2. Other styles draw no thumb here.
    if (style == juce::Slider::LinearHorizontal || style == juce::Slider::LinearVertical)
    {
        drawThumb (sliderPos, radius * (1.0f + 0.1f * hover), 0);
    }
    else if (style == juce::Slider::TwoValueHorizontal || style == juce::Slider::TwoValueVertical)
    {
        const auto isFendleSlider = dynamic_cast<FendleSlider*> (&slider) != nullptr;
        const auto underMouse = getThumbUnderMouse (slider);

        for (auto index : { 1, 2 })
        {
            // On a FendleSlider only the thumb under the mouse grows, while on any other slider
            // both grow together.
            const auto grows = ! isFendleSlider || underMouse == index;
            drawThumb (index == 1 ? minSliderPos : maxSliderPos, radius * (1.0f + (grows ? 0.1f * hover : 0.0f)), index);
        }
    }
}

void FendleFlatLookAndFeel::drawSliderThumbShape (juce::Graphics& g, juce::Rectangle<float> area, juce::Slider& slider,
                                                  int thumbIndex)
{
    // d is half the smaller side, which is the thumb's radius. The outer disc in the thumb colour
    // is inset by 17% of d, and the inner fill disc by 45%. Example: a 14x14 area gives d = 7 and
    // discs about 11.6 and 7.7 across.
    const auto d = juce::jmin (area.getWidth(), area.getHeight()) / 2.0f;

    g.setColour (slider.findColour (thumbColourId));
    g.fillEllipse (area.reduced (0.17f * d));

    auto inner = getSliderFillColour (slider);

    // The inner disc brightens only on an enabled FendleSlider whose thumb under the mouse is this
    // one.
    if (slider.isEnabled() && dynamic_cast<FendleSlider*> (&slider) != nullptr && slider.isMouseOverOrDragging (true)
        && thumbIndex == getThumbUnderMouse (slider))
        inner = inner.brighter (0.4f);

    g.setColour (inner);
    g.fillEllipse (area.reduced (0.45f * d));
}

void FendleFlatLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                              float sliderPos, float startAngle, float endAngle, juce::Slider& slider)
{
    const auto hover = getDefaultHover (slider, slider.isMouseOverOrDragging (false));
    // Hover grows the knob by up to one pixel. Example: 101x101 at rest gives size 100, outer
    // radius 45, ring 2.6 and inner proportion (45 - 2.6) / 45 = 0.942.
    const auto size = (float) juce::jmin (width, height) - 1.0f + hover;
    const auto outer = 0.45f * size;
    const auto ring = 0.026f * size;
    const juce::Point<float> centre ((float) x + (float) width / 2.0f, (float) y + (float) height / 2.0f);
    const auto circle = juce::Rectangle<float> (2.0f * outer, 2.0f * outer).withCentre (centre);
    const auto innerProportion = outer > 0.0f ? (outer - ring) / outer : 0.0f;

    const auto a = slider.isEnabled() ? 1.0f : 0.5f;

    juce::Path track;
    track.addPieSegment (circle, startAngle, endAngle, innerProportion);
    g.setColour (withAlphaFactor (slider.findColour (trackColourId), a));
    g.fillPath (track);

    const auto angle = startAngle + sliderPos * (endAngle - startAngle);

    // No value arc is drawn at the start position, where it would be a zero-length pie segment.
    if (sliderPos > 0.0f)
    {
        juce::Path value;
        value.addPieSegment (circle, startAngle, angle, innerProportion);
        g.setColour (getSliderFillColour (slider));
        g.fillPath (value);
    }

    const auto middle = outer - ring / 2.0f;
    // The thumb sits on the middle of the ring. Its side is twice the rounded value of 3 ring
    // widths, so ring 2.6 gives 2 x 8 = 16.
    const auto side = 2.0f * (float) juce::roundToInt (3.0f * ring);
    const auto thumbCentre = centre.getPointOnCircumference (middle, angle);
    drawSliderThumbShape (g, juce::Rectangle<float> (side, side).withCentre (thumbCentre), slider, 0);
}

//==============================================================================
void FendleFlatLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                  bool highlighted, bool down)
{
    auto* animated = dynamic_cast<GenericComponentAnimator*> (&button);
    // The background keeps drawing while the button's animator is not idle, so a running animation
    // can still be drawn after the mouse leaves.
    const auto animating = animated != nullptr && animated->animator.getPhase() != ComponentMouseAnimator::idle;

    if (! button.isMouseOverOrDragging (false) && ! animating)
        return;

    const auto colour = button.findColour (juce::TextButton::buttonColourId);

    // A transparent buttonColourId means the button has no background at all.
    if (colour.getAlpha() == 0)
        return;

    const auto bounds = button.getLocalBounds().toFloat();
    const auto corner = juce::jmin (0.25f * bounds.getHeight(), 3.0f);
    const auto hover = getDefaultHover (button, highlighted);
    // Fill and outline opacity follow the hover amount. Both are a slight contrast of the button
    // colour, a little weaker while pressed.
    const auto alpha = (juce::uint8) juce::roundToInt (255.0f * hover);

    g.setColour (colour.contrasting (down ? 0.01f : 0.02f).withAlpha (alpha));
    g.fillRoundedRectangle (bounds, corner);

    g.setColour (colour.contrasting (down ? 0.13f : 0.18f).withAlpha (alpha));
    drawRoundedOutline (g, bounds, corner);
}

juce::Font FendleFlatLookAndFeel::getTextButtonFont (juce::TextButton& button, int buttonHeight)
{
    // Preset name buttons use 80% of their height whatever the text width. Other buttons use 80%
    // of a height that fits their text, and never go below 8.
    if (dynamic_cast<PresetNameButton*> (&button) != nullptr)
        return regularFont.withHeight (juce::jmax (8.0f, 0.8f * (float) buttonHeight));

    const auto fitted = getFontHeightToFitWidth (regularFont, button.getWidth(), buttonHeight, button.getButtonText());
    return regularFont.withHeight (juce::jmax (8.0f, 0.8f * (float) fitted));
}

void FendleFlatLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down)
{
    // Toggled-on or pressed text uses textColourOnId. An off button brightens 40% on hover, and
    // any disabled button halves its alpha.
    auto colour = (button.getToggleState() || down) ? button.findColour (juce::TextButton::textColourOnId, true)
                                                    : button.findColour (juce::TextButton::textColourOffId, true);

    if (! (button.getToggleState() || down) && highlighted)
        colour = colour.brighter (0.4f);

    if (! button.isEnabled())
        colour = colour.withMultipliedAlpha (0.5f);

    g.setColour (colour);
    g.setFont (getTextButtonFont (button, button.getHeight()));
    // Up to two lines, never squashed horizontally.
    g.drawFittedText (button.getButtonText(), button.getLocalBounds(), juce::Justification::centred, 2, 1.0f);
}

void FendleFlatLookAndFeel::drawDrawableButton (juce::Graphics& g, juce::DrawableButton& button, bool highlighted, bool down)
{
    const auto on = button.getToggleState();
    const auto background = button.findColour ((down || on) ? juce::DrawableButton::backgroundOnColourId
                                                            : juce::DrawableButton::backgroundColourId);

    drawButtonBackground (g, button, background, highlighted, down);

    // Only the ImageAboveTextLabel style gets text here, in a strip along the bottom. Example:
    // height 40 gives a font of 10 drawn at y = 29, inset 2 pixels on each side.
    if (button.getStyle() != juce::DrawableButton::ImageAboveTextLabel)
        return;

    const auto fontHeight = juce::jmin (16, juce::roundToInt (0.25f * (float) button.getHeight()));
    auto colour = button.findColour (on ? juce::DrawableButton::textColourOnId : juce::DrawableButton::textColourId);

    if (! button.isEnabled())
        colour = colour.withMultipliedAlpha (0.4f);

    g.setColour (colour);
    g.setFont (regularFont.withHeight ((float) fontHeight));
    g.drawFittedText (button.getButtonText(), 2, button.getHeight() - fontHeight - 1, button.getWidth() - 4, fontHeight,
                      juce::Justification::centred, 1);
}

void FendleFlatLookAndFeel::drawTickBox (juce::Graphics& g, juce::Component& component, float x, float y, float w, float h,
                                         bool ticked, bool, bool highlighted, bool down)
{
    drawFlatTickBox (g, component, { x, y, w, h }, *this, highlighted, ticked, down);
}

void FendleFlatLookAndFeel::drawFlatTickBox (juce::Graphics& g, juce::Component& component, juce::Rectangle<float> area,
                                             juce::LookAndFeel& lookAndFeel, bool highlighted, bool ticked, bool down)
{
    const auto enabled = component.isEnabled();
    const auto a = enabled ? 1.0f : 0.5f;
    // Three nested rounded rectangles, inset by m/2, m and 2m. Example: width 16 gives m = 2, so
    // the inner well is inset 4 pixels with corner radius 4.
    const auto m = area.getWidth() / 8.0f;
    const auto corner = 2.0f * m;
    const auto track = withAlphaFactor (lookAndFeel.findColour (trackColourId), a);

    g.setColour (track);
    g.fillRoundedRectangle (area.reduced (m / 2.0f), corner);

    g.setColour (lookAndFeel.findColour (thumbColourId));
    g.fillRoundedRectangle (area.reduced (m), corner);

    const auto inside = area.reduced (2.0f * m);
    // The well takes the track colour while hovered.
    g.setColour (highlighted ? track : withAlphaFactor (lookAndFeel.findColour (tickBoxBackgroundColourId), a));
    g.fillRoundedRectangle (inside, corner);

    auto* button = dynamic_cast<juce::Button*> (&component);
    // Buttons triggered on mouse down read the press progress, and all others read the release
    // progress.
    const auto progress = (button != nullptr && button->getTriggeredOnMouseDown())
                              ? GenericComponentAnimator::getPressProgress (&component, (enabled && down) ? 1.0f : 0.0f)
                              : GenericComponentAnimator::getReleaseProgress (&component, (enabled && down) ? 0.0f : 1.0f);

    // An unticked box past 80% progress would show a core under a fifth of the well's size, so
    // nothing more is drawn.
    if (! ticked && progress > 0.8f)
        return;

    // The core grows with progress when ticked and shrinks when unticked. Example: an 8x8 well at
    // progress 0.5 shows a 4x4 core.
    const auto scale = ticked ? progress : 1.0f - progress;
    auto core = withAlphaFactor (lookAndFeel.findColour (isShowingFrozenParam (component) ? secondaryAccentColourId
                                                                                          : accentColourId), a);

    if (highlighted && enabled)
        core = core.brighter (0.4f);

    g.setColour (core);
    g.fillRoundedRectangle (inside.withSizeKeepingCentre (inside.getWidth() * scale, inside.getHeight() * scale), corner);
}

//==============================================================================
void FendleFlatLookAndFeel::drawFilledPathButton (juce::Graphics& g, FilledPathButton& button, bool highlighted, bool down,
                                                  const juce::BorderSize<int>& insets)
{
    const auto enabled = button.isEnabled();
    highlighted = highlighted && enabled;

    const auto w = button.getWidth(), h = button.getHeight();
    // Margins are 10% of each side, at most 3 pixels, and then the insets come off. Example: 40x20
    // with no insets gives margins 3 and 2 and a 34x16 area.
    const auto mx = juce::jmin (3, juce::roundToInt (0.1f * (float) w));
    const auto my = juce::jmin (3, juce::roundToInt (0.1f * (float) h));

    auto area = juce::Rectangle<int> (mx + insets.getLeft(), my + insets.getTop(),
                                      juce::jmax (0, w - 2 * mx) - insets.getLeftAndRight(),
                                      juce::jmax (0, h - 2 * my) - insets.getTopAndBottom())
                    .toFloat();

    const auto hover = GenericComponentAnimator::getHoverAmount (&button, highlighted ? 1.0f : 0.0f);

    // The path area scales from 90% at no hover to full size at hover 1.
    if (hover != 1.0f)
        area = area.withSizeKeepingCentre (area.getWidth() * (0.9f + 0.1f * hover), area.getHeight() * (0.9f + 0.1f * hover));

    // Buttons triggered on mouse down show only their toggle state, while others also show as on
    // while pressed.
    const auto on = button.getTriggeredOnMouseDown() ? button.getToggleState() : (button.getToggleState() || down);

    juce::Colour colour;

    // On paths use the secondary accent for frozen parameters and onPathColourId otherwise. Off
    // paths blend from pathColourId towards overPathColourId with hover.
    if (on)
        colour = button.findColour (isShowingFrozenParam (button) ? secondaryAccentColourId
                                                                  : (int) FilledPathButton::onPathColourId);
    else
        colour = button.findColour (FilledPathButton::pathColourId)
                     .interpolatedWith (button.findColour (FilledPathButton::overPathColourId), hover);

    if (! enabled)
        colour = colour.withMultipliedAlpha (0.5f);

    // The on path takes priority, and the over path is used only when the button is highlighted
    // and enabled.
    auto path = on ? button.getOnPath() : (highlighted ? button.getOverPath() : button.getNormalPath());

    if (path.isEmpty() || area.isEmpty())
        return;

    // Scaled to fit the area with its proportions kept.
    auto transform = path.getTransformToScaleToFit (area, true);

    const auto& properties = button.getProperties();
    // The rotate property counts full turns at full animation. For example, 0.5 turns the path 180
    // degrees when the hover amount (or the press progress, with animateOnMouseDown) is 1.
    const auto rotate = (double) properties.getWithDefault ("rotate", 0.0);

    if (rotate != 0.0)
    {
        const auto amount = (bool) properties.getWithDefault ("animateOnMouseDown", false)
                                ? GenericComponentAnimator::getPressProgress (&button, 1.0f)
                                : GenericComponentAnimator::getHoverAmount (&button, 1.0f);

        transform = transform.rotated ((float) (rotate * juce::MathConstants<double>::twoPi * amount),
                                       area.getCentreX(), area.getCentreY());
    }

    path.applyTransform (transform);

    g.setColour (colour);
    g.fillPath (path);

    // On paths also get a thin 0.5 outline in the same colour.
    if (on)
        g.strokePath (path, juce::PathStrokeType (0.5f));
}

//==============================================================================
void FendleFlatLookAndFeel::drawScrollbar (juce::Graphics& g, juce::ScrollBar& bar, int x, int y, int width, int height,
                                           bool isVertical, int thumbStart, int thumbSize, bool isMouseOver, bool isMouseDown)
{
    g.fillAll (bar.findColour (juce::ScrollBar::backgroundColourId, true));

    // Once the background is filled, there is no thumb to draw.
    if (thumbSize <= 0)
        return;

    // The thumb is inset on all sides by a quarter of the bar's thickness, so a 12-pixel vertical
    // bar insets it by 3.
    const auto k = juce::roundToInt (0.25f * (float) (isVertical ? bar.getWidth() : bar.getHeight()));
    const auto thumb = isVertical ? juce::Rectangle<int> (x + k, thumbStart + k, width - 2 * k, thumbSize - 2 * k)
                                  : juce::Rectangle<int> (thumbStart + k, y + k, thumbSize - 2 * k, height - 2 * k);

    auto colour = bar.findColour (juce::ScrollBar::thumbColourId, true);

    if (isMouseOver || isMouseDown)
    {
        // While hovered or pressed, the thumb alpha is multiplied by 2.7 to 3 as the hover amount
        // goes from 0 to 1, capped at 255. Alpha 60 at full hover becomes 180.
        const auto factor = 3.0f * (0.9f + 0.1f * GenericComponentAnimator::getHoverAmount (&bar, 1.0f));
        colour = colour.withAlpha ((juce::uint8) juce::jmin (255, juce::roundToInt (factor * (float) colour.getAlpha())));
    }

    const auto bounds = thumb.toFloat();
    g.setColour (colour);
    // A corner radius of half the short side gives a capsule shape.
    g.fillRoundedRectangle (bounds, juce::jmin (bounds.getWidth(), bounds.getHeight()) / 2.0f);
}

// Text editors get no outline.
void FendleFlatLookAndFeel::drawTextEditorOutline (juce::Graphics&, int, int, juce::TextEditor&) {}

int FendleFlatLookAndFeel::getPopupMenuBorderSize()
{
    return 1;
}

//==============================================================================
void FendleFlatLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    g.fillAll (label.findColour (juce::Label::backgroundColourId));

    if (! label.isBeingEdited())
    {
        const auto factor = label.isEnabled() ? 1.0f : 0.4f;
        const auto font = getLabelFont (label);
        const auto area = label.getBorderSize().subtractedFrom (label.getLocalBounds());
        // At least two lines, more when the area holds more font heights: a 30-pixel area with a
        // 10-pixel font allows 3.
        const auto lines = juce::jmax (2, font.getHeight() > 0.0f ? (int) ((float) area.getHeight() / font.getHeight()) : 0);

        g.setColour (label.findColour (juce::Label::textColourId).withMultipliedAlpha (factor));
        g.setFont (font);
        g.drawFittedText (label.getText(), area, label.getJustificationType(), lines, 1.0f);

        g.setColour (label.findColour (juce::Label::outlineColourId).withMultipliedAlpha (factor));
        // The outline covers the whole label, at the same reduced alpha when disabled.
        g.drawRect (label.getLocalBounds());
    }
    else if (label.isEnabled())
    {
        // While editing, the editor draws the text, so only the outline is kept, and a disabled
        // label gets none.
        g.setColour (label.findColour (juce::Label::outlineColourId));
        g.drawRect (label.getLocalBounds());
    }
}

juce::Font FendleFlatLookAndFeel::getLabelFont (juce::Label& label)
{
    const auto& properties = label.getProperties();
    // The fontScale property multiplies every height below. Example: height 20 and scale 1 give a
    // 14-pixel font.
    const auto scale = (float) (double) properties.getWithDefault ("fontScale", 1.0);

    if (label.findParentComponentOfClass<juce::Slider>() != nullptr)
    {
        // Inside a slider, a label with the vertical property is sized by its width instead of its
        // height.
        const auto side = (bool) properties.getWithDefault ("vertical", false) ? label.getWidth() : label.getHeight();
        return label.getFont().withHeight (0.7f * scale * (float) side);
    }

    // Tooltip labels use 60% of their height.
    if (label.findParentComponentOfClass<TooltipDisplayComponent>() != nullptr)
        return label.getFont().withHeight (0.6f * scale * (float) label.getHeight());

    // Other labels pick boldFont when the bold property is set.
    const auto& font = (bool) properties.getWithDefault ("bold", false) ? boldFont : regularFont;
    return font.withHeight (0.7f * scale * (float) label.getHeight());
}

//==============================================================================
void FendleFlatLookAndFeel::layoutAboutComponent (AboutComponent& about, juce::Label* mainText, juce::Label* secondText,
                                                  juce::Component*, juce::Component*, juce::Component*,
                                                  juce::Label* bottomText)
{
    // The second text takes the top of the rectangle that layoutAboutTexts returns, at most 10% of
    // the About component's height.
    const auto band = layoutAboutTexts (about, mainText, bottomText);

    if (secondText != nullptr)
        secondText->setBounds (band.withHeight (juce::jmin (band.getHeight(),
                                                            juce::roundToInt (0.1f * (float) about.getHeight()))));
}

//==============================================================================
int FendleFlatLookAndFeel::getTabButtonOverlap (int)
{
    // Neighbouring tabs overlap by one pixel, so their touching outlines fall on one line.
    return 1;
}

void FendleFlatLookAndFeel::drawTabAreaBehindFrontButton (juce::TabbedButtonBar& bar, juce::Graphics& g, int w, int h)
{
    const auto d = getLineWidth();
    const auto width = (float) w, height = (float) h;

    g.setColour (bar.findColour (juce::TabbedButtonBar::tabOutlineColourId));

    // A line one line width thick along the bar edge that faces the content.
    switch (bar.getOrientation())
    {
        case juce::TabbedButtonBar::TabsAtTop:    g.fillRect (juce::Rectangle<float> (0.0f, height - d, width, d)); break;
        case juce::TabbedButtonBar::TabsAtBottom: g.fillRect (juce::Rectangle<float> (0.0f, 0.0f, width, d)); break;
        case juce::TabbedButtonBar::TabsAtLeft:   g.fillRect (juce::Rectangle<float> (width - d, 0.0f, d, height)); break;
        case juce::TabbedButtonBar::TabsAtRight:  g.fillRect (juce::Rectangle<float> (0.0f, 0.0f, d, height)); break;
        default: break;
    }
}

void FendleFlatLookAndFeel::drawTabButton (juce::TabBarButton& button, juce::Graphics& g, bool isMouseOver, bool isMouseDown)
{
    const auto area = button.getActiveArea().toFloat();
    const auto orientation = button.getTabbedButtonBar().getOrientation();
    const auto hover = getDefaultHover (button, isMouseOver);

    auto background = button.getTabBackgroundColour();

    // Only background tabs brighten with hover, by up to 20%.
    if (! button.isFrontTab())
        background = background.brighter (0.2f * hover);

    g.setColour (background);
    g.fillRect (area);

    const auto d = getLineWidth();
    g.setColour (button.findColour (juce::TabbedButtonBar::tabOutlineColourId));

    // Every edge but the one facing the content.
    if (orientation != juce::TabbedButtonBar::TabsAtBottom)
        g.fillRect (area.withHeight (d));
    if (orientation != juce::TabbedButtonBar::TabsAtTop)
        g.fillRect (area.withTop (area.getBottom() - d));
    if (orientation != juce::TabbedButtonBar::TabsAtRight)
        g.fillRect (area.withWidth (d));
    if (orientation != juce::TabbedButtonBar::TabsAtLeft)
        g.fillRect (area.withLeft (area.getRight() - d));

    auto& bar = button.getTabbedButtonBar();
    const auto textId = button.isFrontTab() ? juce::TabbedButtonBar::frontTextColourId : juce::TabbedButtonBar::tabTextColourId;

    // The text colour is taken from the bar first, then from this look-and-feel, and otherwise
    // contrasts with the tab background.
    auto colour = background.contrasting();

    if (bar.isColourSpecified (textId))
        colour = bar.findColour (textId);
    else if (isColourSpecified (textId))
        colour = findColour (textId);

    // Alpha is 0.3 when disabled, full while hovered or pressed, and 0.8 otherwise.
    colour = colour.withMultipliedAlpha (! button.isEnabled() ? 0.3f : ((isMouseOver || isMouseDown) ? 1.0f : 0.8f));

    drawTabTextInColour (button, g, colour);
}

void FendleFlatLookAndFeel::drawTabTextInColour (juce::TabBarButton& button, juce::Graphics& g, juce::Colour colour)
{
    const auto& bar = button.getTabbedButtonBar();
    const auto orientation = bar.getOrientation();

    const auto textArea = button.getTextArea().toFloat();
    auto length = textArea.getWidth(), depth = textArea.getHeight();

    // On vertical bars the text runs along the tab's height, so the layout is built with the two
    // sides swapped.
    if (bar.isVertical())
        std::swap (length, depth);

    juce::TextLayout layout;
    createTabTextLayout (button, length, depth, colour, layout);

    juce::AffineTransform transform;

    switch (orientation)
    {
        // Left tabs turn the text a quarter turn anticlockwise about the text area's bottom-left
        // corner, so it reads upwards. Right tabs turn it clockwise from the top-right corner.
        case juce::TabbedButtonBar::TabsAtLeft:
            transform = transform.rotated (-juce::MathConstants<float>::halfPi).translated (textArea.getX(), textArea.getBottom());
            break;
        case juce::TabbedButtonBar::TabsAtRight:
            transform = transform.rotated (juce::MathConstants<float>::halfPi).translated (textArea.getRight(), textArea.getY());
            break;
        case juce::TabbedButtonBar::TabsAtTop:
        case juce::TabbedButtonBar::TabsAtBottom:
        default:
            transform = transform.translated (textArea.getX(), textArea.getY());
            break;
    }

    g.addTransform (transform);
    layout.draw (g, { length, depth });
}

//==============================================================================
FendleFlatLookAndFeel::SliderLabelComp::SliderLabelComp()
    : juce::Label ({}, {})
{
}

juce::Slider* FendleFlatLookAndFeel::SliderLabelComp::getRotarySlider() const
{
    // Only a rotary parent counts, so on other sliders the label behaves as a plain label.
    if (auto* slider = findParentComponentOfClass<juce::Slider>())
        if (isRotaryStyle (slider->getSliderStyle()))
            return slider;

    return nullptr;
}

void FendleFlatLookAndFeel::SliderLabelComp::mouseDown (const juce::MouseEvent& e)
{
    // Presses and drags on a rotary slider's text box go to the slider in its own coordinates, so
    // they turn the knob.
    if (auto* slider = getRotarySlider())
        slider->mouseDown (e.getEventRelativeTo (slider));
    else
        juce::Label::mouseDown (e);
}

void FendleFlatLookAndFeel::SliderLabelComp::mouseDrag (const juce::MouseEvent& e)
{
    if (auto* slider = getRotarySlider())
        slider->mouseDrag (e.getEventRelativeTo (slider));
    else
        juce::Label::mouseDrag (e);
}

void FendleFlatLookAndFeel::SliderLabelComp::mouseUp (const juce::MouseEvent& e)
{
    // The label handles the release first, then the rotary slider gets it to end its drag.
    juce::Label::mouseUp (e);

    if (auto* slider = getRotarySlider())
        slider->mouseUp (e.getEventRelativeTo (slider));
}

void FendleFlatLookAndFeel::SliderLabelComp::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // Wheel moves over a rotary slider's text box go to the slider as well.
    if (auto* slider = getRotarySlider())
        slider->mouseWheelMove (e.getEventRelativeTo (slider), wheel);
    else
        juce::Label::mouseWheelMove (e, wheel);
}

juce::TextEditor* FendleFlatLookAndFeel::SliderLabelComp::createEditorComponent()
{
    auto* textEditor = juce::Label::createEditorComponent();
    const auto fontHeight = getLookAndFeel().getLabelFont (*this).getHeight();

    textEditor->setJustification (getJustificationType());
    // The vertical indent centres the text: a 20-pixel label with a 14-pixel font gets 3 pixels.
    textEditor->setIndents (4, juce::roundToInt (((float) getHeight() - fontHeight) / 2.0f));
    return textEditor;
}

} // namespace fendle
