#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace fendle
{

class ForegroundQuery;

/** A window for dialogs that never runs a modal loop, so the host's audio and automation go on.

    Shown inside an editor, it disables the editor's other children instead, and gives back
    exactly the enabled state it changed when it hides. An always-on-top window stays above the
    host but hides while another application is in front, checked every 61 ms.
*/
class NonModalTopWindow : public juce::DialogWindow,
                          private juce::Timer
{
public:
    /** Told, last added first, when the close button is pressed. */
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void nonModalWindowClosed (NonModalTopWindow* window) = 0;
    };

    /** A window, always on top, with no content, editor or owner yet. It has no desktop peer until
        it is shown without a parent. */
    NonModalTopWindow (const juce::String& title, juce::Colour background);

    /** A window shown with the content (not owned) and centred on owner. It has no desktop peer
        while built: the caller adds it to the editor as a child, or it becomes a desktop window
        when shown without a parent. */
    NonModalTopWindow (const juce::String& title, juce::Colour background,
                       juce::Component* content, juce::Component* owner, bool unused,
                       bool alwaysOnTop, juce::Component* editor);

    ~NonModalTopWindow() override;

    void setOwnerComponent (juce::Component* newOwner);

    /** Added on each side to the frame and title bar around the content. */
    void setContentBorder (const juce::BorderSize<int>& border);

    /** The only way to show or hide these windows. */
    virtual void setWindowVisible (bool shouldBeVisible);

    /** Gives a component inside the window the keyboard focus. A desktop window whose keys are
        elsewhere (one being shown) asks the window system for them and hands them on once they
        arrive. */
    void grabKeyboardFocusFor (juce::Component& target);

    /** The editor the window disables while shown, and the component it centres on; either may be null. */
    juce::Component* getEditorComponent() const noexcept { return editorComponent.getComponent(); }
    juce::Component* getOwnerComponent() const noexcept  { return ownerComponent.getComponent(); }

    bool isShownByUser() const noexcept { return shownByUser; }
    bool isAlwaysOnTopWindow() const noexcept { return alwaysOnTop; }

    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    /** Where the foreground timer asks whether this process is in front; null means the system. */
    void setForegroundQuery (ForegroundQuery* query);

    juce::BorderSize<int> getContentComponentBorder() override;
    void closeButtonPressed() override;
    void timerCallback() override;
    void focusGained (FocusChangeType cause) override;
    void focusOfChildComponentChanged (FocusChangeType cause) override;

private:
    void initialise (juce::Colour background);
    void disableEditor();
    void restoreEditor();
    void giveKeysToTarget();

    struct ChangedState
    {
        juce::Component::SafePointer<juce::Component> component;
        bool wasEnabled;
    };

    juce::Component::SafePointer<juce::Component> editorComponent;
    juce::Component::SafePointer<juce::Component> ownerComponent;
    juce::Component::SafePointer<juce::Component> focusTarget;
    bool handOnArrivingKeys = false;
    juce::BorderSize<int> contentBorder;
    const bool alwaysOnTop;
    bool shownByUser = false;
    juce::Array<Listener*> listeners;
    ForegroundQuery* foregroundQuery;

    // What showing changed in the editor, so that hiding gives back exactly that.
    std::vector<ChangedState> changedStates;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NonModalTopWindow)
};

} // namespace fendle
