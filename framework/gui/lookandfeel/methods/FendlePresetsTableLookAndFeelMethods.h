#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace fendle
{

class PresetsTableModel;

/** What the presets table asks of the framework look-and-feel: the component lays out and paints nothing
    itself. The component aliases this as its FendleLookAndFeelMethods; children it lacks are
    passed as null and skipped.
*/
class PresetsTableLookAndFeelMethods
{
public:
    virtual ~PresetsTableLookAndFeelMethods() = default;

    virtual void fillPresetsTableRowBackground (PresetsTableModel& model,
                                                juce::Graphics& g,
                                                int rowNumber,
                                                int width,
                                                int height,
                                                bool rowIsSelected) = 0;

    /** Called once when the table model is built. */
    virtual void setUpPresetsTableHeader (PresetsTableModel& model, juce::TableHeaderComponent& header) = 0;
};

} // namespace fendle
