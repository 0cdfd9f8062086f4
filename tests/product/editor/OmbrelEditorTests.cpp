/*
 * Tests the product editor by calling its methods directly, with no real mouse input. Each test
 * starts from the fixture's new processor, with the default theme and size cleared. The tests open
 * an editor and drive it with setSize, timerCallback, the header's logo callbacks, combo
 * selections and parameter setValue calls. They then check layout rectangles, pixel colours from
 * snapshots, the values written to the preferences and settings file, and which widgets are
 * enabled. Several tests set editorWidth/editorHeight or settings values and then open a new
 * editor, to see what a new instance starts with.
 */
#include <gtest/gtest.h>

#include "framework/core/settings/FendleSettingsFile.h"
#include "framework/core/state/FendlePreferencesStateManager.h"
#include "framework/editor/footer/FendlePluginFooterComponent.h"
#include "framework/editor/header/FendlePluginHeaderComponent.h"
#include "framework/editor/presets/FendleSavePresetWindow.h"
#include "framework/gui/widgets/FendleFader.h"
#include "framework/gui/widgets/FendleToggle.h"
#include "framework/gui/widgets/FendleTwoValueFader.h"
#include "product/editor/OmbrelEditor.h"
#include "product/editor/OmbrelMainComponent.h"
#include "product/editor/OmbrelPrefsComp.h"
#include "product/engine/OmbrelTestProcessor.h"
#include "tests/product/editor/OmbrelEditorFixture.h"
#include "support/TestEnvironment.h"
#include "tests/framework/gui/animation/GuiTestEvents.h"

using ombrel::test::OmbrelEditorTest;

namespace
{
    // Snapshots the whole component before reading one pixel, so the colour includes any children
    // painted over the background.
    juce::Colour pixel (juce::Component& c, int x, int y)
    {
        return c.createComponentSnapshot (c.getLocalBounds()).getPixelAt (x, y);
    }
}

TEST_F (OmbrelEditorTest, OpensAtTheDefaultSizeWithItsShellLaidOutInLocalCoordinates)
{
    auto& e = open();
    // The width is fixed at 640, and 640 × 23/22 ≈ 669.1 keeps the 22/23 ratio, which is why the
    // height only needs to be near 670.
    ASSERT_EQ (e.getWidth(), 640);
    EXPECT_NEAR (e.getHeight(), 670, 1) << "the 22/23 ratio may move the height by a pixel";

    // The offset 37,21 must not reach the children: header, footer and main component are placed
    // from 0,0.
    e.setBounds (37, 21, 640, 670); // an offset editor still lays out from its own origin
    EXPECT_EQ (e.header->getBounds(), juce::Rectangle<int> (0, 0, 640, 58));
    // 670 − 29 = 641, so the main component fills the 583 pixels between the 58-pixel header and
    // the footer.
    EXPECT_EQ (e.footer->getBounds(), juce::Rectangle<int> (0, 641, 640, 29));
    EXPECT_EQ (e.getMainComponent().getBounds(), juce::Rectangle<int> (0, 58, 640, 583));
    EXPECT_EQ (e.getAboutComponent().getBounds(), e.getLocalBounds());

    // The expected bars are 58 and 29 scaled by 300/670 (≈ 26 and ≈ 13), which leaves 300 − 26 −
    // 13 = 261 for the main component.
    e.setSize (300, 300);
    EXPECT_EQ (e.header->getHeight(), 26);
    EXPECT_EQ (e.footer->getHeight(), 13);
    EXPECT_EQ (e.getMainComponent().getHeight(), 261);
}

