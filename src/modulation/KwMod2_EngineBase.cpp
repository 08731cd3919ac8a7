/*
 * Supplies the timing and smoothing parts that modulation engines build on. A synced rate value
 * becomes a frequency through a table of note lengths, and a phasor turns a frequency into a phase
 * from 0 up to 1, either written out per sample or just advanced. The slew smoother evens out
 * finished samples in place. Phase, rate ramp and smoother state carry over from block to block,
 * so blocks must be handled in order.
 */
#include "KwMod2_EngineBase.h"
#include <cmath>

namespace
{
    struct SyncedDivision { float bars; float factor; };

    // These factors multiply the rate: a dotted note lasts 1.5 times as long, so it runs at two
    // thirds of the speed, and a triplet runs 1.5 times as fast.
    constexpr float kDotted = 0.6666669845581055f;
    constexpr float kTriplet = 1.5f;

    // Slowest to fastest: a larger value never gives a slower rate.
    constexpr SyncedDivision kDivisions[27] = {
        { 16.0f, 1.0f }, { 8.0f, 1.0f }, { 4.0f, 1.0f },
        { 2.0f, kDotted }, { 4.0f, kTriplet }, { 2.0f, 1.0f },
        { 1.0f, kDotted }, { 2.0f, kTriplet }, { 1.0f, 1.0f },
        { 0.5f, kDotted }, { 1.0f, kTriplet }, { 0.5f, 1.0f },
        { 0.25f, kDotted }, { 0.5f, kTriplet }, { 0.25f, 1.0f },
        { 0.125f, kDotted }, { 0.25f, kTriplet }, { 0.125f, 1.0f },
        { 0.0625f, kDotted }, { 0.125f, kTriplet }, { 0.0625f, 1.0f },
        { 0.03125f, kDotted }, { 0.0625f, kTriplet }, { 0.03125f, 1.0f },
        { 0.015625f, kDotted }, { 0.03125f, kTriplet }, { 0.015625f, 1.0f },
    };
}

// Picks a division and returns its cycles per second, counting a bar as four beats. Value 0.5 at
// 120 bpm gives index 13, a half-bar triplet: the bar lasts 2 s, so the rate is 1.5 / (2 * 0.5) =
// 1.5 Hz. A NaN value fails the first comparison and counts as 0.
float kwSyncedRateToHz (float value, float bpm) noexcept
{
    // Out-of-range and non-finite inputs are limited rather than given a special rate.
    if (! (value > 0.0f)) value = 0.0f;
    if (value > 1.0f) value = 1.0f;
    if (! std::isfinite (bpm)) bpm = 120.0f;
    bpm = juce::jmax (bpm, 10.0f);

    // Scaling by just under 27 gives nearly equal steps and keeps 1.0 on index 26 instead of past
    // the table.
    const int index = juce::jlimit (0, 26, (int) (value * 26.9999f));
    const float bar = (60.0f / bpm) * 4.0f;
    return kDivisions[index].factor / (bar * kDivisions[index].bars);
}

//==============================================================================
template <typename SampleType>
KwMod2_EngineBase<SampleType>::KwMod2_EngineBase() = default;

template <typename SampleType>
float KwMod2_EngineBase<SampleType>::syncedRateToHz (float value, float bpmToUse) const noexcept
{
    return kwSyncedRateToHz (value, bpmToUse);
}

//==============================================================================
template <typename T>
ModPhasor<T>::ModPhasor()
{
    rate.setCurrentAndTargetValue (T (0.1));
}

template <typename T>
T ModPhasor<T>::frac (T x) noexcept
{
    if (! std::isfinite (x)) return T (0);
    T r = std::fmod (x, T (1));
    if (r < T (0)) r += T (1);
    // A tiny negative x plus 1 can round to exactly 1, which would break the rule that a phase
    // stays below 1.
    return r >= T (1) ? T (0) : r;
}

template <typename T>
void ModPhasor<T>::prepare (const juce::dsp::ProcessSpec& spec)
{
    T sr = (T) spec.sampleRate;
    // Written as a negated comparison so that NaN also ends up at 1000.
    if (! (sr >= T (1000))) sr = T (1000);
    sampleRate = sr;
    invSampleRate = T (1) / sampleRate;
    // Rate changes ramp over 10 ms, 480 samples at 48 kHz.
    rate.reset ((int) std::floor ((double) sampleRate * 0.01));
    phase = T (0);
    samplesPerBeat = sampleRate * T (60) / bpm;
}

