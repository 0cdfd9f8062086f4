#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>

#include "framework/core/parameters/FendleParam.h"
#include "framework/gui/colourids/FendlePluginWidgetColourIds.h"
#include "framework/gui/lookandfeel/methods/FendlePluginWidgetLookAndFeelMethods.h"

namespace fendle
{

class PluginProcessor;
class ParamsMidiMapper;
class PopupBubbleComponent;
class MidiCCLearnComponent;
class TooltipBubbleLookAndFeel;

/** The base of every control bound to one or two framework parameters.

    A subclass adds the inner control and maps between it and the parameters. The base keeps the
    "changed" flag that any change not made through the interface raises (on whatever thread made
    it) and that the editor's refresh turns into updateFromParams on the message thread, and it
    presents MIDI learn: disabled and framed while the editor learns, a call-out with the
    controller on a mouse-down.
*/
class PluginWidget : public juce::Component,
                     public Param::Listener,
                     public juce::ComponentListener,
                     public juce::SettableTooltipClient,
                     public PluginWidgetColourIds
{
public:
    using FendleLookAndFeelMethods = PluginWidgetLookAndFeelMethods;

    /** Binds both parameters in the order given; params[1] may be null. */
    PluginWidget (PluginProcessor* processor, Param* params[2]);

    /** Binds the processor's parameter of that identifier. An unknown identifier gives a widget
        bound to nothing, which stays disabled. */
    PluginWidget (PluginProcessor* processor, const juce::String& paramId);

    ~PluginWidget() override;

    //==============================================================================
    /** Called for every change of a bound parameter, on the thread that made it. */
    virtual void paramChanged (Param* param, double value, double normalised, int source);

    /** Sets the inner control from the parameters without notifying anybody. Message thread. */
    virtual void updateFromParams() = 0;

    //==============================================================================
    /** Disabled while on; learnable widgets also show their frame. */
    void setMidiLearnMode (bool on);
    bool isInMidiLearnMode() const noexcept { return midiLearnMode; }

    /** Dismisses an open MIDI-learn call-out (which always ends the learn it started) and
        deletes the tooltip bubble. */
    void closePopups();

    /** Message thread: when the flag is set, clears it and calls updateFromParams. */
    bool refreshIfChanged();

    bool isFrozen() const noexcept;
    bool isCallOutOpen() const noexcept { return callOutOpen; }
    juce::CallOutBox* getCallOut() const noexcept { return callOut.getComponent(); }

    void setShowTooltipBubble (bool shouldShow) noexcept { showTooltipBubble = shouldShow; }
    bool isShowingTooltipBubble() const noexcept { return showTooltipBubble; }
    PopupBubbleComponent* getTooltipBubble() const noexcept { return tooltipBubble.get(); }
    TooltipBubbleLookAndFeel* getBubbleLookAndFeel() const noexcept { return bubbleLookAndFeel.get(); }

    /** The call-out content size without a framework look-and-feel. */
    int getFallbackPopupWidth() const;
    int getFallbackPopupHeight() const;

    Param* getParam (int index = 0) const noexcept;
    int getNumParams() const noexcept { return params.size(); }
    PluginProcessor* getProcessor() const noexcept { return processor; }

    //==============================================================================
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void lookAndFeelChanged() override;
    void paint (juce::Graphics&) override;

    void paramValueChanged (Param* param, double value, double normalised, int source) override;
    void paramLockedChanged (Param* param, bool locked) override;
    void paramFrozenChanged (Param* param, bool frozen) override;

    void componentBeingDeleted (juce::Component&) override;

    /** Raised by every change whose source is not the interface; read by the editor's refresh. */
    std::atomic<bool> changed { false };

protected:
    PluginProcessor* processor = nullptr;
    juce::Array<Param*> params;
    ParamsMidiMapper* midiMapper = nullptr;
    bool midiLearnMode = false;
    bool midiLearnable = false;
    bool callOutOpen = false;
    bool showTooltipBubble = false;
    juce::Component::SafePointer<juce::CallOutBox> callOut;
    juce::Component::SafePointer<MidiCCLearnComponent> learnContent;
    std::unique_ptr<TooltipBubbleLookAndFeel> bubbleLookAndFeel;
    std::unique_ptr<PopupBubbleComponent> tooltipBubble;

    /** Binds every parameter of the list (null entries skipped); the first is the main one. */
    PluginWidget (PluginProcessor* processor, const juce::Array<Param*>& params);

private:
    void initialise();
    void endCallOut();
    void showBubble();
    void copyBubbleColours();
    void setBubbleText (const juce::String& text);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginWidget)
};

} // namespace fendle
