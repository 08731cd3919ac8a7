#pragma once
#include <juce_data_structures/juce_data_structures.h>
#include <atomic>
#include <vector>
#include "modulation/KwProcBase.h"
#include "core/SeqCtrlParamBlock.h"

// A note (or, with note == -1, the rest) that an engine appends for one step.
struct SeqNoteEvent
{
    int id = -1;
    int samplePos = -1;
    bool tie = false;
    int length = 0;
    float velocity = 0.0f;
    int note = -1;

    static SeqNoteEvent rest() noexcept { return {}; }
    bool isRest() const noexcept { return note < 0; }
};

class KwSeqEngBase : public KwProcBase
{
public:
    KwSeqEngBase();
    ~KwSeqEngBase() override = default;

    void prepare (const juce::dsp::ProcessSpec& s) override { spec = s; }
    void reset() override {}

    virtual void generateStep (std::vector<SeqNoteEvent>* events, bool& stepTick, bool& stepHeld,
                               int sixteenthIndex, double samplesPerTick, int cycleCount,
                               std::atomic<int>* stepValue, double stepLengthTicks, int& sampleOffset,
                               int stepCounter, int resetEvery, int snapshotIndex,
                               const SeqCtrlSnapshotRecord* seqCtrl, int numSamples) = 0;

    // Test seam: makes the engine's random draws repeatable.
    virtual void seedRandom (juce::int64 seed) noexcept { random.setSeed (seed); }

    virtual void setModulationBlock (const juce::dsp::AudioBlock<float>& block) { modBlock = block; }

    // Two modulation slots as one offset, clamped to just inside -1..1.
    static double computeModOffset (const KwSeqEngBase& engine, const juce::dsp::AudioBlock<float>& view,
                                    int source1, double depth1, int source2, double depth2, int sampleIndex) noexcept;

    // The stored view with its length cut to this block.
    juce::dsp::AudioBlock<float> blockView (int numSamples) const noexcept;

    // The audio thread publishes the step through an atomic; the processor's timer
    // hands it to the editor's Value.
    static void publishStep (std::atomic<int>* stepValue, int step) noexcept
    {
        if (stepValue != nullptr) stepValue->store (step, std::memory_order_relaxed);
    }

    juce::dsp::ProcessSpec spec { 1000.0, 0, 2 };
    juce::Random random { 1 };
    int firstStep = 0;
    int stepEnd = 16;

protected:
    //==========================================================================
    // The step flow every engine shares. On a call without a step tick an engine appends
    // the rest and stops; on a tick it applies the reset-every rule, takes blockView for
    // the call, chooses and publishes its step, reads and modulates its values, and ends
    // with appendNoteOrRest.

    // Appends the rest when the call carries no step; true when it did.
    static bool restWithoutTick (std::vector<SeqNoteEvent>& events, bool stepTick)
    {
        if (stepTick)
            return false;
        events.push_back (SeqNoteEvent::rest());
        return true;
    }

    // The reset-every rule: due when resetEvery > 0 and stepCounter is a multiple of it;
    // countsZero tells whether a stepCounter of 0 counts (it does not for every engine).
    static bool resetEveryDue (int resetEvery, int stepCounter, bool countsZero) noexcept
    {
        return resetEvery > 0 && (countsZero || stepCounter > 0) && stepCounter % resetEvery == 0;
    }

    // trunc (samplesPerTick x stepLengthTicks x factor), 0 when less than a sample.
    static int gateLength (double samplesPerTick, double stepLengthTicks, double factor) noexcept;

    // An accented step's velocity rises by the accent amount of what is left to 1.
    static float accentedVelocity (float velocity, float accentAmount, bool accented) noexcept
    {
        return accented ? velocity + (1.0f - velocity) * accentAmount : velocity;
    }

    // The note when it has a velocity and a length, otherwise the rest.
    static void appendNoteOrRest (std::vector<SeqNoteEvent>& events, int samplePos, bool tie, int length,
                                  float velocity, int note)
    {
        if (velocity > 0.0f && length > 0)
            events.push_back ({ -1, samplePos, tie, length, velocity, note });
        else
            events.push_back (SeqNoteEvent::rest());
    }

    // One shared control of the sequencer-control record as read for a step. Without a
    // record (or with a value that is not finite) the fallback plays.
    struct ControlReading
    {
        float value = 0.0f;
        bool modActive = false;
        int source[2] {};
        float depth[2] {};
    };
    static ControlReading readControl (const SeqCtrlSnapshotRecord* record, SeqCtrlSnapshotRecord::Control control,
                                       float fallback) noexcept;

