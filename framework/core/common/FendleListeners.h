#pragma once

#include <juce_core/juce_core.h>

namespace fendle
{

/** Calls every listener from the last added to the first. The index is checked against the
    array again before each call, so a listener may remove itself (or others) while called. */
template <typename ListenerType, typename Callback>
void callListenersLastToFirst (const juce::Array<ListenerType*>& listeners, Callback&& callback)
{
    for (int i = listeners.size(); --i >= 0;)
    {
        if (listeners.isEmpty())
            break;

        if (i >= listeners.size())
            i = listeners.size() - 1;

        callback (*listeners.getUnchecked (i));
    }
}

} // namespace fendle
