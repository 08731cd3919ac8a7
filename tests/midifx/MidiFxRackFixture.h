#pragma once
#include <gtest/gtest.h>
#include <map>
#include "support/MidiFxFixtures.h"
#include "sequencers/HeldNoteTracker.h"
#include "midifx/KwMidiFX_MainEngine.h"
#include "midifx/MidiFxOctData.h"
#include "midifx/MidiFxTranspData.h"
#include "midifx/MidiFxScaleData.h"
#include "midifx/MidiFxVeloData.h"
#include "midifx/MidiFxHarmonizerData.h"
#include "midifx/MidiFxNoteChanceData.h"
#include "midifx/MidiFxNoteEchoData.h"
#include "midifx/MidiFxCcData.h"
#include "midifx/MidiFxMidiCtrlData.h"

// Adds one voice per live sequencer note (the Harmonizer's way of adding notes), so the
// rack's own note-on / note-off bookkeeping can be driven.
struct VoiceAdder : KwMidiFxProcBase
{
    int interval = 7;
    int voices = 1;
    float velocity = 0.5f;
    int position = -1; // -1: the source's own position

    void processNotes (juce::MidiBuffer&, std::vector<SeqNoteEvent>& notes, std::vector<FxNoteEvent>& added,
                       std::vector<FxNoteEvent>&, const juce::dsp::AudioBlock<float>&,
                       const std::vector<KeyZoneEvent>&, double, int, int) override
    {
        // Each voice carries the id of its source note, and rests are skipped. Note 60 with
        // interval 7 and two voices adds 67 and 74; note 125 adds 127, since 132 is limited.
        for (const auto& e : notes)
            if (e.note >= 0 && e.samplePos >= 0)
                for (int v = 1; v <= voices; ++v)
                    appendFxNote (added, { e.id, position >= 0 ? position : e.samplePos, velocity,
                                           juce::jlimit (0, 127, e.note + v * interval) });
    }
};

// The low four bits of status hold the channel, and velocity is 0 for messages shorter than three
// bytes.
struct Msg { juce::int64 time; int status; int note; int velocity; };

// The nine models, the engine and the core's per-block flow around it.
struct RackFixture : ::testing::Test
{
    // All members exist before this body runs, so the engine is already bound to the models when
    // their ids are built.
    RackFixture()
    {
        models.buildParameterIds();
        tracker.minimumLength = 100;
        noteOffs.reserve (64);
        echoEnds.reserve (64);
    }

    // The engine takes ownership, so the reference is good only while the engine keeps this unit.
    VoiceAdder& installAdder()
    {
        auto unit = std::make_unique<VoiceAdder>();
        auto* raw = unit.get();
        engine.installUnit (MidiFxType::harmonizer, std::move (unit));
        return *raw;
    }

    void setOrder (const juce::String& text)
    {
        orderValue.setValue (text);
        orderValue.getValueSource().sendChangeMessage (true); // deliver as the message thread would
    }

