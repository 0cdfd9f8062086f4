#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace fendle
{

class AboutComponent;

/** What the framework About panel asks of the framework look-and-feel: the component lays out and paints nothing
    itself. The component aliases this as its FendleLookAndFeelMethods; children it lacks are
    passed as null and skipped.
*/
class AboutComponentLookAndFeelMethods
{
public:
    virtual ~AboutComponentLookAndFeelMethods() = default;

    /** The six children in the order the panel passes them: the main text, a second text, the
        three link components and the bottom text. */
    virtual void layoutAboutComponent (AboutComponent& about,
                                       juce::Label* mainText,
                                       juce::Label* secondText,
                                       juce::Component* firstLink,
                                       juce::Component* secondLink,
                                       juce::Component* thirdLink,
                                       juce::Label* bottomText) = 0;
};

} // namespace fendle
