#include <gtest/gtest.h>

#include "framework/editor/FendleUpdateChangeLogComponent.h"
#include "framework/editor/browser/FendlePresetInfoComponent.h"
#include "framework/editor/browser/FendlePresetsTable.h"
#include "framework/gui/lookandfeel/FendleLookAndFeel.h"
#include "framework/gui/windows/FendleConfirmDialogComponent.h"

using namespace fendle;

namespace
{
    const juce::Colour set (0xff2a6b9c);

    // Gives the component a framework look-and-feel holding the colour, reads what the component
    // passed on to its children, then takes the look-and-feel away as a closing editor does.
    template <typename ComponentType>
    void giveAndTakeAway (ComponentType& component, std::initializer_list<int> ids,
                          const std::function<juce::Colour()>& shown, juce::Colour expected)
    {
        FendleLookAndFeel lf;
        for (auto id : ids)
            lf.setColour (id, set);

        component.setLookAndFeel (&lf);
        EXPECT_EQ (shown(), expected);
        component.setLookAndFeel (nullptr);
        EXPECT_EQ (shown(), expected) << "colours stay when the look-and-feel is taken away";
    }
}

// The dependency's default look-and-feel holds none of the framework's colours: a component that
// looked them up there got black (and a Debug build reported an assertion at every editor close).
TEST (LookAndFeelRemoval, ComponentsKeepTheirColoursWhenTheirLookAndFeelIsTakenAway)
{
    {
        ConfirmDialogComponent dialog ("Sure?", "cancel", "ok");
        giveAndTakeAway (dialog, { ConfirmDialogComponent::backgroundColourId, ConfirmDialogComponent::textColourId },
                         [&] { return dialog.getMessageLabel().findColour (juce::Label::textColourId); }, set);
    }
    {
        PresetInfoComponent info;
        giveAndTakeAway (info, { PresetInfoComponent::labelColourId, PresetInfoComponent::valueColourId },
                         [&] { return info.getNameLabel().findColour (juce::Label::textColourId); }, set);
        EXPECT_EQ (info.getNameValue().findColour (juce::TextEditor::textColourId), set);
    }
    {
        UpdateChangeLogComponent changeLog;
        giveAndTakeAway (changeLog, { UpdateChangeLogComponent::backgroundColourId },
                         [&] { return changeLog.getChangeLogText().findColour (DisplayTextComponent::textColourId); },
                         set.contrasting (0.8f));
    }
    {
        PresetsTable table (nullptr, nullptr);
        giveAndTakeAway (table, { PresetsTable::backgroundColourId },
                         [&] { return table.getListBox().findColour (juce::ListBox::backgroundColourId); }, set);
    }
}
