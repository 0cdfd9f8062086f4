#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace fendle
{

/** A tabbed component whose tab buttons fade and grow with the mouse. */
class AnimatedTabbedComponent : public juce::TabbedComponent
{
public:
    using juce::TabbedComponent::TabbedComponent;

protected:
    juce::TabBarButton* createTabButton (const juce::String& tabName, int tabIndex) override;
};

} // namespace fendle
