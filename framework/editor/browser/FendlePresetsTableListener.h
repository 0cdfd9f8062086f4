#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace fendle
{

class PresetsTable;

/** Row events of a presets table; the path is the row's full path. */
class PresetsTableListener
{
public:
    virtual ~PresetsTableListener() = default;

    virtual void presetDoubleClicked (const juce::MouseEvent& e, PresetsTable* table, const juce::String& path) = 0;
    virtual void presetClicked (const juce::MouseEvent& e, PresetsTable* table, const juce::String& path) = 0;
    virtual void presetReturnKeyPressed (PresetsTable* table, const juce::String& path) = 0;
    /** The path is empty when no row is selected. */
    virtual void selectedPresetChanged (PresetsTable* table, const juce::String& path) = 0;
    virtual void presetRenamed (PresetsTable* table, const juce::String& path, const juce::String& newName) = 0;
    virtual void presetMouseEnter (const juce::MouseEvent& e, PresetsTable* table, const juce::String& path) = 0;
    virtual void presetMouseExit (const juce::MouseEvent& e, PresetsTable* table, const juce::String& path) = 0;
};

} // namespace fendle
