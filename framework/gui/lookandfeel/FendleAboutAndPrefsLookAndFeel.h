#pragma once

#include "framework/gui/lookandfeel/FendlePluginWindowsLookAndFeel.h"

namespace fendle
{

/** The look-and-feel of the tabbed settings and About windows: a two-tone window background and
    flat tabs. */
class AboutAndPrefsLookAndFeel : public PluginWindowsLookAndFeel
{
public:
    AboutAndPrefsLookAndFeel();
    ~AboutAndPrefsLookAndFeel() override;

    void fillResizableWindowBackground (juce::Graphics&, int w, int h, const juce::BorderSize<int>&,
                                        juce::ResizableWindow&) override;

    void drawTabButton (juce::TabBarButton&, juce::Graphics&, bool isMouseOver, bool isMouseDown) override;
    void drawTabAreaBehindFrontButton (juce::TabbedButtonBar&, juce::Graphics&, int w, int h) override;

protected:
    void applyAccentDerivedColours() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutAndPrefsLookAndFeel)
};

} // namespace fendle
