// The plainest kind of VST2 host: it loads the built plug-in with dlopen and links no JUCE and no
// libX11, as a validator or a host that loads libX11 only through its plug-ins does. Without an
// editor the plug-in runs its messages on a thread of its own, beside the host's thread.
#pragma once

#include <gtest/gtest.h>

#define FST_DONT_DEPRECATE_UNKNOWN 1
#include <pluginterfaces/fst/aeffectx.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "OmbrelArtefacts.h"

namespace ombrel::test::plain
{

using PluginMain = AEffect* (*) (audioMasterCallback);

/** The plug-in's settings and presets stay in this folder. */
inline void useFolder (const std::string& folder)
{
    setenv ("HOME", folder.c_str(), 1);
    setenv ("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
    setenv ("XDG_DATA_DIRS", (folder + "/data").c_str(), 1);
}

/** The user presets folder of the plug-in while useFolder (folder) holds. */
inline std::filesystem::path userPresetsFolder (const std::string& folder)
{
    return std::filesystem::path (folder) / "config" / "Halvex" / "Ombrel" / "presets";
}

/** Runs a scenario in a child process of its own, in a fresh temporary folder, so that the
    plug-in's threads and libraries meet no other test's; its exit code says how far it got.
    Fails the test when the child died of a signal. */
inline int runInChildProcess (const std::function<int (const std::string& folder)>& scenario)
{
    char folder[] = "/tmp/ombrel-plain-host-XXXXXX";

    if (mkdtemp (folder) == nullptr)
    {
        ADD_FAILURE() << "no temporary folder";
        return -1;
    }

    const auto child = fork();

    if (child == 0)
        _exit (scenario (folder));

    int status = 0;
    const auto waited = child > 0 ? waitpid (child, &status, 0) : -1;
    std::filesystem::remove_all (folder);

    if (child < 0 || waited != child)
    {
        ADD_FAILURE() << "the host process could not be run";
        return -1;
    }

    if (WIFSIGNALED (status))
    {
        ADD_FAILURE() << "the host died of signal " << WTERMSIG (status);
        return -1;
    }

    return WIFEXITED (status) ? WEXITSTATUS (status) : -1;
}

} // namespace ombrel::test::plain
