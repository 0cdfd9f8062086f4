/*
 * Selects a file deep inside a file tree by trying again every 10 ms, once for each component of
 * its path. Each tick selects the target and opens whatever item ends up selected. After the last
 * try it scrolls the selection into view and stops.
 */
#include "framework/editor/browser/FendleFileTreeFileSelector.h"

namespace fendle
{
namespace FileTreeFileSelector
{

SelectDeeplyNestedFile::SelectDeeplyNestedFile (juce::FileTreeComponent& t, const juce::File& file)
    : tree (&t), target (file), attempts (countPathComponents (file))
{
    startTimer (10);
}

SelectDeeplyNestedFile::~SelectDeeplyNestedFile()
{
    stopTimer();
}

int SelectDeeplyNestedFile::countPathComponents (const juce::File& file)
{
    // For "/a/b/c.wav" the tokens are an empty string, "a", "b" and "c.wav". Removing the empty
    // string leaves 3 attempts.
    auto parts = juce::StringArray::fromTokens (file.getFullPathName(), juce::File::getSeparatorString(), {});
    parts.removeEmptyStrings();
    return parts.size();
}

void SelectDeeplyNestedFile::timerCallback()
{
    auto* fileTree = tree.getComponent();

    // The tree was deleted, so the timer stops without touching it.
    if (fileTree == nullptr)
    {
        stopTimer();
        return;
    }

    fileTree->setSelectedFile (target);
    auto* selected = fileTree->getSelectedItem (0);

    if (selected != nullptr)
        selected->setOpen (true);

    if (--attempts > 0)
        return;

    // Scrolling waits for the last attempt, when the deepest folder has had every chance to open.
    if (selected != nullptr)
        fileTree->scrollToKeepItemVisible (selected);

    stopTimer();
}

} // namespace FileTreeFileSelector
} // namespace fendle
