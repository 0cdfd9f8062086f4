#pragma once

#include <functional>
#include <vector>

#include <juce_events/juce_events.h>

namespace fendle
{

/** Runs a call at once on the message thread; from any other thread (a host loading a state)
    it only queues the call, which the message thread runs later in order. Owned by the
    component whose calls it runs: pending calls die with it. */
class MessageThreadCalls : private juce::AsyncUpdater
{
public:
    MessageThreadCalls() = default;
    ~MessageThreadCalls() override { cancelPendingUpdate(); }

    void call (std::function<void()> fn)
    {
        if (juce::MessageManager::existsAndIsCurrentThread())
        {
            // Keep the order: anything queued earlier runs first.
            runPending();
            fn();
            return;
        }

        {
            const juce::ScopedLock sl (lock);
            pending.push_back (std::move (fn));
        }

        triggerAsyncUpdate();
    }

    /** Message thread: runs what other threads queued. */
    void runPending()
    {
        std::vector<std::function<void()>> calls;

        {
            const juce::ScopedLock sl (lock);
            calls.swap (pending);
        }

        for (auto& fn : calls)
            fn();
    }

private:
    void handleAsyncUpdate() override { runPending(); }

    juce::CriticalSection lock;
    std::vector<std::function<void()>> pending;

    JUCE_DECLARE_NON_COPYABLE (MessageThreadCalls)
};

} // namespace fendle