TEST_F (OmbrelEditorTest, MainComponentFollowsTheWorkedLayout)
{
    auto& e = open();
    e.setSize (640, 670);
    auto& m = e.getMainComponent();
    ASSERT_EQ (m.getHeight(), 583);

    // Three panels of height 169 are stacked at x 9 with 22 pixels between them: 11 + 169 + 22 =
    // 202, and 202 + 169 + 22 = 393.
    EXPECT_EQ (m.getDensityPanel().getBounds(), juce::Rectangle<int> (9, 11, 364, 169));
    EXPECT_EQ (m.getDecayPanel().getBounds(), juce::Rectangle<int> (9, 202, 364, 169));
    EXPECT_EQ (m.getGainsPanel().getBounds(), juce::Rectangle<int> (9, 393, 364, 169));
    // The right column starts at 391 and is 222 wide; the constraints panel sits 15 below the
    // 40-pixel modes fader.
    EXPECT_EQ (m.getNumModesFader().getBounds(), juce::Rectangle<int> (391, 21, 222, 40));
    EXPECT_EQ (m.getConstraintsPanel().getBounds(), juce::Rectangle<int> (391, 21 + 40 + 15, 222, 102));
    EXPECT_EQ (m.getMasterDecayFader().getBounds(), juce::Rectangle<int> (391, 202 + 34, 222, 40));
    EXPECT_EQ (m.getFilterCutoffsFader().getBounds(), juce::Rectangle<int> (391, 202 + 20 + 92, 222, 40));

    // yk puts the knob row 30 below the top of the gains panel. Each knob x is a point in the
    // column minus half the knob width (29): width 391 + 44 − 29 = 406, dry 391 + 122.1 − 29 →
    // 484, wet 391 + 188.7 − 29 → 551.
    const int kw = 58, kh = 140, yk = 393 + 20 + 10;
    EXPECT_EQ (m.getWidthFader().getBounds(), juce::Rectangle<int> (391 + 44 - 29, yk, kw, kh));
    EXPECT_EQ (m.getDryFader().getBounds().getX(), juce::roundToInt (391 + 0.55f * 222 - 29));
    EXPECT_EQ (m.getWetFader().getBounds().getX(), juce::roundToInt (391 + 0.85f * 222 - 29));

    // The link toggle is an R-sized square. It sits halfway across the gap from the dry knob's
    // right edge to the wet knob's left edge less R, 45 above the bottom of the knob row.
    const int R = 16, d = m.getDryFader().getRight();
    EXPECT_EQ (m.getLinkToggle().getBounds(),
               juce::Rectangle<int> (juce::roundToInt (d + 0.5f * (m.getWetFader().getX() - d - R)), yk + kh - 45, R, R));
    EXPECT_EQ (m.getFilterToggle().getBounds(), juce::Rectangle<int> (391, m.getFilterCutoffsFader().getY() - 20, 55, 20));
    EXPECT_EQ (m.getWidthLabel().getBounds(), juce::Rectangle<int> (m.getWidthFader().getX(), yk - 19, kw, 19));

    // Every panel lies inside the main component at every size within the limits.
    for (auto size : { juce::Point<int> (300, 314), juce::Point<int> (1000, 1000) })
    {
        // Checks a size near the lower limit and a large one; a child passes if it fits or is
        // hidden.
        e.setSize (size.x, size.y);
        for (auto* child : m.getChildren())
            EXPECT_TRUE (m.getLocalBounds().contains (child->getBounds()) || ! child->isVisible());
    }
}

TEST_F (OmbrelEditorTest, ThemeComesFromTheInstanceThenTheDefaultAndOnlyZeroMeansDark)
{
    open();
    // With no stored theme and the default cleared, the editor opens dark and writes "0" as this
    // instance's theme.
    EXPECT_TRUE (editor->themeIsDark);
    EXPECT_EQ (processor->getPreferences()->getPreference ("theme"), "0");
    editor.reset();

    // Each case gives the defaultTheme setting, the instance's stored theme (null for none) and
    // whether the editor should open dark. A stored value overrides the default, and only "0"
    // gives dark, so "2" and "dark" both give light.
    struct Case { const char* defaultTheme; const char* stored; bool dark; };
    for (auto c : { Case { "1", nullptr, false }, Case { "1", "0", true }, Case { "0", "2", false },
                    Case { "0", "dark", false }, Case { "0", "1", false } })
    {
        // The editor was reset before this, so no editor outlives the processor that created it.
        processor = ombrel::test::makeProcessor(); // a new instance: no "theme" yet
        processor->getSettingsFile()->setValue ("defaultTheme", c.defaultTheme);
        if (c.stored != nullptr)
            processor->getPreferences()->setPreference ("theme", c.stored);

        open();
        EXPECT_EQ (editor->themeIsDark, c.dark) << c.defaultTheme << " " << (c.stored ? c.stored : "-");
        editor.reset();
    }
}

