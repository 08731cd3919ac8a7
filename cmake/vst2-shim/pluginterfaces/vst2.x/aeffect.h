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

#include <fst/fst.h>
