/*
 * Colours the header's popup menus and sizes their font from the inherited reference height,
 * scaled by popupMenuFontFactor, with a floor of 11.
 */
#include "framework/gui/lookandfeel/FendlePluginHeaderLookAndFeel.h"

namespace fendle
{

PluginHeaderLookAndFeel::PluginHeaderLookAndFeel()
{
    const juce::Colour dark (0xff191919);

    setColour (juce::PopupMenu::backgroundColourId, dark);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, dark);
    setColour (juce::PopupMenu::headerTextColourId, dark);
    setColour (juce::PopupMenu::textColourId, juce::Colour (0xffaeaeae));
    setColour (popupMenuSectionHeaderColourId, juce::Colour (0xffaaaaaa));
}

PluginHeaderLookAndFeel::~PluginHeaderLookAndFeel() = default;

juce::Font PluginHeaderLookAndFeel::getPopupMenuFont()
{
    // With the default factor of 1/30, a reference height of 450 gives a 15-point font, while 300
    // gives 10, which is raised to 11.
    return regularFont.withHeight (juce::jmax (11.0f, (float) referenceHeight * popupMenuFontFactor));
}

} // namespace fendle
