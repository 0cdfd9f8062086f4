/*
 * Repaints a combo box whenever the mouse enters or leaves it or any of its child components.
 */
#include "framework/gui/lists/FendleExtendedComboBox.h"

namespace fendle
{

ExtendedComboBox::ExtendedComboBox() : juce::ComboBox (juce::String())
{
    // Listening to itself with nested children included brings child mouse events here too.
    addMouseListener (this, true);
}

ExtendedComboBox::~ExtendedComboBox()
{
    removeMouseListener (this);
}

void ExtendedComboBox::mouseEnter (const juce::MouseEvent& e)
{
    juce::ComboBox::mouseEnter (e);
    repaint();
}

void ExtendedComboBox::mouseExit (const juce::MouseEvent& e)
{
    juce::ComboBox::mouseExit (e);
    repaint();
}

} // namespace fendle
