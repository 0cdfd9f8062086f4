/*
 * Declares the look-and-feel of the editor's extra windows, built on the framework's flat base. It
 * overrides the base's drawing hooks for text editors, combo boxes, buttons, tick boxes, title
 * bars and resizable windows. It also keeps a set of colour IDs in step with the accent: the
 * constructor fills them once and setAccentColour refills them.
 */
#pragma once

#include "framework/gui/lookandfeel/FendleFlatLookAndFeel.h"

namespace fendle
{

/** The look-and-feel of the editor's extra windows: light title bars and frames, rounded text
    editors and combo boxes, solid buttons and ticked boxes. */
class PluginWindowsLookAndFeel : public FendleFlatLookAndFeel
{
public:
    // Sets the fixed colours, then the accent-derived ones from the inherited accent.
    PluginWindowsLookAndFeel();
    ~PluginWindowsLookAndFeel() override;

    /** Also recomputes the colours this look-and-feel derives from the accent. */
    void setAccentColour (juce::Colour colour) override;

    //==============================================================================
    void fillTextEditorBackground (juce::Graphics&, int width, int height, juce::TextEditor&) override;
    void drawTextEditorOutline (juce::Graphics&, int width, int height, juce::TextEditor&) override;

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown,
                       int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox&) override;
    // Sizes the label to leave the arrow button area free and gives it the combo box font.
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&,
                           bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    // Uses the component's enabled state for alpha; isEnabled only picks the tick colour. The tick
    // grows or shrinks with the component's press or release progress.
    void drawTickBox (juce::Graphics&, juce::Component&, float x, float y, float w, float h,
                      bool ticked, bool isEnabled,
                      bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    // Rounds only the top corners; centres the icon and title unless drawTitleTextOnLeft is set,
    // keeping both inside the title space.
    void drawDocumentWindowTitleBar (juce::DocumentWindow&, juce::Graphics&, int w, int h,
                                     int titleSpaceX, int titleSpaceW, const juce::Image* icon,
                                     bool drawTitleTextOnLeft) override;

    void drawCornerResizer (juce::Graphics&, int w, int h, bool isMouseOver, bool isMouseDragging) override;
    // Draws nothing.
    void drawResizableFrame (juce::Graphics&, int w, int h, const juce::BorderSize<int>&) override;
    void fillResizableWindowBackground (juce::Graphics&, int w, int h, const juce::BorderSize<int>&,
                                        juce::ResizableWindow&) override;
    void drawResizableWindowBorder (juce::Graphics&, int w, int h, const juce::BorderSize<int>&,
                                    juce::ResizableWindow&) override;

protected:
    /** Sets the colours derived from the look-and-feel's current accent. */
    virtual void applyAccentDerivedColours();

private:
    // Prefers the accent set on the component itself over this look-and-feel's own.
    juce::Colour accentFor (const juce::Component& component) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginWindowsLookAndFeel)
};

} // namespace fendle
