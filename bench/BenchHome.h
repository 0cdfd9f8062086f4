#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>

/** A new folder under the system's temporary folder made the process's home: the processor's
    settings and banks go there, never to the user's. */
inline juce::File makeBenchHome (const juce::String& name)
{
    auto root = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile (name, {}, false);
    root.createDirectory();
    setenv ("HOME", root.getFullPathName().toRawUTF8(), 1);
    setenv ("XDG_CONFIG_HOME", root.getChildFile (".config").getFullPathName().toRawUTF8(), 1);
    setenv ("XDG_DATA_DIRS", root.getChildFile ("share").getFullPathName().toRawUTF8(), 1);
    return root;
}
