/*
 * Builds and reuses one button component per row for the list that a ButtonsListBox embeds, and
 * turns the list's selection changes into change messages that the box hears.
 */
#include "framework/gui/lists/FendleButtonsListBoxModel.h"
#include "framework/gui/lists/FendleButtonListBoxComponent.h"
#include "framework/gui/lists/FendleButtonsListBox.h"

namespace fendle
{

ButtonsListBoxModel::ButtonsListBoxModel (ButtonsListBox* ownerIn) : owner (ownerIn) {}

juce::Component* ButtonsListBoxModel::refreshComponentForRow (int row, bool isSelected, juce::Component* existing)
{
    // A row outside the items gets no component, and any component the list passed in is deleted.
    if (! juce::isPositiveAndBelow (row, items.size()))
    {
        delete existing;
        return nullptr;
    }

    auto* rowComponent = dynamic_cast<ButtonListBoxComponent*> (existing);

    // A component is reused only when it is a row component of the current buttonKind, so changing
    // buttonKind rebuilds each row on its next refresh.
    if (rowComponent == nullptr || rowComponent->getButtonKind() != buttonKind)
    {
        delete existing;
        rowComponent = new ButtonListBoxComponent (items[row], buttonKind);
    }

    auto* box = owner.getComponent();
    auto& button = rowComponent->getButton();
    // A radio-grouped button cannot be switched off by a click: a single-selection row stays
    // selected when clicked again.
    button.setRadioGroupId (box != nullptr && ! box->isMultipleSelection() ? 1 : 0, juce::dontSendNotification);
    button.setButtonText (items[row]);
    button.setToggleState (isSelected, juce::dontSendNotification);
    rowComponent->row = row;
    return rowComponent;
}

void ButtonsListBoxModel::selectedRowsChanged (int)
{
    // ChangeBroadcaster delivers asynchronously, so several selection changes in one event can
    // reach the box as a single callback.
    sendChangeMessage();
}

} // namespace fendle
