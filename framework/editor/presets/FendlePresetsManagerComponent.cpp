/*
 * Shows the preset browser above a label naming the current preset, with a button that reveals
 * that preset in the system's file browser. The constructor copies the manager's three bank roots
 * and the current preset path into strings. Manager notifications then update these copies and the
 * label, each through onMessageThread: the update runs at once on the message thread, and
 * otherwise it is queued and skipped if the component is gone by then. getTextForPreset builds
 * label text from the stored roots, so a root change affects only labels set after it.
 */
#include "framework/editor/presets/FendlePresetsManagerComponent.h"
#include "framework/core/presets/FendlePresetFileManager.h"
#include "framework/gui/lookandfeel/FendleColourLookup.h"
#include "framework/gui/lookandfeel/FendleLookAndFeel.h"

namespace fendle
{

PresetsManagerComponent::PresetsManagerComponent (PresetFileManager* managerIn)
    : manager (managerIn)
{
    browser = std::make_unique<PresetsBrowserTabbedComponent> (manager, 2, 15);
    titleLabel.setText (TRANS ("Current Preset") + ":", juce::dontSendNotification);
    revealButton.setButtonText (TRANS ("Reveal"));

    addAndMakeVisible (*browser);
    addAndMakeVisible (titleLabel);
    addAndMakeVisible (currentPresetLabel);
    addAndMakeVisible (revealButton);

    revealButton.addListener (this);
    browser->addListener (this);

    // With no manager the roots and the current preset stay empty, so the label stays blank and
    // Reveal does nothing.
    if (manager != nullptr)
    {
        factoryRoot = manager->getFactoryRoot().getFullPathName();
        designersRoot = manager->getDesignersRoot().getFullPathName();
        userRoot = manager->getUserRoot().getFullPathName();
        currentPreset = manager->getCurrentPresetFile();
        // The " *" is added only when there is a current preset, so a dirty state with no file
        // never shows a lone marker.
        currentPresetLabel.setText (getTextForPreset (juce::File (currentPreset))
                                        + (manager->isCurrentPresetDirty() && currentPreset.isNotEmpty() ? " *" : ""),
                                    juce::dontSendNotification);
        manager->addListener (this);
    }

    colourChanged();
}

PresetsManagerComponent::~PresetsManagerComponent()
{
    if (manager != nullptr)
        manager->removeListener (this);

    browser->removeListener (this);
    revealButton.removeListener (this);
}

template <typename Function>
void PresetsManagerComponent::onMessageThread (Function&& function)
{
    // On the message thread the update runs before this returns, so the caller sees the new state
    // at once.
    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        function();
        return;
    }

    // The lambda reaches members through this, so the SafePointer check keeps a queued update from
    // touching a deleted component.
    juce::MessageManager::callAsync ([safeThis = juce::Component::SafePointer<PresetsManagerComponent> (this),
                                      f = std::forward<Function> (function)]() mutable
                                     {
                                         if (safeThis != nullptr)
                                             f();
                                     });
}

juce::String PresetsManagerComponent::getTextForPreset (const juce::File& file) const
{
    // Roots are tried in the order Factory, Designers, User, and the first one holding the file
    // names the bank.
    const juce::String* roots[] = { &factoryRoot, &designersRoot, &userRoot };
    const char* names[] = { "Factory", "Designers", "User" };

    for (int i = 0; i < 3; ++i)
    {
        // A root that has not been set is skipped rather than turned into a File.
        if (roots[i]->isEmpty())
            continue;

        const juce::File root (*roots[i]);

        if (! file.isAChildOf (root))
            continue;

        auto relative = file.getRelativePathFrom (root);
        // For example, with root "/P/User", file "/P/User/Pads/Warm.preset" and extension
        // ".preset", relative becomes "Pads/Warm" and the text "User :  Pads/Warm".
        const auto extension = manager != nullptr ? manager->getExtension() : file.getFileExtension();

        if (extension.isNotEmpty() && relative.endsWithIgnoreCase (extension))
            relative = relative.dropLastCharacters (extension.length());

        return TRANS (names[i]) + " :  " + relative;
    }

    // A file outside every root gives an empty label.
    return {};
}

