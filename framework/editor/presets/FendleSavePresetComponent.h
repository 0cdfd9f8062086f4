#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "framework/editor/presets/FendleCreateBankComponent.h"
#include "framework/gui/colourids/FendleSavePresetComponentColourIds.h"
#include "framework/gui/lookandfeel/methods/FendleSavePresetComponentLookAndFeelMethods.h"

namespace fendle
{

class PresetFileManager;
class PresetsBanksTreeComponent;
class SavePresetComponent;

/** Told when the save form has saved or was cancelled. */
class SavePresetComponentListener
{
public:
    virtual ~SavePresetComponentListener() = default;
    virtual void savePresetComponentClosed (SavePresetComponent* form) = 0;
};

/** The form in which the user saves the current state as a new preset file: a name, a bank
    chosen in a folder tree, an author and a description, with a sliding panel that creates a
    bank, a page that asks before replacing a file and a page for messages (no bank selected, a
    name that cannot be a file name, a write that failed).

    The typed name becomes a file name only through the manager's checked rule and stays inside
    the selected bank; a failed write leaves no file behind and keeps the form open.
*/
class SavePresetComponent : public juce::Component,
                            public juce::Button::Listener,
                            public juce::TextEditor::Listener,
                            public SavePresetComponentColourIds
{
public:
    using FendleLookAndFeelMethods = SavePresetComponentLookAndFeelMethods;

    enum Mode
    {
        formMode = 1,
        replaceMode = 2,
        messageMode = 3
    };

    /** managerKind: 1 curve files, 2 presets, 3 MIDI-mapping presets; the bank tree takes it as
        its folder icon style. */
    SavePresetComponent (PresetFileManager* manager, int managerKind);
    ~SavePresetComponent() override;

    void addListener (SavePresetComponentListener* listener);
    void removeListener (SavePresetComponentListener* listener);

    /** Back to the form with the panel collapsed; the texts stay from the previous use. */
    void showForm();
    void updateMode();

    /** Used by the create-bank panel. */
    void createBank (const juce::String& name);
    void hideCreateBankPanel();

    int getMode() const noexcept { return mode; }
    const juce::String& getSelectedFolder() const noexcept { return selectedFolder; }
    const juce::String& getPendingFile() const noexcept { return pendingFile; }

    juce::TextEditor& getNameEditor() noexcept        { return nameEditor; }
    juce::TextEditor& getAuthorEditor() noexcept      { return authorEditor; }
    juce::TextEditor& getDescriptionEditor() noexcept { return descriptionEditor; }
    PresetsBanksTreeComponent& getBanksTree() noexcept { return *banksTree; }
    juce::TextButton& getNewBankButton() noexcept     { return newBankButton; }
    juce::TextButton& getSaveButton() noexcept        { return saveButton; }
    juce::TextButton& getCancelButton() noexcept      { return cancelButton; }
    juce::TextButton& getReplaceCancelButton() noexcept { return replaceCancelButton; }
    juce::TextButton& getReplaceButton() noexcept     { return replaceButton; }
    juce::TextButton& getOkButton() noexcept          { return okButton; }
    juce::Label& getExistsLabel() noexcept            { return existsLabel; }
    juce::Label& getReplaceQuestionLabel() noexcept   { return replaceQuestionLabel; }
    juce::Label& getMessageTitleLabel() noexcept      { return noBankLabel; }
    juce::Label& getMessageLabel() noexcept           { return noBankHintLabel; }
    CreateBankComponent& getCreateBankPanel() noexcept { return createBankPanel; }

    //==============================================================================
    void lookAndFeelChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void colourChanged() override;
    void buttonClicked (juce::Button*) override;
    void textEditorTextChanged (juce::TextEditor&) override;
    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void textEditorEscapeKeyPressed (juce::TextEditor&) override {}
    void textEditorFocusLost (juce::TextEditor&) override {}

private:
    void save();
    void writeAndClose (const juce::File& target);
    void showMessage (const juce::String& title, const juce::String& message);
    void slidePanelTo (juce::Rectangle<int> bounds);
    void setPanelTakesKeys (bool shouldTakeKeys);
    void focusCurrentPage();
    void giveKeysTo (juce::Component& target);
    juce::File getSelectedBank() const;
    void callClosed();

    juce::Array<SavePresetComponentListener*> listeners;
    PresetFileManager* manager = nullptr;
    juce::String userRoot;
    juce::Label nameLabel;
    juce::TextEditor nameEditor;
    juce::Label bankLabel;
    std::unique_ptr<PresetsBanksTreeComponent> banksTree;
    juce::TextButton newBankButton, saveButton, cancelButton;
    juce::Label authorLabel;
    juce::TextEditor authorEditor;
    juce::Label descriptionLabel;
    juce::TextEditor descriptionEditor;
    juce::Label existsLabel, replaceQuestionLabel;
    juce::TextButton replaceCancelButton, replaceButton;
    juce::Label noBankLabel, noBankHintLabel;
    juce::TextButton okButton;
    CreateBankComponent createBankPanel { this };
    int createBankPanelHeight = 38;
    juce::ComponentAnimator animator;
    juce::String selectedFolder;
    juce::String pendingFile;
    int mode = formMode;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SavePresetComponent)
};

} // namespace fendle
