/*
 * Builds the preferences page as rows of a right-aligned label and a control, laid out top to
 * bottom. The combos show the editor's stored default and current theme and the processor's
 * language without sending notifications. Later user changes go back through comboBoxChanged and
 * buttonClicked to the editor or the processor's localisation. A language change also reveals a
 * restart notice in the chosen language.
 */
#include "product/editor/OmbrelPrefsComp.h"
#include "product/editor/OmbrelEditor.h"
#include "product/engine/OmbrelProcessor.h"

namespace
{
    int N (double v) noexcept { return juce::roundToInt (v); }
}

// control is the address of a combo declared before this row in OmbrelPrefsComp, so it is already
// constructed here. The row shows it but does not own it.
OmbrelPrefsComp::SettingComp::SettingComp (const juce::String& text, juce::Component* c, float widthFactor)
    : control (c), factor (widthFactor)
{
    label.setText (text, juce::dontSendNotification);
    label.setBorderSize ({});
    label.setJustificationType (juce::Justification::centredRight);
    label.setColour (juce::Label::textColourId, juce::Colour (0xff000000));
    addAndMakeVisible (label);

    if (control != nullptr)
        addAndMakeVisible (control);
}

// The control column is 60% of the width, the label takes the rest, and a gap of up to half the
// height precedes the control. Example with W = 500, H = 40: the label spans 0..200 and the
// control starts at 220 with width 168 when factor is 0.6.
void OmbrelPrefsComp::SettingComp::resized()
{
    const int W = getWidth(), H = getHeight();
    const int c = juce::jmin (W, (int) (0.6 * W));
    label.setBounds (0, 0, W - c, H);
    const int s = juce::jmin (c, H / 2);

    if (control != nullptr)
        control->setBounds (W - c + s, 0, (int) ((float) (c - s) * factor), H);
}

//==============================================================================
OmbrelPrefsComp::OmbrelPrefsComp (OmbrelEditor& e)
    : editor (&e),
      defaultThemeRow (TRANS ("Default theme") + " :", &defaultThemeCombo, 0.6f),
      currentThemeRow (TRANS ("Current theme") + " :", &currentThemeCombo, 0.6f),
      languageRow (TRANS ("Language") + " :", &languageCombo, 0.6f),
      updateToggle (" " + TRANS ("Automatically check for new versions"))
{
    // Item id 1 means dark and 2 means light; comboBoxChanged relies on the same mapping.
    for (auto* combo : { &defaultThemeCombo, &currentThemeCombo })
    {
        combo->addItem (TRANS ("Dark"), 1);
        combo->addItem (TRANS ("Light"), 2);
        combo->addListener (this);
    }

    // dontSendNotification keeps this initial setup from calling back into the editor.
    defaultThemeCombo.setSelectedId (editor->defaultThemeIsDark ? 1 : 2, juce::dontSendNotification);
    currentThemeCombo.setSelectedId (editor->themeIsDark ? 1 : 2, juce::dontSendNotification);

    // ComboBox item ids must be non-zero, so entry i gets id i + 1.
    for (int i = 0; i < languageNames.size(); ++i)
        languageCombo.addItem (languageNames[i], i + 1);

    auto& processor = static_cast<OmbrelProcessor&> (editor->getPluginProcessor());
    const auto code = processor.getLocalisation().getLanguage();
    // The codes list follows the same order as languageNames. An unknown code leaves no language
    // selected.
    const int index = juce::StringArray { "en", "es", "fr", "pt" }.indexOf (code);

    if (index >= 0)
        languageCombo.setSelectedId (index + 1, juce::dontSendNotification);

    languageCombo.addListener (this);

    restartNotice.setJustificationType (juce::Justification::centredBottom);
    restartNotice.setColour (juce::Label::textColourId, juce::Colour (0xff555555));
    restartNotice.setFont (restartNotice.getFont().withHeight (12.0f));

    addAndMakeVisible (languageRow);
    // Added hidden; comboBoxChanged shows it once a language is picked.
    addChildComponent (restartNotice);
    addAndMakeVisible (defaultThemeRow);
    addAndMakeVisible (currentThemeRow);

    updateToggle.setToggleState (editor->isCheckVersionOnStartup(), juce::dontSendNotification);
    updateToggle.addListener (this);
    updateToggle.animator.setComponent (&updateToggle, 120);
    addAndMakeVisible (updateToggle);
}

