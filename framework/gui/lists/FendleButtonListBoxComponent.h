#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace fendle
{

/** One row of a ButtonsListBox: a button filling the row; clicking it selects or deselects the
    row in the nearest box above. */
class ButtonListBoxComponent : public juce::Component,
                               public juce::Button::Listener
{
public:
    ButtonListBoxComponent (const juce::String& text, int buttonKind);
    ~ButtonListBoxComponent() override;

    juce::Button& getButton() noexcept { return *button; }
    int getButtonKind() const noexcept { return buttonKind; }

    int row = -1;

    void resized() override;
    void buttonClicked (juce::Button*) override;

private:
    std::unique_ptr<juce::Button> button;
    int buttonKind = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ButtonListBoxComponent)
};

} // namespace fendle
