#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace fendle
{

class MidiCCLearnComponent;

/** What the MIDI CC learn component asks of the framework look-and-feel: the component lays out and paints nothing
    itself. The component aliases this as its FendleLookAndFeelMethods; children it lacks are
    passed as null and skipped.
*/
class MidiCCLearnComponentLookAndFeelMethods
{
public:
    virtual ~MidiCCLearnComponentLookAndFeelMethods() = default;

    virtual void layoutMidiCCLearnComponent (MidiCCLearnComponent& component,
                                             juce::Label* ccLabel,
                                             juce::Button* removeMappingButton,
                                             juce::String parameterID) = 0;
};

} // namespace fendle
