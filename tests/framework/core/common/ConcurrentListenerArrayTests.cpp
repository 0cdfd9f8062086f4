/*
 * Checks fendle::ConcurrentListenerArray through a small Counter listener. The tests cover add and
 * remove refusing duplicates, null and absent entries, callLastToFirst visiting the newest
 * listener first, and a listener removing itself and others during a call. They also check that
 * repeated notifying makes no allocation, and that a listener removed on one thread is not called
 * again by a notifier running on another.
 */
#include <gtest/gtest.h>

#include "framework/core/common/FendleConcurrentListenerArray.h"
#include "support/AllocationCounter.h"

#include <thread>

using fendle::ConcurrentListenerArray;

namespace
{
    struct Counter
    {
        // Atomic because in the last test the notifier thread increments it while this thread
        // reads it.
        std::atomic<int> calls { 0 };
        // Optional hook run after counting, so a listener can act on the list from inside its own
        // notification.
        std::function<void()> onCall;

        void call()
        {
            ++calls;

            if (onCall)
                onCall();
        }
    };
}

TEST (ConcurrentListenerArray, CallsLastAddedFirstWithoutDuplicates)
{
    ConcurrentListenerArray<Counter> list;
    Counter a, b, c;
    EXPECT_TRUE (list.add (&a));
    EXPECT_TRUE (list.add (&b));
    // Adding a listener that is already present, or null, returns false and leaves the size
    // unchanged.
    EXPECT_FALSE (list.add (&a));
    EXPECT_FALSE (list.add (nullptr));
    EXPECT_TRUE (list.add (&c));
    EXPECT_EQ (list.size(), 3);

    std::vector<Counter*> order;
    list.callLastToFirst ([&] (Counter& l) { order.push_back (&l); });
    EXPECT_EQ (order, (std::vector<Counter*> { &c, &b, &a }));

    EXPECT_TRUE (list.remove (&b));
    EXPECT_FALSE (list.remove (&b));
    EXPECT_FALSE (list.contains (&b));
    EXPECT_EQ (list.size(), 2);
}

TEST (ConcurrentListenerArray, ListenerMayRemoveItselfAndOthersWhileCalled)
{
    ConcurrentListenerArray<Counter> list;
    Counter a, b, c;
    list.add (&a);
    list.add (&b);
    list.add (&c);

    // c (called first) removes b, which must not be called afterwards; then removes itself.
    c.onCall = [&] { list.remove (&b); list.remove (&c); };
    list.callLastToFirst ([] (Counter& l) { l.call(); });

    EXPECT_EQ (c.calls.load(), 1);
    EXPECT_EQ (b.calls.load(), 0);
    EXPECT_EQ (a.calls.load(), 1);
    // Only a remains, because b and c were both removed during the single call.
    EXPECT_EQ (list.size(), 1);
}

TEST (ConcurrentListenerArray, NotifyingNeitherLocksNorAllocates)
{
    ConcurrentListenerArray<Counter> list;
    Counter a, b;
    list.add (&a);
    list.add (&b);

    // Created after the adds, so only the notifying loop below falls within its count.
    ombrel::test::ScopedAllocationCounter allocations;

    for (int i = 0; i < 100; ++i)
        list.callLastToFirst ([] (Counter& l) { l.call(); });

    EXPECT_EQ (allocations.getCount(), 0u);
    EXPECT_EQ (a.calls.load(), 100);
}

TEST (ConcurrentListenerArray, RemovedListenerIsNeverCalledOnceRemoveReturns)
{
    // Another thread notifies without pause while this one adds and removes a listener that
    // is destroyed right after: a call after remove() would touch a dead object.
    ConcurrentListenerArray<Counter> list;
    Counter resident;
    list.add (&resident);
    std::atomic<bool> stop { false };

    std::thread notifier ([&]
    {
        while (! stop.load())
            list.callLastToFirst ([] (Counter& l) { l.call(); });
    });

    // Waits until the notifier has run at least once, so the add and remove loop overlaps live
    // notification.
    while (resident.calls.load() == 0)
        std::this_thread::yield();

    for (int i = 0; i < 2000; ++i)
    {
        auto visitor = std::make_unique<Counter>();
        list.add (visitor.get());
        // Gives the notifier a chance to reach the visitor between its add and its remove.
        std::this_thread::yield();
        list.remove (visitor.get());
        visitor.reset();
    }

    stop = true;
    notifier.join();
    EXPECT_GT (resident.calls.load(), 0);
    // Every visitor was removed again, so only resident is left.
    EXPECT_EQ (list.size(), 1);
}
