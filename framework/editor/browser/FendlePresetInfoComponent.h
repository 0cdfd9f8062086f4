/*
 * Declares the preset information panel: four caption labels and four read-only editors, painted
 * and laid out by the look-and-feel. A private AsyncUpdater turns any number of show calls into
 * one deferred relayout.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "framework/gui/colourids/FendlePresetInfoComponentColourIds.h"
#include "framework/gui/lookandfeel/methods/FendlePresetInfoComponentLookAndFeelMethods.h"

namespace fendle
{

/** Four rows showing the name, bank, author and description of one preset. */
class PresetInfoComponent : public juce::Component,
                            public PresetInfoComponentColourIds,
                            private juce::AsyncUpdater
{
public:
    using FendleLookAndFeelMethods = PresetInfoComponentLookAndFeelMethods;

    PresetInfoComponent();
    ~PresetInfoComponent() override;

    /** An empty text shows "-". */
    void showPresetName (const juce::String& text);
    // Like showPresetName, an empty bank or author text shows "-".
    void showBankName (const juce::String& text);
    void showAuthor (const juce::String& text);
    /** An empty text shows nothing. */
    void showDescription (const juce::String& text);
    /** Every row back to its default. */
    void showDefaults();

    /** Gives every label and value this font height (the look-and-feel sets it). */
    void setFontHeight (float height);
    float getFontHeight() const noexcept { return fontHeight; }

    // These return the shown text, defaults included. After showPresetName (""), getPresetName
    // gives "-", not an empty string.
    juce::String getPresetName() const  { return nameValue.getText(); }
    juce::String getBankName() const    { return bankValue.getText(); }
    juce::String getAuthor() const      { return authorValue.getText(); }
    juce::String getDescription() const { return descriptionValue.getText(); }

    juce::Label& getNameLabel() noexcept               { return nameLabel; }
    juce::Label& getDescriptionLabel() noexcept        { return descriptionLabel; }
    juce::TextEditor& getNameValue() noexcept          { return nameValue; }
    juce::TextEditor& getAuthorValue() noexcept        { return authorValue; }
    juce::TextEditor& getDescriptionValue() noexcept   { return descriptionValue; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void colourChanged() override;

private:
    // Runs the look-and-feel layout once for all the show calls queued since the last run.
    void handleAsyncUpdate() override { resized(); }
    void showValue (juce::TextEditor& editor, const juce::String& text, const juce::String& fallback);

    const juce::String defaultName { "-" }, defaultBank { "-" }, defaultAuthor { "-" }, defaultDescription;
    juce::Label nameLabel, bankLabel, authorLabel, descriptionLabel;
    juce::TextEditor nameValue, bankValue, authorValue, descriptionValue;
    // Stays -1 until setFontHeight is first called.
    float fontHeight = -1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetInfoComponent)
};

} // namespace fendle
