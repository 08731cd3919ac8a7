#include "PluginProcessor.h"
#include "engine/KwMarl2_MainEngine.h"
#include "plugin/PluginStateDocument.h"
#include "editor/PluginEditor.h"
#include <cmath>

//==============================================================================
Kwmarlune2_freeAudioProcessor::Kwmarlune2_freeAudioProcessor()
    : AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      KwParamBase (static_cast<juce::AudioProcessor&> (*this)),
      engineSide (MidiFxModelContext { scaleTree, veloCurveTree }, midiFxOrderValue, getParameterTable()),
      blocks (engineSide.blocks()),
      transposeZone (blocks.midiFx.transposeZone())
{
    keyZoneEvents.reserve (256);
    blockMidiOut.ensureSize (8192);

    scaleTree.addListener (this);

    constructed = false;
    createParameters();

    const auto host = kwhostinfo::currentHostKind();
    if (host == kwhostinfo::HostKind::cubase || host == kwhostinfo::HostKind::logic)
        engineSide.engine().setStartAlignment (true);

    // The effects run from the first block, not only once the rack-order timer has run.
    installRackOrder();

    constructed = true;
    loadSettings();

    midiMapState.addListener (this);
    midiFxTree.addListener (this);

    startTimer (rackOrderTimer, kRackOrderStartUpMs);
    startTimer (pollTimer, kPollMs);
    loadMidiMapNotes();
}

Kwmarlune2_freeAudioProcessor::~Kwmarlune2_freeAudioProcessor()
{
    stopTimer (rackOrderTimer);
    stopTimer (pollTimer);
    midiMapState.removeListener (this);
    midiFxTree.removeListener (this);
    scaleTree.removeListener (this);
}

bool Kwmarlune2_freeAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const bool inputOk = layouts.inputBuses.isEmpty() || layouts.getChannelSet (true, 0).size() == 0;
    const bool outputOk = ! layouts.outputBuses.isEmpty() && layouts.getChannelSet (false, 0).size() == 2;
    return inputOk && outputOk;
}

juce::AudioProcessorEditor* Kwmarlune2_freeAudioProcessor::createEditor()
{
    return new Kwmarlune2_freeAudioProcessorEditor (*this, editorModel);
}

//==============================================================================
void Kwmarlune2_freeAudioProcessor::prepareToPlay (double sampleRate, int maximumBlockSize)
{
    engineSide.prepare (sampleRate, maximumBlockSize);
}

void Kwmarlune2_freeAudioProcessor::releaseResources()
{
    // A host deactivates an instance before it tears it down, from its own thread. Until an
    // editor opens, a Linux instance's timers run on a message thread of the framework's
    // own: work still queued would tell the host of parameter changes from there while the
    // host dismantles its controller. Done here, it is done on the host's thread, and a
    // hand-over already running is waited for.
    const juce::ScopedLock sl (stateLock);
    runQueuedWork();
}

namespace
{
// The host's output buffers may hold anything: the plug-in's audio is always silence.
void silence (juce::AudioBuffer<float>& buffer)
{
    if (! buffer.hasBeenCleared())
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            buffer.clear (ch, 0, buffer.getNumSamples());
}
} // namespace

void Kwmarlune2_freeAudioProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    silence (buffer);

    // Bypassed, the incoming MIDI goes out as it came. Our own notes must not hang until
    // the bypass ends: the first bypassed block ends them, ahead of the incoming MIDI.
    // The host's notes that pass are counted: once we take the MIDI in again, their
    // note-offs would never reach the instrument.
    followPassedNotes (midi);
    const int n = buffer.getNumSamples();
    if (bypassing || n <= 0)
        return;
    bypassing = true;

    blockMidiOut.clear();
    engineSide.engine().releaseSoundingNotes (blockMidiOut, n);
    if (blockMidiOut.isEmpty())
        return;
    blockMidiOut.addEvents (midi, 0, -1, 0);
    midi.clear();
    midi.addEvents (blockMidiOut, 0, -1, 0);
}

void Kwmarlune2_freeAudioProcessor::followPassedNotes (const juce::MidiBuffer& midi) noexcept
{
    for (const auto meta : midi)
    {
        if (meta.numBytes < 3)
            continue;
        const int status = meta.data[0] & 0xF0;
        const int channel = meta.data[0] & 0x0F;
        auto& count = passedNotes[(size_t) (channel * 128 + (meta.data[1] & 0x7F))];
        if (status == 0x90 && meta.data[2] > 0)
        {
            if (count < 255) { ++count; ++passedNotesSounding; }
        }
        else if (status == 0x80 || status == 0x90)
        {
            if (count > 0) { --count; --passedNotesSounding; }
        }
        else if (status == 0xB0 && (meta.data[1] == 120 || meta.data[1] == 123))
        {
            // All sound off and all notes off end the channel's notes at the instrument.
            for (int key = 0; key < 128; ++key)
            {
                passedNotesSounding -= passedNotes[(size_t) (channel * 128 + key)];
                passedNotes[(size_t) (channel * 128 + key)] = 0;
            }
        }
    }
}

