/*
 * Checks that every holder of the shared fonts object, including the holder inside each
 * look-and-feel, sees one and the same instance. Once the last holder goes, a new instance is
 * built with its fonts loaded again.
 */
#include <gtest/gtest.h>

#include "framework/gui/artwork/FendleSharedFonts.h"
#include "framework/gui/lookandfeel/FendleLookAndFeel.h"

namespace
{

using Fonts = juce::SharedResourcePointer<fendle::SharedFonts>;

TEST (FendleSharedFonts, OneInstanceWhileHeldMadeAgainAfterTheLastUser)
{
    {
        Fonts first;
        EXPECT_EQ (first.getReferenceCount(), 1);

        {
            // Two look-and-feels (two editors) and another holder share the same fonts.
            fendle::FendleLookAndFeel a, b;
            Fonts second;
            EXPECT_EQ (&second.getObject(), &first.getObject());
            // Four holders in all: first, second, and one inside each of the two look-and-feels.
            EXPECT_EQ (first.getReferenceCount(), 4);
        }

        EXPECT_EQ (first.getReferenceCount(), 1);
        EXPECT_EQ (first->regularFont.getTypefaceName(), "Montserrat");
        EXPECT_NE (first->regularFont.getTypefacePtr(), nullptr);
    }

    // Every earlier holder is gone, so this holder builds a fresh instance.
    Fonts again;
    EXPECT_EQ (again.getReferenceCount(), 1);

    // The mono font is expected in the Regular style, like the regular font. Each font must be 14
    // high and give a measurable width for a sample string.
    const std::pair<const juce::Font*, const char*> fonts[] = {
        { &again->regularFont, "Regular" }, { &again->boldFont, "Bold" }, { &again->monoFont, "Regular" },
    };

    for (const auto& [font, style] : fonts)
    {
        EXPECT_EQ (font->getTypefaceStyle(), style);
        EXPECT_FLOAT_EQ (font->getHeight(), 14.0f);
        EXPECT_GT (font->getStringWidthFloat ("Ombrel"), 1.0f);
    }
}

} // namespace
