/*
 * Declares the bank-creation panel, which owns its name editor and two buttons by value and
 * listens to all three itself, while getters hand out those children. The owning save form is held
 * through a SafePointer, so the form may be deleted before the panel.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace fendle
{

class SavePresetComponent;

/** The panel that slides up inside the save form to create a bank: a name field, "create bank"
    and "cancel". */
class CreateBankComponent : public juce::Component,
                            public juce::Button::Listener,
                            public juce::TextEditor::Listener
{
public:
    explicit CreateBankComponent (SavePresetComponent* owner);
    ~CreateBankComponent() override;

    juce::TextEditor& getNameEditor() noexcept  { return nameEditor; }
    juce::TextButton& getCreateButton() noexcept { return createButton; }
    juce::TextButton& getCancelButton() noexcept { return cancelButton; }

    void lookAndFeelChanged() override;
    void resized() override;
    void paint (juce::Graphics&) override;
    void buttonClicked (juce::Button*) override;
    void textEditorTextChanged (juce::TextEditor&) override;
    void textEditorReturnKeyPressed (juce::TextEditor&) override;

private:
    juce::TextEditor nameEditor;
    juce::TextButton createButton, cancelButton;
    // Null when the panel was built without a form or the form is gone; buttonClicked checks it
    // before acting.
    juce::Component::SafePointer<SavePresetComponent> owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CreateBankComponent)
};

} // namespace fendle
