#pragma once

#include "MidiTools.h"
#include "Transport.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_events/juce_events.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace kwhost
{

// The binary formats the host can load. Only VST3 is built in; VST2 support
// goes into makeFormat() in Session.cpp.
enum class PluginFormat
{
    vst3,
    vst2
};

juce::String toString (PluginFormat format);
std::optional<PluginFormat> parsePluginFormat (const juce::String& text);

struct LoadError : std::runtime_error
{
    explicit LoadError (const juce::String& message) : std::runtime_error (message.toStdString()) {}
};

struct BusInfo
{
    juce::String name;
    int numChannels = 0;
    juce::String layoutName;   // e.g. "Stereo", "Mono", "Disabled"
    bool enabled = false;
};

struct PluginFacts
{
    juce::String name, vendor, version, formatName, category;
    bool isInstrument = false;
    bool acceptsMidi = false, producesMidi = false, isMidiEffect = false;
    double tailSeconds = 0.0;
    int numPrograms = 0;           // as the host sees them: a VST3 plug-in with a
                                   // single program publishes no program list
    int currentProgram = 0;
    juce::StringArray programNames;
    std::vector<BusInfo> inputBuses, outputBuses;
    int numParameters = 0;
};

struct ParameterInfo
{
    int index = -1;
    juce::String id;        // the format's ID (VST3: the numeric parameter ID as text)
    juce::String name;
    float value = 0.0f;     // normalised, as the host sees it
    float defaultValue = 0.0f;
    juce::String text;      // the plug-in's display text of the value
    int numSteps = 0;
    bool automatable = true;
};

// One loaded plug-in instance with everything a host does around it:
// a controllable play head, blocks of silent audio, MIDI in and out with
// absolute sample positions, parameters, state and the message loop.
//
// Threads: call everything from the thread that created the first Session
// (it becomes the message thread). Blocks are processed on a dedicated audio
// thread while the caller waits, so the plug-in sees an audio thread that is
// not the message thread, as in a real host.
class Session
{
public:
    using BusesLayout = juce::AudioProcessor::BusesLayout;

    // Throws LoadError with a readable message when the file is missing or
    // no plug-in can be created from it.
    explicit Session (const juce::String& pluginPath, PluginFormat format = PluginFormat::vst3);
    ~Session();

    static std::unique_ptr<Session> tryLoad (const juce::String& pluginPath, PluginFormat format,
                                             juce::String& error);

    juce::AudioPluginInstance& plugin()              { return *instance; }
    const juce::PluginDescription& description() const { return desc; }
    PluginFacts facts() const;

    // --- bus layouts ------------------------------------------------------
    static BusesLayout makeLayout (std::initializer_list<juce::AudioChannelSet> inputs,
                                   std::initializer_list<juce::AudioChannelSet> outputs);
    // Asks the plug-in (inactive: a prepared session is released for the
    // probe and prepared again with the same settings, which resets it).
    bool supportsLayout (const BusesLayout& layout);

    // --- preparation --------------------------------------------------------
    void prepare (double sampleRate, int blockSize);
    void release();
    bool isPrepared() const                          { return prepared; }
    double sampleRate() const                        { return rate; }
    int blockSize() const                            { return preparedBlockSize; }

    // --- transport ----------------------------------------------------------
    Transport& transport()                           { return playHead; }
    // false: the plug-in gets no play head at all (a VST3 plug-in then sees a
    // stopped transport with no tempo and no position).
    void setPlayHeadEnabled (bool enabled);

    // Samples for a number of quarter notes at the transport's tempo
    // (120 BPM when it has none).
    juce::int64 samplesForQuarters (double quarters) const;
    juce::int64 samplesForBars (double bars) const;

    // --- parameters ---------------------------------------------------------
    // Values are normalised 0..1. Changes go to the plug-in with the next
    // block (VST3 hands them over in process(), in index order). Through VST3
    // the plug-in's own parameters keep their indices (0..n-1); the wrapper
    // appends "Bypass" and the MIDI CC stand-ins after them. Changes the
    // plug-in makes itself reach the host's view only after pumpMessages().
    int numParameters() const;
    // Finds a parameter by the format's ID, by the plug-in's text ID (VST3
    // IDs are derived from it) or by name; -1 when unknown.
    int findParameter (const juce::String& id) const;
    std::vector<ParameterInfo> parameters() const;
    ParameterInfo parameterInfo (int index) const;

    bool setParameter (const juce::String& id, float normalised);
    // The host's bypass switch (VST3: its "Bypass" parameter, with the next block; VST2:
    // the bypass call, at once). false when the plug-in offers none.
    bool setBypassed (bool bypassed);
    bool setParameterIndex (int index, float normalised);
    // The value as text the plug-in parses (e.g. "7" for a step count).
    bool setParameterText (const juce::String& id, const juce::String& text);
    bool setParameterIndexText (int index, const juce::String& text);

    std::optional<float> parameterValue (const juce::String& id) const;
    std::optional<float> parameterValueIndex (int index) const;
    juce::String parameterText (const juce::String& id) const;

    // --- MIDI input ---------------------------------------------------------
    // Events at absolute session samples; an event before the current
    // position is delivered at the start of the next block.
    void addInput (juce::int64 sample, const juce::MidiMessage& message);
    void addInput (const MidiEventList& events);
    // From a standard MIDI file at the transport's tempo, starting at
    // startSample (default: the current position).
    bool addInputFile (const juce::File& file, juce::String& error,
                       std::optional<juce::int64> startSample = {});
    size_t pendingInputEvents() const                { return input.size() - nextInput; }

    // --- processing ---------------------------------------------------------
    void runBlock (int numSamples);
    void runBlocks (int numBlocks);                   // at the prepared block size
    // blockSizeFor (blockIndex) gives each block's length; 0 is allowed.
    void runBlocks (int numBlocks, const std::function<int (int)>& blockSizeFor);
    // Full blocks, then a shorter last block.
    void runSamples (juce::int64 numSamples);

    juce::int64 samplePosition() const               { return position; }
    int blocksProcessed() const                      { return blockCount; }

    // Keeps the audio thread running blocks of blockSize on its own, back to
    // back, until stopStreaming(), so the caller can act as the message thread
    // (state, parameters, pumpMessages) while blocks run, as in a live host.
    // Meanwhile only the state, parameter, message-loop and transport calls may
    // be used; the position, input and output belong to the audio thread.
    // realTime: each block waits for its due time (its samples at the prepared rate), as a
    // sound card's callback would, instead of running back to back.
    void startStreaming (int blockSize, bool realTime = false);
    void stopStreaming();                             // waits for the block in flight
    bool isStreaming() const;
    // Blocks run since the last startStreaming(); safe to read while streaming.
    int streamedBlocks() const;

    // --- output ---------------------------------------------------------
    const MidiEventList& outputEvents() const        { return output; }
    MidiEventList takeOutputEvents();
    void clearOutputEvents()                          { output.clear(); }
    NoteCheck checkNotes() const                      { return checkNotePairs (output); }

    // Hosts hand over buffers that still hold earlier audio: with a value set, every
    // block's buffer is filled with it before the plug-in runs; without, it is cleared.
    void setOutputFill (std::optional<float> value)  { outputFill = value; }

    bool outputSilent() const                        { return peak == 0.0f; }
    float outputPeak() const                         { return peak; }

    // --- state --------------------------------------------------------------
    juce::MemoryBlock getState();
    void setState (const juce::MemoryBlock& state);
    bool saveState (const juce::File& file, juce::String& error);

    // The plug-in's own state document, without the format's wrapping (for
    // VST3: the component state, minus the data the framework's wrapper
    // appends). setPluginChunk hands exactly these bytes to the plug-in.
    juce::MemoryBlock getPluginChunk();
    void setPluginChunk (const juce::MemoryBlock& chunk);
    bool loadState (const juce::File& file, juce::String& error);

    // --- message loop -------------------------------------------------------
    // Runs the message loop for ms milliseconds so queued host-side callbacks
    // (parameter changes reported by the plug-in, async updates) arrive.
    static void pumpMessages (int ms);

private:
    class AudioThread;

    void processOnAudioThread (int numSamples);
    void runBlockOnAudioThread (int numSamples);      // a whole streamed block
    void beginBlock (int numSamples);
    void endBlock (int numSamples);
    juce::AudioProcessorParameter* parameter (int index) const;
    void buildParameterLookup() const;

    juce::ScopedJuceInitialiser_GUI juceInit;
    juce::AudioPluginFormatManager formats;
    juce::PluginDescription desc;
    std::unique_ptr<juce::AudioPluginInstance> instance;
    std::unique_ptr<AudioThread> audioThread;

    Transport playHead;
    bool playHeadEnabled = true;

    bool prepared = false;
    double rate = 48000.0;
    int preparedBlockSize = 512;

    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;

    MidiEventList input;
    size_t nextInput = 0;
    MidiEventList output;

    // ID and name lookups, built on first use (thousands of parameters).
    mutable std::map<juce::String, int> indexById, indexByName;
    mutable int lookupBuiltFor = -1;

    juce::int64 position = 0;
    int blockCount = 0;
    float peak = 0.0f;
    std::optional<float> outputFill;
};

} // namespace kwhost
