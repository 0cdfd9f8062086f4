#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace fendle
{
namespace FileTreeFileSelector
{

/** Selects a folder deep inside a file tree whose levels are still being scanned: every 10 ms
    it selects the target and opens the selected item, once per component of the target's path,
    then scrolls the selection into view. It stops early when the tree goes. */
class SelectDeeplyNestedFile : public juce::Timer
{
public:
    SelectDeeplyNestedFile (juce::FileTreeComponent& tree, const juce::File& target);
    ~SelectDeeplyNestedFile() override;

    const juce::File& getTarget() const noexcept { return target; }
    int getRemainingAttempts() const noexcept     { return attempts; }

    void timerCallback() override;

    /** Path components on this platform's separator: a backslash is part of a Linux name. */
    static int countPathComponents (const juce::File& file);

private:
    juce::Component::SafePointer<juce::FileTreeComponent> tree;
    juce::File target;
    int attempts = 0;

    JUCE_DECLARE_NON_COPYABLE (SelectDeeplyNestedFile)
};

} // namespace FileTreeFileSelector
} // namespace fendle
