#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace ombrel::test
{

/** What the X server shows of this on-screen component (or of this area of it), embedded windows
    of a hosted editor included (a component's own snapshot would leave them out). Invalid when it
    cannot be read. */
juce::Image captureFromXServer (juce::Component& component, juce::Rectangle<int> part = {});

/** Where the window that a hosted plug-in put inside this on-screen component's window lies, in
    the component's coordinates: JUCE's VST2 host on Linux may leave it at the window's top-left
    corner rather than at the component. Nothing when there is none or it cannot be read. */
std::optional<juce::Point<int>> findEmbeddedWindow (juce::Component& component);

/** A left click at this point of the component, sent through the X server as real input; the
    pointer then leaves for the screen's far corner unless it is to stay. settle runs after each
    step: the receivers' message loop. */
bool clickThroughXServer (juce::Component& component, juce::Point<int> position,
                          const std::function<void()>& settle, int button = 1, bool pointerStays = false);

/** The pointer moved to the screen's far corner, away from every window the tests open. */
bool movePointerAwayThroughXServer (const std::function<void()>& settle);

/** Whether the X server's keyboard focus is on a window inside this on-screen component's window
    (a hosted editor's own window, or one of its children): keys typed now reach the plug-in. */
bool holdsKeyboardFocusInside (juce::Component& component);

/** Whether the X server's keyboard focus is on a window of the screen other than this on-screen
    component's top-level window and the windows inside it: a desktop window of a hosted plug-in. */
bool keyboardFocusIsOutside (juce::Component& component);

/** The pointer moved to this point of the screen through the X server, no button held. */
bool moveThroughXServer (juce::Point<int> onScreen, const std::function<void()>& settle);

/** A left-button drag from one point of the component to another, sent through the X server in
    small steps as a hand moves; the pointer stays at the end. settle runs after each step. */
bool dragThroughXServer (juce::Component& component, juce::Point<int> from, juce::Point<int> to,
                         const std::function<void()>& settle);

/** A double click at this point of the component, sent through the X server; the pointer stays. */
bool doubleClickThroughXServer (juce::Component& component, juce::Point<int> position,
                                const std::function<void()>& settle);

/** Keys typed through the X server to whichever window has the keyboard: letters, digits and
    blanks, then the named keys ("Return", "BackSpace"..., "ctrl+a" with the control key held) one
    by one. settle runs after each key. */
bool typeThroughXServer (const juce::String& text, const juce::StringArray& namedKeys,
                         const std::function<void()>& settle);

} // namespace ombrel::test
