#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class OmbrelProcessor;

namespace hx::ombrel
{

/** The About panel: a hidden child covering the whole editor, shown by the header logos and
    hidden again by any click; a click on the link also opens the maker's web page. */
class AboutComponent : public juce::Component
{
public:
    explicit AboutComponent (OmbrelProcessor& processor);
    ~AboutComponent() override;

    /** The maker's web address the link opens (the update server of the build). */
    static juce::String getWebAddress();

    juce::Label& getTitleLabel() noexcept   { return titleLabel; }
    juce::Label& getVersionLabel() noexcept { return versionLabel; }
    juce::Label& getHeadingLabel() noexcept { return headingLabel; }
    juce::Label& getCreditsLabel() noexcept { return creditsLabel; }
    juce::Label& getLinkLabel() noexcept    { return linkLabel; }
    juce::Label& getBottomLabel() noexcept  { return bottomLabel; }

    /** Opens an address; tests replace it. */
    std::function<void (const juce::URL&)> openUrl = [] (const juce::URL& url) { url.launchInDefaultBrowser(); };

    void mouseDown (const juce::MouseEvent&) override;
    void lookAndFeelChanged() override { resized(); }
    void paint (juce::Graphics&) override;
    void resized() override;
    void colourChanged() override;

private:
    void applyColours();

    OmbrelProcessor& processor;
    const juce::Colour backgroundColour { 0xff121212 };
    juce::Label titleLabel, versionLabel, headingLabel, creditsLabel, linkLabel, bottomLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutComponent)
};

} // namespace hx::ombrel
