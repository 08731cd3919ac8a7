#pragma once
#include <juce_dsp/juce_dsp.h>
#include <vector>

// Common base of the modulation engines. Every engine renders one channel of the
// modulation buffer per block through renderBlock, on the audio thread.
template <typename SampleType>
class KwMod2_EngineBase : public juce::dsp::ProcessorBase
{
public:
    using Block = juce::dsp::AudioBlock<SampleType>;

    KwMod2_EngineBase();
    ~KwMod2_EngineBase() override = default;

    void prepare (const juce::dsp::ProcessSpec&) override {}
    void process (const juce::dsp::ProcessContextReplacing<float>&) override {}
    void reset() override {}

    virtual void buildWaveTables() {}
    virtual void setParameterById (const juce::String&, float) {}
    virtual void syncToHostPpq (float) {}
    virtual void setBpm (float newBpm) { bpm = newBpm; }
    virtual void renderBlock (const Block& channel, float ppq, bool playing,
                              int loopWrapIndex, bool loopEndNear, int numSamples)
    {
        juce::ignoreUnused (channel, ppq, playing, loopWrapIndex, loopEndNear, numSamples);
    }
    // A block nobody reads: the engine moves its state on exactly as renderBlock would,
    // without the samples, and answers true; false asks the caller to render it anyway
    // (into a channel of its own), for state that depends on every sample.
    virtual bool advanceBlock (float ppq, bool playing, int loopWrapIndex, bool loopEndNear, int numSamples)
    {
        juce::ignoreUnused (ppq, playing, loopWrapIndex, loopEndNear, numSamples);
        return false;
    }
    // Tempo-synced rate: value 0..1 picks one of 27 divisions, 16 bars (slowest) to 1/64.
    virtual float syncedRateToHz (float value, float bpmToUse) const noexcept;

    float getBpm() const noexcept { return bpm; }
    const juce::dsp::ProcessSpec& getSpec() const noexcept { return spec; }

    // Seeding seam: after this, the engine's draws repeat, also across a re-prepare.
    virtual void seedRandom (juce::int64 seed) noexcept
    {
        seedFixed = true;
        fixedSeed = seed;
        random.setSeed (seed);
    }

protected:
    // Engines call this where they would seed from the clock.
    void reseedRandom() noexcept
    {
        if (seedFixed) random.setSeed (fixedSeed);
        else           random.setSeedRandomly();
    }

    juce::dsp::ProcessSpec spec { 10000.0, 10, 2 };
    float bpm = 120.0f;
    juce::Random random;
    juce::StringArray engineIds;
    bool seedFixed = false;
    juce::int64 fixedSeed = 0;
};

// Free form of the synced-rate table, shared by every engine.
float kwSyncedRateToHz (float value, float bpm) noexcept;

//==============================================================================
// Phase generator of the periodic engines. A running phase wraps by subtraction; the
// phase stored after a block without a rate ramp comes from the block start.
template <typename T>
class ModPhasor
{
public:
    ModPhasor();

    void prepare (const juce::dsp::ProcessSpec& spec);
    void setRateImmediate (T hz) noexcept;
    void setRateRamped (T hz) noexcept;
    T nextRate() noexcept;
    T getTargetRate() const noexcept { return rate.getTargetValue(); }
    T getCurrentRate() const noexcept { return rate.getCurrentValue(); }
    bool isRamping() const noexcept { return rate.isSmoothing(); }
    void setBpm (T newBpm) noexcept;

    // Writes n phase values into ch0 (and ch1 when not null); returns true when the
    // stored phase wrapped past 1 during the block.
    bool process (T* ch0, T* ch1, int n) noexcept;
    bool process (const juce::dsp::AudioBlock<T>& block, int n) noexcept;

    // fn (j, phase) for the n phases process would write, leaving the phasor as process
    // leaves it; lets an engine shape each sample as its phase comes.
    template <typename Fn>
    void forEachPhase (int n, Fn&& fn) noexcept;

    // forEachPhase for a pass that writes one value per phase, out[j] = fn (phase), with
    // every phase fn sees limited to 0..1 as a table read limits it (NaN as 0), so fn may
    // read a table without range checks.
    template <typename Fn>
    void fillPhases (T* out, int n, Fn&& fn) noexcept
    {
        walkPhases<true> (n, [out, &fn] (int j, T ph) { out[j] = fn (ph); });
    }

