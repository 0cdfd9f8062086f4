#include "framework/editor/FendleMessageThreadCalls.h"
#include "tests/framework/editor/EditorTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

using fendle::MessageThreadCalls;
using fendle::test::runMessageLoop;

namespace
{
    // Queues each number's call from a thread of its own, as a host's state load would.
    void callFromAnotherThread (MessageThreadCalls& calls, std::vector<int>& ran, const std::vector<int>& numbers)
    {
        std::thread other ([&calls, &ran, &numbers]
        {
            for (int n : numbers)
                calls.call ([&ran, n] { ran.push_back (n); });
        });
        other.join();
    }
}

TEST (MessageThreadCalls, QueuedCallsRunOnceInOrderAndBeforeALaterMessageThreadCall)
{
    MessageThreadCalls calls;
    std::vector<int> ran;   // only the message thread touches it

    callFromAnotherThread (calls, ran, { 1, 2 });
    EXPECT_TRUE (ran.empty());
    runMessageLoop();
    EXPECT_EQ (ran, (std::vector<int> { 1, 2 }));

    // Still waiting for its message when the message thread calls: the earlier call goes first.
    callFromAnotherThread (calls, ran, { 3 });
    calls.call ([&ran] { ran.push_back (4); });
    EXPECT_EQ (ran, (std::vector<int> { 1, 2, 3, 4 }));

    runMessageLoop();
    EXPECT_EQ (ran, (std::vector<int> { 1, 2, 3, 4 }));
}

TEST (MessageThreadCalls, PendingCallsDieWithTheirOwner)
{
    std::vector<int> ran;
    auto calls = std::make_unique<MessageThreadCalls>();

    callFromAnotherThread (*calls, ran, { 1 });
    calls.reset();
    runMessageLoop();
    EXPECT_TRUE (ran.empty());
}
