#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>

#include "framework/core/midi/FendleParamsMidiMapper.h"
#include "framework/gui/colourids/FendleMidiCCLearnComponentColourIds.h"
#include "framework/gui/lookandfeel/methods/FendleMidiCCLearnComponentLookAndFeelMethods.h"

namespace fendle
{

/** The content of a widget's MIDI-learn call-out: the controller mapped to the parameter, as
    "CC : n", and a cross that removes the mapping. It follows the mapping live: the mapper's
    notification only records the controller, the 40 ms timer shows it. */
class MidiCCLearnComponent : public juce::Component,
                             public juce::Button::Listener,
                             public ParamsMidiMapper::Listener,
                             public juce::Timer,
                             public MidiCCLearnComponentColourIds
{
public:
    using FendleLookAndFeelMethods = MidiCCLearnComponentLookAndFeelMethods;

    MidiCCLearnComponent (ParamsMidiMapper* mapper, const juce::String& paramId);
    ~MidiCCLearnComponent() override;

    /** Shows the controller at once; -1 shows the empty state. */
    void setMidiCC (int cc);

    int getDisplayedCc() const noexcept { return displayedCc; }
    juce::Label& getCcLabel() noexcept { return ccLabel; }
    juce::Button& getRemoveMappingButton() noexcept { return removeMappingButton; }
    const juce::String& getParamId() const noexcept { return paramId; }

    /** Stops following the mapper at once. The call-out box that owns this component is deleted
        later, possibly after the processor and its mapper are gone. */
    void detachFromMapper();

    /** The label's text for a controller. */
    static juce::String getTextForCc (int cc);

    void midiMappingChanged (ParamsMidiMapper*, const juce::String& parameterId, int cc) override;
    void timerCallback() override;
    void buttonClicked (juce::Button*) override;
    void resized() override;
    void colourChanged() override;
    void parentHierarchyChanged() override;

private:
    ParamsMidiMapper* mapper = nullptr;
    juce::Label ccLabel;
    juce::DrawableButton removeMappingButton { "removeMapping", juce::DrawableButton::ImageStretched };
    juce::String paramId;
    int displayedCc = -1;
    std::atomic<int> pendingCc { -1 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiCCLearnComponent)
};

} // namespace fendle