void PresetsManagerComponent::presetFileLoaded (PresetFileManager*, const juce::File& file, const juce::String&)
{
    onMessageThread ([this, file]
    {
        // The new label carries no " *"; a later dirty notification adds it.
        currentPreset = file.getFullPathName();
        currentPresetLabel.setText (getTextForPreset (file), juce::dontSendNotification);
    });
}

void PresetsManagerComponent::factoryFolderChanged (PresetFileManager*, const juce::File& folder)
{
    // Only the stored root changes; the label already shown is not rebuilt.
    onMessageThread ([this, folder] { factoryRoot = folder.getFullPathName(); });
}

void PresetsManagerComponent::designersFolderChanged (PresetFileManager*, const juce::File& folder)
{
    onMessageThread ([this, folder] { designersRoot = folder.getFullPathName(); });
}

void PresetsManagerComponent::userFolderChanged (PresetFileManager*, const juce::File& folder)
{
    onMessageThread ([this, folder] { userRoot = folder.getFullPathName(); });
}

void PresetsManagerComponent::presetFileRemoved (PresetFileManager*, const juce::File& file)
{
    forgetPreset (file);
}

void PresetsManagerComponent::presetFileDeleted (PresetFileManager*, const juce::File& file, const juce::String&)
{
    forgetPreset (file);
}

void PresetsManagerComponent::forgetPreset (const juce::File& file)
{
    onMessageThread ([this, file]
    {
        // Only the current preset clears the label; removing any other file leaves it alone.
        if (currentPreset.isNotEmpty() && juce::File (currentPreset) == file)
        {
            currentPreset.clear();
            currentPresetLabel.setText ({}, juce::dontSendNotification);
        }
    });
}

void PresetsManagerComponent::currentPresetDirtyChanged (PresetFileManager*, const juce::File&, bool dirty)
{
    onMessageThread ([this, dirty]
    {
        auto text = currentPresetLabel.getText();

        // The suffix is checked first so repeated notices keep a single marker: "User :  Warm *"
        // with dirty false becomes "User :  Warm".
        if (dirty && ! text.endsWith (" *"))
            text << " *";
        else if (! dirty && text.endsWith (" *"))
            text = text.dropLastCharacters (2);

        currentPresetLabel.setText (text, juce::dontSendNotification);
    });
}

void PresetsManagerComponent::buttonClicked (juce::Button* button)
{
    // A click does nothing without a current preset or when its file is no longer on disk.
    if (button == &revealButton && currentPreset.isNotEmpty())
    {
        const juce::File file (currentPreset);

        if (file.existsAsFile())
            file.revealToUser();
    }
}

//==============================================================================
void PresetsManagerComponent::colourChanged()
{
    // Without the framework look-and-feel (not yet given, or taken away) the colours stay as they are.
    if (const auto background = findSpecifiedColour (*this, backgroundColourId))
        setOpaque (background->isOpaque());

    if (const auto text = findSpecifiedColour (*this, textColourId))
        for (auto* label : { &titleLabel, &currentPresetLabel })
            label->setColour (juce::Label::textColourId, *text);

    repaint();
}

void PresetsManagerComponent::paint (juce::Graphics& g)
{
    // Black is used when the look-and-feel gives no background colour.
    g.fillAll (findSpecifiedColour (*this, backgroundColourId).value_or (juce::Colours::black));
}

void PresetsManagerComponent::resized()
{
    // Without the framework look-and-feel the children keep their current bounds.
    if (auto* lf = FendleLookAndFeel::findFor (*this))
        static_cast<FendleLookAndFeelMethods&> (*lf).layoutPresetsManager (*this, browser.get(), &titleLabel,
                                                                           &currentPresetLabel, &revealButton);
}

} // namespace fendle
