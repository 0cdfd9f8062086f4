#pragma once

#include "framework/gui/animation/FendleAnimatedComponent.h"
#include "framework/gui/lists/FendleExtendedComboBox.h"

class OmbrelEditor;

/** The "Preferences" page: default and current theme, interface language (with a notice that it
    applies at the next start) and the automatic update check. */
class OmbrelPrefsComp : public juce::Component,
                        public juce::Button::Listener,
                        public juce::ComboBox::Listener
{
public:
    /** A row: a right-aligned label with its control on the right. */
    class SettingComp : public juce::Component
    {
    public:
        SettingComp (const juce::String& text, juce::Component* control, float widthFactor);
        void resized() override;

        juce::Label label;
        juce::Component* control;
        float factor;
    };

    explicit OmbrelPrefsComp (OmbrelEditor& editor);
    ~OmbrelPrefsComp() override;

    /** The language code of a language combo entry text ("Português (br)" gives "pt"). */
    static juce::String languageCodeFor (const juce::String& entryText);
    /** The restart notice in the language of the code (empty for other codes). */
    static juce::String restartNoticeFor (const juce::String& code);

    fendle::ExtendedComboBox& getDefaultThemeCombo() noexcept { return defaultThemeCombo; }
    fendle::ExtendedComboBox& getCurrentThemeCombo() noexcept { return currentThemeCombo; }
    fendle::ExtendedComboBox& getLanguageCombo() noexcept { return languageCombo; }
    juce::Label& getRestartNotice() noexcept { return restartNotice; }
    juce::ToggleButton& getUpdateToggle() noexcept { return updateToggle; }
    SettingComp& getLanguageRow() noexcept { return languageRow; }
    SettingComp& getDefaultThemeRow() noexcept { return defaultThemeRow; }
    SettingComp& getCurrentThemeRow() noexcept { return currentThemeRow; }

    void resized() override;
    void buttonClicked (juce::Button*) override;
    void buttonStateChanged (juce::Button*) override {}
    void comboBoxChanged (juce::ComboBox*) override;

private:
    OmbrelEditor* editor;
    fendle::ExtendedComboBox defaultThemeCombo;
    SettingComp defaultThemeRow;
    fendle::ExtendedComboBox currentThemeCombo;
    SettingComp currentThemeRow;
    // Strings, not raw pointers: a brace list of char pointers would be read as ASCII.
    const juce::StringArray languageNames { juce::String ("English"),
                                            juce::String (juce::CharPointer_UTF8 ("Espa\xc3\xb1ol")),
                                            juce::String (juce::CharPointer_UTF8 ("Fran\xc3\xa7" "ais")),
                                            juce::String (juce::CharPointer_UTF8 ("Portugu\xc3\xaas (br)")) };
    fendle::ExtendedComboBox languageCombo;
    SettingComp languageRow;
    juce::Label restartNotice;
    fendle::AnimatedComponent<juce::ToggleButton> updateToggle;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OmbrelPrefsComp)
};
