/*
 * Shows a preset manager's recent presets in a table above a preset information panel, with a
 * draggable bar between them. The table is given a pointer to the copy in recentFiles, which is
 * declared before it and so is already built. refresh copies the manager's list again and then
 * refreshes the table.
 */
#include "framework/editor/browser/FendleRecentPresetsTableComponent.h"

#include "framework/core/presets/FendlePresetFileManager.h"

namespace fendle
{

RecentPresetsTableComponent::RecentPresetsTableComponent (PresetFileManager* m)
    : manager (m),
      recentFiles (m != nullptr ? m->getRecentFiles() : juce::StringArray()),
      table (m, m != nullptr ? &recentFiles : nullptr)
{
    // Heights as fractions: the table takes 20–90 % (70 % preferred), the bar a fixed 8 pixels,
    // and the information panel 10–80 % (30 % preferred).
    layout.setItemLayout (0, -0.2, -0.9, -0.7);
    layout.setItemLayout (1, 8, 8, 8);
    layout.setItemLayout (2, -0.1, -0.8, -0.3);
    resizerBar = std::make_unique<juce::StretchableLayoutResizerBar> (&layout, 1, false);

    addAndMakeVisible (table);
    addAndMakeVisible (*resizerBar);
    addAndMakeVisible (presetInfo);
}

RecentPresetsTableComponent::~RecentPresetsTableComponent() = default;

void RecentPresetsTableComponent::refresh()
{
    if (manager != nullptr)
        recentFiles = manager->getRecentFiles();

    table.refresh();
}

void RecentPresetsTableComponent::resized()
{
    juce::Component* components[] = { &table, resizerBar.get(), &presetInfo };
    // Vertical layout starting 5 pixels down; the height shrinks by those 5 pixels and is clamped
    // at zero.
    layout.layOutComponents (components, 3, 0, 5, getWidth(), juce::jmax (0, getHeight() - 5), true, true);
}

} // namespace fendle