TEST_F (OmbrelEditorTest, ThemeSwitchRecoloursTheEditorAndBack)
{
    auto& e = open();
    e.setSize (640, 670);
    auto& m = e.getMainComponent();
    const int x = m.getWidth() - 3, y = m.getHeight() - 3; // background corner

    EXPECT_EQ (pixel (m, x, y), juce::Colour (0xff111111));
    // setTheme(false) stores "1" as the instance's theme and recolours both the main component and
    // the header's look-and-feel; setTheme(true) brings back the first colours.
    e.setTheme (false);
    EXPECT_EQ (processor->getPreferences()->getPreference ("theme"), "1");
    EXPECT_EQ (pixel (m, x, y), juce::Colour (0xffdddddd));
    EXPECT_EQ (e.headerLookAndFeel.findColour (fendle::FendleLookAndFeel::accentColourId), juce::Colour (0xffce7d00));
    e.setTheme (true);
    EXPECT_EQ (pixel (m, x, y), juce::Colour (0xff111111));
    EXPECT_EQ (e.footer->findColour (fendle::FendleLookAndFeel::iconButtonDownColourId), juce::Colour (0xffb88d00));
}

TEST_F (OmbrelEditorTest, SharedLookAndFeelLivesWhileAnyEditorIsOpen)
{
    // Two processors, each with an editor, so the shared look-and-feel can be watched as each
    // editor closes.
    auto second = ombrel::test::makeProcessor();
    open();
    std::unique_ptr<juce::AudioProcessorEditor> other (second->createEditor());

    auto* shared = OmbrelEditor::getSharedLookAndFeel();
    ASSERT_NE (shared, nullptr);
    // While it is shared, it is installed as JUCE's default look-and-feel.
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), shared);
    editor.reset();
    EXPECT_EQ (OmbrelEditor::getSharedLookAndFeel(), shared);
    other.reset();
    // Once the last editor closes, the shared one is released and the default is no longer an
    // OmbrelLookAndFeel.
    EXPECT_EQ (OmbrelEditor::getSharedLookAndFeel(), nullptr);
    EXPECT_EQ (dynamic_cast<OmbrelLookAndFeel*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);
}

TEST_F (OmbrelEditorTest, StoredSizeWinsAndZeroCountsAsAbsent)
{
    // A zero stored size and a non-numeric defaultWidth both fall back to the built-in width of
    // 640.
    processor->editorWidth = 0;
    processor->editorHeight = 0;
    processor->getSettingsFile()->setValue ("defaultWidth", "abc");
    EXPECT_EQ (open().getWidth(), 640);
    editor.reset();

    // A stored size is used as given; 460 × 23/22 ≈ 480.9, so the ratio may move the height by one
    // from 480.
    processor->editorWidth = 460;
    processor->editorHeight = 480;
    auto& e = open();
    EXPECT_EQ (e.getWidth(), 460);
    EXPECT_NEAR (e.getHeight(), 480, 1);
}

TEST_F (OmbrelEditorTest, LogosShowTheAboutPanelOnTopAndAnyClickHidesIt)
{
    auto& e = open();
    auto& about = e.getAboutComponent();
    EXPECT_FALSE (about.isVisible());
    e.header->onLeftLogoClick();
    EXPECT_TRUE (about.isVisible());
    // Being the last child puts the about panel above all its siblings.
    EXPECT_EQ (e.getChildren().getLast(), &about);

    juce::StringArray opened;
    // Replaces the URL opener so each opened URL is only recorded, in order.
    about.openUrl = [&] (const juce::URL& url) { opened.add (url.toString (false)); };
    // A click on the panel itself, away from the link, hides it without opening a URL.
    about.mouseDown (ombrel::test::makeMouseEvent (about));
    EXPECT_FALSE (about.isVisible());
    EXPECT_TRUE (opened.isEmpty());

    // The right logo shows the same panel; a click whose event comes from the link label hides it
    // and opens the link, whose text here contains ".invalid".
    e.header->onRightLogoClick();
    about.getLinkLabel().mouseDown (ombrel::test::makeMouseEvent (about.getLinkLabel()));
    auto ev = ombrel::test::makeMouseEvent (about.getLinkLabel());
    about.mouseDown (ev);
    EXPECT_FALSE (about.isVisible());
    ASSERT_FALSE (opened.isEmpty());
    EXPECT_TRUE (opened[0].contains (".invalid"));
    EXPECT_EQ (pixel (about, 1, 1), juce::Colour (0xff121212));
}

