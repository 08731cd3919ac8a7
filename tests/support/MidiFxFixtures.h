#pragma once
#include <gtest/gtest.h>
#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>
#include <vector>
#include "midifx/KwMidiFxProcBase.h"

// A 12-channel modulation block with each channel held at one value.
struct ModBlockFixture
{
    explicit ModBlockFixture (int numSamples = 512) : buffer (12, numSamples) { buffer.clear(); }

    void setSource (int source, float value)
    {
        juce::FloatVectorOperations::fill (buffer.getWritePointer (source - 1), value, buffer.getNumSamples());
    }

    juce::dsp::AudioBlock<float> block() { return juce::dsp::AudioBlock<float> (buffer); }

    juce::AudioBuffer<float> buffer;
};

inline SeqNoteEvent seqNote (int note, int pos = 10, float velocity = 0.8f, int id = 1, int length = 1000, bool tie = false)
{
    SeqNoteEvent e;
    e.id = id; e.samplePos = pos; e.tie = tie; e.length = length; e.velocity = velocity; e.note = note;
    return e;
}

// Sets parameters through a model's own entry point; each ID must be the model's.
template <typename Model>
void setParams (Model& m, std::initializer_list<std::pair<juce::String, float>> values)
{
    for (auto& [id, v] : values)
        ASSERT_TRUE (m.handleParameterChange (id, v)) << id;
}

// Runs one unit over a list of sequencer notes (and optionally added notes).
struct UnitRun
{
    std::vector<SeqNoteEvent> notes;
    std::vector<FxNoteEvent> added, echo;
    std::vector<KeyZoneEvent> keys;
    juce::MidiBuffer out;
    ModBlockFixture mod;

    UnitRun() { added.reserve (64); echo.reserve (64); }

    void run (KwMidiFxProcBase& unit, int numSamples = 512)
    {
        auto b = mod.block().getSubBlock (0, (size_t) numSamples);
        unit.processNotes (out, notes, added, echo, b, keys, 24000.0, 1, numSamples);
    }
};

// A unit engine bound to its own freshly built model.
template <typename Model, typename Engine>
struct UnitFixture : ::testing::Test
{
    UnitFixture() { data.buildFxIdsAndTree(); }
    Model data;
    Engine engine { data };
    UnitRun r;
};
