// In a host that holds no libX11 of its own, JUCE unloads libX11 with the plug-in's last instance,
// and the next instance finds it loaded again, often at another address.
#include "PlainVst2Host.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstring>

namespace
{
    using ombrel::test::plain::PluginMain;

    struct AddressRange
    {
        std::uintptr_t begin = 0, end = 0;
        bool isEmpty() const { return end <= begin; }
    };

    /** Where libX11 lies in the process now; empty when it is not loaded. */
    AddressRange findLibX11()
    {
        AddressRange range;

        dl_iterate_phdr ([] (dl_phdr_info* info, size_t, void* data)
        {
            if (info->dlpi_name == nullptr || std::strstr (info->dlpi_name, "/libX11.so") == nullptr)
                return 0;

            auto& found = *static_cast<AddressRange*> (data);

            for (int i = 0; i < info->dlpi_phnum; ++i)
            {
                const auto& header = info->dlpi_phdr[i];

                if (header.p_type != PT_LOAD)
                    continue;

                const auto begin = info->dlpi_addr + header.p_vaddr, end = begin + header.p_memsz;
                found.begin = found.isEmpty() ? begin : std::min (found.begin, (std::uintptr_t) begin);
                found.end = std::max (found.end, (std::uintptr_t) end);
            }

            return 1;
        }, &range);

        return range;
    }

    /** Makes every free page of the range unusable, so that a call into it faults and the
        loader places the next libX11 elsewhere. */
    void reserve (AddressRange range)
    {
        const auto page = (std::uintptr_t) sysconf (_SC_PAGESIZE);

        for (auto address = range.begin & ~(page - 1); address < range.end; address += page)
            mmap ((void*) address, page, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
    }

    intptr_t hostCallback (AEffect*, int opcode, int, intptr_t, void*, float)
    {
        return opcode == audioMasterVersion ? 2400 : 0;
    }

    /** Opens an instance of the plug-in and closes it; false when there is none. */
    bool openAndClose (PluginMain pluginMain)
    {
        auto* effect = pluginMain (hostCallback);

        if (effect == nullptr)
            return false;

        effect->dispatcher (effect, effOpen, 0, 0, nullptr, 0.0f);
        effect->dispatcher (effect, effClose, 0, 0, nullptr, 0.0f);
        return true;
    }

    /** The scenario, in a child process; its exit code says how far it got. */
    int reloadAfterLibX11WasUnloaded (const std::string& folder)
    {
        ombrel::test::plain::useFolder (folder);

        // Kept loaded, as hosts keep a plug-in's library between its instances.
        auto* library = dlopen (OMBREL_VST2_PATH, RTLD_NOW | RTLD_LOCAL);
        auto pluginMain = library != nullptr ? reinterpret_cast<PluginMain> (dlsym (library, "VSTPluginMain")) : nullptr;

        if (pluginMain == nullptr)
            return 10;

        if (! findLibX11().isEmpty())
            return 11;

        auto* effect = pluginMain (hostCallback);

        if (effect == nullptr)
            return 12;

        effect->dispatcher (effect, effOpen, 0, 0, nullptr, 0.0f);
        const auto firstLibX11 = findLibX11();
        effect->dispatcher (effect, effClose, 0, 0, nullptr, 0.0f);

        if (firstLibX11.isEmpty())
            return 13;

        if (! findLibX11().isEmpty())
            return 14;

        reserve (firstLibX11);

        if (! openAndClose (pluginMain) || ! openAndClose (pluginMain))
            return 15;

        return 0;
    }
}

// The plug-in's X error gate kept the address of libX11's hook setter from the first instance: the
// next instance, after libX11 had been unloaded and loaded again elsewhere, called into whatever
// lay at the old address (a crash in any host that loads libX11 only through its plug-ins).
TEST (PluginReload, Vst2OpensAgainAfterLibX11WasUnloadedAndItsOldAddressesMadeUnusable)
{
    if (std::getenv ("DISPLAY") == nullptr)
        GTEST_SKIP() << "needs an X server";

    const auto code = ombrel::test::plain::runInChildProcess (reloadAfterLibX11WasUnloaded);
    ASSERT_GE (code, 0);

    const char* const meanings[] = { "", "the plug-in does not load", "libX11 is loaded before the plug-in",
                                     "no instance", "the instance did not load libX11",
                                     "libX11 stays loaded after the last instance" };
    EXPECT_EQ (code, 0) << (code >= 10 && code <= 14 ? meanings[code - 9] : "an instance after the reload failed");
}
