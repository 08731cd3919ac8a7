#include "Session.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

namespace kwhost
{

juce::String toString (PluginFormat format)
{
    return format == PluginFormat::vst2 ? "vst2" : "vst3";
}

std::optional<PluginFormat> parsePluginFormat (const juce::String& text)
{
    const auto t = text.trim().toLowerCase();
    if (t == "vst3") return PluginFormat::vst3;
    if (t == "vst2" || t == "vst") return PluginFormat::vst2;
    return {};
}

namespace
{
    // The one place that knows which formats this build can host.
    std::unique_ptr<juce::AudioPluginFormat> makeFormat (PluginFormat format)
    {
        switch (format)
        {
            case PluginFormat::vst3:
                return std::make_unique<juce::VST3PluginFormat>();
            case PluginFormat::vst2:
               #if JUCE_PLUGINHOST_VST
                return std::make_unique<juce::VSTPluginFormat>();
               #else
                return nullptr;
               #endif
        }
        return nullptr;
    }

    juce::String hostedId (const juce::AudioProcessorParameter& p)
    {
        if (auto* hosted = dynamic_cast<const juce::HostedAudioProcessorParameter*> (&p))
            return hosted->getParameterID();
        return juce::String (p.getParameterIndex());
    }

    // The VST3 wrapper derives a parameter's numeric ID from its text ID:
    // the string hash with the top bit cleared.
    juce::String vst3IdForTextId (const juce::String& textId)
    {
        const auto hash = static_cast<juce::uint32> (textId.hashCode()) & 0x7fffffffu;
        return juce::String (hash);
    }
}

//==============================================================================
// Runs processBlock on its own thread while the caller waits.
class Session::AudioThread
{
public:
    explicit AudioThread (Session& s) : owner (s), worker ([this] { loop(); }) {}

    ~AudioThread()
    {
        {
            std::lock_guard<std::mutex> g (m);
            quit = true;
        }
        wake.notify_all();
        worker.join();
    }

    void process (int numSamples)
    {
        std::unique_lock<std::mutex> l (m);
        samples = numSamples;
        ++requested;
        wake.notify_all();
        finished.wait (l, [this] { return done == requested; });
    }

    void startStreaming (int blockSize, double blockSeconds)
    {
        std::lock_guard<std::mutex> g (m);
        streamBlockSize = blockSize;
        streamPeriod = blockSeconds;
        streamed.store (0);
        streaming = true;
        wake.notify_all();
    }

    void stopStreaming()
    {
        std::unique_lock<std::mutex> l (m);
        streaming = false;
        finished.wait (l, [this] { return ! inStream; });
    }

    bool isStreaming() const
    {
        std::lock_guard<std::mutex> g (m);
        return streaming;
    }

    int streamedBlocks() const { return streamed.load(); }

private:
    void loop()
    {
        std::unique_lock<std::mutex> l (m);
        for (;;)
        {
            wake.wait (l, [this] { return quit || streaming || done != requested; });
            if (quit)
                return;

            if (streaming)
            {
                const bool starting = ! inStream;
                inStream = true;
                const int n = streamBlockSize;
                const double period = streamPeriod;
                l.unlock();
                if (period > 0.0)
                {
                    using clock = std::chrono::steady_clock;
                    if (starting)
                        due = clock::now();
                    std::this_thread::sleep_until (due);
                    due += std::chrono::duration_cast<clock::duration> (std::chrono::duration<double> (period));
                }
                owner.runBlockOnAudioThread (n);
                streamed.fetch_add (1);
                // Let the caller's thread in between blocks, as a host's
                // callback period would.
                std::this_thread::yield();
                l.lock();
                if (! streaming)
                {
                    inStream = false;
                    finished.notify_all();
                }
                continue;
            }

            const int n = samples;
            l.unlock();
            owner.processOnAudioThread (n);
            l.lock();
            ++done;
            finished.notify_all();
        }
    }

