/*
 * Declares the pure-virtual hooks through which the save-preset form hands its layout to the
 * look-and-feel: three layout calls, each given the form and the child controls it places, plus
 * one height query. An implementing look-and-feel has to override all four, or it stays abstract
 * and cannot be created.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace fendle
{

// Forward declarations are enough, because the hooks take these types only by reference or
// pointer.
class SavePresetComponent;
class PresetsBanksTreeComponent;

/** What the save-preset form asks of the framework look-and-feel: the component lays out and paints nothing
    itself. The component aliases this as its FendleLookAndFeelMethods; children it lacks are
    passed as null and skipped.
*/
class SavePresetComponentLookAndFeelMethods
{
public:
    // A virtual destructor, so deleting an implementation through this interface runs the derived
    // destructor.
    virtual ~SavePresetComponentLookAndFeelMethods() = default;

    // An override must repeat this parameter list exactly; any difference declares a new overload
    // instead, and this pure function stays unimplemented.
    virtual void layoutSavePresetForm (SavePresetComponent& form,
                                       juce::Label* nameLabel,
                                       juce::TextEditor* nameEditor,
                                       juce::Label* authorLabel,
                                       juce::TextEditor* authorEditor,
                                       juce::Label* descriptionLabel,
                                       juce::TextEditor* descriptionEditor,
                                       juce::Button* newBankButton,
                                       juce::Button* saveButton,
                                       juce::Button* cancelButton,
                                       juce::Label* bankLabel,
                                       PresetsBanksTreeComponent* banksTree) = 0;

    virtual void layoutSavePresetReplaceConfirmation (SavePresetComponent& form,
                                                      juce::Label* existsLabel,
                                                      juce::Label* replaceQuestionLabel,
                                                      juce::Button* replaceCancelButton,
                                                      juce::Button* replaceButton) = 0;

    virtual void layoutSavePresetNoBankMessage (SavePresetComponent& form,
                                                juce::Label* noBankLabel,
                                                juce::Label* noBankHintLabel,
                                                juce::Button* okButton) = 0;

    // Returns a whole number, so a fractional height has to be rounded by the look-and-feel.
    virtual int getCreateBankPanelHeight (SavePresetComponent& form) = 0;
};

} // namespace fendle