OmbrelPrefsComp::~OmbrelPrefsComp()
{
    updateToggle.removeListener (this);

    for (auto* combo : { &defaultThemeCombo, &currentThemeCombo, &languageCombo })
        combo->removeListener (this);
}

// Takes the first two lowercased letters, e.g. "English" gives "en". Entries beginning with "port"
// are special-cased to "pt" instead of "po".
juce::String OmbrelPrefsComp::languageCodeFor (const juce::String& entryText)
{
    const auto lower = entryText.toLowerCase();
    return lower.startsWith ("port") ? juce::String ("pt") : lower.substring (0, 2);
}

juce::String OmbrelPrefsComp::restartNoticeFor (const juce::String& code)
{
    if (code == "en") return "The language will change when Ombrel will be restarted";
    if (code == "es") return juce::CharPointer_UTF8 ("El idioma cambiar\xc3\xa1 cuando se reiniciar\xc3\xa1 Ombrel");
    if (code == "fr") return juce::CharPointer_UTF8 ("La langue sera mise \xc3\xa0 jour \xc3\xa0 la prochaine ouverture de Ombrel");
    if (code == "pt") return juce::CharPointer_UTF8 ("O idioma ser\xc3\xa1 alterado quando Ombrel for reciniciado");
    return {};
}

void OmbrelPrefsComp::comboBoxChanged (juce::ComboBox* combo)
{
    if (combo == &defaultThemeCombo)
    {
        editor->setDefaultTheme (combo->getSelectedId() == 1);
    }
    else if (combo == &currentThemeCombo)
    {
        editor->setTheme (combo->getSelectedId() == 1);
    }
    else if (combo == &languageCombo)
    {
        // With nothing selected the id is 0 and the index -1; StringArray answers an out-of-range
        // index with an empty string, and that empty code also yields an empty notice.
        const auto code = languageCodeFor (languageNames[combo->getSelectedId() - 1]);
        auto& processor = static_cast<OmbrelProcessor&> (editor->getPluginProcessor());
        processor.getLocalisation().setLanguage (code);
        restartNotice.setText (restartNoticeFor (code), juce::dontSendNotification);
        restartNotice.setVisible (true);
        resized();
    }
}

void OmbrelPrefsComp::buttonClicked (juce::Button* button)
{
    if (button == &updateToggle)
        editor->setCheckVersionOnStartup (updateToggle.getToggleState());
}

void OmbrelPrefsComp::resized()
{
    const int W = getWidth(), H = getHeight();
    // A row is 10% of the height, with half and quarter rows as spacers. For H = 400, the language
    // row spans 50..90, the notice 90..118, the default theme 138..178, the current theme 188..228
    // and the update toggle 268..308.
    const int row = N (0.1 * H);
    const int half = row / 2, quarter = half / 2;
    const int iw = juce::jmax (0, W - 2 * quarter);
    int left = juce::jmax (0, H - 2 * quarter);
    int y = quarter;

    // Hands out the next slice of the height left after the top and bottom quarter margins. Once
    // that budget runs out, later slices get zero height rather than overflowing.
    auto take = [&] (int h) { const int used = juce::jmin (left, h); left -= used; const int top = y; y += used; return std::make_pair (top, used); };

    take (2 * half);
    auto r = take (row);
    languageRow.setBounds (quarter, r.first, iw, r.second);
    r = take (N (0.7 * row));
    restartNotice.setBounds (quarter, r.first, iw, r.second);
    take (half);
    r = take (row);
    defaultThemeRow.setBounds (quarter, r.first, iw, r.second);
    take (quarter);
    r = take (row);
    currentThemeRow.setBounds (quarter, r.first, iw, r.second);
    take (2 * half);
    r = take (row);
    const int indent = (int) (0.1 * iw);
    updateToggle.setBounds (quarter + indent, r.first, juce::jmax (0, iw - indent), r.second);
}
