#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace fendle
{

class PresetsManagerComponent;
class PresetsBrowserTabbedComponent;

/** What the presets manager asks of the framework look-and-feel: the component lays out and paints nothing
    itself. The component aliases this as its FendleLookAndFeelMethods; children it lacks are
    passed as null and skipped.
*/
class PresetsManagerComponentLookAndFeelMethods
{
public:
    virtual ~PresetsManagerComponentLookAndFeelMethods() = default;

    virtual void layoutPresetsManager (PresetsManagerComponent& manager,
                                       PresetsBrowserTabbedComponent* browser,
                                       juce::Label* titleLabel,
                                       juce::Label* currentPresetLabel,
                                       juce::Button* revealButton) = 0;
};

} // namespace fendle
