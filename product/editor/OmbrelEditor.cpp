/*
 * Builds the product editor inside the framework shell and manages one look-and-feel shared by
 * every open editor. A spin-locked, reference-counted record creates that look-and-feel and makes
 * it the default when the first editor opens, and deletes it when the last one closes. Each editor
 * also has its own look-and-feel, whose colours setTheme rewrites for dark or light. The
 * constructor fills the windows holder with the Preferences and Tips pages. It picks the size and
 * the theme from the processor, the instance preferences and the settings file.
 */
#include "product/editor/OmbrelEditor.h"
#include "product/editor/OmbrelArtwork.h"
#include "product/editor/OmbrelMainComponent.h"
#include "product/editor/OmbrelPrefsComp.h"
#include "product/engine/OmbrelProcessor.h"
#include "framework/core/settings/FendleSettingsFile.h"
#include "framework/core/state/FendlePreferencesStateManager.h"
#include "framework/editor/footer/FendlePluginFooterComponent.h"
#include "framework/editor/header/FendlePluginHeaderComponent.h"
#include "framework/editor/windows/FendlePluginWindowsHolder.h"
#include "framework/gui/windows/FendleTipsComponent.h"

namespace
{
    // The product look-and-feel shared by every open editor of the process.
    struct SharedProductLookAndFeel
    {
        // Guards count and lookAndFeel; every read or write of either happens between enterSpin
        // and exit.
        juce::SpinLock lock;
        int count = 0;
        OmbrelLookAndFeel* lookAndFeel = nullptr;
    };

    SharedProductLookAndFeel& sharedRecord()
    {
        // A function-local static, so the record is built on first use.
        static SharedProductLookAndFeel record;
        return record;
    }

    // One attempt, twenty immediate ones, then attempts with a yield between them.
    void enterSpin (juce::SpinLock& lock)
    {
        // Twenty-one tryEnter calls before the first yield.
        for (int i = 0; i < 21; ++i)
            if (lock.tryEnter())
                return;

        while (! lock.tryEnter())
            juce::Thread::yield();
    }

    int readPositive (fendle::SettingsFile* settings, const char* key)
    {
        if (settings == nullptr)
            return -1;

        const auto text = settings->getValue (key, "-1").trim();
        // Anything empty or with characters other than digits and '-' yields -1; callers accept
        // only values above zero, so "0" or "-" also fall back.
        return text.containsOnly ("-0123456789") && text.isNotEmpty() ? text.getIntValue() : -1;
    }
}

OmbrelLookAndFeel* OmbrelEditor::getSharedLookAndFeel()
{
    auto& record = sharedRecord();
    enterSpin (record.lock);
    auto* lf = record.lookAndFeel;
    record.lock.exit();
    return lf;
}

OmbrelEditor::OmbrelEditor (OmbrelProcessor& p)
    : fendle::PluginEditor (p),
      processor (p),
      aboutComponent (p)
{
    {
        auto& record = sharedRecord();
        enterSpin (record.lock);

        // Only the first live editor creates the shared look-and-feel and installs it as the
        // process default.
        if (record.count++ == 0)
        {
            record.lookAndFeel = new OmbrelLookAndFeel();
            juce::LookAndFeel::setDefaultLookAndFeel (record.lookAndFeel);
        }

        sharedLookAndFeel = record.lookAndFeel;
        record.lock.exit();
    }

    cachedWindowsHolder = windowsHolder.get();

    // The editor's own look-and-feel is attached before colours are read from it and before
    // children are built, so they inherit it.
    if (&getLookAndFeel() != &editorLookAndFeel)
        setLookAndFeel (&editorLookAndFeel);

    applyAccentColour (editorLookAndFeel.findColour (fendle::FendleLookAndFeel::iconButtonDownColourId));

    instancePrefs = processor.getPreferences();
    auto* settings = processor.getSettingsFile();
    // In both the "defaultTheme" setting and the "theme" preference, "0" means dark; an instance
    // without a stored theme takes the default.
    defaultThemeIsDark = (settings != nullptr ? settings->getValue (fendle::SettingsFile::Keys::defaultTheme, "0") : juce::String ("0")) == "0";
    themeIsDark = (instancePrefs != nullptr ? instancePrefs->getPreference ("theme", defaultThemeIsDark ? "0" : "1")
                                            : juce::String (defaultThemeIsDark ? "0" : "1")) == "0";

    mainComponent = std::make_unique<OmbrelMainComponent> (processor, *this);
    addAndMakeVisible (mainComponent.get());

    if (header != nullptr)
    {
        header->setRightLogo (OmbrelArtwork::createMakerLogo());
        header->setLeftLogo (OmbrelArtwork::createProductLogo());
    }

    const juce::Colour tabColour (0xffd3d3d3);
    cachedWindowsHolder->addPreferencesTab (TRANS ("Preferences"), tabColour, new OmbrelPrefsComp (*this));

    auto* tips = new fendle::TipsComponent();
    // The two true arguments are passed to TipsComponent::addTip.
    tips->addTip (TRANS ("Curves : Shift-click to add or to remove points from the selection. Right-click to open a context menu with a few options"),
                  true, true);
    tips->fontHeightFactor = 0.06f;
    // Sized for real at the page's first layout.
    tips->getDisplay().getTextEditor().applyFontToAllText (juce::Font (0.06f, juce::Font::plain), true);
    cachedWindowsHolder->addPreferencesTab (TRANS ("Tips"), tabColour, tips);

    cachedWindowsHolder->titleBarHeightFactor = 0.04f;
    cachedWindowsHolder->preferencesRelativeSize = { 0.0f, 0.0f, 0.6f, 0.4f };
    cachedWindowsHolder->freezerRelativeSize = { 0.0f, 0.0f, 0.45f, 0.4f };
    cachedWindowsHolder->saveRelativeSize = { 0.0f, 0.0f, 0.65f, 0.45f };
    cachedWindowsHolder->browserRelativeSize = { 0.0f, 0.0f, 0.75f, 0.45f };
    cachedWindowsHolder->confirmRelativeSize = { 0.0f, 0.0f, 0.65f, 0.22f };
    cachedWindowsHolder->tabDepthFactor = 0.04f;

    addChildComponent (aboutComponent);
    aboutComponent.setAlwaysOnTop (true);

    if (header != nullptr)
    {
        header->onLeftLogoClick = [this] { aboutComponent.setVisible (true); aboutComponent.toFront (false); };
        header->onRightLogoClick = [this] { aboutComponent.setVisible (true); aboutComponent.toFront (false); };
    }

    if (footer != nullptr)
        footer->onPreferencesClick = [this] { cachedWindowsHolder->showPreferencesWindow (0); };

    // Size priority: the size stored in the processor, then the settings defaults, then 640 by
    // 670; values below 1 count as missing.
    const int storedW = processor.editorWidth.load(), storedH = processor.editorHeight.load();
    const int defaultW = readPositive (settings, fendle::SettingsFile::Keys::defaultWidth);
    const int defaultH = readPositive (settings, fendle::SettingsFile::Keys::defaultHeight);
    setSize (storedW > 0 ? storedW : (defaultW > 0 ? defaultW : 640),
             storedH > 0 ? storedH : (defaultH > 0 ? defaultH : 670));

    // Runs last so the theme colours and accent reach the main component, header and footer, which
    // exist by now.
    setTheme (themeIsDark);
}

