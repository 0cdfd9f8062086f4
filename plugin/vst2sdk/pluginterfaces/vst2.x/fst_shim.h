// VST2 interface for JUCE's wrappers, taken from Debian's fst-dev.
// JUCE includes this inside namespace Vst2, so no system header may be pulled in.
#pragma once

#ifndef FST_DONT_DEPRECATE_UNKNOWN
 #define FST_DONT_DEPRECATE_UNKNOWN 1
#endif

// fst declares the speaker list as a flexible array; JUCE sizes the struct as if it held
// eight speakers, so rename fst's version out of the way and declare the sized one below.
#define fstSpeakerArrangement_  fstSpeakerArrangementFlexible_
#define t_fstSpeakerArrangement t_fstSpeakerArrangementFlexible
#define VstSpeakerArrangement   VstSpeakerArrangementFlexible

#include <pluginterfaces/fst/aeffectx.h>

#undef fstSpeakerArrangement_
#undef t_fstSpeakerArrangement
#undef VstSpeakerArrangement

typedef struct fstSpeakerArrangement_
{
    int type;
    int numChannels;
    t_fstSpeakerProperties speakers[8];
} t_fstSpeakerArrangement;

typedef t_fstSpeakerArrangement VstSpeakerArrangement;