    Session& owner;
    mutable std::mutex m;
    std::condition_variable wake, finished;
    bool quit = false;
    int samples = 0;
    juce::uint64 requested = 0, done = 0;
    bool streaming = false, inStream = false;
    int streamBlockSize = 512;
    double streamPeriod = 0.0;   // seconds per block; 0 = back to back
    std::chrono::steady_clock::time_point due;
    std::atomic<int> streamed { 0 };
    std::thread worker;   // last: starts after the members above exist
};

//==============================================================================
// KW_HOST_MIDI_TRACE=<file> appends every output message of every session, with its
// sample position, so two builds can be compared message for message.
static std::FILE* midiTraceFile()
{
    static std::FILE* file = []
    {
        const char* path = std::getenv ("KW_HOST_MIDI_TRACE");
        return path != nullptr && *path != 0 ? std::fopen (path, "a") : nullptr;
    }();
    return file;
}

Session::Session (const juce::String& pluginPath, PluginFormat format)
{
    auto fmt = makeFormat (format);
    if (fmt == nullptr)
        throw LoadError ("this host was built without " + toString (format).toUpperCase() + " support");

    auto* formatPtr = fmt.get();
    formats.addFormat (fmt.release());

    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (pluginPath);
    if (pluginPath.isEmpty() || ! file.exists())
        throw LoadError ("plug-in not found: " + (pluginPath.isEmpty() ? juce::String ("(no path)") : pluginPath));

    juce::OwnedArray<juce::PluginDescription> types;
    formatPtr->findAllTypesForFile (types, file.getFullPathName());
    if (types.isEmpty())
        throw LoadError ("no " + toString (format).toUpperCase() + " plug-in could be loaded from "
                         + file.getFullPathName());

    desc = *types.getFirst();

    juce::String error;
    instance = formats.createPluginInstance (desc, rate, preparedBlockSize, error);
    if (instance == nullptr)
        throw LoadError ("cannot create the plug-in from " + file.getFullPathName()
                         + (error.isNotEmpty() ? ": " + error : juce::String()));

    instance->setPlayHead (&playHead);
    playHead.setSampleRate (rate);
    audioThread = std::make_unique<AudioThread> (*this);
    if (auto* trace = midiTraceFile())
        std::fputs ("session\n", trace);
}

Session::~Session()
{
    if (audioThread != nullptr)
        audioThread->stopStreaming();
    if (instance != nullptr)
    {
        release();
        instance->setPlayHead (nullptr);
    }
    audioThread.reset();
    instance.reset();
}

std::unique_ptr<Session> Session::tryLoad (const juce::String& pluginPath, PluginFormat format,
                                           juce::String& error)
{
    try
    {
        return std::make_unique<Session> (pluginPath, format);
    }
    catch (const std::exception& e)
    {
        error = e.what();
        return nullptr;
    }
}

//==============================================================================
PluginFacts Session::facts() const
{
    PluginFacts f;
    auto& p = *instance;
    f.name = p.getName();
    f.vendor = desc.manufacturerName;
    f.version = desc.version;
    f.formatName = desc.pluginFormatName;
    f.category = desc.category;
    f.isInstrument = desc.isInstrument;
    f.acceptsMidi = p.acceptsMidi();
    f.producesMidi = p.producesMidi();
    f.isMidiEffect = p.isMidiEffect();
    f.tailSeconds = p.getTailLengthSeconds();
    f.numPrograms = p.getNumPrograms();
    f.currentProgram = p.getCurrentProgram();
    for (int i = 0; i < f.numPrograms; ++i)
        f.programNames.add (p.getProgramName (i));

    for (int dir = 0; dir < 2; ++dir)
    {
        const bool isInput = dir == 0;
        auto& list = isInput ? f.inputBuses : f.outputBuses;
        for (int i = 0; i < p.getBusCount (isInput); ++i)
            if (auto* bus = p.getBus (isInput, i))
                list.push_back ({ bus->getName(), bus->getNumberOfChannels(),
                                  bus->getCurrentLayout().getDescription(), bus->isEnabled() });
    }

    f.numParameters = p.getParameters().size();
    return f;
}

Session::BusesLayout Session::makeLayout (std::initializer_list<juce::AudioChannelSet> inputs,
                                          std::initializer_list<juce::AudioChannelSet> outputs)
{
    BusesLayout layout;
    for (const auto& s : inputs)  layout.inputBuses.add (s);
    for (const auto& s : outputs) layout.outputBuses.add (s);
    return layout;
}

bool Session::supportsLayout (const BusesLayout& layout)
{
    const bool wasPrepared = prepared;
    if (wasPrepared)
        release();

    const bool ok = instance->checkBusesLayoutSupported (layout);

    if (wasPrepared)
        prepare (rate, preparedBlockSize);
    return ok;
}

//==============================================================================
void Session::prepare (double sampleRate, int blockSize)
{
    if (prepared)
        release();

    rate = (sampleRate > 0.0 && std::isfinite (sampleRate)) ? sampleRate : 48000.0;
    preparedBlockSize = blockSize > 0 ? blockSize : 512;

    instance->setRateAndBufferSizeDetails (rate, preparedBlockSize);
    instance->prepareToPlay (rate, preparedBlockSize);
    playHead.setSampleRate (rate);

    const int channels = std::max (instance->getTotalNumInputChannels(), instance->getTotalNumOutputChannels());
    buffer.setSize (std::max (channels, 1), preparedBlockSize);
    midi.ensureSize (8192);
    prepared = true;
}

void Session::release()
{
    if (prepared)
        instance->releaseResources();
    prepared = false;
}

void Session::setPlayHeadEnabled (bool enabled)
{
    playHeadEnabled = enabled;
    instance->setPlayHead (enabled ? &playHead : nullptr);
}

juce::int64 Session::samplesForQuarters (double quarters) const
{
    const double bpm = playHead.tempo().value_or (120.0);
    return (juce::int64) std::llround (quarters * 60.0 / bpm * rate);
}

juce::int64 Session::samplesForBars (double bars) const
{
    return samplesForQuarters (bars * playHead.quartersPerBar());
}

//==============================================================================
juce::AudioProcessorParameter* Session::parameter (int index) const
{
    const auto& params = instance->getParameters();
    return juce::isPositiveAndBelow (index, params.size()) ? params[index] : nullptr;
}

int Session::numParameters() const { return instance->getParameters().size(); }

void Session::buildParameterLookup() const
{
    const auto& params = instance->getParameters();
    if (lookupBuiltFor == params.size())
        return;

    indexById.clear();
    indexByName.clear();
    for (auto* p : params)
    {
        indexById.emplace (hostedId (*p), p->getParameterIndex());
        indexByName.emplace (p->getName (1024), p->getParameterIndex());   // first of equal names wins
    }
    lookupBuiltFor = params.size();
}

int Session::findParameter (const juce::String& id) const
{
    if (id.isEmpty())
        return -1;

    buildParameterLookup();

    if (auto it = indexById.find (id); it != indexById.end())
        return it->second;

    if (desc.pluginFormatName == "VST3")
        if (auto it = indexById.find (vst3IdForTextId (id)); it != indexById.end())
            return it->second;

    if (auto it = indexByName.find (id); it != indexByName.end())
        return it->second;

    return -1;
}

ParameterInfo Session::parameterInfo (int index) const
{
    ParameterInfo info;
    if (auto* p = parameter (index))
    {
        info.index = index;
        info.id = hostedId (*p);
        info.name = p->getName (1024);
        info.value = p->getValue();
        info.defaultValue = p->getDefaultValue();
        info.text = p->getText (info.value, 1024);
        info.numSteps = p->getNumSteps();
        info.automatable = p->isAutomatable();
    }
    return info;
}

std::vector<ParameterInfo> Session::parameters() const
{
    std::vector<ParameterInfo> list;
    for (int i = 0; i < numParameters(); ++i)
        list.push_back (parameterInfo (i));
    return list;
}

bool Session::setParameterIndex (int index, float normalised)
{
    auto* p = parameter (index);
    if (p == nullptr || ! std::isfinite (normalised))
        return false;
    p->setValueNotifyingHost (juce::jlimit (0.0f, 1.0f, normalised));
    return true;
}

bool Session::setBypassed (bool bypassed)
{
    // VST3: the parameter the host marks as bypass; VST2: the plug-in's own bypass switch.
    auto* p = instance->getBypassParameter();
    if (p == nullptr)
        return false;
    p->setValueNotifyingHost (bypassed ? 1.0f : 0.0f);
    return true;
}

bool Session::setParameter (const juce::String& id, float normalised)
{
    return setParameterIndex (findParameter (id), normalised);
}

bool Session::setParameterIndexText (int index, const juce::String& text)
{
    auto* p = parameter (index);
    if (p == nullptr)
        return false;
    return setParameterIndex (index, p->getValueForText (text));
}

bool Session::setParameterText (const juce::String& id, const juce::String& text)
{
    return setParameterIndexText (findParameter (id), text);
}

std::optional<float> Session::parameterValueIndex (int index) const
{
    if (auto* p = parameter (index))
        return p->getValue();
    return {};
}

std::optional<float> Session::parameterValue (const juce::String& id) const
{
    return parameterValueIndex (findParameter (id));
}

juce::String Session::parameterText (const juce::String& id) const
{
    if (auto* p = parameter (findParameter (id)))
        return p->getCurrentValueAsText();
    return {};
}

//==============================================================================
void Session::addInput (juce::int64 sample, const juce::MidiMessage& message)
{
    const auto at = std::upper_bound (input.begin() + (std::ptrdiff_t) nextInput, input.end(), sample,
                                      [] (juce::int64 s, const TimedMidi& e) { return s < e.sample; });
    input.insert (at, TimedMidi { sample, message });
}

void Session::addInput (const MidiEventList& events)
{
    for (const auto& e : events)
        addInput (e.sample, e.message);
}

bool Session::addInputFile (const juce::File& file, juce::String& error, std::optional<juce::int64> startSample)
{
    MidiEventList events;
    if (! readMidiFile (file, playHead.tempo().value_or (120.0), rate, startSample.value_or (position), events, error))
        return false;
    addInput (events);
    return true;
}

//==============================================================================
void Session::processOnAudioThread (int)
{
    instance->processBlock (buffer, midi);
}

void Session::runBlock (int numSamples)
{
    jassert (! isStreaming());
    if (! prepared)
        prepare (rate, preparedBlockSize);

    numSamples = std::max (0, numSamples);
    beginBlock (numSamples);
    audioThread->process (numSamples);
    endBlock (numSamples);
}

void Session::runBlockOnAudioThread (int numSamples)
{
    beginBlock (numSamples);
    processOnAudioThread (numSamples);
    endBlock (numSamples);
}

void Session::startStreaming (int blockSize, bool realTime)
{
    if (isStreaming())
        return;
    if (! prepared)
        prepare (rate, preparedBlockSize);
    blockSize = std::max (0, blockSize);
    audioThread->startStreaming (blockSize, realTime ? (double) blockSize / rate : 0.0);
}

void Session::stopStreaming()             { audioThread->stopStreaming(); }
bool Session::isStreaming() const         { return audioThread != nullptr && audioThread->isStreaming(); }
int Session::streamedBlocks() const       { return audioThread->streamedBlocks(); }

void Session::beginBlock (int numSamples)
{
    const int channels = buffer.getNumChannels();
    buffer.setSize (channels, numSamples, false, false, true);
    if (outputFill.has_value())
        for (int ch = 0; ch < channels; ++ch)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), *outputFill, numSamples);
    else
        buffer.clear();

    midi.clear();
    const auto blockEnd = position + numSamples;
    while (nextInput < input.size() && input[nextInput].sample < blockEnd)
    {
        const auto& e = input[nextInput++];
        // Late events go to the start of the block rather than getting lost.
        const int offset = (int) std::max<juce::int64> (0, e.sample - position);
        midi.addEvent (e.message, numSamples > 0 ? std::min (offset, numSamples - 1) : 0);
    }
}

