#pragma once
#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>
#include <vector>
#include "sequencers/HeldNoteTracker.h"
#include "core/KeyZoneEvent.h"
#include "midifx/MidiFxDataModelBase.h"
#include "modulation/KwProcBase.h"
#include "sequencers/KwSeqEngBase.h"

// A note the rack adds (a derived voice or an echo). note -1 = dropped.
struct FxNoteEvent
{
    int id = -1;
    int samplePos = -1;
    float velocity = 0.0f;
    int note = -1;
};

// A note the rack has sent and still owes a note-off for.
struct HeldFxNote
{
    int id = -1;
    int note = 0;
    int channel = 0; // status nibble it was started on: it ends there
};

// An echo note that ends in this block (filled by the Note Echo unit).
struct EchoNoteEnd
{
    int samplePos = 0;
    int id = -1;
};

// Base of the nine rack units. Units edit the block's note lists in place, may append
// to addedNotes / echoNotes and may write controllers; they never remove entries.
class KwMidiFxProcBase : public KwProcBase
{
public:
    KwMidiFxProcBase() = default;
    ~KwMidiFxProcBase() override = default;

    // Units that draw random numbers fix their sequence here.
    virtual void seedRandom (juce::int64) noexcept {}

    virtual void processNotes (juce::MidiBuffer& midiOut,
                               std::vector<SeqNoteEvent>& notes,
                               std::vector<FxNoteEvent>& addedNotes,
                               std::vector<FxNoteEvent>& echoNotes,
                               const juce::dsp::AudioBlock<float>& modBlock,
                               const std::vector<KeyZoneEvent>& keyZoneEvents,
                               double samplesPerBeat, int channel, int numSamples)
    {
        juce::ignoreUnused (midiOut, notes, addedNotes, echoNotes, modBlock, keyZoneEvents,
                            samplesPerBeat, channel, numSamples);
    }

    virtual void releaseEndedNotes (juce::MidiBuffer& midiOut,
                                    const std::vector<NoteOffEvent>& noteOffs,
                                    std::vector<EchoNoteEnd>& echoEnds,
                                    int channel, int numSamples)
    {
        juce::ignoreUnused (midiOut, noteOffs, echoEnds, channel, numSamples);
    }

    // Two modulation slots as one offset in the parameter's normalised scale, clamped to
    // +-0.999999 (the processor base's offset). sampleIndex -1 = the channel's block maximum.
    float computeModOffset (const juce::dsp::AudioBlock<float>& modBlock,
                            int source1, float depth1, int source2, float depth2,
                            int sampleIndex) const noexcept
    {
        return modOffset (modBlock, source1, depth1, source2, depth2, sampleIndex);
    }

    float computeModOffset (const juce::dsp::AudioBlock<float>& modBlock, const ModulatedValue& value,
                            int sampleIndex) const noexcept
    {
        return modOffset (modBlock, value, sampleIndex);
    }

    // The first note event after sample 0 picks the sample modulation is read at;
    // -1 (block maximum) when there is none.
    static int modulationSampleIndex (const std::vector<SeqNoteEvent>& notes, int numSamples) noexcept;

protected:
    juce::dsp::ProcessSpec spec { 44100.0, 512, 2 };
};

// Units append through this: the lists are reserved once, so a full list drops the note
// instead of growing on the audio thread.
inline bool appendFxNote (std::vector<FxNoteEvent>& list, const FxNoteEvent& e) noexcept
{
    if (list.size() >= list.capacity())
        return false;
    list.push_back (e);
    return true;
}

// Whether forEachLiveNote has anything to walk: a unit that only changes notes reads no
// modulation (and draws nothing) in a block without one.
inline bool anyLiveNote (const std::vector<SeqNoteEvent>& notes, const std::vector<FxNoteEvent>& addedNotes,
                         const std::vector<FxNoteEvent>& echoNotes) noexcept
{
    for (const auto& e : notes)
        if (e.note >= 0 && e.samplePos >= 0)
            return true;
    for (const auto* list : { &addedNotes, &echoNotes })
        for (const auto& e : *list)
            if (e.note >= 0 && e.id >= 0)
                return true;
    return false;
}

// Shared note-list walk: sequencer notes with a note and position >= 0, then added and
// echo notes with note and id >= 0.
template <typename Fn>
inline void forEachLiveNote (std::vector<SeqNoteEvent>& notes, std::vector<FxNoteEvent>& addedNotes,
                             std::vector<FxNoteEvent>& echoNotes, Fn&& fn)
{
    for (auto& e : notes)
        if (e.note >= 0 && e.samplePos >= 0)
            fn (e.note, e.velocity);
    for (auto* list : { &addedNotes, &echoNotes })
        for (auto& e : *list)
            if (e.note >= 0 && e.id >= 0)
                fn (e.note, e.velocity);
}
