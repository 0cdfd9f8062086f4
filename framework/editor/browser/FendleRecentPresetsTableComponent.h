#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "framework/editor/browser/FendlePresetInfoComponent.h"
#include "framework/editor/browser/FendlePresetsTable.h"

namespace fendle
{

/** The recent page: the manager's recent presets over the preset information. The tabbed
    browser drives both. */
class RecentPresetsTableComponent : public juce::Component
{
public:
    explicit RecentPresetsTableComponent (PresetFileManager* manager);
    ~RecentPresetsTableComponent() override;

    PresetsTable& getTable() noexcept              { return table; }

    /** Takes the manager's recent list afresh and shows it. */
    void refresh();
    PresetInfoComponent& getPresetInfo() noexcept  { return presetInfo; }

    void resized() override;

private:
    PresetFileManager* manager = nullptr;
    // The table reads this copy on the message thread; the manager's list may change on a host thread.
    juce::StringArray recentFiles;
    PresetsTable table;
    PresetInfoComponent presetInfo;
    juce::StretchableLayoutManager layout;
    std::unique_ptr<juce::StretchableLayoutResizerBar> resizerBar;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RecentPresetsTableComponent)
};

} // namespace fendle