void Session::endBlock (int numSamples)
{
    const auto blockEnd = position + numSamples;
    for (const auto m : midi)
        output.push_back ({ position + m.samplePosition, m.getMessage() });

    if (auto* trace = midiTraceFile(); trace != nullptr && ! midi.isEmpty())
    {
        for (const auto m : midi)
        {
            std::fprintf (trace, "%lld", (long long) (position + m.samplePosition));
            for (int i = 0; i < m.numBytes; ++i)
                std::fprintf (trace, " %02x", m.data[i]);
            std::fputc ('\n', trace);
        }
        std::fflush (trace);
    }

    const int outs = std::min (instance->getTotalNumOutputChannels(), buffer.getNumChannels());
    for (int ch = 0; ch < outs; ++ch)
    {
        const float* data = buffer.getReadPointer (ch);
        for (int i = 0; i < numSamples; ++i)
        {
            const float v = std::abs (data[i]);
            if (std::isnan (v))
                peak = std::numeric_limits<float>::infinity();
            else
                peak = std::max (peak, v);
        }
    }

    playHead.advance (numSamples);
    position = blockEnd;
    ++blockCount;
}

void Session::runBlocks (int numBlocks)
{
    for (int i = 0; i < numBlocks; ++i)
        runBlock (preparedBlockSize);
}

