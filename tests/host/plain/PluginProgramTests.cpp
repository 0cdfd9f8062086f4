// A host asks for a program as it loads the plug-in (JUCE's VST2 hosting asks for program 0 right
// after effOpen), then restores its session. Without an editor the host's thread is not the
// plug-in's message thread, where the program's load is posted and runs later.
#include "PlainVst2Host.h"

#include <dlfcn.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace
{
    using ombrel::test::plain::PluginMain;

    // What the plug-in reported to the host, from any of its threads.
    std::mutex reportsLock;
    std::vector<std::pair<int, float>> reports;

    intptr_t hostCallback (AEffect*, int opcode, int index, intptr_t, void*, float value)
    {
        if (opcode == audioMasterAutomate)
        {
            const std::lock_guard<std::mutex> lock (reportsLock);
            reports.emplace_back (index, value);
        }

        return opcode == audioMasterVersion ? 2400 : 0;
    }

    void writePreset (const std::filesystem::path& file, const std::string& params)
    {
        std::filesystem::create_directories (file.parent_path());
        std::ofstream (file) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                "<Ombrel company=\"Halvex\" version=\"1.2.1\"><PARAMS " << params << "/></Ombrel>\n";
    }

    /** The state chunk: magic, text length, the XML text, a zero byte. */
    std::vector<char> chunkOf (const std::string& xml)
    {
        std::vector<char> chunk (8 + xml.size() + 1, 0);
        const std::uint32_t magic = 0x21324356, length = (std::uint32_t) xml.size();

        for (int i = 0; i < 4; ++i)
        {
            chunk[(size_t) i] = (char) ((magic >> (8 * i)) & 0xff);
            chunk[(size_t) i + 4] = (char) ((length >> (8 * i)) & 0xff);
        }

        std::memcpy (chunk.data() + 8, xml.data(), xml.size());
        return chunk;
    }

    int fail (int code, const std::string& why)
    {
        std::cerr << why << std::endl;
        return code;
    }

    int parameterIndex (AEffect* effect, const char* name)
    {
        for (int i = 0; i < effect->numParams; ++i)
        {
            char text[256] = {};
            effect->dispatcher (effect, effGetParamName, i, 0, text, 0.0f);

            if (std::strcmp (text, name) == 0)
                return i;
        }

        return -1;
    }

    /** Normalised values of Width (0..100 %) and Dry (-61..18 dB). */
    float widthValue (float percent) { return percent / 100.0f; }
    float dryValue (float decibels)  { return (decibels + 61.0f) / 79.0f; }

    int programAskedForBeforeARestore (const std::string& folder)
    {
        ombrel::test::plain::useFolder (folder);

        // Program 0 is Wide; two markers keep Width as the session has it and move Dry.
        const auto presets = ombrel::test::plain::userPresetsFolder (folder);
        writePreset (presets / "1 Wide.hxpreset", "width=\"80.0\"");
        writePreset (presets / "2 Marker.hxpreset", "width=\"25.0\" dry=\"-20.0\"");
        writePreset (presets / "3 Marker.hxpreset", "width=\"25.0\" dry=\"-10.0\"");
        const float markerDry[] = { dryValue (-20.0f), dryValue (-10.0f) };

        auto* library = dlopen (OMBREL_VST2_PATH, RTLD_NOW | RTLD_LOCAL);
        auto pluginMain = library != nullptr ? reinterpret_cast<PluginMain> (dlsym (library, "VSTPluginMain")) : nullptr;
        auto* effect = pluginMain != nullptr ? pluginMain (hostCallback) : nullptr;

        if (effect == nullptr)
            return fail (10, "the plug-in does not load");

        effect->dispatcher (effect, effOpen, 0, 0, nullptr, 0.0f);
        const auto opened = std::chrono::steady_clock::now();

        const auto session = chunkOf ("<Ombrel><PARAMS width=\"25.0\" dry=\"-5.0\"/></Ombrel>");
        const auto restoreSession = [&]
        {
            effect->dispatcher (effect, effSetChunk, 0, (intptr_t) session.size(), (void*) session.data(), 0.0f);
        };

        // As JUCE's hosting loads a plug-in: program 0, then the session.
        effect->dispatcher (effect, effSetProgram, 0, 0, nullptr, 0.0f);
        restoreSession();

        const int width = parameterIndex (effect, "Width"), dry = parameterIndex (effect, "Dry");

        if (width < 0 || dry < 0 || effect->numPrograms != 3)
            return fail (11, "the parameters or programs are not there");

        char name[256] = {};
        effect->dispatcher (effect, effGetProgramNameIndexed, 0, 0, name, 0.0f);

        if (std::strcmp (name, "1 Wide") != 0)
            return fail (11, std::string ("program 0 is ") + name);

        // Programs are taken only once the instance is a second old.
        std::this_thread::sleep_until (opened + std::chrono::milliseconds (1100));

        int code = 0;

        for (int round = 0; round < 6 && code == 0; ++round)
        {
            effect->dispatcher (effect, effSetProgram, 0, 0, nullptr, 0.0f);
            restoreSession();

            {
                const std::lock_guard<std::mutex> lock (reportsLock);
                reports.clear();
            }

            // The plug-in's message thread loads programs in the order they were asked for: once
            // the marker's Dry has arrived, the program asked for before the restore has run.
            effect->dispatcher (effect, effSetProgram, 0, 1 + round % 2, nullptr, 0.0f);

            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (10);
            bool markerLoaded = false, widthMoved = false;

            while (! markerLoaded && std::chrono::steady_clock::now() < deadline)
            {
                std::this_thread::sleep_for (std::chrono::milliseconds (2));
                const std::lock_guard<std::mutex> lock (reportsLock);

                for (auto& [index, value] : reports)
                {
                    markerLoaded = markerLoaded || (index == dry && std::abs (value - markerDry[round % 2]) < 1.0e-4f);
                    widthMoved = widthMoved || index == width;
                }
            }

            if (! markerLoaded)
                code = fail (12, "the marker program did not load within 10 s");
            else if (widthMoved || std::abs (effect->getParameter (effect, width) - widthValue (25.0f)) > 1.0e-4f)
                code = fail (13, "round " + std::to_string (round) + ": the program asked for before the restore loaded after it"
                                 " (Width " + std::to_string (effect->getParameter (effect, width)) + ")");
        }

        effect->dispatcher (effect, effClose, 0, 0, nullptr, 0.0f);
        return code;
    }
}

// The session's values stand: a program asked for before the host restored its state never lands
// over it, however late the plug-in's message thread gets to it.
TEST (PluginPrograms, Vst2SessionRestoredAfterAProgramChangeStands)
{
    EXPECT_EQ (ombrel::test::plain::runInChildProcess (programAskedForBeforeARestore), 0);
}
