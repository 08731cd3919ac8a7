/*
 * Mixes two modulation slots into one unclamped offset, skipping whichever slot cannot contribute.
 */
#include "KwModOffset.h"
#include <cmath>

namespace kwmod
{
float sumSlots (const CurveTableSet& curves, const juce::dsp::AudioBlock<float>& view,
                int source1, float depth1, int source2, float depth2, int sampleIndex) noexcept
{
    const int numChannels = (int) view.getNumChannels();
    const int numSamples = (int) view.getNumSamples();
    const int sources[2] = { source1, source2 };
    const float depths[2] = { depth1, depth2 };
    float sum = 0.0f;

    for (int k = 0; k < 2; ++k)
    {
        const int src = sources[k];
        const float depth = depths[k];
        // Sources count from 1, so source 4 reads channel 3. The numSamples test keeps the index
        // below from becoming -1 on an empty view.
        if (src < 1 || src > numChannels || numSamples <= 0 || depth == 0.0f || ! std::isfinite (depth))
            continue;

        const float* ch = view.getChannelPointer ((size_t) (src - 1));
        const float v = sampleIndex >= 0 ? ch[juce::jmin (sampleIndex, numSamples - 1)]
                                         : juce::FloatVectorOperations::findMaximum (ch, numSamples);
        // Only the depth is clamped, not v, so the sum may leave -1..1 until offset() limits it.
        if (std::isfinite (v))
            sum += applySignedDepthCurve (curves, juce::jlimit (-1.0f, 1.0f, depth)) * v;
    }
    return sum;
}
} // namespace kwmod
