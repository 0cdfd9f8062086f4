/*
 * Provides the slider used by the faders. Its value text comes first from the parameter's
 * registered text for the rounded value, and otherwise falls back to a number with decimals, or a
 * rounded integer, followed by the suffix. parseValueText reads typed text back after removing the
 * suffix and a leading plus. On two- and three-value styles, mouse movement picks the nearest
 * thumb and switches the tooltip to match. The value popup's shadow effect is removed on mouse
 * move and mouse down unless keepPopupShadow is set.
 */
#include "framework/gui/widgets/FendleSlider.h"

#include <cmath>

namespace fendle
{

namespace
{
    juce::String roundedText (double value)
    {
        // Nearest integer, ties to even (the default floating-point rounding mode).
        const double rounded = std::nearbyint (value);
        // An infinite or NaN result falls back to the double's own text instead of the integer
        // cast.
        return std::isfinite (rounded) ? juce::String ((juce::int64) rounded) : juce::String (value);
    }

    bool isVerticalStyle (juce::Slider::SliderStyle style) noexcept
    {
        return style == juce::Slider::LinearVertical || style == juce::Slider::LinearBarVertical
            || style == juce::Slider::TwoValueVertical || style == juce::Slider::ThreeValueVertical;
    }
}

FendleSlider::FendleSlider (Param* p) : param (p)
{
    jassert (param != nullptr);
}

FendleSlider::~FendleSlider() = default;

juce::String FendleSlider::getTextFromValue (double value)
{
    if (param != nullptr)
    {
        // The clamp keeps the value inside int range before the cast. nearbyint rounds ties to
        // even, so 2.6 asks for the text of 3 and 2.5 for the text of 2.
        auto registered = param->getValueText ((int) std::nearbyint (juce::jlimit (-2.0e9, 2.0e9, value)));

        if (registered.isNotEmpty())
            return registered;
    }

    const auto suffix = getTextValueSuffix();
    const auto suffixPart = suffix.isNotEmpty() ? " " + suffix : juce::String();

    // Int-kind parameters always show a rounded integer. Other values use a positive decimal
    // count, e.g. numDecimals 2 with suffix "dB" gives the formatWithDecimals text followed by "
    // dB".
    if (param == nullptr || param->getKind() != Param::kindInt)
    {
        const int decimals = numDecimals >= 0 ? numDecimals : getNumDecimalPlacesToDisplay();

        if (decimals > 0)
            return formatWithDecimals (value, decimals) + suffixPart;
    }

    // Zero decimals also land here: 3.5 shows as "4" and 2.5 as "2".
    return roundedText (value) + suffixPart;
}

bool FendleSlider::parseValueText (const juce::String& text, double& result) const
{
    auto t = text.trim();
    const auto suffix = getTextValueSuffix().trim();

    // The suffix matches case-insensitively: "-6 DB" with suffix "dB" becomes "-6".
    if (suffix.isNotEmpty() && t.endsWithIgnoreCase (suffix))
        t = t.dropLastCharacters (suffix.length()).trim();

    if (t.startsWithChar ('+'))
        t = t.substring (1);

    if (t.isEmpty())
        return false;

    // The dependency's reader, not strtod: '.' is the decimal point whatever the host set the
    // process's C locale to, as in the value texts shown and every number stored.
    const auto start = t.getCharPointer();
    auto end = start;
    const double v = juce::CharacterFunctions::readDoubleValue (end);

    // Rejects text with no number, trailing characters such as "3x", and infinite results.
    if (end == start || ! end.isEmpty() || ! std::isfinite (v))
        return false;

    result = v;
    return true;
}

int FendleSlider::getThumbNearest (float position) const
{
    const auto style = getSliderStyle();
    const bool twoValue = style == TwoValueHorizontal || style == TwoValueVertical;
    const bool threeValue = style == ThreeValueHorizontal || style == ThreeValueVertical;

    if (! twoValue && ! threeValue)
        return 0;

    // The 0.1 px nudges separate thumbs that sit at the same spot. With both at 50, a position of
    // 52 gives dMin 2.1 and dMax 1.9, so the maximum thumb wins; a position of 48 picks the
    // minimum thumb.
    const float dMin = std::abs (getPositionOfValue (getMinValue()) - 0.1f - position);
    const float dMax = std::abs (getPositionOfValue (getMaxValue()) + 0.1f - position);

    if (twoValue)
        return dMin >= dMax ? 2 : 1;

    const float dMain = std::abs (getPositionOfValue (getValue()) - position);

    // Ties prefer the minimum thumb, then the maximum thumb over the main one.
    if (dMin <= dMain && dMin <= dMax)
        return 1;

    return dMax <= dMain ? 2 : 0;
}

void FendleSlider::mouseMove (const juce::MouseEvent& e)
{
    juce::Slider::mouseMove (e);

    const auto style = getSliderStyle();

    if (isEnabled() && (style == TwoValueHorizontal || style == TwoValueVertical
                        || style == ThreeValueHorizontal || style == ThreeValueVertical))
    {
        const auto pos = e.getEventRelativeTo (this).position;
        const int t = getThumbNearest (isVerticalStyle (style) ? pos.y : pos.x);

        // The tooltip changes only when the thumb under the mouse changes; 0 keeps the previous
        // tooltip.
        if (t != thumbUnderMouse)
        {
            thumbUnderMouse = t;

            if (t == 1)
                setTooltip (minThumbTooltip);
            else if (t == 2)
                setTooltip (maxThumbTooltip);

            repaint();
        }
    }

    removePopupShadow();
}

void FendleSlider::mouseDown (const juce::MouseEvent& e)
{
    juce::Slider::mouseDown (e);
    removePopupShadow();
}

void FendleSlider::removePopupShadow()
{
    if (keepPopupShadow)
        return;

    if (auto* popup = getCurrentPopupDisplay())
        if (popup->getComponentEffect() != nullptr)
            popup->setComponentEffect (nullptr);
}

} // namespace fendle
