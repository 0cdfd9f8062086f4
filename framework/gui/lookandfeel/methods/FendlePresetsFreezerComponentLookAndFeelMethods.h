#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace fendle
{

class PresetsFreezerComponent;
class ButtonsListBox;

/** What the presets freezer asks of the framework look-and-feel: the component lays out and paints nothing
    itself. The component aliases this as its FendleLookAndFeelMethods; children it lacks are
    passed as null and skipped.
*/
class PresetsFreezerComponentLookAndFeelMethods
{
public:
    virtual ~PresetsFreezerComponentLookAndFeelMethods() = default;

    virtual void layoutPresetsFreezer (PresetsFreezerComponent& freezer,
                                       juce::Label* explanationLabel,
                                       ButtonsListBox* paramsList,
                                       juce::Button* saveDefaultButton,
                                       juce::Button* recallDefaultButton,
                                       juce::Button* clearAllButton,
                                       juce::Button* closeButton) = 0;
};

} // namespace fendle