    // The control's modulation offset at a sample of the view (0 while it is not active).
    float controlOffset (const juce::dsp::AudioBlock<float>& view, const ControlReading& c, int sampleIndex) const noexcept
    {
        return c.modActive ? modOffset (view, c.source[0], c.depth[0], c.source[1], c.depth[1], sampleIndex) : 0.0f;
    }

    // A whole-numbered control (direction, start, size): its value truncated, or while it
    // is modulated value + scale x offset rounded halves away from zero; kept in lo..hi.
    int modulatedWholeControl (const juce::dsp::AudioBlock<float>& view, const ControlReading& c, int sampleIndex,
                               double scale, int lo, int hi) const noexcept;

    // The window the step walker plays: seq_dir, seq_strt and seq_size with their
    // modulation (scaled by 5, 15 and 15), count = size + 1.
    struct StepWindow { int direction = 0, start = 0, count = 16; };
    StepWindow readStepWindow (const juce::dsp::AudioBlock<float>& view, const SeqCtrlSnapshotRecord* record,
                               int sampleIndex) const noexcept;

    //==========================================================================
    // Shared by the engines that play a row of steps.

    // Rounded halves away from zero, then kept in lo..hi; what is not a number gives the
    // in-range value nearest 0.
    static int roundedWhole (double v, int lo, int hi) noexcept;

    // A 0..1 control (velocity, gate): value + offset kept in 0..1 while it is modulated,
    // the value kept in 0..1 otherwise.
    float modulatedUnitControl (const juce::dsp::AudioBlock<float>& view, const ControlReading& c,
                                int sampleIndex) const noexcept;

    // A value of the engine's own record (value, source[], depth[] and modActive, as in
    // kwblock::ModControl): while modulated value + scale x offset, rounded halves away
    // from zero when whole; kept in lo..hi either way (not a number: nearest 0).
    template <typename Entry>
    double modulatedEntry (const juce::dsp::AudioBlock<float>& view, const Entry& e, int sampleIndex,
                           double scale, double lo, double hi, bool whole) const noexcept
    {
        return modulatedEntry (view, e, (double) e.value.load(), sampleIndex, scale, lo, hi, whole);
    }

    // The same with the entry's value already read (a switch as 1 or 0, say).
    template <typename Entry>
    double modulatedEntry (const juce::dsp::AudioBlock<float>& view, const Entry& e, double v, int sampleIndex,
                           double scale, double lo, double hi, bool whole) const noexcept
    {
        if (! (v == v))
            v = 0.0;
        if (e.modActive.load())
        {
            v += scale * (double) modOffset (view, e, sampleIndex);
            if (whole)
                return roundedWhole (v, (int) lo, (int) hi);
        }
        return juce::jlimit (lo, hi, v);
    }

    // One step's pitch, octave, velocity, gate and pitch shift. Velocity and gate are the
    // step's own while the record's global-step switch for them is on, the shared
    // control's otherwise, each modulated by the slots of the one it comes from.
    struct StepNote
    {
        double pitch = 0.0, octave = 0.0;
        float velocity = 0.0f, gate = 0.0f;
        int shift = 0;
    };
    template <typename PitchEntry, typename RowEntry>
    StepNote readStepNote (const juce::dsp::AudioBlock<float>& view, int sampleIndex, const PitchEntry& pitch,
                           const RowEntry& octave, const RowEntry& velocity, const RowEntry& gate,
                           const SeqCtrlSnapshotRecord* seqCtrl) const noexcept
    {
        using R = SeqCtrlSnapshotRecord;
        StepNote n;
        n.pitch = modulatedEntry (view, pitch, sampleIndex, 12.0, 0.0, 12.0, true);
        n.octave = modulatedEntry (view, octave, sampleIndex, 2.0, -2.0, 2.0, true);
        n.shift = modulatedPitchShift (view, seqCtrl, sampleIndex);
        const bool ownVelocity = seqCtrl != nullptr && seqCtrl->veloGlobalStep.load();
        const bool ownGate = seqCtrl != nullptr && seqCtrl->gateGlobalStep.load();
        n.velocity = ownVelocity ? (float) modulatedEntry (view, velocity, sampleIndex, 1.0, 0.0, 1.0, false)
                                 : modulatedUnitControl (view, readControl (seqCtrl, R::seqVelo, 0.5f), sampleIndex);
        n.gate = ownGate ? (float) modulatedEntry (view, gate, sampleIndex, 1.0, 0.0, 1.0, false)
                         : modulatedUnitControl (view, readControl (seqCtrl, R::seqGate, 0.5f), sampleIndex);
        return n;
    }

