#include "framework/gui/artwork/FendleSharedFonts.h"

#include <FendleFontData.h>

namespace fendle
{

namespace
{
    juce::Font makeFont (const char* data, int size)
    {
        return juce::Font (juce::Typeface::createSystemTypefaceFor (data, (size_t) size));
    }
} // namespace

// The order is fixed: look-and-feels take them as their regular, bold and fixed-width fonts.
SharedFonts::SharedFonts()
    : regularFont (makeFont (FendleFontData::MontserratRegular_ttf, FendleFontData::MontserratRegular_ttfSize)),
      boldFont (makeFont (FendleFontData::MontserratBold_ttf, FendleFontData::MontserratBold_ttfSize)),
      monoFont (makeFont (FendleFontData::NotoMonoRegular_ttf, FendleFontData::NotoMonoRegular_ttfSize))
{
}

} // namespace fendle