TEST_F (OmbrelEditorTest, DownloadButtonOpensThePageOfTheServerThatTheAboutLinkOpens)
{
    auto& e = open();
    juce::StringArray opened;
    auto& about = e.getAboutComponent();
    about.openUrl = [&] (const juce::URL& url) { opened.add (url.toString (false)); };
    // The about link and the changelog's download button report to the same list, in click order.
    e.changeLogComponent.setUrlOpener ([&] (const juce::URL& url) { opened.add (url.toString (false)); });

    e.header->onLeftLogoClick();
    about.mouseDown (ombrel::test::makeMouseEvent (about.getLinkLabel()));
    e.changeLogComponent.buttonClicked (&e.changeLogComponent.getDownloadButton());

    ASSERT_EQ (opened.size(), 2) << "the download button opens what the build's server setting gives, http or https";
    // The first URL is the build's update server itself and the second is the product page under
    // it, so both come from one setting.
    EXPECT_EQ (opened[0], juce::String (OMBREL_UPDATE_SERVER));
    EXPECT_EQ (opened[1], opened[0] + "/product/ombrel");
}

TEST_F (OmbrelEditorTest, AboutLinkLooksTheSameAfterAResizeAsWhenOpenedAtThatSize)
{
    // The link's width is measured in its label's font, which follows the label's height.
    struct Size { int w, h; };
    // Two cases, growing from the default size and shrinking from 880 × 920 to 440 × 460; both of
    // these targets are exact 22/23 sizes.
    const struct { Size from, to; } cases[] = { { { 640, 670 }, { 880, 920 } }, { { 880, 920 }, { 440, 460 } } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.from.w) + " x " + juce::String (c.from.h) + " -> " + juce::String (c.to.w));
        // The first editor reaches the target through two setSize calls, so its link label was
        // first laid out at the old size.
        auto& resized = open();
        resized.setSize (c.from.w, c.from.h);
        resized.setSize (c.to.w, c.to.h);
        ASSERT_EQ (resized.getAboutComponent().getBounds(), juce::Rectangle<int> (c.to.w, c.to.h));
        const auto resizedLink = resized.getAboutComponent().getLinkLabel().getBounds().toString();
        const auto resizedImage = resized.getAboutComponent().createComponentSnapshot ({ c.to.w, c.to.h });
        editor.reset();

        // The second editor opens directly at the target size through the stored size.
        processor->editorWidth = c.to.w;
        processor->editorHeight = c.to.h;
        auto& opened = open();
        ASSERT_EQ (opened.getAboutComponent().getBounds(), juce::Rectangle<int> (c.to.w, c.to.h));
        auto& link = opened.getAboutComponent().getLinkLabel();
        // Equal bounds show the label was laid out again after the resize rather than kept from
        // the first size.
        EXPECT_EQ (resizedLink, link.getBounds().toString());

        const auto font = link.getLookAndFeel().getLabelFont (link);
        // Measured in the label's own look-and-feel font, so a width kept from a smaller font size
        // would fail here.
        EXPECT_GE ((float) link.getWidth(), font.getStringWidthFloat (link.getText())) << "the whole text fits";

        const auto openedImage = opened.getAboutComponent().createComponentSnapshot ({ c.to.w, c.to.h });
        int differentPixels = 0;

        // Compares every pixel of the panel; any difference counts and none is allowed.
        for (int y = 0; y < c.to.h; ++y)
            for (int x = 0; x < c.to.w; ++x)
                differentPixels += resizedImage.getPixelAt (x, y) != openedImage.getPixelAt (x, y) ? 1 : 0;

        EXPECT_EQ (differentPixels, 0);
        editor.reset();
    }
}

