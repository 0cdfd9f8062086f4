#pragma once

#include "framework/gui/lookandfeel/FendleLookAndFeel.h"

namespace fendle
{

/** The flat, dark variant of the framework look-and-feel.

    Sliders are a thin track with round thumbs, tick boxes nested rounded squares with an
    animated core, button backgrounds show only while the mouse is on them or their animation
    runs, and path buttons may turn with their animation. Components showing a frozen parameter
    use the secondary accent where others use the accent.
*/
class FendleFlatLookAndFeel : public FendleLookAndFeel
{
public:
    enum ColourIds
    {
        trackColourId             = 0x0c098126,
        tickBoxBackgroundColourId = 0x0c098127,
        thumbColourId             = 0x0c098986
    };

    FendleFlatLookAndFeel();
    ~FendleFlatLookAndFeel() override;

    //==============================================================================
    /** Draws one slider thumb into the given square. */
    virtual void drawSliderThumbShape (juce::Graphics& g, juce::Rectangle<float> area, juce::Slider& slider, int thumbIndex);

    /** Draws a tick box; its colours come from the given look-and-feel's own table. */
    virtual void drawFlatTickBox (juce::Graphics& g, juce::Component& component, juce::Rectangle<float> area,
                                  juce::LookAndFeel& lookAndFeel, bool highlighted, bool ticked, bool down);

    /** The track thickness of a slider: about a fifth of its thumb radius, always odd. */
    int getSliderTrackThickness (juce::Slider& slider);

    //==============================================================================
    void drawScrollbar (juce::Graphics&, juce::ScrollBar&, int x, int y, int width, int height, bool isScrollbarVertical,
                        int thumbStartPosition, int thumbSize, bool isMouseOver, bool isMouseDown) override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&,
                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawTickBox (juce::Graphics&, juce::Component&, float x, float y, float w, float h,
                      bool ticked, bool isEnabled,
                      bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawDrawableButton (juce::Graphics&, juce::DrawableButton&,
                             bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    void drawTextEditorOutline (juce::Graphics&, int width, int height, juce::TextEditor&) override;

    int getPopupMenuBorderSize() override;

    void drawLabel (juce::Graphics&, juce::Label&) override;
    juce::Font getLabelFont (juce::Label&) override;

    void drawLinearSliderBackground (juce::Graphics&, int x, int y, int width, int height,
                                     float sliderPos, float minSliderPos, float maxSliderPos,
                                     juce::Slider::SliderStyle, juce::Slider&) override;
    void drawLinearSliderThumb (juce::Graphics&, int x, int y, int width, int height,
                                float sliderPos, float minSliderPos, float maxSliderPos,
                                juce::Slider::SliderStyle, juce::Slider&) override;
    int getSliderThumbRadius (juce::Slider&) override;
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;
    juce::Label* createSliderTextBox (juce::Slider&) override;
    juce::Slider::SliderLayout getSliderLayout (juce::Slider&) override;

    int getTabButtonOverlap (int tabDepth) override;
    void drawTabButton (juce::TabBarButton&, juce::Graphics&, bool isMouseOver, bool isMouseDown) override;
    void drawTabAreaBehindFrontButton (juce::TabbedButtonBar&, juce::Graphics&, int w, int h) override;

    /** The main text and bottom strip as in the base; the second text takes the band between
        them, and the links are not placed. */
    void layoutAboutComponent (AboutComponent&, juce::Label*, juce::Label*, juce::Component*, juce::Component*,
                               juce::Component*, juce::Label*) override;

    void drawFilledPathButton (juce::Graphics&, FilledPathButton&, bool shouldDrawButtonAsHighlighted,
                               bool shouldDrawButtonAsDown, const juce::BorderSize<int>& insets) override;

    //==============================================================================
    /** The value box of sliders. Inside a rotary slider it hands its mouse to the slider, so a
        value drawn inside a knob still turns the knob; its editor keeps the text centred. */
    class SliderLabelComp : public juce::Label
    {
    public:
        SliderLabelComp();

        void mouseDown (const juce::MouseEvent&) override;
        void mouseDrag (const juce::MouseEvent&) override;
        void mouseUp (const juce::MouseEvent&) override;
        void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

    protected:
        juce::TextEditor* createEditorComponent() override;

    private:
        juce::Slider* getRotarySlider() const;
    };

    //==============================================================================
    /** True when the component sits in a widget whose first parameter is frozen. */
    static bool isShowingFrozenParam (const juce::Component& component);

protected:
    /** Draws a tab's text in the given colour, laid out as the dependency lays out tab text
        (turned a quarter for side tabs). */
    void drawTabTextInColour (juce::TabBarButton& button, juce::Graphics& g, juce::Colour colour);

private:
    juce::Colour getSliderFillColour (juce::Slider& slider);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FendleFlatLookAndFeel)
};

} // namespace fendle
