/*
 * Shows the name, bank, author and description of one preset as caption labels beside read-only
 * text editors, and leaves painting and layout to the framework look-and-feel. Each show call
 * swaps an empty text for its default. All but the description also queue one asynchronous
 * relayout, so a burst of calls such as showDefaults ends in a single resized. Colours come from
 * the component's own colour IDs and are pushed into every child, including text already shown.
 */
#include "framework/editor/browser/FendlePresetInfoComponent.h"
#include "framework/gui/lookandfeel/FendleColourLookup.h"

#include "framework/gui/lookandfeel/FendleLookAndFeel.h"

namespace fendle
{

PresetInfoComponent::PresetInfoComponent()
{
    const std::pair<juce::Label*, const char*> labels[] = {
        { &nameLabel, "Name" }, { &bankLabel, "Bank" }, { &authorLabel, "Author" }, { &descriptionLabel, "Description" }
    };

    for (auto& [label, text] : labels)
    {
        label->setText (TRANS (text) + ":", juce::dontSendNotification);
        label->setJustificationType (juce::Justification::centredLeft);
        addAndMakeVisible (*label);
    }

    for (auto* value : { &nameValue, &bankValue, &authorValue, &descriptionValue })
    {
        // Disabled editors show their text but take no typing or clicks.
        value->setEnabled (false);
        value->setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
        addAndMakeVisible (*value);
    }

    // Multi-line with word wrap, so a long description breaks across lines.
    descriptionValue.setMultiLine (true, true);
    nameValue.setText (defaultName, false);
    bankValue.setText (defaultBank, false);
    authorValue.setText (defaultAuthor, false);
    // Called once here so the children take the look-and-feel colours before any colour change
    // arrives.
    colourChanged();
}

PresetInfoComponent::~PresetInfoComponent()
{
    // Stops a relayout queued by a show call from running after the component is gone.
    cancelPendingUpdate();
}

void PresetInfoComponent::showValue (juce::TextEditor& editor, const juce::String& text, const juce::String& fallback)
{
    // For example, showAuthor("") puts "-" in the author field. The second argument makes the
    // editor send its change message.
    editor.setText (text.isEmpty() ? fallback : text, true);
}

void PresetInfoComponent::showPresetName (const juce::String& text)
{
    showValue (nameValue, text, defaultName);
    // Queued rather than calling resized at once, so the look-and-feel layout runs later, once per
    // burst of calls.
    triggerAsyncUpdate();
}

void PresetInfoComponent::showBankName (const juce::String& text)
{
    showValue (bankValue, text, defaultBank);
    triggerAsyncUpdate();
}

void PresetInfoComponent::showAuthor (const juce::String& text)
{
    showValue (authorValue, text, defaultAuthor);
    triggerAsyncUpdate();
}

void PresetInfoComponent::showDescription (const juce::String& text)
{
    // No relayout is queued for the description.
    showValue (descriptionValue, text, defaultDescription);
}

void PresetInfoComponent::showDefaults()
{
    showPresetName ({});
    showBankName ({});
    showAuthor ({});
    showDescription ({});
}

void PresetInfoComponent::setFontHeight (float height)
{
    fontHeight = height;

    for (auto* label : { &nameLabel, &bankLabel, &authorLabel, &descriptionLabel })
        label->setFont (label->getFont().withHeight (height));

    // setFont alone would leave existing text unchanged, so applyFontToAllText restyles the text
    // already in each editor.
    for (auto* value : { &nameValue, &bankValue, &authorValue, &descriptionValue })
        value->applyFontToAllText (value->getFont().withHeight (height));
}

void PresetInfoComponent::paint (juce::Graphics& g)
{
    // When no framework look-and-feel is found, nothing is painted and the component stays
    // see-through.
    if (auto* lf = FendleLookAndFeel::findFor (*this))
        lf->drawPresetInfoBackground (g, *this);
}

void PresetInfoComponent::resized()
{
    if (auto* lf = FendleLookAndFeel::findFor (*this))
        lf->layoutPresetInfo (*this, &nameLabel, &nameValue, &bankLabel, &bankValue,
                              &authorLabel, &authorValue, &descriptionLabel, &descriptionValue);
}

void PresetInfoComponent::colourChanged()
{
    // Kept non-opaque because paint draws nothing when no framework look-and-feel is found.
    setOpaque (false);

    // Without the framework look-and-feel (not yet given, or taken away) the colours stay as they are.
    const auto labelColour = findSpecifiedColour (*this, labelColourId).value_or (nameLabel.findColour (juce::Label::textColourId));
    const auto valueColour = findSpecifiedColour (*this, valueColourId).value_or (nameValue.findColour (juce::TextEditor::textColourId));

    for (auto* label : { &nameLabel, &bankLabel, &authorLabel, &descriptionLabel })
        label->setColour (juce::Label::textColourId, labelColour);

    for (auto* value : { &nameValue, &bankValue, &authorValue, &descriptionValue })
    {
        value->setColour (juce::TextEditor::textColourId, valueColour);
        // setColour only affects text added later, so applyColourToAllText recolours what is
        // already shown.
        value->applyColourToAllText (valueColour);
    }
}

} // namespace fendle
