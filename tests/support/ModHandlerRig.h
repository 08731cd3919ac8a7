#pragma once
#include "modulation/KwMarl2_ModHandler.h"
#include "modulation/ModParamBlocks.h"
#include "modulation/KwMod_LfoEngine.h"
#include <cstring>
#include <memory>
#include <vector>

// Envelope state text of the given floats, written byte by byte in little-endian order.
inline juce::String stateTextOf (const std::vector<float>& values, size_t extraBytes = 0)
{
    juce::MemoryBlock mb (values.size() * 4 + extraBytes, true);
    auto* bytes = static_cast<juce::uint8*> (mb.getData());
    for (size_t i = 0; i < values.size(); ++i)
    {
        juce::uint32 bits;
        std::memcpy (&bits, &values[i], 4);
        for (int k = 0; k < 4; ++k) bytes[i * 4 + (size_t) k] = (juce::uint8) ((bits >> (8 * k)) & 0xff);
    }
    return mb.toBase64Encoding();
}

// A handler over a full set of records, prepared like the main engine prepares it.
struct ModHandlerRig
{
    explicit ModHandlerRig (double sampleRate = 48000.0, int maxBlock = 512)
    {
        records.buildParameterIds();
        handler = std::make_unique<KwMarl2_ModHandler<float>> (records.refs());
        prepare (sampleRate, maxBlock);
    }

    void prepare (double sampleRate, int maxBlock)
    {
        buffer.setSize (kNumModChannels, maxBlock);
        handler->prepare ({ sampleRate, (juce::uint32) maxBlock, 1 });
        handler->reset();
    }

    void set (const juce::String& id, float value) { ASSERT_TRUE (records.setParameter (id, value)) << id; }

    // Renders one block into the rig's buffer (pre-filled with a marker so unwritten
    // samples show up).
    void render (int n, float ppq = 0.0f, float marker = 0.7f)
    {
        if (n > buffer.getNumSamples()) buffer.setSize (kNumModChannels, n);
        for (int c = 0; c < kNumModChannels; ++c)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (c), marker, buffer.getNumSamples());
        juce::dsp::AudioBlock<float> block (buffer);
        handler->renderModulationBlock (block.getSubBlock (0, (size_t) n), ppq, true, -1, false, n);
    }

    const float* channel (int c) const { return buffer.getReadPointer (c); }

    ModRecordStore records;
    std::unique_ptr<KwMarl2_ModHandler<float>> handler;
    juce::AudioBuffer<float> buffer;
};

// One engine of a kind over its own record (unit 1), prepared at 48 kHz like a unit
// prepares it. Each render writes a marker first so unwritten samples show up.
template <typename Engine, typename Record>
struct EngineRig
{
    using Build = void (Record::*) (int);
    using Setter = bool (Record::*) (const juce::String&, float) noexcept;

    EngineRig (Build build, Setter setterIn, int maxBlock = 512, double sampleRate = 48000.0)
        : setter (setterIn)
    {
        (params.*build) (0);
        engine.seedRandom (1234);
        prepare (sampleRate, maxBlock);
    }

    void prepare (double sampleRate, int maxBlock)
    {
        rate = sampleRate;
        buffer.setSize (1, maxBlock);
        engine.prepare ({ sampleRate, (juce::uint32) maxBlock, 1 });
        engine.reset();
    }

    void set (const juce::String& id, float value) { ASSERT_TRUE ((params.*setter) (id, value)) << id; }

    const float* render (int n, float ppq = 0.0f, bool playing = true, int loopWrap = -1,
                         bool loopEndNear = false, float marker = 0.7f)
    {
        if (n > buffer.getNumSamples()) buffer.setSize (1, n);
        juce::FloatVectorOperations::fill (buffer.getWritePointer (0), marker, buffer.getNumSamples());
        juce::dsp::AudioBlock<float> block (buffer);
        engine.renderBlock (block.getSubBlock (0, (size_t) n), ppq, playing, loopWrap, loopEndNear, n);
        return buffer.getReadPointer (0);
    }

    // Plays on from the last rendered sample: the host position follows the samples at
    // the engine's tempo. Returns the block's output.
    const float* play (int n)
    {
        const float ppq = (float) ((double) played * (double) engine.getBpm() / (60.0 * rate));
        played += n;
        return render (n, ppq);
    }

    Record params;
    Engine engine { params, 0 };
    juce::AudioBuffer<float> buffer;
    Setter setter;
    double rate = 48000.0;
    juce::int64 played = 0;
};