    // seq_pshift in whole semitones, its modulation scaled by 24, kept in -24..24.
    int modulatedPitchShift (const juce::dsp::AudioBlock<float>& view, const SeqCtrlSnapshotRecord* seqCtrl,
                             int sampleIndex) const noexcept;

    // A step's probability against the next draw of `random`, drawn every time: 1 always
    // plays, 0 (or not a number) never.
    bool rollProbability (float probability) noexcept { return probability > random.nextFloat(); }

    // An engine's generator of its own. Construction seeds it from the clock (on the
    // message thread); seed() fixes it, and from then on every restart() starts the same
    // sequence again, so seeded runs repeat. Unseeded, a restart just goes on with the
    // sequence: the audio thread never asks the clock or the system for a seed.
    class RestartingRandom
    {
    public:
        RestartingRandom() { generator.setSeedRandomly(); }
        void seed (juce::int64 s) noexcept { fixed = true; fixedSeed = s; generator.setSeed (s); }
        void restart() noexcept { if (fixed) generator.setSeed (fixedSeed); }
        int nextInt (int maxValue) noexcept { return generator.nextInt (maxValue); }
        float nextFloat() noexcept { return generator.nextFloat(); }

    private:
        juce::Random generator { 1 };
        bool fixed = false;
        juce::int64 fixedSeed = 0;
    };

    // Steps still to visit in a pass, next first. Fixed room, so refilling never allocates;
    // pushing appends after the last clear() and drops what does not fit.
    template <int Capacity>
    class StepQueue
    {
    public:
        bool empty() const noexcept { return count == 0; }
        int front() const noexcept { return entries[head]; }   // only when not empty
        void pop() noexcept { if (count > 0) { ++head; --count; } }
        void clear() noexcept { head = count = 0; }
        void push (int step) noexcept { if (head + count < Capacity) entries[head + count++] = step; }
        void fillAscending (int first, int n) noexcept
        {
            clear();
            for (int i = 0; i < n; ++i)
                push (first + i);
        }

    private:
        int entries[Capacity] {};
        int head = 0, count = 0;
    };

    // A step cut into sub-steps inside its own length (divided) or held over several clock
    // steps (repeated), and the sub-steps still to play, the next one first. Fixed room:
    // nothing allocates.
    class SubStepRun
    {
    public:
        enum Mode { none = 0, divided = 1, repeated = 2 };
        struct Entry { bool on = true; bool connect = false; };
        static constexpr int maxEntries = 4;

        int mode = none;
        int countdown = 0;       // divided: samples from the next block's start to the next sub-step
        int subStepLength = 0;   // divided: samples of one sub-step
        int step = -1;
        double lengthFactor = 1.0;

        void clear() noexcept;
        // n (1..4) sub-steps of runStep, all on and unlinked. A divided run times its next
        // sub-step subStepLength + 1 samples after the step's own offset in this block.
        void start (int runMode, int n, int runStep, int offset, double samplesPerTick, double stepLengthTicks,
                    int numSamples) noexcept;

        bool isRunning (int m) const noexcept { return mode == m && count > 0; }
        bool hasEntries() const noexcept { return count > 0; }
        int size() const noexcept { return count; }
        Entry& entry (int i) noexcept { return entries[(size_t) juce::jlimit (0, maxEntries - 1, i)]; }
        const Entry& front() const noexcept { return entries[0]; }
        void popFront() noexcept;
        // How many entries from the front are linked to the one after them.
        int linkedFromFront() const noexcept;

        // A call without a step tick: what the divided run does in this block. On `sound`
        // the sub-step's offset in the block is in `offset` and the front entry is the one
        // to play; `silent` has already dropped an entry that is off.
        enum class Due { nothing, wait, silent, sound };
        Due advance (int numSamples, int& offset) noexcept;

    private:
        Entry entries[maxEntries];
        int count = 0;
    };

    juce::dsp::AudioBlock<float> modBlock;
};

// Note = 48 + pitch + octave + shift, each truncated toward zero as the engines do.
int buildSeqNote (double pitch, double octave, double shift) noexcept;

