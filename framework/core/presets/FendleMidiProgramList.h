#pragma once

#include <juce_core/juce_core.h>

#include <unordered_map>

namespace fendle
{

/** The process-wide cache of program-change presets: filled once by the first processor,
    then read by every audio thread without a lock. Program number n means paths[n]. */
class MidiProgramList
{
public:
    MidiProgramList() = default;

    int size() const noexcept { return paths.size(); }
    const juce::String& getPath (int index) const noexcept { return paths.getReference (index); }
    const juce::XmlElement* getElement (int index) const;
    bool isLoaded() const noexcept { return loaded; }

    juce::OwnedArray<juce::XmlElement> elements;
    bool loaded = false;
    juce::CriticalSection lock;
    std::unordered_map<juce::String, juce::XmlElement*> elementsByPath;
    juce::StringArray paths;

    JUCE_DECLARE_NON_COPYABLE (MidiProgramList)
};

} // namespace fendle
