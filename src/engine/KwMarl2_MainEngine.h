#pragma once
#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>
#include <array>
#include <atomic>
#include <memory>
#include <optional>
#include <vector>

#include "core/CurveTables.h"
#include "sequencers/HeldNoteTracker.h"
#include "core/KeyZoneEvent.h"
#include "engine/MidiRecorder.h"
#include "engine/KwDataBlocks.h"
#include "midifx/KwMidiFX_MainEngine.h"
#include "modulation/KwMarl2_ModHandler.h"
#include "modulation/SwingWarpTable.h"
#include "sequencers/KwSeqEngBase.h"

using ModHandler = KwMarl2_ModHandler<float>;

// Maps the host position onto the 16-step grid of the selected clock rate.
struct StepClock
{
    explicit StepClock (const SeqCtrlParamBlock& block) : seqCtrl (block) {}

    void setClockTempo (double bpm) noexcept;
    void rebuildClockRate() noexcept;
    void setClockPosition (double ppq) noexcept;

    double phase = 0.0;
    double cyclesPerSample = 0.0;
    double positionPpq = -1.0;
    int rateSnapshot = -1;
    double samplesPerQuarter = 0.0;
    double samplesPerTick = 0.0;
    bool rebuildRate = true;
    double tempo = 10.0;
    double secondsPerSample = 1.0 / 1000.0;
    double sampleRate = 1000.0;

    static constexpr std::array<double, 10> cycleLengthBars { 128, 64, 32, 16, 8, 4, 2, 1, 0.5, 0.25 };

    const SeqCtrlParamBlock& seqCtrl;
};

// Turns the host transport into MIDI notes for one plug-in instance.
class KwMarl2_MainEngine
{
public:
    // Reads the instance's data blocks; drives the sequencer engines of their slots.
    KwMarl2_MainEngine (KwDataBlocks& blocks, juce::Value& midiFxOrderValue);
    ~KwMarl2_MainEngine();

    void prepareEngine (const juce::dsp::ProcessSpec& spec);
    void reset();

    // The instance hands over the host position of this (sub-)block before each call;
    // an empty position means a stopped transport.
    void setBlockPosition (const std::optional<juce::AudioPlayHead::PositionInfo>& pos) noexcept { hostPosition = pos; }

    void processEngineBlock (const juce::MidiBuffer& midiIn, juce::MidiBuffer& midiOut,
                             const std::vector<KeyZoneEvent>& keyZoneEvents, int numSamples);

    // Set by the processor's timer (message thread), served by the next running block.
    void requestAllNotesOff() noexcept { allNotesOffRequest.store (true); }
    // Audio thread, when the host bypasses the plug-in: a note-off at sample 0 for every
    // note the plug-in sounds (the tracker's and the rack's), and none is left sounding.
    void releaseSoundingNotes (juce::MidiBuffer& midiOut, int numSamples);
    void setStartAlignment (bool on) noexcept { startAlignment = on; }
    void seedRandom (juce::int64 seed)
    {
        for (auto& slot : sequencers)
            slot.engine->seedRandom (seed + (juce::int64) slot.type);
        modHandler->seedRandom (seed + 1000);
        midiFx->seedRandom (seed + 100);
    }

    // Values the processor's timer hands on to the editor.
    std::atomic<int> publishedSequencerStep { -1 };
    std::atomic<int> publishedChainerStep { -1 };

    StepClock& clock() noexcept { return stepClock; }
    const std::array<double, 10>& stepLengths() const noexcept { return stepLengthTable; }
    HeldNoteTracker& heldNoteTracker() noexcept { return heldNotes; }
    KwSeqEngBase& engine (int index) noexcept { return sequencers.engine (index); }
    ModHandler& modulation() noexcept { return *modHandler; }
    KwMidiFX_MainEngine& midiEffects() noexcept { return *midiFx; }
    MidiRecorder& midiRecorder() noexcept { return recorder; }
    unsigned allocatedBlockSize() const noexcept { return allocatedSize; }
    double sampleRate() const noexcept { return specRate; }
    double lastTempoSeen() const noexcept { return lastTempo; }

private:
    // What one block's steps hand each other.
    struct BlockState
    {
        int numSamples = 0;
        int snapshot = 0;
        int chainerStep = -1;
        const SeqCtrlSnapshotRecord* rec = nullptr;
        double stepLengthTicks = 0.0;
        double ppq = 0.0;
        double loopStart = 0.0, loopEnd = 0.0;
        bool looping = false;
        bool nearLoopEnd = false;
        int wrapIndex = -1;
        juce::dsp::AudioBlock<float> modView;
        double phaseStart = 0.0;        // the clock's phase at the block start
        double loopCycles = 0.0;        // the host loop's length in clock cycles
        double swing = 0.0;             // the swing breakpoint, 0 while straight
        double lastPhase = -1.0;        // the position of the block's last sample
        const double* phase = nullptr;  // each sample's position, only while the recorder takes
        int sixteenthIndex = -1;
        bool stepTick = false;
        bool stepHeld = false;
        int sampleOffset = 0;
        int type = 0;
        bool trigEnabled = false;
    };

