// VST 2.4 plug-in interface for JUCE's VST2 wrapper and host, taken from the
// system's fst declarations (fst-dev). JUCE includes this inside namespace Vst2.
//
// fst gives names it has no confirmed value for a placeholder outside every
// real range (and marks them deprecated). The wrapper compiles against them
// and simply never matches them, so those requests fall through to "not
// handled" instead of acting on a guessed number.
#pragma once

#ifndef FST2VST
 #define FST2VST 1
#endif

// fst declares the speaker arrangement with an open array; it is replaced below.
#include <stddef.h>

#define VstSpeakerArrangement kw_fstOpenSpeakerArrangement
#define VstPinProperties kw_fstShortPinProperties
#include <fst/fst.h>
#undef VstSpeakerArrangement
#undef VstPinProperties

// The wrapper writes the short label with its terminator, one byte more than fst's
// last field holds; hosts' own structs have room after it, so ours gets some too.
typedef struct kw_PinProperties_
{
    char label[64];
    int flags;
    int arrangementType;
    char shortLabel[8];
    char reserved[8];
} VstPinProperties;

#ifdef __cplusplus
static_assert (offsetof (VstPinProperties, shortLabel) == offsetof (kw_fstShortPinProperties, shortLabel),
               "pin properties layout differs from fst's");
#endif

// JUCE's host allocates an arrangement as sizeof (VstSpeakerArrangement) plus
// one entry for each channel beyond eight, so it needs the struct to hold
// eight entries itself; with fst's open array it writes past the block. Same
// members at the same offsets, so the layout that crosses the interface is
// unchanged (the wrapper sizes its own blocks with offsetof).
enum { kw_speakersHeldInline = 8 };

typedef struct kw_SpeakerArrangement_
{
    int type;
    int numChannels;
    t_fstSpeakerProperties speakers[kw_speakersHeldInline];
} VstSpeakerArrangement;

#ifdef __cplusplus
static_assert (sizeof (VstSpeakerArrangement)
                   == sizeof (kw_fstOpenSpeakerArrangement) + kw_speakersHeldInline * sizeof (t_fstSpeakerProperties),
               "speaker arrangement layout differs from fst's");
#endif