void Session::runBlocks (int numBlocks, const std::function<int (int)>& blockSizeFor)
{
    for (int i = 0; i < numBlocks; ++i)
        runBlock (blockSizeFor ? blockSizeFor (i) : preparedBlockSize);
}

void Session::runSamples (juce::int64 numSamples)
{
    while (numSamples > 0)
    {
        const int n = (int) std::min<juce::int64> (numSamples, preparedBlockSize);
        runBlock (n);
        numSamples -= n;
    }
}

MidiEventList Session::takeOutputEvents()
{
    MidiEventList taken;
    taken.swap (output);
    return taken;
}

//==============================================================================
juce::MemoryBlock Session::getState()
{
    juce::MemoryBlock block;
    instance->getStateInformation (block);
    return block;
}

void Session::setState (const juce::MemoryBlock& state)
{
    if (state.getSize() > 0 && state.getSize() <= (size_t) std::numeric_limits<int>::max())
        instance->setStateInformation (state.getData(), (int) state.getSize());
}

namespace
{
    const char* const vst3StateTag = "VST3PluginState";
    const char* const vst3ComponentTag = "IComponent";
    const char* const wrapperDataId = "JUCEPrivateData";

    // The wrapper appends: int64 0, its private data, int64 size of that data,
    // the identifier. Anything that doesn't fit this layout is left alone.
    void stripWrapperData (juce::MemoryBlock& block)
    {
        const auto idLen = std::strlen (wrapperDataId);
        const auto size = block.getSize();
        if (size < idLen + 2 * sizeof (juce::int64))
            return;

        const auto* bytes = static_cast<const char*> (block.getData());
        if (std::memcmp (bytes + size - idLen, wrapperDataId, idLen) != 0)
            return;

        juce::uint64 privateSize = 0;
        std::memcpy (&privateSize, bytes + size - idLen - sizeof (juce::uint64), sizeof (privateSize));
        privateSize = juce::ByteOrder::swapIfBigEndian (privateSize);

        const auto overhead = idLen + 2 * sizeof (juce::int64);
        if (privateSize > size - overhead)
            return;

        block.setSize ((size_t) (size - overhead - privateSize));
    }
}

