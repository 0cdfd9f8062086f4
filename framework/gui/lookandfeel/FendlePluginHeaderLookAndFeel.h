#pragma once

#include "framework/gui/lookandfeel/FendleFlatLookAndFeel.h"

namespace fendle
{

/** The look-and-feel of the editor header's popup menus: dark, with a font that follows the
    editor's height. */
class PluginHeaderLookAndFeel : public FendleFlatLookAndFeel
{
public:
    PluginHeaderLookAndFeel();
    ~PluginHeaderLookAndFeel() override;

    /** The menu font is this fraction of the editor's height, at least 11. */
    float popupMenuFontFactor = 1.0f / 30.0f;

    juce::Font getPopupMenuFont() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginHeaderLookAndFeel)
};

} // namespace fendle
