#pragma once

#include <functional>

#include <juce_gui_basics/juce_gui_basics.h>

#include "framework/gui/colourids/FendleAboutComponentColourIds.h"
#include "framework/gui/lookandfeel/methods/FendleAboutComponentLookAndFeelMethods.h"

namespace fendle
{

/** The framework's About panel: a main text, a second text, a bottom line and three links that
    open their web addresses. The look-and-feel lays it out. */
class AboutComponent : public juce::Component,
                       public juce::Button::Listener,
                       public AboutComponentColourIds
{
public:
    using FendleLookAndFeelMethods = AboutComponentLookAndFeelMethods;
    using UrlOpener = std::function<void (const juce::URL&)>;

    static constexpr int numLinks = 3;

    AboutComponent();
    ~AboutComponent() override;

    juce::Label& getMainText() noexcept { return mainText; }
    juce::Label& getSecondText() noexcept { return secondText; }
    juce::Label& getBottomText() noexcept { return bottomText; }
    juce::TextButton& getLinkButton (int index) noexcept { return linkButtons[(size_t) juce::jlimit (0, numLinks - 1, index)]; }

    /** Out-of-range indices are ignored. */
    void setLink (int index, const juce::String& name, const juce::URL& address);

    /** Opens a link; the default browser unless replaced. */
    void setUrlOpener (UrlOpener opener);

    void paint (juce::Graphics&) override;
    void resized() override;
    void colourChanged() override;
    void buttonClicked (juce::Button*) override;

private:
    juce::Label mainText, secondText, bottomText;
    std::array<juce::TextButton, numLinks> linkButtons;
    std::array<juce::URL, numLinks> linkAddresses;
    UrlOpener urlOpener;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutComponent)
};

} // namespace fendle
