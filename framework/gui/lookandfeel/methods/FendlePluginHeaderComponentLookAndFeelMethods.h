#pragma once

#include <memory>
#include <juce_gui_basics/juce_gui_basics.h>

namespace fendle
{

class PluginHeaderComponent;

/** What the editor header asks of the framework look-and-feel: the component lays out and paints nothing
    itself. The component aliases this as its FendleLookAndFeelMethods; children it lacks are
    passed as null and skipped.
*/
class PluginHeaderComponentLookAndFeelMethods
{
public:
    virtual ~PluginHeaderComponentLookAndFeelMethods() = default;

    /** The four create operations return a new button that the header owns. */
    virtual std::unique_ptr<juce::Button> createNextPresetButton (PluginHeaderComponent& header) = 0;
    virtual std::unique_ptr<juce::Button> createPreviousPresetButton (PluginHeaderComponent& header) = 0;
    virtual std::unique_ptr<juce::Button> createUndoButton (PluginHeaderComponent& header) = 0;
    virtual std::unique_ptr<juce::Button> createRedoButton (PluginHeaderComponent& header) = 0;

    /** randomizeButton is null when the processor has no parameter randomiser. */
    virtual void layoutPluginHeader (PluginHeaderComponent& header,
                                     juce::Button* leftLogoButton,
                                     juce::Button* rightLogoButton,
                                     juce::Button* presetNameButton,
                                     juce::Button* previousPresetButton,
                                     juce::Button* nextPresetButton,
                                     juce::Button* undoButton,
                                     juce::Button* redoButton,
                                     juce::Button* stateAButton,
                                     juce::Button* stateBButton,
                                     juce::Button* copyStateButton,
                                     juce::Button* randomizeButton) = 0;

    virtual void drawPluginHeaderBackground (juce::Graphics& g,
                                             PluginHeaderComponent& header,
                                             juce::Button* leftLogoButton,
                                             juce::Button* rightLogoButton,
                                             juce::Button* presetNameButton,
                                             juce::Button* previousPresetButton,
                                             juce::Button* nextPresetButton,
                                             juce::Button* undoButton,
                                             juce::Button* redoButton) = 0;
};

} // namespace fendle