template <typename T>
void ModPhasor<T>::setBpm (T newBpm) noexcept
{
    if (! std::isfinite (newBpm)) newBpm = T (120);
    // The floor of 10 keeps the division below away from zero.
    bpm = juce::jmax (newBpm, T (10));
    samplesPerBeat = sampleRate * T (60) / bpm;
}

template <typename T>
void ModPhasor<T>::setRateImmediate (T hz) noexcept
{
    rate.setCurrentAndTargetValue (std::isfinite (hz) ? hz : T (0));
}

template <typename T>
void ModPhasor<T>::setRateRamped (T hz) noexcept
{
    rate.setTargetValue (std::isfinite (hz) ? hz : T (0));
}

template <typename T>
T ModPhasor<T>::nextRate() noexcept
{
    return rate.getNextValue();
}

template <typename T>
bool ModPhasor<T>::process (T* ch0, T* ch1, int n) noexcept
{
    if (n <= 0 || ch0 == nullptr) return false;

    const T p0 = phase;
    forEachPhase (n, [ch0] (int j, T ph) { ch0[j] = ph; });

    if (ch1 != nullptr)
    {
        // The second channel is the first one shifted by a fixed phase, so both share one running
        // phase and cannot drift apart.
        if (stereoOffset != T (0))
            for (int j = 0; j < n; ++j) ch1[j] = wrap (ch0[j] + stereoOffset);
        else
            std::copy (ch0, ch0 + n, ch1);
    }

    // Compares only the block's two ends: going from 0.9 to 0.1 reports a wrap.
    return p0 > phase;
}

template <typename T>
bool ModPhasor<T>::advance (int n) noexcept
{
    if (n <= 0) return false;

    const T p0 = phase;
    // A steady rate allows one jump: from 0.9, 4800 samples at 2 Hz and 48 kHz add 0.2 and land on
    // 0.1. During a ramp each sample has its own rate, and the smoother must be stepped as often
    // as rendering would step it.
    if (! rate.isSmoothing())
    {
        const T inc = rate.getTargetValue() * invSampleRate;
        phase = frac (p0 + (T) n * inc);
    }
    else
        for (int j = 0; j < n; ++j)
            phase = wrap (phase + rate.getNextValue() * invSampleRate);
    return p0 > phase;
}

template <typename T>
bool ModPhasor<T>::process (const juce::dsp::AudioBlock<T>& block, int n) noexcept
{
    // Only the first two channels are written; a mono block passes null for the second.
    const auto channels = block.getNumChannels();
    if (channels == 0) return false;
    n = juce::jmin (n, (int) block.getNumSamples());
    return process (block.getChannelPointer (0), channels > 1 ? block.getChannelPointer (1) : nullptr, n);
}

//==============================================================================
void SlewSmoother::setTime (float seconds) noexcept
{
    // The coefficient is one over the time in samples, with at least 10 samples: 10 ms at 48 kHz
    // gives 1/480, and a time of 0 still smooths with 0.1.
    const float c = 1.0f / juce::jmax (seconds * sampleRate, 10.0f);
    upCoeff = downCoeff = std::isfinite (c) ? c : 0.1f;
}

void SlewSmoother::process (float* data, int channel, int n) noexcept
{
    if (data == nullptr || channel < 0 || channel > 1) return;
    float s = state[channel];
    for (int i = 0; i < n; ++i)
    {
        const float x = data[i];
        // Rising and falling input have separate coefficients, though setTime makes them equal.
        const float c = s < x ? upCoeff : downCoeff;
        s = s + (x - s) * c;
        data[i] = s;
    }
    // A NaN would otherwise stay in the state for good; this way the next block starts from 0.
    state[channel] = std::isfinite (s) ? s : 0.0f;
}

void SlewSmoother::process (const juce::dsp::AudioBlock<float>& block, int n) noexcept
{
    n = juce::jmin (n, (int) block.getNumSamples());
    const int channels = juce::jmin (2, (int) block.getNumChannels());
    for (int c = 0; c < channels; ++c)
        process (block.getChannelPointer ((size_t) c), c, n);
}

//==============================================================================
void setTablePoints (std::vector<float>& table, const float* points, int numPoints)
{
    // Stores the points and repeats the first at the end, so 1, 2, 3 becomes 1, 2, 3, 1 and a
    // reader between the last point and the first needs no index wrap. Without points the table is
    // left empty. The points must not lie inside the table itself, which is cleared first.
    table.clear();
    if (points == nullptr || numPoints <= 0) return;
    table.insert (table.end(), points, points + numPoints);
    table.push_back (points[0]);
}

template class KwMod2_EngineBase<float>;
template class ModPhasor<float>;
template class ModPhasor<double>;
