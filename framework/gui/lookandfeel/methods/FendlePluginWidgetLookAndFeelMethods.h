#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace fendle
{

class PluginWidget;

/** What the parameter widgets asks of the framework look-and-feel: the component lays out and paints nothing
    itself. The component aliases this as its FendleLookAndFeelMethods; children it lacks are
    passed as null and skipped.
*/
class PluginWidgetLookAndFeelMethods
{
public:
    virtual ~PluginWidgetLookAndFeelMethods() = default;

    virtual void drawPluginWidgetFrame (juce::Graphics& g,
                                        PluginWidget& widget,
                                        bool mouseOverOrDragging,
                                        bool callOutOpen) = 0;

    /** Size of the MIDI-learn call-out content. */
    virtual int getMidiLearnPopupWidth (PluginWidget& widget) = 0;
    virtual int getMidiLearnPopupHeight (PluginWidget& widget) = 0;
};

} // namespace fendle
