#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace fendle
{

class PresetInfoComponent;

/** What the preset info panel asks of the framework look-and-feel: the component lays out and paints nothing
    itself. The component aliases this as its FendleLookAndFeelMethods; children it lacks are
    passed as null and skipped.
*/
class PresetInfoComponentLookAndFeelMethods
{
public:
    virtual ~PresetInfoComponentLookAndFeelMethods() = default;

    virtual void drawPresetInfoBackground (juce::Graphics& g, PresetInfoComponent& info) = 0;

    /** The values are read-only text editors. */
    virtual void layoutPresetInfo (PresetInfoComponent& info,
                                   juce::Label* nameLabel,
                                   juce::TextEditor* nameValue,
                                   juce::Label* bankLabel,
                                   juce::TextEditor* bankValue,
                                   juce::Label* authorLabel,
                                   juce::TextEditor* authorValue,
                                   juce::Label* descriptionLabel,
                                   juce::TextEditor* descriptionValue) = 0;
};

} // namespace fendle
