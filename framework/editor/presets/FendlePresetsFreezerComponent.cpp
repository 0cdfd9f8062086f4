/*
 * Builds the frozen-parameter page. The constructor walks the processor's parameters, lists each
 * qualifying one once, stores its identifier in ids at the same row, selects rows already frozen
 * and then subscribes to the frozen manager. A user selection writes every row's flag back to the
 * manager. A manager change updates one row on the message thread, or from any other thread
 * schedules a full resync. Buttons store or recall the defaults, clear every flag or close the
 * enclosing window, and layout is left to the look-and-feel.
 */
#include "framework/editor/presets/FendlePresetsFreezerComponent.h"
#include "framework/core/processor/FendlePluginProcessor.h"
#include "framework/core/settings/FendleSettingsFile.h"
#include "framework/gui/colourids/FendlePresetInfoComponentColourIds.h"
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

    // Counts only ASCII letters: "Gain 2" has one, "10" and accented-only names have none.
    bool hasLetter (const juce::String& text)
    {
        for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
        {
            const auto c = *p;

            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
                return true;
        }

        return false;
    }
}

PresetsFreezerComponent::PresetsFreezerComponent (PluginProcessor* p)
    : processor (p),
      frozenManager (p != nullptr ? p->getFrozenManager() : nullptr)
{
    explanationLabel.setText (TRANS ("Checked parameters will not get changed when loading presets"), juce::dontSendNotification);
    explanationLabel.setJustificationType (juce::Justification::centred);
    explanationLabel.getProperties().set ("fontScale", 0.5);

    saveDefaultButton.setButtonText (TRANS ("Save As Default"));
    recallDefaultButton.setButtonText (TRANS ("Recall Default"));
    clearAllButton.setButtonText (TRANS ("Clear all"));
    closeButton.setButtonText (TRANS ("Close"));

    paramsList.setMultipleSelection (true);

    addAndMakeVisible (explanationLabel);
    addAndMakeVisible (paramsList);
    addAndMakeVisible (saveDefaultButton);
    addAndMakeVisible (recallDefaultButton);
    addAndMakeVisible (clearAllButton);
    addChildComponent (closeButton);

    for (auto* b : { &saveDefaultButton, &recallDefaultButton, &clearAllButton, &closeButton })
        b->addListener (this);

    paramsList.addListener (this);

    if (processor != nullptr)
    {
        auto& params = processor->getParams();
        const auto& hostParams = processor->getParameters();
        // The framework list sets the count when it has any parameters; otherwise the host list
        // does.
        const int n = params.size() > 0 ? params.size() : hostParams.size();

        for (int i = 0; i < n; ++i)
        {
            juce::String id;

            // The host parameter's own identifier wins, and the framework parameter at the same
            // index fills in when it has none.
            if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (hostParams[i]))
                id = withId->paramID;

            if (id.isEmpty() && params.getParam (i) != nullptr)
                id = params.getParam (i)->getId();

            bool listed = false;
            juce::String name;

            // With framework parameters, their freezable flag decides; otherwise a value-tree
            // parameter is listed when its name holds a letter.
            if (auto* param = params.size() > 0 ? params.getParam (id) : nullptr)
            {
                listed = param->freezable;
                name = param->getName();
            }
            else if (auto* stateParam = processor->getValueTreeState().getParameter (id))
            {
                name = stateParam->getName (1024);
                listed = hasLetter (name);
            }

            // One row per listed identifier, even when two parameters share a name: rows and
            // ids stay in step.
            if (! listed || name.isEmpty() || ids.contains (id))
                continue;

            // The list text and ids grow together, so row n always belongs to ids[n].
            paramsList.getItems().add (name);
            ids.add (id);
        }

        paramsList.updateItems();
    }

    // Rows are selected before subscribing, so this initial sync does not come back through
    // frozenChanged.
    if (frozenManager != nullptr)
    {
        for (int row = 0; row < ids.size(); ++row)
            if (frozenManager->isFrozen (ids[row]))
                paramsList.selectRow (row);

        frozenManager->addListener (this);
    }

    setOpaque (false);
}

PresetsFreezerComponent::~PresetsFreezerComponent()
{
    // First: once this returns no host thread can call frozenChanged any more.
    if (frozenManager != nullptr)
        frozenManager->removeListener (this);

    // Cancelled only after unsubscribing, so no host thread can queue an update that would run
    // once the component is gone.
    cancelPendingUpdate();
    paramsList.removeListener (this);

    for (auto* b : { &saveDefaultButton, &recallDefaultButton, &clearAllButton, &closeButton })
        b->removeListener (this);
}

