#pragma once

#include "product/engine/OmbrelProcessor.h"

namespace ombrel::test
{

/** An initialised product processor, as the plug-in factory makes it. */
inline std::unique_ptr<OmbrelProcessor> makeProcessor()
{
    return std::unique_ptr<OmbrelProcessor> (static_cast<OmbrelProcessor*> (createPluginFilter()));
}

/** The per-user settings file of the product inside the test's isolated folders. */
inline juce::File settingsFileOnDisk()
{
    return juce::File (juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {}))
        .getChildFile ("Halvex/Ombrel/Ombrel.settings");
}

inline juce::MemoryBlock stateOf (juce::AudioProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return block;
}

} // namespace ombrel::test
