/*
 * Checks that every font FendleLookAndFeel hands out, and fonts asked for by family name while it
 * is the default look-and-feel, measure a real width and paint visible pixels. It also checks that
 * named families resolve to the embedded typefaces. The first two tests install their own
 * look-and-feel as the default through ScopedDefaultLookAndFeel, which lasts only for that test's
 * scope. The last test reads the embedded fonts straight off a fresh instance.
 */
#include <gtest/gtest.h>

#include "framework/gui/GuiTestSupport.h"
#include "framework/gui/lookandfeel/FendleLookAndFeel.h"

namespace
{

using fendle::FendleLookAndFeel;

// Linux has no "Verdana" or "arial", and FreeType draws nothing for a family it does not know:
// every font the family hands out, with "Verdana" as the default sans-serif, must draw and measure.
TEST (FendleLookAndFeelFontMapping, EveryFontRuleDrawsAndMeasuresWithVerdanaAsDefault)
{
    FendleLookAndFeel lf;
    // This is set before the guard installs lf, so the plain juce::Font (14.0f) entries below ask
    // for "Verdana" through the default sans-serif name.
    lf.setDefaultSansSerifTypefaceName ("Verdana");
    // lf is declared before the guard, so it is destroyed only after the guard has let go of it.
    const fendle::test::ScopedDefaultLookAndFeel asDefault (lf);

    juce::TextButton button;
    juce::Label plain, bold, inSlider;
    plain.setFont (juce::Font (15.0f));
    bold.setFont (juce::Font (15.0f));
    // The "bold" property is what getLabelFont reads; a bold font set on the label itself is not
    // used here.
    bold.getProperties().set ("bold", true);
    juce::Slider slider;
    // Making inSlider a child of a slider brings in the label rule that looks at the parent chain.
    slider.addAndMakeVisible (inSlider);
    juce::Component target;

    const std::pair<const char*, juce::Font> fonts[] = {
        { "text button", lf.getTextButtonFont (button, 24) },
        { "label", lf.getLabelFont (plain) },
        { "bold label", lf.getLabelFont (bold) },
        { "label in a slider", lf.getLabelFont (inSlider) },
        { "popup menu", lf.getPopupMenuFont() },
        { "popup menu made bold", lf.getPopupMenuFont().boldened() },
        { "slider pop-up", lf.getSliderPopupFont (slider) },
        { "default sans-serif", juce::Font (14.0f) },
        { "default sans-serif made bold", juce::Font (14.0f).boldened() },
        { "default monospaced", juce::Font (juce::Font::getDefaultMonospacedFontName(), 14.0f, juce::Font::plain) },
        { "Verdana", juce::Font ("Verdana", 14.0f, juce::Font::plain) },
        { "Verdana bold", juce::Font ("Verdana", 14.0f, juce::Font::bold) },
        { "arial", juce::Font ("arial", 12.0f, juce::Font::plain) },
        { "embedded regular made bold", lf.regularFont.withHeight (14.0f).boldened() },
    };

    for (const auto& [name, font] : fonts)
    {
        // A width above 1 rules out a font whose glyphs measure as nothing; the streamed name
        // tells which entry failed.
        EXPECT_GT (font.getStringWidthFloat ("Preset 12"), 1.0f) << name;

        auto image = fendle::test::makeCanvas (200, 40);
        {
            // The Graphics lives in its own block so it is gone before the image's pixels are
            // counted.
            juce::Graphics g (image);
            g.setColour (juce::Colours::black);
            g.setFont (font);
            g.drawText ("Preset 12", 0, 0, 200, 40, juce::Justification::centred);
        }

        // Each font must change more than 20 pixels of the 200 x 40 canvas away from white.
        EXPECT_GT (fendle::test::countPixelsUnlike (image, juce::Colours::white), 20) << name;
    }

    // The families land on the embedded typefaces, bold where asked.
    EXPECT_EQ (juce::Font ("Verdana", 14.0f, juce::Font::bold).getTypefacePtr()->getStyle(), "Bold");
    // Here "arial" is expected to resolve to the same typeface as the embedded regular font.
    EXPECT_EQ (juce::Font ("arial", 14.0f, juce::Font::plain).getTypefacePtr()->getName(), lf.regularFont.getTypefaceName());
    EXPECT_EQ (lf.regularFont.boldened().getTypefacePtr()->getStyle(), "Bold");
    // A style flag of 0 asks for plain, and the default monospaced name should land on the
    // embedded mono typeface.
    EXPECT_EQ (juce::Font (juce::Font::getDefaultMonospacedFontName(), 14.0f, 0).getTypefacePtr()->getName(), lf.monoFont.getTypefaceName());
}

TEST (FendleLookAndFeelFontMapping, InstalledFamiliesKeepTheDependencysChoice)
{
    FendleLookAndFeel lf;
    const fendle::test::ScopedDefaultLookAndFeel asDefault (lf);

    const auto installed = juce::Font::findAllTypefaceNames();
    ASSERT_FALSE (installed.isEmpty());
    const auto& family = installed[0];

    // The first installed family is used so that the check runs on whatever machine holds the
    // test.
    EXPECT_EQ (juce::Font (family, 14.0f, juce::Font::plain).getTypefacePtr()->getName(), family);
}

TEST (FendleLookAndFeelFontMapping, EmbeddedFamiliesAndStyles)
{
    FendleLookAndFeel lf;
    EXPECT_EQ (lf.regularFont.getTypefaceName(), "Montserrat");
    EXPECT_EQ (lf.regularFont.getTypefaceStyle(), "Regular");
    EXPECT_EQ (lf.boldFont.getTypefaceName(), "Montserrat");
    EXPECT_EQ (lf.boldFont.getTypefaceStyle(), "Bold");
    EXPECT_EQ (lf.monoFont.getTypefaceName(), "Noto Mono");
}

} // namespace
