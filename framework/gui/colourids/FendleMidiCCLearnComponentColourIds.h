#pragma once

namespace fendle
{

/** Colour identifiers of the MIDI CC learn component.

    The component derives from this struct, so they read MidiCCLearnComponent::xxxColourId; they are kept apart
    so that the look-and-feel installs their defaults without the component's header. Saved
    colours and products rely on the values.
*/
struct MidiCCLearnComponentColourIds
{
    enum ColourIds
    {
        textColourId            = 0x00c837f0,
        learnButtonColourId     = 0x00c8eea0,
        learnButtonOverColourId = 0x00c8cba0,
        learnButtonDownColourId = 0x00c1aae0
    };
};

} // namespace fendle
