#pragma once
#include <vector>
#include "KwMidiFxProcBase.h"

class MidiFxNoteEchoData;

// Repeats every note up to eight times after a delay, each echo one pitch step further.
// An echo lasts as long as its source note; the rack sends its note-off when
// releaseEndedNotes reports its end.
class KwMidiFX_NoteEchoEngine : public KwMidiFxProcBase
{
public:
    static constexpr int kMaxSources = 256;
    static constexpr int kMaxPendingEnds = 256;
    // Above the note tracker's capacity plus a block's notes, so no sounding note goes untracked.
    static constexpr int kMaxTracked = 128;
    static constexpr int kMinDelay = 1024;
    static constexpr int kMaxDelay = 1 << 28;
    static constexpr int kMaxEchoes = 8;

    explicit KwMidiFX_NoteEchoEngine (MidiFxNoteEchoData& model);

    void prepare (const juce::dsp::ProcessSpec& s) override { spec = s; }
    void reset() override;

    void processNotes (juce::MidiBuffer&, std::vector<SeqNoteEvent>& notes,
                       std::vector<FxNoteEvent>& addedNotes, std::vector<FxNoteEvent>& echoNotes,
                       const juce::dsp::AudioBlock<float>& modBlock, const std::vector<KeyZoneEvent>&,
                       double samplesPerBeat, int channel, int numSamples) override;

    // Every block, in the rack or not: counts the time on, learns source lengths from
    // their note-offs and reports the echoes that end.
    void releaseEndedNotes (juce::MidiBuffer&, const std::vector<NoteOffEvent>& noteOffs,
                            std::vector<EchoNoteEnd>& echoEnds, int channel, int numSamples) override;

    // Before releaseEndedNotes, with the tracker's notes after this block's starts and
    // ends: a source that will never get a note-off of its own (tied into an earlier
    // note, dropped or silenced by a later unit, pushed out of a full list) gets the
    // length it would have had, or the time it did sound, so its echoes still end.
    void followSources (const std::vector<SoundingNote>& sounding, int minimumLength,
                        const std::vector<NoteOffEvent>& noteOffs) noexcept;

    // Delay in samples for this block's settings; a tempo without a usable beat length
    // gives the shortest delay.
    int delaySamples (double samplesPerBeat) const noexcept;
    // Echoes per source, 1..8 (there are eight per-echo entries).
    int echoCount() const noexcept;

    int numSources() const noexcept { return (int) sources.size(); }
    int numPendingEnds() const noexcept { return (int) pendingEnds.size(); }
    int numTracked() const noexcept { return (int) tracked.size(); }

private:
    struct Source
    {
        int id = -1;
        int length = -1;     // source note's length in samples, -1 until known
        float velocity = 0.0f;
        int note = 0;        // the last echo's note
        int done = 0;        // echoes counted, sent or off
        int elapsed = 0;     // samples since the source started, less D per echo done
    };

    struct PendingEnd
    {
        int id = -1;         // source id
        int length = -1;
        int echoId = -1;
        int samples = 0;     // since the echo started, to the end of the current block
    };

    struct Tracked
    {
        int samples = 0;     // since the note started, to the end of the current block
        int id = -1;
        int nominal = 0;     // the note's own length as the sequencer set it
        bool sounded = false;
    };

    bool addSource (int id, float velocity, int note, int position) noexcept;
    void giveLength (int id, int length) noexcept;

    MidiFxNoteEchoData& data;
    std::vector<Source> sources;
    std::vector<PendingEnd> pendingEnds;
    std::vector<Tracked> tracked;
    int echoIdCounter = 0;
};
