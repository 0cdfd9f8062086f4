/*
 * Makes one uniquely named temporary root per process, holding home/.config and share folders. It
 * points HOME and the XDG variables at that root and deletes it at exit. getTestRoot hands the
 * root to other helpers. ScopedTempFolder makes fresh folders under its tmp child, and
 * ScopedDataDirs swaps XDG_DATA_DIRS for one scope.
 */
#include "support/TestEnvironment.h"

#include <cstdlib>

namespace ombrel::test
{

namespace
{
    juce::File& root()
    {
        // A default File marks "not isolated yet".
        static juce::File folder;
        return folder;
    }
}

void isolateUserFolders()
{
    // Repeat calls keep the first root and its variables.
    if (root() != juce::File())
        return;

    // Millisecond time plus a random hex number keeps test processes running at once from sharing
    // a root.
    root() = juce::File::getSpecialLocation (juce::File::tempDirectory)
                 .getChildFile ("ombrel-test-" + juce::String (juce::Time::currentTimeMillis())
                                + "-" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt()));
    root().createDirectory();

    auto home = root().getChildFile ("home");
    auto config = home.getChildFile (".config");
    auto data = root().getChildFile ("share");
    // createDirectory also makes missing parents, so home comes into being here too.
    config.createDirectory();
    data.createDirectory();

    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    setenv ("XDG_CONFIG_HOME", config.getFullPathName().toRawUTF8(), 1);
    setenv ("XDG_DATA_DIRS", data.getFullPathName().toRawUTF8(), 1);
    setenv ("XDG_DATA_HOME", home.getChildFile (".local/share").getFullPathName().toRawUTF8(), 1);

    // Runs only at normal process exit.
    std::atexit ([] { root().deleteRecursively(); });
}

juce::File getTestRoot()
{
    return root();
}

ScopedTempFolder::ScopedTempFolder()
    : folder (getTestRoot().getChildFile ("tmp").getNonexistentChildFile ("t", {}, false))
{
    folder.createDirectory();
}

ScopedTempFolder::~ScopedTempFolder()
{
    folder.deleteRecursively();
}

ScopedDataDirs::ScopedDataDirs (const juce::String& value)
    : previous (juce::SystemStats::getEnvironmentVariable ("XDG_DATA_DIRS", {}))
{
    setenv ("XDG_DATA_DIRS", value.toRawUTF8(), 1);
}

ScopedDataDirs::~ScopedDataDirs()
{
    // If the variable was unset before, it comes back set to an empty string.
    setenv ("XDG_DATA_DIRS", previous.toRawUTF8(), 1);
}

bool isDisplayAvailable()
{
    return juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isNotEmpty();
}

} // namespace ombrel::test