void Kwmarlune2_freeAudioProcessor::endPassedNotes (juce::MidiBuffer& midiOut) noexcept
{
    // One note-off per note-on still open, at sample 0 ahead of the block's own notes.
    for (size_t i = 0; i < passedNotes.size(); ++i)
        for (; passedNotes[i] > 0; --passedNotes[i])
        {
            const juce::uint8 bytes[3] = { (juce::uint8) (0x80 | (i / 128)), (juce::uint8) (i % 128), 0 };
            midiOut.addEvent (bytes, 3, 0);
        }
    passedNotesSounding = 0;
}

void Kwmarlune2_freeAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;
    const int n = buffer.getNumSamples();
    bypassing = false;

    // Only a host that never prepared has the engine prepared here; a block longer than
    // the prepared size is cut into prepared-size pieces instead of re-preparing (and
    // resetting) the engine in the middle of playing.
    if (preparedBlockSize() <= 0)
        prepareToPlay (preparedSampleRate(), n);

    silence (buffer);

    keyZoneEvents.clear();

    if (! midi.isEmpty())
    {
        handleMidiKeyZones (midi, n);
        scanControllers (midi);
    }

    if (n <= 0)
        return;

    // Query the transport once per host block; sub-blocks advance it themselves.
    std::optional<juce::AudioPlayHead::PositionInfo> position;
    if (auto* ph = getPlayHead())
        if (const auto p = ph->getPosition(); p.hasValue())
            position = *p;

    blockMidiOut.clear();
    if (passedNotesSounding > 0)
        endPassedNotes (blockMidiOut);
    engineSide.processHostBlock (position, midi, keyZoneEvents, blockMidiOut, n);

    // Copy rather than swap, so our buffer keeps the capacity reserved for it.
    midi.clear();
    midi.addEvents (blockMidiOut, 0, n, 0);
}

void Kwmarlune2_freeAudioProcessor::handleMidiKeyZones (const juce::MidiBuffer& midi, int numSamples)
{
    const int tpBase = transposeZone.enabled.load() ? transposeZone.baseNote.load() : 129;
    const int snapBase = blocks.chainer.snapshotMidi.load() ? blocks.chainer.snapshotBaseNote.load() : 129;
    const int trigKey = blocks.midiTrig.enabled.load() ? blocks.midiTrig.triggerNote.load() : 129;

    bool queued = false;
    for (const auto meta : midi)
    {
        if (meta.numBytes < 3)
            continue;
        const auto status = meta.data[0] & 0xF0;
        if (status != 0x80 && status != 0x90)
            continue;
        const int key = meta.data[1] & 0x7F;
        const bool on = status == 0x90 && meta.data[2] > 0;
        const int pos = juce::jlimit (0, juce::jmax (0, numSamples - 1), meta.samplePosition);

        KeyZoneEvent e;
        if (key >= tpBase && key <= tpBase + 24)
        {
            if (! on) continue;
            e = { KeyZoneEvent::transpose, pos, 1, key };
        }
        else if (key >= snapBase && key <= snapBase + 11)
        {
            if (! on) continue;
            e = { KeyZoneEvent::snapshot, pos, 1, key };
        }
        else if (key == trigKey)
        {
            e = { KeyZoneEvent::trigger, pos, on ? 1 : 0, key };
        }
        else
        {
            continue;
        }

        if (keyZoneEvents.size() < keyZoneEvents.capacity())
            keyZoneEvents.push_back (e);

        // The message thread only needs the transpose and snapshot keys.
        if (e.zone != KeyZoneEvent::trigger)
        {
            const auto scope = keyZoneFifo.write (1);
            if (scope.blockSize1 > 0)      keyZoneQueue[(size_t) scope.startIndex1] = e;
            else if (scope.blockSize2 > 0) keyZoneQueue[(size_t) scope.startIndex2] = e;
            queued = true;
        }
    }

    if (queued)
        keyZonesPending.store (true);
}

//==============================================================================
void Kwmarlune2_freeAudioProcessor::seedRandomSources (juce::int64 seed)
{
    setRandomSeed (seed);
    engineSide.engine().seedRandom (seed);
}

