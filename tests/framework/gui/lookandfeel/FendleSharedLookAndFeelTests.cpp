/*
 * Checks the reference counting of SharedLookAndFeel. The first acquire creates the instance and
 * makes it JUCE's default look-and-feel, later acquires return the same instance, and the last
 * release removes it and takes it out of the default. Its count is static state that other tests
 * in the same process would also see, so the test first asserts that nothing holds the instance
 * and finishes with the count back at zero.
 */
#include <gtest/gtest.h>

#include "framework/gui/lookandfeel/FendleLookAndFeel.h"
#include "framework/gui/lookandfeel/FendleSharedLookAndFeel.h"

namespace
{

using Shared = fendle::SharedLookAndFeel<fendle::FendleLookAndFeel>;

TEST (FendleSharedLookAndFeel, FirstUserMakesTheDefaultLastUserDeletesIt)
{
    ASSERT_EQ (Shared::get(), nullptr);

    auto* first = Shared::acquire();
    ASSERT_NE (first, nullptr);
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), first);

    auto* second = Shared::acquire();
    EXPECT_EQ (second, first);
    EXPECT_EQ (Shared::getUseCount(), 2);

    Shared::release();
    EXPECT_EQ (Shared::get(), first);
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), first);

    Shared::release();
    EXPECT_EQ (Shared::get(), nullptr);
    // After the last release the default is no longer any FendleLookAndFeel, so the released
    // instance is not left in place as the default.
    EXPECT_EQ (dynamic_cast<fendle::FendleLookAndFeel*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);

    // A release too many changes nothing; the next user makes a new instance.
    Shared::release();
    EXPECT_EQ (Shared::getUseCount(), 0);

    auto* again = Shared::acquire();
    EXPECT_NE (again, nullptr);
    EXPECT_EQ (Shared::getUseCount(), 1);
    // Releasing here leaves the count at zero for whatever runs next in the process.
    Shared::release();
}

} // namespace