TEST_F (OmbrelEditorTest, EnablementFollowsTheBypassParametersAtTheNextTick)
{
    auto& m = open().getMainComponent();
    auto& c = m.getConstraintsPanel();
    // One tick on each component first, so enablement starts from the parameters' current values.
    m.timerCallback();
    c.timerCallback();
    EXPECT_TRUE (m.getFilterCutoffsFader().isEnabled());
    // constraintActive starts off, so the constraint's controls are disabled, but the toggle that
    // turns it on stays enabled.
    EXPECT_FALSE (c.getBaseFreqKnob().isEnabled()) << "the constraint starts off";
    EXPECT_FALSE (c.getFreqLabel().isEnabled());
    EXPECT_TRUE (c.getConstraintToggle().isEnabled());

    // Each bypass parameter paired with the widget it disables.
    struct Case { const char* id; fendle::PluginWidget* widget; };
    for (auto k : { Case { "bypassFilter", &m.getFilterCutoffsFader() }, Case { "bypassDrySignal", &m.getDryFader() },
                    Case { "bypassWetSignal", &m.getWetFader() } })
    {
        processor->getParam (k.id)->setValue (1.0, 0);
        // setValue changes only the parameter; the widget follows at the main component's next
        // timerCallback.
        EXPECT_TRUE (k.widget->isEnabled()) << "nothing before the tick";
        m.timerCallback();
        EXPECT_FALSE (k.widget->isEnabled()) << k.id;
        processor->getParam (k.id)->setValue (0.0, 0);
        m.timerCallback();
        EXPECT_TRUE (k.widget->isEnabled()) << k.id;
    }

    // Turning the constraint on enables its controls at the constraints panel's own tick.
    processor->getParam ("constraintActive")->setValue (1.0, 0);
    c.timerCallback();
    EXPECT_TRUE (c.getRelaxationFader().isEnabled());
    EXPECT_TRUE (c.getInharmonicityLabel().isEnabled());
}

TEST_F (OmbrelEditorTest, EveryWidgetIsRefreshedByTheEditorAndLeavesItWithTheMainComponent)
{
    auto& e = open();
    auto& m = e.getMainComponent();
    // There are 14 registered widgets. The three checked come from the main component and from
    // inside the constraints panel, so nested widgets are registered too.
    EXPECT_EQ (e.pluginWidgets.size(), 14);

    for (fendle::PluginWidget* w : { (fendle::PluginWidget*) &m.getNumModesFader(), (fendle::PluginWidget*) &m.getLinkToggle(),
                                     (fendle::PluginWidget*) &m.getConstraintsPanel().getBaseFreqKnob() })
        EXPECT_TRUE (e.pluginWidgets.contains (w));

    // A widget refresh after a host change reaches the fader.
    processor->getParam ("numModes")->setValue (321.0, 0);
    // The editor's own tick, not the main component's, copies the parameter value into the fader.
    e.timerCallback();
    EXPECT_DOUBLE_EQ (m.getNumModesFader().getSlider()->getValue(), 321.0);
}

TEST_F (OmbrelEditorTest, MasterDecayAloneDoesNotRepaintTheDisplay)
{
    auto& m = open().getMainComponent();
    // A tick first clears any dirty flag left over from opening.
    m.timerCallback();
    ASSERT_FALSE (m.isSpectrumDirty());
    // masterDecay leaves the spectrum clean, while numModes marks it dirty at once, before any
    // tick; the next tick clears it.
    processor->getParam ("masterDecay")->setValue (4.0, 0);
    EXPECT_FALSE (m.isSpectrumDirty());
    processor->getParam ("numModes")->setValue (50.0, 0);
    EXPECT_TRUE (m.isSpectrumDirty());
    m.timerCallback();
    EXPECT_FALSE (m.isSpectrumDirty());
}