    // The block's steps, in order.
    void chooseSnapshot (BlockState& b, const std::vector<KeyZoneEvent>& keyZoneEvents) noexcept;
    double stepLengthInTicks() const noexcept;
    bool readTransport (BlockState& b, juce::MidiBuffer& midiOut);
    void findLoopEnd (BlockState& b) noexcept;
    void renderModulation (BlockState& b) noexcept;
    void updateClockRate (int snapshot) noexcept;
    void applySwing (BlockState& b, double shuffle) const noexcept;
    void fillPhaseBlock (BlockState& b) noexcept;
    void detectStep (BlockState& b) noexcept;
    void resetEngineOnSnapshotOrRestart (BlockState& b) noexcept;
    bool applyMidiTrigger (BlockState& b, const std::vector<KeyZoneEvent>& keyZoneEvents) noexcept;
    void serveResync (BlockState& b) noexcept;
    void playStep (BlockState& b);
    void sendNotes (BlockState& b, const juce::MidiBuffer& midiIn, juce::MidiBuffer& midiOut,
                    const std::vector<KeyZoneEvent>& keyZoneEvents);
    void serveAllNotesOff (juce::MidiBuffer& midiOut, int numSamples);
    void forgetSoundingNotes (juce::MidiBuffer& midiOut, int numSamples);

    void takeStoppedPath (juce::MidiBuffer& midiOut, int numSamples);
    // The modulation channels something reads this block (kwblock::sourceBit of their source).
    juce::uint32 modulationReaders() noexcept;
    // A sample's phase (i + 1 clock increments after the block start, on the phase grid,
    // moved back by the loop from the loop wrap on), not wrapped; its position in the 16-step cycle, swung; the first sample on a grid index.
    double samplePhase (const BlockState& b, int i) const noexcept;
    double cyclePosition (const BlockState& b, double phase) const noexcept;
    int firstSampleOnGridIndex (const BlockState& b, int index) const noexcept;
    double computeModulatedShuffle (const SeqCtrlSnapshotRecord& rec, const juce::dsp::AudioBlock<float>& modView) const noexcept;
    void callGenerateStep (bool& stepTick, bool& stepHeld, int sixteenthIndex, double stepLengthTicks,
                           int& sampleOffset, int snapshot, const SeqCtrlSnapshotRecord& rec, int numSamples);
    void catchUp (int sixteenthIndex, double stepLengthTicks, int snapshot,
                  const SeqCtrlSnapshotRecord& rec, int numSamples);
    void orderNoteOffsFirst (juce::MidiBuffer& midiOut);

    double specRate = 1000.0;
    unsigned allocatedSize = 0;
    unsigned numChannels = 2;

    double lastTempo = 10.0;
    double lastValidHostTempo = 120.0;
    bool startAlignment = false;
    bool waitingForAlignment = true;
    bool aligned = false;
    bool loopEndPending = false;

    CurveTableSetRef curves;
    KwDataBlocks& blocks;
    SeqCtrlParamBlock& seqCtrl;
    ChainerParamBlock& chainer;
    MidiTrigParamBlock& midiTrig;

    StepClock stepClock;
    int lastStepIndex = -1;
    bool hostSyncCatchUp = false;
    std::atomic<bool> allNotesOffRequest { false };
    bool restartPending = true;
    bool noteOffCountdownActive = false;
    int noteOffCountdown = 1000;
    int cycleCount = 0;
    int stepCounter = 0;
    int lastChainerSnapshot = -1;
    int lastSequencerType = -1;   // the type the last playing block ran
    bool firstAlignmentOnBar = true;

    std::vector<SeqNoteEvent> noteEvents;
    std::vector<NoteOffEvent> noteOffEvents;
    std::vector<EchoNoteEnd> fxNoteOffEvents;
    HeldNoteTracker heldNotes;
    KwSequencerSlots& sequencers;
    std::unique_ptr<SwingWarpTable> swingTable;
    juce::AudioBuffer<double> phaseBlock;
    bool triggerGateOpen = false;
    std::array<double, 10> stepLengthTable {};
    std::unique_ptr<ModHandler> modHandler;
    ModulationBuffer modulationBlock;
    std::unique_ptr<KwMidiFX_MainEngine> midiFx;
    juce::dsp::LookupTableTransform<double> shuffleTable;
    juce::MidiBuffer scratchMidi;
    MidiRecorder recorder;

    std::optional<juce::AudioPlayHead::PositionInfo> hostPosition;
    kwblock::LatchedRecord<SeqCtrlSnapshotRecord> ctrlLatch;

    // The sources the slots name, looked at again only when the routing may have changed.
    juce::uint32 routedSources = 0;
    juce::uint32 routingSeen = 0;
    bool routingKnown = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwMarl2_MainEngine)
};
