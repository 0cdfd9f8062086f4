#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace fendle
{

class PresetsBrowserTabbedComponent;
class RecentPresetsTableComponent;

/** What the tabbed presets browser asks of the framework look-and-feel: the component lays out and paints nothing
    itself. The component aliases this as its FendleLookAndFeelMethods; children it lacks are
    passed as null and skipped.
*/
class PresetsBrowserTabbedComponentLookAndFeelMethods
{
public:
    virtual ~PresetsBrowserTabbedComponentLookAndFeelMethods() = default;

    /** Called from resized after the tabbed component's own layout. */
    virtual void layoutPresetsBrowserTabbed (PresetsBrowserTabbedComponent& tabs,
                                             juce::TextEditor* searchBox,
                                             juce::DrawableButton* clearSearchButton,
                                             juce::DrawablePath* searchIcon,
                                             RecentPresetsTableComponent* recentPage) = 0;
};

} // namespace fendle