void Kwmarlune2_freeAudioProcessor::loadMidiMapNotes()
{
    // Base notes come from a user file: keep them on the keyboard.
    auto read = [this] (const char* name, int def)
    {
        const auto v = midiMapState.getProperty (name);
        const int n = v.isVoid() ? def : v.toString().getIntValue();
        // The map editor stores 128 for a zone it switched off.
        return n == 128 || n == ChainerParamBlock::kNoNote ? ChainerParamBlock::kNoNote : juce::jlimit (0, 127, n);
    };
    transposeZone.baseNote.store (read ("midimap_tp", 60));
    blocks.chainer.snapshotBaseNote.store (read ("midimap_snap", 36));
    blocks.midiTrig.triggerNote.store (read ("midimap_trig", 48));
}

//==============================================================================
void Kwmarlune2_freeAudioProcessor::parameterChanged (const juce::String& id, float value)
{
    routeParameterChange (getParameterIndex (id), value);
}

namespace
{
// The instance whose snapshot recall is pushing values on this thread, if any.
thread_local const Kwmarlune2_freeAudioProcessor* recallPusher = nullptr;
} // namespace

void Kwmarlune2_freeAudioProcessor::routeParameterChange (int index, float value)
{
    // A recall hands a snapshot's own values back to the host; storing them again could
    // only put them into another snapshot's record.
    if (recallPusher == this)
        return;

    engineSide.routeParameter (index, value);

    // A request already raised need not be written again. Every access is sequentially
    // consistent, so a consumer that takes the request sees what this change stored
    // before it found the request raised.
    auto raise = [] (std::atomic<bool>& flag)
    {
        if (! flag.load())
            flag.store (true);
    };
    const bool userChange = constructed && ! stateLoading.load();

    // A host drops parameter changes made while it delivers its own, so the recall runs
    // on the message thread once this delivery has returned.
    if (userChange && engineSide.changesRecalledRecords (index))
        raise (recallRequested);

    if (userChange)
        raise (presetMarkRequested);
}

void Kwmarlune2_freeAudioProcessor::runRecallRequest()
{
    // A recall overtaken by a newer request stops; the newer one runs next.
    while (recallRequested.exchange (false))
        recallSnapshot();
}

void Kwmarlune2_freeAudioProcessor::recallSnapshot()
{
    if (stateLoading.load())
        return;

    const juce::ScopedLock sl (processorLock);

    struct PusherScope
    {
        explicit PusherScope (const Kwmarlune2_freeAudioProcessor* p) : previous (recallPusher) { recallPusher = p; }
        ~PusherScope() { recallPusher = previous; }
        const Kwmarlune2_freeAudioProcessor* previous;
    } pushing (this);

    // Pushing each value hands the snapshot back to the host and the editor.
    engineSide.forEachRecalledValue ([this] (int index, float value)
    {
        if (recallRequested.load())
            return false;
        setParameterByIndex (index, value);
        return true;
    });
}

void Kwmarlune2_freeAudioProcessor::resetSnapshotData()
{
    blocks.seqCtrl.resetSnapshots();
    for (auto& slot : blocks.sequencers)
        if (slot.block != nullptr)
            slot.block->resetSnapshots();
}

void Kwmarlune2_freeAudioProcessor::copySnapshotSlot (int source, int target)
{
    if (! juce::isPositiveAndBelow (source, 12) || ! juce::isPositiveAndBelow (target, 12))
        return;
    {
        const juce::ScopedLock sl (processorLock);
        blocks.seqCtrl.copySnapshotRecord (target, source);
        // Every type's record: a snapshot holds all six sequencers, not only the one playing.
        for (auto& slot : blocks.sequencers)
            if (slot.block != nullptr)
                slot.block->copySnapshotRecord (target, source);
    }
    // Copied into the snapshot that plays: the controls show the new values.
    if (target == kwblock::clampSnapshot (engineSide.routedSnapshot()))
        recallSnapshot();
}

//==============================================================================
void Kwmarlune2_freeAudioProcessor::drainKeyZoneQueue()
{
    while (keyZoneFifo.getNumReady() > 0)
    {
        KeyZoneEvent e;
        {
            const auto scope = keyZoneFifo.read (1);
            if (scope.blockSize1 > 0)      e = keyZoneQueue[(size_t) scope.startIndex1];
            else if (scope.blockSize2 > 0) e = keyZoneQueue[(size_t) scope.startIndex2];
            else break;
        }

        if (e.zone == KeyZoneEvent::transpose)
        {
            const int base = transposeZone.baseNote.load();
            setParameterByIndex (getParameterIndex ("fx_tp"), (float) juce::jlimit (-12, 12, e.key - base - 12));
        }
        else if (e.zone == KeyZoneEvent::snapshot)
        {
            const int d = e.key - blocks.chainer.snapshotBaseNote.load();
            const int index = getParameterIndex ("snapshot_snap");
            if ((int) getParameterValueByIndex (index) != d)
                setParameterByIndex (index, (float) juce::jlimit (0, 11, d));
        }
    }
}

