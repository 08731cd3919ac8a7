/*
 * Drives a real processor block by block from a test. run() passes one block of audio and MIDI
 * through it, stamps the output on a sample count that runs across blocks, then moves that count
 * and the play head on together. Parameters change through set() between blocks, and the transport
 * through head.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/KwMarl2_MainEngine.h"
#include "plugin/PluginProcessor.h"

#include <memory>
#include <vector>

// A play head the test moves by hand; each block reports the position of its first sample.
struct ManualPlayHead : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override { return info; }

    void play (double ppq, double bpm = 120.0)
    {
        info.setIsPlaying (true);
        info.setPpqPosition (ppq);
        info.setBpm (bpm);
    }
    void stop() { info.setIsPlaying (false); }
    // Adds the block's length in quarter notes: 24000 samples at 48 kHz and 120 BPM add 24000 *
    // 120 / (60 * 48000) = 1.0. play() fills in position and tempo along with the playing flag, so
    // both can be read here.
    void advance (int samples, double sampleRate)
    {
        if (info.getIsPlaying())
            info.setPpqPosition (*info.getPpqPosition() + samples * *info.getBpm() / (60.0 * sampleRate));
    }

    PositionInfo info;
};

struct OutEvent
{
    juce::int64 sample;
    juce::MidiMessage message;
};

// The processor constructed directly, driven like a host drives it.
class ProcessorRig
{
public:
    explicit ProcessorRig (kwhostinfo::HostKind host = kwhostinfo::HostKind::unknown)
    {
        // The override spans the processor's construction and is cleared straight after, so it
        // does not carry over to the next one built.
        kwhostinfo::overrideHostKind (host);
        processor = std::make_unique<Kwmarlune2_freeAudioProcessor>();
        kwhostinfo::clearHostKindOverride();
        processor->setPlayHead (&head);
        processor->seedRandomSources (1234);
    }

    Kwmarlune2_freeAudioProcessor& proc() { return *processor; }
    KwMarl2_MainEngine& engine() { return processor->getMainEngine(); }

    void set (const char* id, float plain)
    {
        const int index = processor->getParameterIndex (id);
        // A failed assertion returns from set() alone; the calling test carries on.
        ASSERT_GE (index, 0) << id;
        processor->setParameterByIndex (index, plain);
        processor->runPendingMessageThreadWork();
    }

    // Runs one block; returns its MIDI with samples counted from the first block.
    std::vector<OutEvent> run (int numSamples) { return run (numSamples, {}, false); }

    // The same with the host's MIDI for the block (samples counted from the first block),
    // processed or bypassed as the host decides.
    std::vector<OutEvent> run (int numSamples, const std::vector<OutEvent>& input, bool bypassed)
    {
        audio.setSize (2, numSamples, false, false, true);
        midi.clear();
        // With blocks of 512, an event at sample 600 goes into the second block at offset 88.
        // Events outside the block are skipped, so a test can pass its whole list every time.
        for (const auto& e : input)
            if (e.sample >= position && e.sample < position + numSamples)
                midi.addEvent (e.message, (int) (e.sample - position));
        if (bypassed)
            processor->processBlockBypassed (audio, midi);
        else
            processor->processBlock (audio, midi);
        std::vector<OutEvent> out;
        for (const auto m : midi)
            out.push_back ({ position + m.samplePosition, m.getMessage() });
        position += numSamples;
        head.advance (numSamples, processor->preparedSampleRate());
        return out;
    }

    std::vector<OutEvent> runBlocks (int count, int numSamples)
    {
        std::vector<OutEvent> all;
        for (int i = 0; i < count; ++i)
            for (auto& e : run (numSamples))
                all.push_back (e);
        return all;
    }

    // A note-on with velocity 0 counts as a note-off here, as isNoteOn() does by default.
    static std::vector<OutEvent> noteOns (const std::vector<OutEvent>& events)
    {
        std::vector<OutEvent> out;
        for (const auto& e : events)
            if (e.message.isNoteOn())
                out.push_back (e);
        return out;
    }

    ManualPlayHead head;
    juce::int64 position = 0;

private:
    // Declared before the processor, so the framework is up before it is built and shut down after
    // it is destroyed.
    juce::ScopedJuceInitialiser_GUI juceInit;
    std::unique_ptr<Kwmarlune2_freeAudioProcessor> processor;
    juce::AudioBuffer<float> audio;
    juce::MidiBuffer midi;
};
