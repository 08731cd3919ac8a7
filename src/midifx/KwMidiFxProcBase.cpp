/*
 * Picks the sample at which units read modulation, kept inside the block.
 */
#include "KwMidiFxProcBase.h"
#include <cmath>

int KwMidiFxProcBase::modulationSampleIndex (const std::vector<SeqNoteEvent>& notes, int numSamples) noexcept
{
    for (const auto& e : notes)
        if (e.samplePos > 0)
            return juce::jmax (0, juce::jmin (e.samplePos, numSamples - 1));
    return -1;
}
