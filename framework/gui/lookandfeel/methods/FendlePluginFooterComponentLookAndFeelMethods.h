#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace fendle
{

class PluginFooterComponent;
class TooltipDisplayComponent;

/** What the editor footer asks of the framework look-and-feel: the component lays out and paints nothing
    itself. The component aliases this as its FendleLookAndFeelMethods; children it lacks are
    passed as null and skipped.
*/
class PluginFooterComponentLookAndFeelMethods
{
public:
    virtual ~PluginFooterComponentLookAndFeelMethods() = default;

    virtual void layoutPluginFooter (PluginFooterComponent& footer,
                                     TooltipDisplayComponent* tooltipDisplay,
                                     juce::Button* midiToggleButton,
                                     juce::Button* midiMenuButton,
                                     juce::Button* stopMidiLearnButton,
                                     juce::Button* freezeButton,
                                     juce::Button* preferencesButton) = 0;

    virtual void drawPluginFooterBackground (juce::Graphics& g,
                                             PluginFooterComponent& footer,
                                             juce::Button* midiMenuButton,
                                             juce::Button* stopMidiLearnButton) = 0;
};

} // namespace fendle
