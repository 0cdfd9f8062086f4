#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace fendle
{

class PreferencesComponent;
class ButtonsListBox;

/** What the preferences container asks of the framework look-and-feel: the component lays out and paints nothing
    itself. The component aliases this as its FendleLookAndFeelMethods; children it lacks are
    passed as null and skipped.
*/
class PreferencesComponentLookAndFeelMethods
{
public:
    virtual ~PreferencesComponentLookAndFeelMethods() = default;

    /** currentPage is null when no page is shown. */
    virtual void layoutPreferencesComponent (PreferencesComponent& preferences,
                                             ButtonsListBox* pageList,
                                             juce::Component* currentPage) = 0;
};

} // namespace fendle
