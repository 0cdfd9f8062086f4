#pragma once

#include <atomic>
#include <thread>

#include <juce_gui_basics/juce_gui_basics.h>

namespace fendle
{

/** The process-wide look-and-feel of one type, shared by every editor of the process.

    The first acquire makes the instance and the process default look-and-feel; the release that
    brings the count back to zero resets the default and deletes the instance. The count and the
    pointer are guarded by a spin lock: 20 tries, then a yield of the thread between tries.
    Acquire and release on the message thread.
*/
template <class LookAndFeelType>
class SharedLookAndFeel
{
public:
    static LookAndFeelType* acquire()
    {
        const Lock lock;

        if (count++ == 0)
        {
            instance = new LookAndFeelType();
            juce::LookAndFeel::setDefaultLookAndFeel (instance);
            // Typefaces resolved under the previous default would stay cached otherwise.
            juce::Typeface::clearTypefaceCache();
        }

        return instance;
    }

    static void release()
    {
        const Lock lock;

        if (count == 0)
            return;

        if (--count == 0)
        {
            juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
            juce::Typeface::clearTypefaceCache();
            delete instance;
            instance = nullptr;
        }
    }

    /** The instance while anybody holds it, else null. */
    static LookAndFeelType* get()
    {
        const Lock lock;
        return instance;
    }

    static int getUseCount()
    {
        const Lock lock;
        return count;
    }

private:
    struct Lock
    {
        Lock()
        {
            for (int attempt = 0; ! tryTake(); ++attempt)
                if (attempt >= 20)
                    std::this_thread::yield();
        }

        ~Lock() { locked.store (false, std::memory_order_release); }

        static bool tryTake()
        {
            bool expected = false;
            return locked.compare_exchange_strong (expected, true, std::memory_order_acquire);
        }
    };

    static inline std::atomic<bool> locked { false };
    static inline int count = 0;
    static inline LookAndFeelType* instance = nullptr;
};

} // namespace fendle
