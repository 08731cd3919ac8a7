#pragma once
#include <juce_data_structures/juce_data_structures.h>
#include <atomic>
#include <vector>
#include "modulation/KwProcBase.h"

struct SeqCtrlSnapshotRecord;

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
    juce::dsp::AudioBlock<float> modBlock;
};

// Note = 48 + pitch + octave + shift, each truncated toward zero as the engines do.
int buildSeqNote (double pitch, double octave, double shift) noexcept;

