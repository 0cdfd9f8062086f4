#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace fendle
{

class ConfirmDialogComponent;

/** What the confirmation dialog asks of the framework look-and-feel: the component lays out and paints nothing
    itself. The component aliases this as its FendleLookAndFeelMethods; children it lacks are
    passed as null and skipped.
*/
class ConfirmDialogComponentLookAndFeelMethods
{
public:
    virtual ~ConfirmDialogComponentLookAndFeelMethods() = default;

    virtual void layoutConfirmDialog (ConfirmDialogComponent& dialog,
                                      juce::Label* messageLabel,
                                      juce::TextButton* cancelButton,
                                      juce::TextButton* okButton) = 0;
};

} // namespace fendle