// The names were a brace list of char pointers, so each UTF-8 byte showed as a character of its own.
TEST_F (OmbrelEditorTest, LanguageComboShowsTheNamesInUtf8AndEachStoresItsCode)
{
    struct Case { int id; const char* name; const char* code; };
    // Non-ASCII letters are written as UTF-8 byte escapes; id is the combo item id, one more than
    // the item's index.
    const Case cases[] = {
        { 1, "English", "en" },
        { 2, "Espa\xc3\xb1ol", "es" },
        { 3, "Fran\xc3\xa7" "ais", "fr" },
        { 4, "Portugu\xc3\xaas (br)", "pt" },
    };

    auto& e = open();
    auto& localisation = processor->getLocalisation();

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.code);
        // Decoding as UTF-8 gives one character per letter, which is what the combo must show.
        const juce::String name (juce::CharPointer_UTF8 (c.name));

        // A page opened in that language shows its name as the selection.
        ASSERT_TRUE (localisation.setLanguage (c.code));
        OmbrelPrefsComp prefs (e);
        auto& combo = prefs.getLanguageCombo();
        ASSERT_EQ (combo.getNumItems(), 4);
        EXPECT_EQ (combo.getItemText (c.id - 1), name);
        EXPECT_EQ (combo.getItemId (c.id - 1), c.id);
        EXPECT_EQ (combo.getText(), name);

        // Choosing it from a page opened in another language stores and applies its code.
        ASSERT_TRUE (localisation.setLanguage (c.id == 1 ? "fr" : "en"));
        OmbrelPrefsComp other (e);
        // A synchronous notification runs the combo's handler before the checks.
        other.getLanguageCombo().setSelectedId (c.id, juce::sendNotificationSync);
        EXPECT_EQ (other.getLanguageCombo().getText(), name);
        EXPECT_EQ (localisation.getLanguage(), c.code);
        EXPECT_EQ (processor->getSettingsFile()->getValue ("language"), c.code);
        // The restart notice text depends on the chosen code.
        EXPECT_EQ (other.getRestartNotice().getText(), OmbrelPrefsComp::restartNoticeFor (c.code));
    }

    localisation.setLanguage ("en"); // the settings file outlives this test
}

TEST_F (OmbrelEditorTest, PreferencesPageSetsThemesLanguageAndUpdateCheck)
{
    auto& e = open();
    OmbrelPrefsComp prefs (e);
    // This size gives the layout numbers checked at the end.
    prefs.setSize (384, 268);

    // Default theme item 2 stores "1" in the settings; it affects only editors opened later.
    prefs.getDefaultThemeCombo().setSelectedId (2, juce::sendNotificationSync);
    EXPECT_EQ (processor->getSettingsFile()->getValue ("defaultTheme"), "1");
    EXPECT_TRUE (e.themeIsDark) << "the default theme leaves this editor as it is";

    // Current theme item 2 switches this editor to light at once.
    prefs.getCurrentThemeCombo().setSelectedId (2, juce::sendNotificationSync);
    EXPECT_FALSE (e.themeIsDark);

    // languageCodeFor maps a display name, non-ASCII ones included, to its code.
    EXPECT_EQ (OmbrelPrefsComp::languageCodeFor (juce::CharPointer_UTF8 ("Portugu\xc3\xaas (br)")), "pt");
    EXPECT_EQ (OmbrelPrefsComp::languageCodeFor ("English"), "en");
    // The notice stays hidden until the language actually changes.
    EXPECT_FALSE (prefs.getRestartNotice().isVisible());
    prefs.getLanguageCombo().setSelectedId (4, juce::sendNotificationSync);
    EXPECT_TRUE (prefs.getRestartNotice().isVisible());
    EXPECT_EQ (prefs.getRestartNotice().getText(), OmbrelPrefsComp::restartNoticeFor ("pt"));
    EXPECT_EQ (processor->getSettingsFile()->getValue ("language"), "pt");
    // Going back to English writes "en".
    prefs.getLanguageCombo().setSelectedId (1, juce::sendNotificationSync);
    EXPECT_EQ (processor->getSettingsFile()->getValue ("language"), "en");

    // Unticking stores "0" for checkVersionOnStartup.
    prefs.getUpdateToggle().setToggleState (false, juce::sendNotificationSync);
    EXPECT_EQ (processor->getSettingsFile()->getValue ("checkVersionOnStartup"), "0");

    // Layout: row = 27, half = 13, quarter = 6.
    EXPECT_EQ (prefs.getLanguageRow().getBounds(), juce::Rectangle<int> (6, 6 + 26, 372, 27));
    // The width is 384 − 2 × 6 = 372; the notice starts at 32 + 27 = 59, where the language row
    // ends, and is 19 high.
    EXPECT_EQ (prefs.getRestartNotice().getBounds(), juce::Rectangle<int> (6, 59, 372, 19));
    // The default theme row follows the notice after a half-row gap: 59 + 19 + 13 = 91.
    EXPECT_EQ (prefs.getDefaultThemeRow().getY(), 59 + 19 + 13);
    EXPECT_EQ (prefs.getUpdateToggle().getX(), 6 + 37);
}
