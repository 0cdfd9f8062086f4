// The VST2 bank header that JUCE's VST3 wrapper writes in front of its state when the
// VST3 build replaces a VST2 build: seven 32-bit fields, 128 reserved bytes, then the chunk.
#pragma once
#include "fst_shim.h"

#define cMagic          CCONST ('C', 'c', 'n', 'K')
#define fMagic          CCONST ('F', 'x', 'C', 'k')
#define bankMagic       CCONST ('F', 'x', 'B', 'k')
#define chunkPresetMagic CCONST ('F', 'P', 'C', 'h')
#define chunkBankMagic  CCONST ('F', 'B', 'C', 'h')

struct fxBank
{
    VstInt32 chunkMagic;
    VstInt32 byteSize;
    VstInt32 fxMagic;
    VstInt32 version;
    VstInt32 fxID;
    VstInt32 fxVersion;
    VstInt32 numPrograms;
    char future[128];

    union
    {
        struct
        {
            VstInt32 size;
            char chunk[8];
        } data;
    } content;
};
