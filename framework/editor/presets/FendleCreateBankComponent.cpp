/*
 * A panel inside the save form for naming a new bank. Typing turns the create button on or off,
 * and create, Return or cancel act on the owning form: a non-empty name goes to createBank,
 * anything else hides the panel, and once the form is gone no click does anything. Layout follows
 * the height, and painting needs the framework look-and-feel.
 */
#include "framework/editor/presets/FendleCreateBankComponent.h"
#include "framework/editor/presets/FendleSavePresetComponent.h"
#include "framework/gui/lookandfeel/FendleColourLookup.h"
#include "framework/gui/lookandfeel/FendleLookAndFeel.h"

namespace fendle
{

namespace
{
    // Multiplies red, green and blue by factor and truncates each to a byte, keeping alpha: red
    // 200 at factor 0.5 becomes 100.
    juce::Colour scaledRgb (juce::Colour c, float factor)
    {
        return juce::Colour ((juce::uint8) (c.getRed() * factor), (juce::uint8) (c.getGreen() * factor),
                             (juce::uint8) (c.getBlue() * factor), c.getAlpha());
    }
}

CreateBankComponent::CreateBankComponent (SavePresetComponent* ownerIn)
    : owner (ownerIn)
{
    // A password character of 0 shows typed text as it is.
    nameEditor.setPasswordCharacter (0);
    nameEditor.setTextToShowWhenEmpty (TRANS ("new bank name"), juce::Colours::grey);
    createButton.setButtonText (TRANS ("create bank"));
    createButton.setEnabled (false);
    cancelButton.setButtonText (TRANS ("cancel"));

    addAndMakeVisible (nameEditor);
    addAndMakeVisible (createButton);
    addAndMakeVisible (cancelButton);

    nameEditor.addListener (this);
    createButton.addListener (this);
    cancelButton.addListener (this);
}

CreateBankComponent::~CreateBankComponent()
{
    nameEditor.removeListener (this);
    createButton.removeListener (this);
    cancelButton.removeListener (this);
}

void CreateBankComponent::textEditorTextChanged (juce::TextEditor&)
{
    createButton.setEnabled (nameEditor.getTotalNumChars() > 0);
}

void CreateBankComponent::textEditorReturnKeyPressed (juce::TextEditor&)
{
    // Return takes the create path even while the button is disabled, so an empty name hides the
    // panel instead of creating a bank.
    buttonClicked (&createButton);
}

void CreateBankComponent::buttonClicked (juce::Button* button)
{
    // Null once the save form has been deleted.
    auto* form = owner.getComponent();

    if (form == nullptr)
        return;

    if (button == &createButton)
    {
        const auto text = nameEditor.getText();

        if (text.isNotEmpty())
            form->createBank (text);
        else
            form->hideCreateBankPanel();
    }
    else if (button == &cancelButton)
    {
        form->hideCreateBankPanel();
    }
}

void CreateBankComponent::lookAndFeelChanged()
{
    // Without the framework look-and-feel (not yet given, or taken away) the placeholder keeps its colour.
    if (const auto accent = findSpecifiedColour (*this, FendleLookAndFeel::accentColourId))
        nameEditor.setTextToShowWhenEmpty (TRANS ("new bank name"), scaledRgb (*accent, 0.8333333f));

    // Read from this component, its parents or the look-and-feel rather than from the editor, then
    // darkened and set on the editor.
    nameEditor.setColour (juce::TextEditor::outlineColourId,
                          scaledRgb (findColour (juce::TextEditor::outlineColourId), 0.71428573f));
}

void CreateBankComponent::resized()
{
    // Example with w 300 and h 40: b 27, c 5, g 290, e 6, f 28. If cancel needs 60 it sits at x
    // 235; r drops to 225, and if create needs 90 it sits at x 140; the editor then gets x 5 and
    // width 130. Each button is clipped to the width still left.
    const int w = getWidth(), h = getHeight();
    const int b = juce::roundToInt (0.685 * h);
    const int c = juce::roundToInt (0.13 * h);
    const int g = juce::jmax (0, w - 2 * c);
    const int e = (int) ((h - b) * 0.5);
    const int f = juce::jmax (0, h - 2 * e);

    const int cancelWidth = juce::jmin (g, cancelButton.getLookAndFeel().getTextButtonWidthToFitText (cancelButton, b));
    cancelButton.setBounds (c + g - cancelWidth, e, cancelWidth, f);

    int r = g - cancelWidth;
    r -= juce::jmin (r, c);

    const int createWidth = juce::jmin (r, createButton.getLookAndFeel().getTextButtonWidthToFitText (createButton, b));
    createButton.setBounds (c + r - createWidth, e, createWidth, f);
    r -= createWidth;

    nameEditor.setBounds (c, e, r - juce::jmin (r, c), f);
    nameEditor.applyFontToAllText (juce::Font (0.9f * (float) f));
}

void CreateBankComponent::paint (juce::Graphics& g)
{
    auto* lf = FendleLookAndFeel::findFor (*this);

    if (lf == nullptr)
        return;

    const float w = (float) getWidth(), h = (float) getHeight();
    juce::Path outline;
    // Starts one pixel down so the line drawn at y 0 stays visible; only the bottom corners are
    // rounded, with radius capped at 4 and at half the width or height.
    outline.addRoundedRectangle (0.0f, 1.0f, w, juce::jmax (h - 1.0f, 0.0f),
                                 juce::jmin (w / 2.0f, 4.0f), juce::jlimit (0.0f, 4.0f, (h - 1.0f) / 2.0f),
                                 false, false, true, true);

    g.setColour (scaledRgb (juce::Colours::lightgrey, 0.9090909f));
    g.fillPath (outline);

    g.setColour (scaledRgb (juce::Colours::lightgrey, 0.7692308f));
    lf->drawHorizontalLine (g, 0.0f, 0.0f, w);
}

} // namespace fendle
