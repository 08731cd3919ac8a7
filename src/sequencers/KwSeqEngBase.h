#pragma once
#include <juce_data_structures/juce_data_structures.h>
#include <atomic>
#include <cmath>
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

    // A step's own whole-numbered value (pitch, octave, a switch): while its control's
    // modulation is active, value + scale x offset rounded halves away from zero and kept
    // in lo..hi; otherwise the value as given.
    template <typename Control>
    float modulatedWholeValue (const juce::dsp::AudioBlock<float>& view, const Control& c, float value,
                               int sampleIndex, float scale, float lo, float hi) const noexcept
    {
        if (! c.modActive.load())
            return value;
        return juce::jlimit (lo, hi, std::round (value + scale * modOffset (view, c, sampleIndex)));
    }

    // The window the step walker plays: seq_dir, seq_strt and seq_size with their
    // modulation (scaled by 5, 15 and 15), count = size + 1.
    struct StepWindow { int direction = 0, start = 0, count = 16; };
    StepWindow readStepWindow (const juce::dsp::AudioBlock<float>& view, const SeqCtrlSnapshotRecord* record,
                               int sampleIndex) const noexcept;

    juce::dsp::AudioBlock<float> modBlock;
};

// Note = 48 + pitch + octave + shift, each truncated toward zero as the engines do.
int buildSeqNote (double pitch, double octave, double shift) noexcept;

