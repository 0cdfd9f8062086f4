/*
 * Polls, on a timer started at construction, whether the host process is in the foreground, where
 * the editor's top-level window sits on screen and whether the display under the editor has a
 * hi-res scale, telling listeners only when one of these changes. The constructor runs one tick at
 * once, so the state is set before any listener joins, and addListener hands a newcomer the
 * current hi-res state. Position and scale are only checked while the host is in the foreground
 * and the editor still exists.
 */
#include "framework/core/services/FendlePluginMoveDetector.h"
#include "framework/core/platform/FendleForegroundQuery.h"

namespace fendle
{

PluginMoveDetector::PluginMoveDetector (juce::Component& editorToWatch, ForegroundQuery* foregroundQuery)
    : editor (&editorToWatch),
      foreground (foregroundQuery != nullptr ? *foregroundQuery : ForegroundQuery::getSystemQuery())
{
    timerCallback();
    startTimer (59);
}

PluginMoveDetector::~PluginMoveDetector()
{
    stopTimer();
    editor = nullptr;
    topLevel = nullptr;
    listeners.clear();
}

void PluginMoveDetector::addListener (Listener* listener)
{
    listener->hiResDisplayChanged (this, hiRes);
    listeners.add (listener);
}

void PluginMoveDetector::removeListener (Listener* listener)
{
    listeners.remove (listener);
}

bool PluginMoveDetector::isHiResScale (double scale) noexcept
{
    // The lower bound keeps a zero scale out, since fmod (0, 2) is 0; 2.0 and 4.0 give a remainder
    // of 0, while 1.5 and 3.0 give 1.5 and 1.0.
    return scale > 1.0 && std::fmod (scale, 2.0) == 0.0;
}

void PluginMoveDetector::timerCallback()
{
    const bool inForeground = foreground.isProcessInForeground();

    if (inForeground != hostInForeground)
    {
        hostInForeground = inForeground;
        // Listeners are told whether the host is in the background, hence the negation.
        listeners.call ([this, inForeground] (Listener& l) { l.hostFocusChanged (this, ! inForeground); });
    }

    if (! hostInForeground || editor == nullptr)
        return;

    // Looked up on every tick: the host may parent the editor after the first one.
    topLevel = editor->getTopLevelComponent();

    auto* peer = topLevel->getPeer();

    if (peer == nullptr)
        return;

    // The window's origin in screen coordinates; only a change of it counts as a move.
    const auto position = peer->localToGlobal (juce::Point<float>());

    if (position == lastPosition)
        return;

    lastPosition = position;
    listeners.call ([this] (Listener& l) { l.editorMoved (this); });

    // A listener's editorMoved may have deleted the editor, which nulls the SafePointer.
    if (editor == nullptr)
        return;

    // The scale is only rechecked after a move, since reaching another display takes one.
    const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (editor->getScreenBounds());
    const bool nowHiRes = display != nullptr && isHiResScale (display->scale);

    if (nowHiRes != hiRes)
    {
        hiRes = nowHiRes;
        listeners.call ([this, nowHiRes] (Listener& l) { l.hiResDisplayChanged (this, nowHiRes); });
    }
}

} // namespace fendle
