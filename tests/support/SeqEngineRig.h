#pragma once

#include <gtest/gtest.h>

#include "core/SeqCtrlParamBlock.h"
#include "sequencers/KwSeqEngBase.h"

#include <algorithm>
#include <vector>

// A sequencer engine on its own block, driven call by call as the main engine drives it:
// 48 kHz at 120 BPM (50 samples a tick, sixteenths of 120 ticks), one call per block.
namespace kwtest
{
template <typename Block, typename Engine>
struct SeqEngineRig
{
    static constexpr int kNotPublished = -99;
    static constexpr int kMaxBlock = 4096;

    SeqEngineRig()
    {
        block.buildParameterIds();
        mod.clear();
        engine.setModulationBlock (juce::dsp::AudioBlock<float> (mod));
        engine.seedRandom (20240611);
        events.reserve (8);
    }

    void set (const juce::String& id, float v, int snapshot = 0)
    {
        ASSERT_TRUE (block.handleParameterChange (id, v, snapshot)) << id;
    }
    void setRow (const char* stem, std::initializer_list<float> values)
    {
        int n = 1;
        for (float v : values)
            set (juce::String (stem) + juce::String (n++), v);
    }

    struct Call
    {
        bool tick = true;
        int counter = 1;
        int resetEvery = 0;
        double samplesPerTick = 50.0;
        double stepTicks = 120.0;
        int offset = 0;
        int snapshot = 0;
        int numSamples = 512;
    };

    // What one call did: its one event, the flags and offset it left, what it published
    // (kNotPublished when nothing).
    struct Result
    {
        SeqNoteEvent event;
        bool tick = false, held = false;
        int offset = 0;
        int published = kNotPublished;
    };

    Result call (const Call& c)
    {
        events.clear();
        Result r;
        r.tick = c.tick;
        r.offset = c.offset;
        published.store (kNotPublished);
        engine.generateStep (&events, r.tick, r.held, 0, c.samplesPerTick, 0, &published, c.stepTicks, r.offset,
                             c.counter, c.resetEvery, c.snapshot, &ctrl, c.numSamples);
        EXPECT_EQ (events.size(), 1u) << "a call appends exactly one event";
        r.event = events.empty() ? SeqNoteEvent::rest() : events.front();
        r.published = published.load();
        return r;
    }
    Result tick() { return call (Call {}); }

    // The steps published by n ticks in a row (kNotPublished where none was).
    std::vector<int> publishedSteps (int n)
    {
        std::vector<int> out;
        for (int i = 0; i < n; ++i)
            out.push_back (tick().published);
        return out;
    }

    struct TimedNote { juce::int64 on; int length; int note; };

    // Plays `total` samples in blocks of blockSize(i), with a step tick every stepLength
    // samples from 0, and lists the notes at their absolute samples.
    template <typename SizeFor>
    std::vector<TimedNote> play (juce::int64 total, SizeFor blockSize, juce::int64 stepLength = 6000)
    {
        std::vector<TimedNote> out;
        juce::int64 start = 0, nextStep = 0;
        int counter = 0;
        for (int b = 0; start < total; ++b)
        {
            const int n = (int) std::min<juce::int64> (blockSize (b), total - start);
            Call c;
            c.numSamples = n;
            c.tick = nextStep < start + n;
            c.offset = c.tick ? (int) (nextStep - start) : 0;
            c.counter = counter;
            if (c.tick)
                nextStep += stepLength;
            const auto r = call (c);
            if (r.tick && ! r.held)
                ++counter;
            if (! r.event.isRest())
                out.push_back ({ start + r.event.samplePos, r.event.length, r.event.note });
            start += n;
        }
        return out;
    }

    Block block;
    Engine engine { block };
    SeqCtrlSnapshotRecord ctrl;
    ModulationBuffer mod { kNumModChannels, kMaxBlock };
    std::vector<SeqNoteEvent> events;
    std::atomic<int> published { kNotPublished };
};
} // namespace kwtest
