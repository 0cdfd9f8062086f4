#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace fendle
{

/** A window for an About panel that stays centred on the editor and closes on any click. */
class AboutWindow : public juce::DialogWindow,
                    public juce::ComponentMovementWatcher
{
public:
    /** The content is shown but not owned; the window takes its size. */
    AboutWindow (const juce::String& title, juce::Colour background, juce::Component* content, juce::Component* editor);
    ~AboutWindow() override;

    void visibilityChanged() override;
    void mouseDown (const juce::MouseEvent&) override;
    void closeButtonPressed() override;

    using juce::ComponentMovementWatcher::componentMovedOrResized;
    using juce::ComponentMovementWatcher::componentVisibilityChanged;
    void componentMovedOrResized (bool wasMoved, bool wasResized) override;
    void componentPeerChanged() override {}
    void componentVisibilityChanged() override {}

private:
    void centreOnEditor();

    juce::Component::SafePointer<juce::Component> editorComponent;
    juce::Component::SafePointer<juce::Component> contentComponent;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutWindow)
};

} // namespace fendle