void Kwmarlune2_freeAudioProcessor::installRackOrder()
{
    const auto text = midiFxTree.getProperty ("midifx_order").toString();
    // A text the engine refuses leaves its order running, and the tree gets that order's
    // text back: the editor and a saved state then show what plays.
    if (! engineSide.installRackOrder (text))
    {
        midiFxTree.setProperty ("midifx_order", installedRackOrder, nullptr);
        return;
    }
    installedRackOrder = text;
}

Kwmarlune2_freeAudioProcessor::KeyZoneBases Kwmarlune2_freeAudioProcessor::getKeyZoneBases() const noexcept
{
    return { transposeZone.baseNote.load(), blocks.chainer.snapshotBaseNote.load(), blocks.midiTrig.triggerNote.load() };
}

void Kwmarlune2_freeAudioProcessor::runPendingMessageThreadWork()
{
    {
        // Under the state lock, as the timers' work (see handleTimer).
        const juce::ScopedLock sl (stateLock);
        runQueuedWork();
    }
    // Outside the state lock: the listeners are the editor's.
    editorModel.handOverPublishedValues();
}

void Kwmarlune2_freeAudioProcessor::pollOnDisplayFrame()
{
    startTimer (pollTimer, kPollMs);
    runPendingMessageThreadWork();
}

void Kwmarlune2_freeAudioProcessor::runQueuedWork()
{
    if (keyZonesPending.exchange (false))
        drainKeyZoneQueue();
    runRecallRequest();
    handOverMidiLearn (*this);
    if (presetMarkRequested.exchange (false))
    {
        presetMarkArmedAtLoad = documentLoads.load();
        startTimer (presetMarkTimer, kPresetMarkMs);
    }
}

void Kwmarlune2_freeAudioProcessor::timerCallback (int timerID)
{
    if (timerID == pollTimer)
        runPendingMessageThreadWork();
    else
        handleTimer (timerID);
}

void Kwmarlune2_freeAudioProcessor::handleTimer (int timerID)
{
    // Hosts may save and restore from a thread other than the one running our timers.
    const juce::ScopedLock sl (stateLock);
    switch (timerID)
    {
        case rackOrderTimer:
            stopTimer (rackOrderTimer);
            installRackOrder();
            break;
        case presetMarkTimer:
            stopTimer (presetMarkTimer);
            // The edit belonged to the sound a load has replaced since.
            if (presetMarkArmedAtLoad == documentLoads.load())
                markPresetNameModified();
            break;
        case restoreEndTimer:
        {
            // A callback already due when another restore restarted the timer must not end
            // the period that restore began.
            const double left = (double) kRestorePeriodMs - (juce::Time::getMillisecondCounterHiRes() - lastRestoreMs);
            if (left >= 1.0)
            {
                startTimer (restoreEndTimer, (int) std::ceil (left));
                break;
            }
            stopTimer (restoreEndTimer);
            initialRestorePending.store (false);
            break;
        }
        default:
            break;
    }
}

void Kwmarlune2_freeAudioProcessor::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // The scale model follows its own tree; the rack order waits for the timer.
    if (property == juce::Identifier ("midifx_order"))
    {
        if (midiFxTree.hasProperty ("midifx_order"))
            startTimer (rackOrderTimer, kRackOrderChangeMs);
    }
    else if (tree.getType() == juce::Identifier ("MidiMapState"))
    {
        loadMidiMapNotes();
        saveSettings();
    }
}

//==============================================================================
// State: one XML document in the framework's binary wrapping.
void Kwmarlune2_freeAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    const juce::ScopedLock sl (stateLock);
    PluginStateDocument::writeToBinary (*this, destData);
}

void Kwmarlune2_freeAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const juce::ScopedLock sl (stateLock);
    PluginStateDocument::readFromBinary (*this, data, sizeInBytes);
    // Hosts often restore twice; every restore within the period counts as the first.
    lastRestoreMs = juce::Time::getMillisecondCounterHiRes();
    startTimer (restoreEndTimer, kRestorePeriodMs);
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new Kwmarlune2_freeAudioProcessor();
}
