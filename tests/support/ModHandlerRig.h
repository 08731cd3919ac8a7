#pragma once
#include "modulation/KwMarl2_ModHandler.h"
#include "modulation/ModParamBlocks.h"
#include "modulation/KwMod_LfoEngine.h"
#include <memory>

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