    static T unitRange (T x) noexcept
    {
        if (! (x >= T (0))) x = T (0);
        if (x > T (1)) x = T (1);
        return x;
    }

    // The state process leaves after n samples, without the phases: one step without a
    // rate ramp, a loop over the ramp's samples otherwise. True when the phase wrapped.
    bool advance (int n) noexcept;

    static T frac (T x) noexcept;
    // frac for the sums of a running phase (0 <= x < 2): a subtraction, the same result.
    static T wrap (T x) noexcept
    {
        if (x >= T (0) && x < T (1)) return x;
        if (x >= T (1) && x < T (2)) return x - T (1);
        return frac (x);
    }

    bool synced = false;
    T sampleRate = T (48000);
    T invSampleRate = T (1) / T (48000);
    T samplesPerBeat = T (24000);
    T bpm = T (120);
    T phase = T (0);
    T phaseOffset = T (0);
    T stereoOffset = T (0);

private:
    // fn (j, phase) over n samples. limited: the one phase that does not come out of wrap
    // (the stored phase at the first sample) is limited to 0..1 too.
    template <bool limited, typename Fn>
    void walkPhases (int n, Fn&& fn) noexcept;

    juce::SmoothedValue<T, juce::ValueSmoothingTypes::Linear> rate;
};

template <typename T>
template <typename Fn>
void ModPhasor<T>::forEachPhase (int n, Fn&& fn) noexcept
{
    walkPhases<false> (n, fn);
}

template <typename T>
template <bool limited, typename Fn>
void ModPhasor<T>::walkPhases (int n, Fn&& fn) noexcept
{
    if (n <= 0) return;
    const T offset = phaseOffset;

    if (! rate.isSmoothing())
    {
        const T p0 = phase;
        const T inc = rate.getTargetValue() * invSampleRate;
        T ph = phase;
        if (ph >= T (0) && ph < T (1) && inc >= T (0) && inc < T (1) && offset >= T (0) && offset < T (1))
        {
            // Every sum stays below 2: wrap is one subtraction.
            if (offset == T (0))
                for (int j = 0; j < n; ++j)
                {
                    fn (j, ph);
                    ph += inc;
                    if (ph >= T (1)) ph -= T (1);
                }
            else
                for (int j = 0; j < n; ++j)
                {
                    T x = ph + offset;
                    if (x >= T (1)) x -= T (1);
                    fn (j, x);
                    ph += inc;
                    if (ph >= T (1)) ph -= T (1);
                }
        }
        else if (offset == T (0))
            for (int j = 0; j < n; ++j) { fn (j, limited ? unitRange (ph) : ph); ph = wrap (ph + inc); }
        else
            for (int j = 0; j < n; ++j) { fn (j, wrap (ph + offset)); ph = wrap (ph + inc); }
        // The stored phase comes from the block start, so it never drifts with the sum.
        phase = frac (p0 + (T) n * inc);
        return;
    }

    for (int j = 0; j < n; ++j)
    {
        fn (j, wrap (phase + offset));
        phase = wrap (phase + rate.getNextValue() * invSampleRate);
    }
}

//==============================================================================
// One-pole smoother with separate rise and fall coefficients, for up to two channels.
class SlewSmoother
{
public:
    void setSampleRate (float sr) noexcept { sampleRate = sr; }
    void setCoefficients (float up, float down) noexcept { upCoeff = up; downCoeff = down; }
    // Both coefficients for a smoothing time in seconds (never above 0.1).
    void setTime (float seconds) noexcept;
    void process (const juce::dsp::AudioBlock<float>& block, int n) noexcept;
    void process (float* data, int channel, int n) noexcept;
    void reset() noexcept { state[0] = state[1] = 0.0f; }

    float sampleRate = 1000.0f;
    float state[2] { 0.0f, 0.0f };
    float upCoeff = 0.001f;
    float downCoeff = 0.001f;
};

//==============================================================================
// Replaces a table's points by a copy of `points` plus the first point again as the
// interpolation guard. Reuses the table's capacity: reserve numPoints + 1 up front and
// the call does not allocate.
void setTablePoints (std::vector<float>& table, const float* points, int numPoints);

extern template class KwMod2_EngineBase<float>;
extern template class ModPhasor<float>;
extern template class ModPhasor<double>;