OmbrelEditor::~OmbrelEditor()
{
    // editorLookAndFeel is a member and dies after this body, so the editor drops it and tells its
    // children before that happens.
    if (&getLookAndFeel() == &editorLookAndFeel)
    {
        setLookAndFeel (nullptr);
        sendLookAndFeelChange();
    }

    mainComponent.reset();
    removeChildComponent (&aboutComponent);

    auto& record = sharedRecord();
    enterSpin (record.lock);

    // Only the last editor to close deletes the shared look-and-feel, after resetting the default
    // so none points at it.
    if (--record.count == 0)
    {
        auto* lf = record.lookAndFeel;
        record.lookAndFeel = nullptr;
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        delete lf;
    }

    record.lock.exit();
}

//==============================================================================
void OmbrelEditor::setTheme (bool dark)
{
    themeIsDark = dark;

    if (instancePrefs != nullptr)
        instancePrefs->setPreference ("theme", dark ? "0" : "1");

    // applyThemeColours takes "light", hence the negation.
    OmbrelLookAndFeel::applyThemeColours (editorLookAndFeel, ! dark);
    OmbrelLookAndFeel::applyThemeColours (headerLookAndFeel, ! dark);

    // The colours were just reset to the theme's accent; copying it onto the header and footer
    // components also replaces any colour they had stored for the previous theme.
    applyAccentColour (editorLookAndFeel.findColour (fendle::FendleLookAndFeel::iconButtonDownColourId));
    sendLookAndFeelChange();
}

void OmbrelEditor::setDefaultTheme (bool dark)
{
    defaultThemeIsDark = dark;

    if (auto* settings = processor.getSettingsFile())
        settings->setValue (fendle::SettingsFile::Keys::defaultTheme, dark ? "0" : "1");
}

void OmbrelEditor::applyAccentColour (juce::Colour colour)
{
    // Puts one colour on five accent-related ids of the header look-and-feel.
    for (auto id : { (int) juce::PopupMenu::highlightedTextColourId, (int) fendle::FendleLookAndFeel::accentColourId,
                     (int) juce::TextButton::textColourOnId, (int) fendle::FendleLookAndFeel::iconButtonDownColourId,
                     (int) fendle::PluginFooterComponent::activeButtonTextColourId })
        headerLookAndFeel.setColour (id, colour);

    if (header != nullptr)
        header->setColour (fendle::FendleLookAndFeel::iconButtonDownColourId, colour);

    if (footer != nullptr)
        footer->setColour (fendle::FendleLookAndFeel::iconButtonDownColourId, colour);
}

juce::String OmbrelEditor::getReleaseNotesUrl()
{
    // Both URLs are built on the OMBREL_UPDATE_SERVER macro.
    return juce::String (OMBREL_UPDATE_SERVER) + "/releaseNotes/ombrel";
}

juce::String OmbrelEditor::getProductPageUrl()
{
    return juce::String (OMBREL_UPDATE_SERVER) + "/product/ombrel";
}

void OmbrelEditor::setHiResDisplay (bool hiRes)
{
    editorLookAndFeel.hiResDisplay = hiRes;
    repaint();
}

//==============================================================================
void OmbrelEditor::resized()
{
    // Children are laid out in the editor's own coordinates.
    const int W = getWidth(), H = getHeight();
    // getPopupMenuFont scales menu text from this height.
    editorLookAndFeel.referenceHeight = H;

    // Header and footer heights are 40 and 20 parts of 460, e.g. H = 670 gives 58 and 29, leaving
    // 583 for the main panel; jmin keeps them within H.
    const int h = juce::jmin (H, (int) ((float) H * 40.0f / 460.0f));
    const int f = juce::jmin (H - h, (int) ((float) H * 20.0f / 460.0f));

    if (header != nullptr)
        header->setBounds (0, 0, W, h);

    if (footer != nullptr)
        footer->setBounds (0, H - f, W, f);

    if (mainComponent != nullptr)
        mainComponent->setBounds (0, h, W, H - h - f);

    // The About panel covers the whole editor, header and footer included.
    aboutComponent.setBounds (0, 0, W, H);
}
