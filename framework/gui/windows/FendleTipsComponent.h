#pragma once

#include "framework/gui/windows/FendleDisplayTextComponent.h"

namespace fendle
{

/** A page of usage tips, each a bulleted paragraph. */
class TipsComponent : public juce::Component
{
public:
    TipsComponent();

    /** An empty tip is ignored; with rebuild the display shows the new list at once. */
    void addTip (const juce::String& tip, bool atFront, bool rebuild);

    const juce::String& getText() const noexcept { return text; }
    const juce::StringArray& getTips() const noexcept { return tips; }
    DisplayTextComponent& getDisplay() noexcept { return display; }

    /** When above 0, the text height follows the component: round (height x factor). */
    float fontHeightFactor = 0.0f;

    void resized() override;

private:
    void rebuildText();

    DisplayTextComponent display;
    juce::StringArray tips;
    const juce::String bullet { juce::String::charToString ((juce::juce_wchar) 0x2022) };
    juce::String text;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TipsComponent)
};

} // namespace fendle
