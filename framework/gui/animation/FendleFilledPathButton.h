/*
 * Declares a button that keeps three paths and path insets and takes its colour identifiers from
 * FilledPathButtonColourIds; painting goes through FilledPathButtonLookAndFeelMethods, which read
 * the paths and insets through the getters below.
 */
#pragma once

#include "framework/gui/colourids/FendleFilledPathButtonColourIds.h"
#include "framework/gui/lookandfeel/methods/FendleFilledPathButtonLookAndFeelMethods.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace fendle
{

/** A button that fills one of three paths (normal, on, highlighted); the look-and-feel draws it. */
class FilledPathButton : public juce::Button,
                         public FilledPathButtonColourIds
{
public:
    using FendleLookAndFeelMethods = FilledPathButtonLookAndFeelMethods;

    // All three paths start as copies of the one path given.
    FilledPathButton (const juce::String& name, const juce::Path& path);

    void setPaths (const juce::Path& normal, const juce::Path& on, const juce::Path& over);
    // The look-and-feel reads these through getPathInsets when it paints.
    void setPathInsets (const juce::BorderSize<int>& insets);

    const juce::Path& getNormalPath() const noexcept { return normalPath; }
    const juce::Path& getOnPath() const noexcept { return onPath; }
    const juce::Path& getOverPath() const noexcept { return overPath; }
    const juce::BorderSize<int>& getPathInsets() const noexcept { return pathInsets; }

protected:
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;

private:
    juce::Path normalPath, onPath, overPath;
    juce::BorderSize<int> pathInsets;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilledPathButton)
};

} // namespace fendle
