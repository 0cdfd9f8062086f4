#include "framework/editor/presets/FendleSavePresetComponent.h"
#include "framework/core/common/FendleListeners.h"
#include "framework/core/platform/FendleFileSystem.h"
#include "framework/core/presets/FendlePresetFileManager.h"
#include "framework/editor/browser/FendlePresetsBanksTreeComponent.h"
#include "framework/gui/lookandfeel/FendleColourLookup.h"
#include "framework/gui/lookandfeel/FendleLookAndFeel.h"
#include "framework/gui/windows/FendleNonModalTopWindow.h"

namespace fendle
{

namespace
{
    juce::Colour scaledRgb (juce::Colour c, float factor)
    {
        return juce::Colour ((juce::uint8) (c.getRed() * factor), (juce::uint8) (c.getGreen() * factor),
                             (juce::uint8) (c.getBlue() * factor), c.getAlpha());
    }

    /** A typed bank name as a folder name: the shared legal-name rule, then only a plain
        name that is not hidden and cannot climb out of its folder; empty when refused. */
    juce::String toBankFolderName (const juce::String& typed)
    {
        juce::String cleaned;

        for (auto p = typed.getCharPointer(); ! p.isEmpty(); ++p)
            if (*p >= 0x20 && *p != 0x7f)
                cleaned += juce::String::charToString (*p);

        const auto name = makeLegalFileName (cleaned).trim();

        if (name.isEmpty() || name == "." || name == ".." || name.startsWithChar ('.') || name.containsAnyOf ("/\\"))
            return {};

        return name;
    }
}

SavePresetComponent::SavePresetComponent (PresetFileManager* managerIn, int managerKind)
    : manager (managerIn),
      userRoot (managerIn != nullptr ? managerIn->getUserRoot().getFullPathName() : juce::String())
{
    nameLabel.setText (TRANS ("Name") + ":", juce::dontSendNotification);
    bankLabel.setText (TRANS ("Bank") + ":", juce::dontSendNotification);
    authorLabel.setText (TRANS ("Author") + ":", juce::dontSendNotification);
    descriptionLabel.setText (TRANS ("Description") + ":", juce::dontSendNotification);
    existsLabel.setText (TRANS ("A preset with this name already exists!"), juce::dontSendNotification);
    replaceQuestionLabel.setText (TRANS ("Do you want to replace it?"), juce::dontSendNotification);

    for (auto* label : { &nameLabel, &bankLabel, &authorLabel, &descriptionLabel })
        label->setJustificationType (juce::Justification::centredLeft);

    for (auto* label : { &existsLabel, &replaceQuestionLabel, &noBankLabel, &noBankHintLabel })
        label->setJustificationType (juce::Justification::centred);

    nameEditor.setTextToShowWhenEmpty (TRANS ("new preset"), juce::Colours::grey);
    descriptionEditor.setMultiLine (true, true);

    banksTree = std::make_unique<PresetsBanksTreeComponent> (userRoot, managerKind);

    newBankButton.setButtonText (TRANS ("new bank") + "...");
    saveButton.setButtonText (TRANS ("save"));
    saveButton.setEnabled (false);
    cancelButton.setButtonText (TRANS ("cancel"));
    replaceCancelButton.setButtonText (TRANS ("cancel"));
    replaceButton.setButtonText (TRANS ("replace"));
    okButton.setButtonText (TRANS ("OK"));

    for (auto* c : std::initializer_list<juce::Component*> { &nameLabel, &nameEditor, &bankLabel, banksTree.get(),
                                                             &newBankButton, &saveButton, &cancelButton, &authorLabel,
                                                             &authorEditor, &descriptionLabel, &descriptionEditor })
        addAndMakeVisible (c);

    for (auto* c : std::initializer_list<juce::Component*> { &existsLabel, &replaceQuestionLabel, &replaceCancelButton,
                                                             &replaceButton, &noBankLabel, &noBankHintLabel, &okButton })
        addChildComponent (c);

    addAndMakeVisible (createBankPanel);
    createBankPanel.setBounds (0, 0, 0, 0);
    setPanelTakesKeys (false);

    nameEditor.addListener (this);

    for (auto* b : { &newBankButton, &saveButton, &cancelButton, &replaceCancelButton, &replaceButton, &okButton })
        b->addListener (this);

    selectedFolder = userRoot;
    colourChanged();
    lookAndFeelChanged();
}

SavePresetComponent::~SavePresetComponent()
{
    animator.cancelAllAnimations (false);
    nameEditor.removeListener (this);

    for (auto* b : { &newBankButton, &saveButton, &cancelButton, &replaceCancelButton, &replaceButton, &okButton })
        b->removeListener (this);
}

void SavePresetComponent::addListener (SavePresetComponentListener* listener)
{
    if (listener != nullptr)
        listeners.addIfNotAlreadyThere (listener);
}

void SavePresetComponent::removeListener (SavePresetComponentListener* listener)
{
    listeners.removeFirstMatchingValue (listener);
}

void SavePresetComponent::callClosed()
{
    callListenersLastToFirst (listeners, [this] (SavePresetComponentListener& l) { l.savePresetComponentClosed (this); });
}

//==============================================================================
void SavePresetComponent::showForm()
{
    animator.cancelAnimation (&createBankPanel, false);
    createBankPanel.setBounds (0, getHeight(), getWidth(), 0);
    setPanelTakesKeys (false);

    // The form's page takes the keys: the name field, when the form is showing.
    mode = formMode;
    updateMode();
}

void SavePresetComponent::updateMode()
{
    const juce::Array<juce::Component*> pages[] = {
        { &nameLabel, &nameEditor, &bankLabel, banksTree.get(), &newBankButton, &saveButton, &cancelButton,
          &authorLabel, &authorEditor, &descriptionLabel, &descriptionEditor },
        { &existsLabel, &replaceQuestionLabel, &replaceCancelButton, &replaceButton },
        { &noBankLabel, &noBankHintLabel, &okButton } };

    const auto isCurrent = [this] (const int pageIndex) { return pageIndex + formMode == mode; };

    // The new page is shown and takes the keys before the others hide: a focused field that
    // hides hands the focus on to the next visible one, which ends in the collapsed panel.
    for (int i = 0; i < juce::numElementsInArray (pages); ++i)
        if (isCurrent (i))
            for (auto* c : pages[i])
                c->setVisible (true);

    focusCurrentPage();

    for (int i = 0; i < juce::numElementsInArray (pages); ++i)
        if (! isCurrent (i))
            for (auto* c : pages[i])
                c->setVisible (false);
}

void SavePresetComponent::focusCurrentPage()
{
    // The name field on the form; on the question pages the button a Return should answer:
    // "cancel", the safe one, on the replace page.
    auto& target = mode == replaceMode ? static_cast<juce::Component&> (replaceCancelButton)
                 : mode == messageMode ? static_cast<juce::Component&> (okButton)
                                       : static_cast<juce::Component&> (nameEditor);

    // Focus goes only to what is on screen: a form not shown yet takes it when it opens.
    if (target.isShowing())
        giveKeysTo (target);
}

void SavePresetComponent::giveKeysTo (juce::Component& target)
{
    // In a window of its own the form may ask before the window system has focused the window:
    // the window then hands the keys on when it gets them.
    if (auto* window = findParentComponentOfClass<NonModalTopWindow>())
        window->grabKeyboardFocusFor (target);
    else
        target.grabKeyboardFocus();
}

void SavePresetComponent::showMessage (const juce::String& title, const juce::String& message)
{
    noBankLabel.setText (title, juce::dontSendNotification);
    noBankHintLabel.setText (message, juce::dontSendNotification);
    mode = messageMode;
    updateMode();
}

//==============================================================================
void SavePresetComponent::lookAndFeelChanged()
{
    // Without the framework look-and-feel (not yet given, or taken away) the placeholder keeps its colour.
    if (const auto accent = findSpecifiedColour (*this, FendleLookAndFeel::accentColourId))
        nameEditor.setTextToShowWhenEmpty (TRANS ("new preset"), scaledRgb (*accent, 0.8333333f));

    resized();
}

void SavePresetComponent::colourChanged()
{
    // Without the framework look-and-feel (not yet given, or taken away) the colours stay as they are.
    if (const auto background = findSpecifiedColour (*this, backgroundColourId))
        setOpaque (background->isOpaque());

    if (const auto text = findSpecifiedColour (*this, textColourId))
        for (auto* label : { &nameLabel, &bankLabel, &authorLabel, &descriptionLabel, &existsLabel, &replaceQuestionLabel,
                             &noBankLabel, &noBankHintLabel })
            label->setColour (juce::Label::textColourId, *text);

    repaint();
}

void SavePresetComponent::paint (juce::Graphics& g)
{
    g.fillAll (findSpecifiedColour (*this, backgroundColourId).value_or (juce::Colours::black));
}

void SavePresetComponent::resized()
{
    auto* lf = FendleLookAndFeel::findFor (*this);

    if (lf == nullptr)
        return;

    auto& methods = static_cast<FendleLookAndFeelMethods&> (*lf);
    createBankPanelHeight = methods.getCreateBankPanelHeight (*this);

    // An open panel stays at the bottom, a closed one stays collapsed.
    animator.cancelAnimation (&createBankPanel, true);
    const int panelHeight = juce::jmin (createBankPanel.getHeight() >= 1 ? createBankPanelHeight : 0, getHeight());
    createBankPanel.setBounds (0, getHeight() - panelHeight, getWidth(), panelHeight);

    methods.layoutSavePresetForm (*this, &nameLabel, &nameEditor, &authorLabel, &authorEditor, &descriptionLabel,
                                  &descriptionEditor, &newBankButton, &saveButton, &cancelButton, &bankLabel, banksTree.get());
    methods.layoutSavePresetReplaceConfirmation (*this, &existsLabel, &replaceQuestionLabel, &replaceCancelButton, &replaceButton);
    methods.layoutSavePresetNoBankMessage (*this, &noBankLabel, &noBankHintLabel, &okButton);
}

//==============================================================================
void SavePresetComponent::textEditorTextChanged (juce::TextEditor& editor)
{
    if (&editor == &nameEditor)
        saveButton.setEnabled (nameEditor.getText().isNotEmpty());
}

void SavePresetComponent::textEditorReturnKeyPressed (juce::TextEditor& editor)
{
    if (&editor == &nameEditor && nameEditor.getText().isNotEmpty())
        buttonClicked (&saveButton);
}

juce::File SavePresetComponent::getSelectedBank() const
{
    return banksTree->getSelectedFolder();
}

void SavePresetComponent::buttonClicked (juce::Button* button)
{
    if (button == &newBankButton)
    {
        const auto selected = getSelectedBank();
        selectedFolder = selected.getFullPathName().isEmpty() || ! selected.exists() ? userRoot
                                                                                   : selected.getFullPathName();

        if (juce::File (selectedFolder).isDirectory())
        {
            const int h = juce::jmin (getHeight(), createBankPanelHeight);
            slidePanelTo ({ 0, getHeight() - h, getWidth(), h });

            auto& editor = createBankPanel.getNameEditor();
            editor.selectAll();

            if (editor.isShowing())
                giveKeysTo (editor);
        }
    }
    else if (button == &saveButton)
    {
        save();
    }
    else if (button == &cancelButton)
    {
        callClosed();
    }
    else if (button == &replaceButton)
    {
        writeAndClose (juce::File (pendingFile));
    }
    else if (button == &replaceCancelButton || button == &okButton)
    {
        mode = formMode;
        updateMode();
    }
}

void SavePresetComponent::save()
{
    const auto bank = getSelectedBank();
    selectedFolder = bank.getFullPathName();

    const juce::File root (userRoot);

    // Only an existing folder of the user bank takes new presets.
    if (manager == nullptr || ! bank.isDirectory() || root.getFullPathName().isEmpty()
        || (bank != root && ! bank.isAChildOf (root)))
    {
        showMessage (TRANS ("No presets bank selected!"),
                     TRANS ("Please select an existing one if any, or create a new one with the \"new bank\" button."));
        return;
    }

    // The typed name goes through the checked rule and stays inside the bank folder.
    const auto target = manager->getUserPresetFileForName (nameEditor.getText(), bank);

    if (target == juce::File() || target.getParentDirectory() != bank)
    {
        showMessage (TRANS ("This name cannot be used for a preset!"),
                     TRANS ("Please type another name: it cannot be empty, start with a dot or hold a slash."));
        return;
    }

    if (target.exists())
    {
        pendingFile = target.getFullPathName();
        mode = replaceMode;
        updateMode();
        return;
    }

    writeAndClose (target);
}

void SavePresetComponent::writeAndClose (const juce::File& target)
{
    if (manager == nullptr)
        return;

    // No empty file is made beforehand: a failed write must leave nothing behind.
    manager->setDescription (descriptionEditor.getText());
    manager->setAuthor (authorEditor.getText());

    if (! manager->savePresetFile (target))
    {
        showMessage (TRANS ("The preset could not be saved!"),
                     TRANS ("Please check that the bank folder can be written to and that the disk is not full."));
        return;
    }

    mode = formMode;
    updateMode();
    callClosed();
}

//==============================================================================
void SavePresetComponent::createBank (const juce::String& name)
{
    const auto folderName = toBankFolderName (name);

    const juce::File parent (selectedFolder);

    if (folderName.isNotEmpty() && manager != nullptr && parent.getFullPathName().isNotEmpty())
    {
        const auto folder = parent.getChildFile (folderName);

        // The manager creates banks only inside the user bank, and tells its listeners either way.
        if (folder.getParentDirectory() == parent && manager->createPresetFolder (folder))
        {
            selectedFolder = folder.getFullPathName();
            banksTree->selectFolder (folder);
        }
    }

    hideCreateBankPanel();
}

void SavePresetComponent::hideCreateBankPanel()
{
    slidePanelTo ({ 0, getHeight(), getWidth(), 0 });
    focusCurrentPage();
}

void SavePresetComponent::slidePanelTo (juce::Rectangle<int> bounds)
{
    setPanelTakesKeys (! bounds.isEmpty());
    animator.animateComponent (&createBankPanel, bounds, 1.0f, 200, false, 1.0, 0.0);
}

void SavePresetComponent::setPanelTakesKeys (bool shouldTakeKeys)
{
    // A closed panel is zero pixels high but keeps its visibility: as a focus container of its
    // own its fields drop out of the form's Tab order and out of the focus a hidden field hands on.
    createBankPanel.setFocusContainerType (shouldTakeKeys ? juce::Component::FocusContainerType::none
                                                          : juce::Component::FocusContainerType::keyboardFocusContainer);
}

} // namespace fendle
