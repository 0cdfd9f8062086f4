#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>
#include <thread>

namespace fendle
{

/** A listener list that any thread may notify without locking or allocating (the audio thread
    among them) while other threads add and remove listeners.

    The listeners live in an immutable snapshot published through an atomic pointer. A notifier
    marks itself busy in one of a fixed set of slots for the length of its pass and re-reads the
    snapshot before each call. Adding or removing publishes a new snapshot and then waits until
    every pass that another thread had begun has ended: once remove() returns, no thread can still
    call the removed listener, so its owner may delete it. Writers take a lock that notifiers never
    touch. A listener may add or remove listeners, itself included, from inside its own call.
*/
template <typename ListenerType>
class ConcurrentListenerArray
{
public:
    ConcurrentListenerArray() = default;

    ~ConcurrentListenerArray()
    {
        delete current.load();
    }

    /** Appends the listener unless it is null or already there; false when nothing changed. */
    bool add (ListenerType* listener)
    {
        if (listener == nullptr)
            return false;

        Snapshot* old = nullptr;

        {
            const juce::SpinLock::ScopedLockType sl (writeLock);
            auto* list = current.load();

            if (list != nullptr && list->contains (listener))
                return false;

            auto* next = new Snapshot (list, list != nullptr ? list->size + 1 : 1);
            next->items[next->size - 1] = listener;
            old = current.exchange (next);
        }

        retire (old);
        return true;
    }

    /** Removes the listener; when this returns no other thread is still calling it. */
    bool remove (ListenerType* listener)
    {
        Snapshot* old = nullptr;

        {
            const juce::SpinLock::ScopedLockType sl (writeLock);
            auto* list = current.load();

            if (list == nullptr || ! list->contains (listener))
                return false;

            Snapshot* next = nullptr;

            if (list->size > 1)
            {
                next = new Snapshot (nullptr, list->size - 1);
                int n = 0;

                for (int i = 0; i < list->size; ++i)
                    if (list->items[i] != listener)
                        next->items[n++] = list->items[i];
            }

            old = current.exchange (next);
        }

        retire (old);
        return true;
    }

    int size() const noexcept
    {
        const Pass pass (*this);
        auto* list = current.load();
        return list != nullptr ? list->size : 0;
    }

    bool contains (ListenerType* listener) const noexcept
    {
        const Pass pass (*this);
        auto* list = current.load();
        return list != nullptr && list->contains (listener);
    }

    /** Calls every listener, last added first. Never locks or allocates. A listener removed
        during the pass is not called afterwards; one added during the pass may be skipped. */
    template <typename Callback>
    void callLastToFirst (Callback&& callback) const
    {
        const Pass pass (*this);

        for (int i = -1, first = 1;; first = 0)
        {
            auto* list = current.load();
            const int n = list != nullptr ? list->size : 0;
            i = first ? n - 1 : i - 1;

            if (i >= n)
                i = n - 1;

            if (i < 0)
                break;

            callback (*list->items[i]);
        }
    }

private:
    struct Snapshot
    {
        Snapshot (const Snapshot* source, int sizeIn) : size (sizeIn), items (sizeIn)
        {
            if (source != nullptr)
                for (int i = 0; i < source->size; ++i)
                    items[i] = source->items[i];
        }

        bool contains (ListenerType* l) const noexcept
        {
            for (int i = 0; i < size; ++i)
                if (items[i] == l)
                    return true;

            return false;
        }

        const int size;
        juce::HeapBlock<ListenerType*> items;
    };

    static constexpr int numSlots = 16;

    /** A slot's state counts up by one when a pass takes it and again when the pass ends, so an
        odd state is busy and any change of state means the pass seen earlier is over. */
    struct Slot
    {
        std::atomic<std::uint64_t> state { 0 };
        std::atomic<void*> owner { nullptr };
    };

    class Pass
    {
    public:
        explicit Pass (const ConcurrentListenerArray& a) noexcept : array (a)
        {
            for (int i = 0; i < numSlots; ++i)
            {
                auto& slot = array.slots[i];
                auto state = slot.state.load();

                if ((state & 1) == 0 && slot.state.compare_exchange_strong (state, state + 1))
                {
                    slot.owner.store (juce::Thread::getCurrentThreadId());
                    index = i;
                    return;
                }
            }

            array.overflowPasses.fetch_add (1);
        }

        ~Pass()
        {
            if (index < 0)
            {
                array.overflowPasses.fetch_sub (1);
                return;
            }

            auto& slot = array.slots[index];
            slot.owner.store (nullptr);
            slot.state.fetch_add (1);
        }

    private:
        const ConcurrentListenerArray& array;
        int index = -1;
    };

    /** Waits until every pass begun by another thread before the new snapshot was published has
        ended, then frees the old snapshot. Passes of this thread re-read the snapshot before each
        call, so they never touch the old one again. */
    void retire (Snapshot* old)
    {
        const auto me = juce::Thread::getCurrentThreadId();

        for (auto& slot : slots)
        {
            const auto seen = slot.state.load();

            if ((seen & 1) == 0 || slot.owner.load() == me)
                continue;

            for (int spins = 0; slot.state.load() == seen; ++spins)
                if (spins > 20)
                    std::this_thread::yield();
        }

        for (int spins = 0; overflowPasses.load() > 0; ++spins)
            if (spins > 20)
                std::this_thread::yield();

        delete old;
    }

    std::atomic<Snapshot*> current { nullptr };
    mutable Slot slots[numSlots];
    mutable std::atomic<int> overflowPasses { 0 };
    juce::SpinLock writeLock;

    JUCE_DECLARE_NON_COPYABLE (ConcurrentListenerArray)
};

} // namespace fendle
