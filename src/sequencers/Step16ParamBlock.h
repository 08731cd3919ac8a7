#pragma once
#include <juce_data_structures/juce_data_structures.h>
#include <atomic>
#include <vector>
#include "core/KwModControlProps.h"
#include "core/KwParamBlockUtils.h"
#include "core/KwSnapshotBlock.h"

// One snapshot's Step16 row. Step s carries the parameters numbered s + 1. Every field is
// an atomic: the dispatcher stores from whichever thread delivers the change while the
// engine reads on the audio thread.
struct Step16SnapshotRecord
{
    static constexpr int numSteps = 16;
    static constexpr float defaultVelocity = 0.63f;
    static constexpr float defaultGate = 0.5f;
    static constexpr float defaultProbability = 1.0f;

    // Step actions; any other value plays as normal.
    enum Action { normal = 0, div2 = 1, div3 = 2, div4 = 3, mute = 4, skip = 5, reverse = 6, restart = 7 };

    explicit Step16SnapshotRecord (int index = 0) noexcept : snapshotIndex (index) { resetToDefaults(); }
    Step16SnapshotRecord (const Step16SnapshotRecord&) = delete;
    Step16SnapshotRecord& operator= (const Step16SnapshotRecord&) = delete;

    void resetToDefaults() noexcept;
    // Field-by-field atomic copy; snapshotIndex stays.
    void copyFrom (const Step16SnapshotRecord& other) noexcept;

    static int clampStep (int s) noexcept { return juce::jlimit (0, numSteps - 1, s); }
    int actionOf (int s) const noexcept { return stepAction[clampStep (s)].load(); }

    std::atomic<int> snapshotIndex {};

    kwblock::ModControl<2> pitch[numSteps];      // semitones 0..12
    kwblock::ModControl<1> octave[numSteps];     // octaves -2..2
    kwblock::ModControl<1> velocity[numSteps];   // 0..1
    kwblock::ModControl<1> gate[numSteps];       // share of the step 0..1
    std::atomic<int> stepAction[numSteps] {};
    std::atomic<int> repeatMode[numSteps] {};    // 0 divide within the step, 1 repeat over steps
    std::atomic<float> probability[numSteps] {};
};

// The Step16 sequencer's values, twelve snapshots of them.
class Step16ParamBlock : public KwSnapshotRecordBlock<Step16SnapshotRecord>
{
public:
    Step16ParamBlock();

    // Fills the 272-ID list once, on the message thread, before any change is offered.
    void buildParameterIds() override;

    // Allocates nothing and takes no lock.
    void storeParameter (int position, float value, int snapshot) noexcept override;

private:
    enum class Row : unsigned char { pitch, octave, velocity, gate, action, mode, probability };
    struct Target { Row row; unsigned char step; kwblock::ControlPart part; unsigned char slot; };

    void addId (const juce::String& id, Row row, int step, kwblock::ControlPart part, int slot);
    void buildProperties();

    std::vector<Target> targets;
};
