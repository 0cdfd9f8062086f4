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

// fst's pin properties end with the short label; the interface reserves 48 more bytes, and
// JUCE writes one byte past the short label (its terminating zero) into them.
#define fstPinProperties_       fstPinPropertiesShort_
#define t_fstPinProperties      t_fstPinPropertiesShort
#define VstPinProperties        VstPinPropertiesShort

#include <pluginterfaces/fst/aeffectx.h>

#undef fstSpeakerArrangement_
#undef t_fstSpeakerArrangement
#undef VstSpeakerArrangement
#undef fstPinProperties_
#undef t_fstPinProperties
#undef VstPinProperties

typedef struct fstSpeakerArrangement_
{
    int type;
    int numChannels;
    t_fstSpeakerProperties speakers[8];
} t_fstSpeakerArrangement;

typedef t_fstSpeakerArrangement VstSpeakerArrangement;

typedef struct fstPinProperties_
{
    char label[64];
    int flags;
    int arrangementType;
    char shortLabel[8];
    char future[48];
} t_fstPinProperties;

typedef t_fstPinProperties VstPinProperties;