juce::MemoryBlock Session::getPluginChunk()
{
    auto state = getState();
    if (desc.pluginFormatName != "VST3")
        return state;

    juce::MemoryBlock chunk;
    if (auto xml = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize()))
        if (auto* component = xml->getChildByName (vst3ComponentTag))
            if (chunk.fromBase64Encoding (component->getAllSubText()))
                stripWrapperData (chunk);
    return chunk;
}

void Session::setPluginChunk (const juce::MemoryBlock& chunk)
{
    if (desc.pluginFormatName != "VST3")
    {
        setState (chunk);
        return;
    }

    juce::XmlElement xml (vst3StateTag);
    xml.createNewChildElement (vst3ComponentTag)->addTextElement (chunk.toBase64Encoding());
    juce::MemoryBlock state;
    juce::AudioProcessor::copyXmlToBinary (xml, state);
    setState (state);
}

bool Session::saveState (const juce::File& file, juce::String& error)
{
    const auto state = getState();
    if (! file.replaceWithData (state.getData(), state.getSize()))
    {
        error = "cannot write state file " + file.getFullPathName();
        return false;
    }
    return true;
}

bool Session::loadState (const juce::File& file, juce::String& error)
{
    juce::MemoryBlock state;
    if (! file.existsAsFile() || ! file.loadFileAsData (state))
    {
        error = "cannot read state file " + file.getFullPathName();
        return false;
    }
    if (state.getSize() == 0)
    {
        error = "state file is empty: " + file.getFullPathName();
        return false;
    }
    setState (state);
    return true;
}

void Session::pumpMessages (int ms)
{
    if (auto* mm = juce::MessageManager::getInstanceWithoutCreating())
        mm->runDispatchLoopUntil (std::max (0, ms));
}

} // namespace kwhost