    // One playing block: stamp ids, rack, tracker note-ons, ends, rack releases, note-offs.
    std::vector<SeqNoteEvent> runBlock (std::vector<SeqNoteEvent> events, int channel = 1)
    {
        juce::MidiBuffer out;
        for (auto& e : events)
        {
            // Ids start at 1 and are not reused in later blocks; rests use one up too.
            e.id = ++idCounter;
            if (e.note < 0) { e.samplePos = -1; }
        }
        auto block = mod.block().getSubBlock (0, (size_t) n);
        engine.processMidiFxBlock ({}, out, tracker, events, block, keys, channel, samplesPerBeat, n);
        tracker.startHeldNotes (out, events, false, 0, false, n);
        // Both lists are members used again in each block; without clearing, the ends of the last
        // block would be sent twice.
        noteOffs.clear();
        echoEnds.clear();
        tracker.advanceHeldNotes (noteOffs, n);
        engine.releaseEndedNotes (out, noteOffs, echoEnds, channel, n);
        for (const auto& off : noteOffs)
            out.addEvent (juce::MidiMessage::noteOff (channel, off.note, (juce::uint8) 0), off.sampleOffset);

        // As the core does: at one sample, note-offs go before everything else.
        juce::MidiBuffer ordered;
        // MidiBuffer puts an event behind those already at the same sample, so adding the
        // note-offs first is enough to sort them. An on and an off at sample 100 come out as off,
        // on.
        for (bool offs : { true, false })
            for (const auto meta : out)
                if (((meta.data[0] & 0xF0) == 0x80) == offs)
                    ordered.addEvent (meta.data, meta.numBytes, meta.samplePosition);

        for (const auto meta : ordered)
        {
            const auto* d = meta.data;
            // With n at 512, sample 10 of the third block gets time 1034. The current n is used
            // for all earlier blocks, so it has to stay the same during a test.
            log.push_back ({ blockIndex * n + meta.samplePosition, d[0], d[1], meta.numBytes > 2 ? d[2] : 0 });
        }
        ++blockIndex;
        return events;
    }

    void runEmptyBlocks (int count)
    {
        for (int k = 0; k < count; ++k)
            runBlock ({ SeqNoteEvent::rest() });
    }

    // Every note-on is matched by a later note-off of the same key and none is left open.
    void expectBalanced (const char* what)
    {
        // Keys are counted without regard to channel. Run enough blocks for the last notes to end
        // before calling this, or they count as left sounding.
        std::map<int, int> open;
        for (const auto& m : log)
        {
            const int kind = m.status & 0xF0;
            if (kind == 0x90) ++open[m.note];
            if (kind == 0x80)
            {
                EXPECT_GT (open[m.note], 0) << what << ": note-off without note-on, key " << m.note << " at " << m.time;
                --open[m.note];
            }
        }
        for (const auto& [key, count] : open)
            EXPECT_EQ (count, 0) << what << ": key " << key << " left sounding";
    }

    // Compares the whole status byte, channel included: 0x90 finds note-ons on channel 1 only.
    std::vector<Msg> added (int status) const
    {
        std::vector<Msg> r;
        for (const auto& m : log)
            if (m.status == status) r.push_back (m);
        return r;
    }

    // Declaration order matters from here to the engine: the trees must exist before the models,
    // and the models and orderValue before the references and the engine that use them.
    juce::ValueTree scaleTree { "scale" }, veloCurveTree { "velocurve" };
    MidiFxModels models { MidiFxModelContext { scaleTree, veloCurveTree } };
    MidiFxOctData& oct = models.get<MidiFxOctData>();
    MidiFxHarmonizerData& harm = models.get<MidiFxHarmonizerData>();
    MidiFxCcData& cc = models.get<MidiFxCcData>();
    MidiFxMidiCtrlData& ctrl = models.get<MidiFxMidiCtrlData>();
    MidiFxNoteChanceData& chance = models.get<MidiFxNoteChanceData>();
    MidiFxNoteEchoData& echo = models.get<MidiFxNoteEchoData>();
    MidiFxScaleData& scale = models.get<MidiFxScaleData>();
    MidiFxTranspData& tp = models.get<MidiFxTranspData>();
    MidiFxVeloData& velo = models.get<MidiFxVeloData>();
    juce::Value orderValue { juce::var (juce::String()) };
    KwMidiFX_MainEngine engine { models, orderValue };

    HeldNoteTracker tracker;
    ModBlockFixture mod { 8192 };
    std::vector<KeyZoneEvent> keys;
    std::vector<NoteOffEvent> noteOffs;
    std::vector<EchoNoteEnd> echoEnds;
    std::vector<Msg> log;
    int idCounter = 0;
    int n = 512;
    double samplesPerBeat = 24000.0;
    juce::int64 blockIndex = 0;
};
