#include "framework/gui/windows/FendleNonModalTopWindow.h"

#include "framework/core/platform/FendleForegroundQuery.h"

#include <utility>

namespace fendle
{

namespace
{
    constexpr int windowTitleBarHeight = 20;
    constexpr int foregroundCheckIntervalMs = 61;
    const char* const workaroundButtonName = "dialogWorkaroundTb";
}

// Neither form takes a desktop peer while it is built: a peer made before the window is shown, or
// before its owner puts it inside the editor, opens an X window in a host that never asked for
// one (and, with no window manager, ends a plug-in's process on the first X error). A window
// left without a parent becomes a desktop window when it is first shown.
NonModalTopWindow::NonModalTopWindow (const juce::String& title, juce::Colour background)
    : juce::DialogWindow (title, background, false, false, 1.0f),
      alwaysOnTop (true),
      foregroundQuery (&ForegroundQuery::getSystemQuery())
{
    initialise (background);
}

NonModalTopWindow::NonModalTopWindow (const juce::String& title, juce::Colour background,
                                      juce::Component* content, juce::Component* owner, bool,
                                      bool shouldBeAlwaysOnTop, juce::Component* editor)
    : juce::DialogWindow (title, background, false, false, 1.0f),
      editorComponent (editor),
      ownerComponent (owner),
      alwaysOnTop (shouldBeAlwaysOnTop),
      foregroundQuery (&ForegroundQuery::getSystemQuery())
{
    initialise (background);

    if (content != nullptr)
        setContentNonOwned (content, false);

    setDropShadowEnabled (false);
}

NonModalTopWindow::~NonModalTopWindow()
{
    stopTimer();
    listeners.clear();
}

void NonModalTopWindow::initialise (juce::Colour background)
{
    setTitleBarHeight (windowTitleBarHeight);
    setUsingNativeTitleBar (false);
    setTitleBarButtonsRequired (juce::DocumentWindow::closeButton, false);

    if (alwaysOnTop)
        startTimer (foregroundCheckIntervalMs);

    setColour (juce::ResizableWindow::backgroundColourId, background);
    setOpaque (false);
}

void NonModalTopWindow::setOwnerComponent (juce::Component* newOwner)
{
    ownerComponent = newOwner;
}

void NonModalTopWindow::setContentBorder (const juce::BorderSize<int>& border)
{
    contentBorder = border;
    resized();
}

void NonModalTopWindow::setForegroundQuery (ForegroundQuery* query)
{
    foregroundQuery = query != nullptr ? query : &ForegroundQuery::getSystemQuery();
}

void NonModalTopWindow::addListener (Listener* listener)
{
    listeners.addIfNotAlreadyThere (listener);
}

void NonModalTopWindow::removeListener (Listener* listener)
{
    listeners.removeFirstMatchingValue (listener);
}

void NonModalTopWindow::setWindowVisible (bool shouldBeVisible)
{
    if (shouldBeVisible)
    {
        // A window the foreground timer has hidden is still shown as far as the editor goes:
        // it comes back without disabling anything a second time.
        if (! isVisible())
        {
            if (getParentComponent() == nullptr && ! isOnDesktop())
                addToDesktop();

            if (alwaysOnTop)
                setAlwaysOnTop (true);

            if (! shownByUser)
            {
                if (ownerComponent != nullptr)
                    centreAroundComponent (ownerComponent, getWidth(), getHeight());

                disableEditor();
            }

            setEnabled (true);
            shownByUser = true;
            setVisible (true);
        }

        // To the front with the keyboard focus, but a component inside that took the focus
        // while the window became visible (the save form's name field) keeps it. For a child of
        // the editor the dependency's toFront (true) would always take the focus for the window
        // itself. A desktop window asks the window system for the keys and hands them on when
        // they arrive (grabKeyboardFocusFor).
        if (isOnDesktop())
        {
            toFront (false);

            if (! hasKeyboardFocus (true))
                if (auto* peer = getPeer())
                    peer->grabFocus();
        }
        else
        {
            toFront (! hasKeyboardFocus (true));
        }

        return;
    }

    // Hidden by the foreground timer still counts as shown: the editor must be given back.
    if (! isVisible() && ! shownByUser)
        return;

    if (alwaysOnTop)
        setAlwaysOnTop (false);

    focusTarget = nullptr;
    handOnArrivingKeys = false;
    shownByUser = false;
    setVisible (false);
    restoreEditor();
}

void NonModalTopWindow::grabKeyboardFocusFor (juce::Component& target)
{
    focusTarget = &target;
    handOnArrivingKeys = isOnDesktop() && ! hasKeyboardFocus (true);

    if (! handOnArrivingKeys)
    {
        target.grabKeyboardFocus();
        return;
    }

    // The keys are in another window. Taken for a component here at once, they would not last:
    // the window system's focus event, arriving later, gives them back to the component that
    // held them when they last left this window. Ask the window system instead, and hand them
    // on when they arrive.
    if (auto* peer = getPeer())
        peer->grabFocus();
}

void NonModalTopWindow::focusGained (FocusChangeType cause)
{
    juce::DialogWindow::focusGained (cause);

    // The window itself holds the keys (the window system gave them to it, or the dependency
    // took them for it when it became visible): they belong to what was asked for, unless the
    // user clicked the window's frame.
    handOnArrivingKeys = false;

    if (cause != focusChangedByMouseClick)
        giveKeysToTarget();
}

void NonModalTopWindow::focusOfChildComponentChanged (FocusChangeType cause)
{
    juce::DialogWindow::focusOfChildComponentChanged (cause);

    // The keys came back to a component inside. Only the first arrival after a request is
    // handed on: later ones (the user back from another application) stay where the user left
    // them, and so does a click.
    if (hasKeyboardFocus (true) && std::exchange (handOnArrivingKeys, false) && cause != focusChangedByMouseClick)
        giveKeysToTarget();
}

void NonModalTopWindow::giveKeysToTarget()
{
    if (auto* target = focusTarget.getComponent())
        if (isParentOf (target) && target->isShowing() && ! target->hasKeyboardFocus (false))
            target->grabKeyboardFocus();
}

void NonModalTopWindow::disableEditor()
{
    changedStates.clear();

    auto* editor = editorComponent.getComponent();

    if (editor == nullptr)
        return;

    const auto change = [this] (juce::Component& c, bool enabled)
    {
        if (c.isEnabled() != enabled)
        {
            changedStates.push_back ({ &c, c.isEnabled() });
            c.setEnabled (enabled);
        }
    };

    if (editor->isParentOf (this))
    {
        for (auto* child : editor->getChildren())
        {
            if (child == this || child->isParentOf (this))
                change (*child, true);
            else if (child->getName() != workaroundButtonName)
                change (*child, false);
        }
    }
    else
    {
        change (*editor, false);
    }
}

void NonModalTopWindow::restoreEditor()
{
    // Last changed first, so a component changed twice ends in its first state.
    for (auto it = changedStates.rbegin(); it != changedStates.rend(); ++it)
        if (auto* c = it->component.getComponent())
            c->setEnabled (it->wasEnabled);

    changedStates.clear();
}

juce::BorderSize<int> NonModalTopWindow::getContentComponentBorder()
{
    const auto border = juce::DialogWindow::getContentComponentBorder();

    return { border.getTop() + contentBorder.getTop(), border.getLeft() + contentBorder.getLeft(),
             border.getBottom() + contentBorder.getBottom(), border.getRight() + contentBorder.getRight() };
}

void NonModalTopWindow::closeButtonPressed()
{
    juce::Component::SafePointer<juce::Component> self (this);
    setWindowVisible (false);

    // Re-read the size after each call: a listener may leave the list.
    for (int i = listeners.size(); --i >= 0;)
    {
        if (self == nullptr)
            return;

        if (i < listeners.size())
            listeners.getUnchecked (i)->nonModalWindowClosed (this);
    }
}

void NonModalTopWindow::timerCallback()
{
    if (! shownByUser)
        return;

    if (! foregroundQuery->isProcessInForeground())
    {
        // shownByUser stays set: the window comes back with the host.
        if (isVisible())
            setVisible (false);

        return;
    }

    if (! isVisible())
        setVisible (true);
}

} // namespace fendle