//==============================================================================
void PresetsFreezerComponent::buttonsListBoxSelectionChanged (ButtonsListBox*, const juce::StringArray&, juce::Array<bool> selection)
{
    if (frozenManager == nullptr)
        return;

    // A restore on a host thread has changed the flags since this selection was made: show
    // the restored flags instead of writing the older selection back over them.
    if (isUpdatePending())
    {
        handleUpdateNowIfNeeded();
        return;
    }

    // Rows past the end of selection are unfrozen: with three ids and selection {true}, the first
    // is frozen and the other two are not.
    for (int i = 0; i < ids.size(); ++i)
        frozenManager->setFrozen (ids[i], i < selection.size() && selection[i]);
}

void PresetsFreezerComponent::frozenChanged (FrozenPresetStateManager*, const juce::String& parameterId, bool frozen)
{
    if (! juce::MessageManager::existsAndIsCurrentThread())
    {
        // A host thread restoring a state: the list belongs to the message thread.
        triggerAsyncUpdate();
        return;
    }

    // An identifier with no row gives -1, which showFrozen ignores.
    showFrozen (ids.indexOf (parameterId), frozen);
}

// Several host-thread changes collapse into one call, so every row is read again from the manager
// rather than replaying single changes.
void PresetsFreezerComponent::handleAsyncUpdate()
{
    if (frozenManager == nullptr)
        return;

    for (int row = 0; row < ids.size(); ++row)
        showFrozen (row, frozenManager->isFrozen (ids[row]));
}

void PresetsFreezerComponent::showFrozen (int row, bool frozen)
{
    if (! juce::isPositiveAndBelow (row, ids.size()))
        return;

    if (frozen)
        paramsList.selectRow (row);
    else
        paramsList.deselectRow (row);
}

//==============================================================================
void PresetsFreezerComponent::buttonClicked (juce::Button* button)
{
    if (button == &saveDefaultButton)
    {
        if (processor != nullptr && processor->getSettingsFile() != nullptr)
            processor->getSettingsFile()->setFrozenDefaults();
    }
    else if (button == &recallDefaultButton)
    {
        if (processor != nullptr)
            processor->applyDefaultFrozenParams();
    }
    else if (button == &clearAllButton)
    {
        if (frozenManager != nullptr)
            frozenManager->unfreezeAll();
    }
    else if (button == &closeButton)
    {
        // Only acts when the page sits inside a NonModalTopWindow, which closes as though its own
        // close button were pressed.
        if (auto* window = findParentComponentOfClass<NonModalTopWindow>())
            window->closeButtonPressed();
    }
}

//==============================================================================
void PresetsFreezerComponent::lookAndFeelChanged()
{
    resized();
}

void PresetsFreezerComponent::resized()
{
    // The close button starts hidden and is shown on the first layout inside a NonModalTopWindow,
    // so an embedded page has none.
    if (! closeButton.isVisible() && findParentComponentOfClass<NonModalTopWindow>() != nullptr)
        closeButton.setVisible (true);

    // Without the framework look-and-feel the children keep their bounds.
    if (auto* lf = FendleLookAndFeel::findFor (*this))
        static_cast<FendleLookAndFeelMethods&> (*lf).layoutPresetsFreezer (*this, &explanationLabel, &paramsList,
                                                                           &saveDefaultButton, &recallDefaultButton,
                                                                           &clearAllButton, &closeButton);
}

void PresetsFreezerComponent::paint (juce::Graphics& g)
{
    const auto c = findColour (PresetInfoComponentColourIds::backgroundColourId);
    const auto list = paramsList.getBounds();
    // Extends the list's bounds 5 pixels to the left and 1 above and below: a list at (20, 30,
    // 200, 100) gives (15, 29, 205, 102).
    const juce::Rectangle<float> r ((float) (list.getX() - 5), (float) (list.getY() - 1),
                                    (float) juce::jmax (0, list.getWidth() + 5), (float) juce::jmax (0, list.getHeight() + 2));

    g.setColour (scaledRgb (c, 0.9615385f));
    g.fillRoundedRectangle (r, 2.0f);

    g.setColour (scaledRgb (c, 0.9259259f));

    // Without the framework look-and-feel a plain 1-pixel rounded outline is drawn instead.
    if (auto* lf = FendleLookAndFeel::findFor (*this))
        lf->drawRoundedOutline (g, r, 2.0f);
    else
        g.drawRoundedRectangle (r, 2.0f, 1.0f);
}

} // namespace fendle
