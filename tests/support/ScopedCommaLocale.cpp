/*
 * Switches the process to fr_FR.UTF-8 after saving the current locale and LOCPATH. It first tries
 * the system's own locale. Failing that, it compiles the locale with localedef into the test root,
 * points LOCPATH at that folder and tries again. trySet accepts a locale only if its decimal point
 * is a comma. Otherwise it leaves failure set and active false.
 */
#include "support/ScopedCommaLocale.h"

#include "support/TestEnvironment.h"

#include <clocale>
#include <cstdlib>

namespace ombrel::test
{

ScopedCommaLocale::ScopedCommaLocale()
{
    // A null argument only queries. The text is copied because later setlocale calls may overwrite
    // the buffer it points to.
    if (const char* current = std::setlocale (LC_ALL, nullptr))
        previousLocale = current;

    if (const char* locPath = std::getenv ("LOCPATH"))
    {
        hadLocPath = true;
        previousLocPath = locPath;
    }

    if (trySet())
        return;

    // Compiled once per test process; the folder goes with the process's temporary root.
    const auto folder = getTestRoot().getChildFile ("locales");
    // setlocale looks for a folder named after the locale inside each LOCPATH folder, so the name
    // must be exactly localeName.
    const auto target = folder.getChildFile (localeName);

    if (! target.isDirectory())
    {
        folder.createDirectory();
        juce::ChildProcess localedef;

        if (! localedef.start (juce::StringArray { "localedef", "-i", "fr_FR", "-f", "UTF-8", target.getFullPathName() },
                               juce::ChildProcess::wantStdErr))
        {
            failure = "localedef could not be started: install Debian's locales package";
            return;
        }

        const auto output = localedef.readAllProcessOutput();

        // LC_NUMERIC is the category that carries the decimal point, so its file is the check that
        // the build worked.
        if (! localedef.waitForProcessToFinish (120000) || ! target.getChildFile ("LC_NUMERIC").existsAsFile())
        {
            failure = "localedef -i fr_FR -f UTF-8 made no locale (is Debian's locales package installed?): " + output;
            return;
        }
    }

    // LOCPATH names the parent folder, not the locale folder itself.
    setenv ("LOCPATH", folder.getFullPathName().toRawUTF8(), 1);

    if (! trySet())
        failure = "setlocale (LC_ALL, \"" + juce::String (localeName) + "\") failed with LOCPATH=" + folder.getFullPathName();
}

ScopedCommaLocale::~ScopedCommaLocale()
{
    // An empty saved name means the query failed, and "C" is used instead.
    std::setlocale (LC_ALL, previousLocale.empty() ? "C" : previousLocale.c_str());

    if (hadLocPath)
        setenv ("LOCPATH", previousLocPath.toRawUTF8(), 1);
    else
        unsetenv ("LOCPATH");
}

bool ScopedCommaLocale::trySet()
{
    // On failure the C library leaves the current locale unchanged, so nothing needs restoring
    // here.
    if (std::setlocale (LC_ALL, localeName) == nullptr)
        return false;

    const auto* conventions = std::localeconv();
    active = conventions != nullptr && juce::String (conventions->decimal_point) == ",";

    if (! active)
    {
        // A locale that set but kept "." is undone at once.
        std::setlocale (LC_ALL, previousLocale.empty() ? "C" : previousLocale.c_str());
        failure = juce::String (localeName) + " does not use a decimal comma here";
    }

    return active;
}

} // namespace ombrel::test
