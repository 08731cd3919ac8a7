#include "MidiRecorder.h"
#include <algorithm>
#include <cmath>

MidiRecorder::MidiRecorder (MidiRecFlags& f, int capacity)
    : flags (f), maxEvents (std::max (capacity, 16))
{
    working.reserve ((size_t) maxEvents);
    finished.reserve ((size_t) maxEvents);
    workingBytes.reserve ((size_t) kLongMessageBytes);
    finishedBytes.reserve ((size_t) kLongMessageBytes);
    updateTicksPerSample();
}

void MidiRecorder::updateTicksPerSample() noexcept
{
    const double newTps = kTicksPerQuarter / ((60.0 / std::max (tempo, 10.0)) * std::max (sampleRate, 1000.0));
    // A take in progress keeps its tick position; only what follows runs at the new rate.
    if (active)
        tickOffset += (double) sampleCounter * (tps - newTps);
    tps = newTps;
}

void MidiRecorder::setRecorderSampleRate (double hz) noexcept
{
    if (! std::isfinite (hz))
        return;
    sampleRate = hz;
    updateTicksPerSample();
}

void MidiRecorder::setRecorderTempo (double bpm) noexcept
{
    if (! std::isfinite (bpm))
        return;
    tempo = bpm;
    updateTicksPerSample();
    // A take opened by a prepare learns the host's tempo only with the first block.
    if (active && ! recorded)
        writeTempoEvent();
}

void MidiRecorder::takeTiming (int recordLength, double& noteOnCutoff, double& endTime) noexcept
{
    constexpr double b = kTicksPerBar;
    if (recordLength >= 1)
    {
        const double bars = (double) std::min (recordLength, 128) - 1.0;
        noteOnCutoff = bars * b + 0.9945 * b;
        endTime = bars * b + 0.9997 * b;
    }
    else
    {
        noteOnCutoff = 127.0 * b + 0.9945 * b;
        endTime = 127.9999 * b;
    }
}

bool MidiRecorder::push (double tick, const std::uint8_t* data, int size) noexcept
{
    if ((int) working.size() >= maxEvents || size < 1)
        return false;
    Event e;
    e.tick = tick;
    e.size = (std::uint32_t) size;
    if (size <= (int) sizeof (Event::data))
    {
        std::copy (data, data + size, e.data);
    }
    else
    {
        if ((size_t) size > workingBytes.capacity() - workingBytes.size())
            return false;
        e.longOffset = (std::uint32_t) workingBytes.size();
        workingBytes.insert (workingBytes.end(), data, data + size);
    }
    working.push_back (e);   // within the reserved capacity: no allocation
    return true;
}

//==============================================================================
void MidiRecorder::startRecordingTake() noexcept
{
    serviceHandOver();

    // A restart (a prepare, a quick stop and start) never throws away what was recorded.
    if (active && recorded)
        finishRecordingTake();

    if (flags.armed.load() && ! publishPending)
        openTake();
    else if (! flags.armed.load())
        active = false;

    periodFresh = true;
    flags.recordingState.store (1);
}

void MidiRecorder::openTake() noexcept
{
    flags.takeReady.store (false);
    sampleCounter = 0;
    stoppedSamples = 0;
    tickOffset = 0.0;
    recorded = false;
    working.clear();
    workingBytes.clear();
    openCount.fill (0);
    openTotal = 0;

    {
        const juce::ScopedTryLock sl (takeLock);
        if (sl.isLocked())
        {
            finished.clear();
            finishedBytes.clear();
        }
        clearFinishedPending = ! sl.isLocked();
    }

    const std::uint8_t placeholder[6] = { 0xFF, 0x51, 0x03, 0, 0, 0 };
    push (0.0, placeholder, 6);
    writeTempoEvent();
    takeTiming (flags.recordLength.load(), cutoff, endTick);
    takeInWorking = true;
    active = true;
    flags.recordingState.store (1);
}

void MidiRecorder::writeTempoEvent() noexcept
{
    if (working.empty())
        return;
    const auto us = (std::uint32_t) (60000.0 / std::max (tempo, 10.0) * 1000.0);
    auto& e = working.front();
    e.data[3] = (std::uint8_t) (us >> 16);
    e.data[4] = (std::uint8_t) (us >> 8);
    e.data[5] = (std::uint8_t) us;
}

void MidiRecorder::recordMidiBlock (const juce::MidiBuffer& midiOut, const double* phase, double ppq,
                                    int numSamples) noexcept
{
    serviceHandOver();
    stoppedSamples = 0;

    if (numSamples <= 0 || publishPending)
        return;

    // Armed after a prepare but before its first block: that block is the transport start.
    if (! active && periodFresh && flags.armed.load())
        openTake();
    periodFresh = false;

    if (! active)
    {
        // Also undoes an arming while the transport runs: only a transport start opens a take.
        finishRecordingTake();
        return;
    }

    if (phase != nullptr && phase[numSamples - 1] < 0.0)
        return;

    int g = 0;
    if (phase != nullptr)
        while (g < numSamples && phase[g] < 0.0)
            ++g;

    if (! recorded)
    {
        // A take opened by a prepare really begins here; settings made since then count.
        takeTiming (flags.recordLength.load(), cutoff, endTick);
        recorded = true;
    }

    // Beat alignment: the take keeps its whole beats and takes the fraction of a beat from
    // the host's position, away from a beat line; a take started off the beat starts there.
    if (std::isfinite (ppq))
    {
        const double f = ppq - std::floor (ppq);
        if (f > 0.1 && f < 0.9)
        {
            const double target = (std::floor (tickAt ((double) sampleCounter) / kTicksPerQuarter) + f) * kTicksPerQuarter;
            sampleCounter = (juce::int64) std::round ((target - tickOffset) / tps);
        }
    }

    for (const auto meta : midiOut)
    {
        if (! active)
            break;

        const int p = std::max (meta.samplePosition - g, 0);
        const double t = tickAt ((double) (sampleCounter + p));
        if (t >= endTick)
        {
            closeAtLength();
            break;
        }

        const int size = meta.numBytes;
        if (size < 1)
            continue;
        const auto* d = meta.data;
        const int status = d[0] & 0xF0;
        const int slot = size >= 2 ? openSlot (d[0] & 0x0F, d[1] & 0x7F) : 0;
        const bool noteOn = size == 3 && status == 0x90 && d[2] > 0;
        const bool noteOff = size == 3 && (status == 0x80 || (status == 0x90 && d[2] == 0));
        // Room stays reserved for the note-off of every sounding note.
        const int room = maxEvents - (int) working.size() - openTotal;

        if (noteOn)
        {
            if (t < cutoff && room >= 2 && openCount[(size_t) slot] < 255 && push (t, d, size))
            {
                ++openCount[(size_t) slot];
                ++openTotal;
                openTick[(size_t) slot] = t;
            }
        }
        else if (noteOff && openCount[(size_t) slot] > 0)
        {
            if (push (t, d, size))
            {
                --openCount[(size_t) slot];
                --openTotal;
            }
        }
        else if (room >= 1)
        {
            push (t, d, size);
        }
    }

    if (active)
    {
        if (numSamples - g > 0)
            sampleCounter += numSamples - g;
        // The take ends at its length even when no event comes after it.
        if (tickAt ((double) sampleCounter) >= endTick)
            closeAtLength();
    }

    if (! active)
        finishRecordingTake();
}

void MidiRecorder::recordStoppedBlock (int numSamples) noexcept
{
    serviceHandOver();
    flags.recordingState.store (0);

    if (active && recorded && numSamples > 0)
    {
        stoppedSamples = std::min (stoppedSamples + numSamples, kStopPublishSamples + 1);
        if (stoppedSamples > kStopPublishSamples)
            finishRecordingTake();
    }
}

void MidiRecorder::closeOpenNotes (double tick) noexcept
{
    if (openTotal > 0)
    {
        for (int ch = 0; ch < 16; ++ch)
            for (int key = 0; key < 128; ++key)
            {
                const auto slot = (size_t) openSlot (ch, key);
                const double at = std::max (tick, openTick[slot] + 0.05);
                const std::uint8_t off[3] = { (std::uint8_t) (0x80 | ch), (std::uint8_t) key, 0 };
                for (; openCount[slot] > 0; --openCount[slot])
                    push (at, off, 3);
            }
    }
    openTotal = 0;
}

void MidiRecorder::closeAtLength() noexcept
{
    closeOpenNotes (std::floor (endTick) - 10.0);
    active = false;
}

void MidiRecorder::finishRecordingTake() noexcept
{
    if (publishPending)
    {
        tryPublish();
        return;
    }

    if (active)
    {
        // Ended early (transport stop, prepare): what sounds now ends where the take ends.
        closeOpenNotes (tickAt ((double) sampleCounter));
        active = false;
    }

    if (! flags.armed.load())
    {
        takeInWorking = false;   // disarmed during the take: it is dropped
        return;
    }

    if (takeInWorking)
    {
        publishPending = true;
        tryPublish();
    }
    else
    {
        flags.armed.store (false);
    }
}

void MidiRecorder::tryPublish() noexcept
{
    const juce::ScopedTryLock sl (takeLock);
    if (! sl.isLocked())
        return;   // the editor is copying: hand over on the next block

    std::swap (working, finished);
    std::swap (workingBytes, finishedBytes);
    working.clear();
    workingBytes.clear();
    clearFinishedPending = false;
    takeInWorking = false;
    publishPending = false;

    flags.recordingState.store (0);
    flags.takeReady.store (true);
    flags.armed.store (false);
}

void MidiRecorder::serviceHandOver() noexcept
{
    if (publishPending)
    {
        tryPublish();
    }
    else if (clearFinishedPending)
    {
        const juce::ScopedTryLock sl (takeLock);
        if (sl.isLocked())
        {
            finished.clear();
            finishedBytes.clear();
            clearFinishedPending = false;
        }
    }
}

//==============================================================================
void MidiRecorder::copyFinishedTake (juce::MidiMessageSequence& out) const
{
    std::vector<Event> copy;
    std::vector<std::uint8_t> bytes;
    {
        const juce::ScopedLock sl (takeLock);
        copy.assign (finished.begin(), finished.end());
        bytes = finishedBytes;
    }

    out.clear();
    for (const auto& e : copy)
    {
        const auto* data = e.size <= sizeof (Event::data) ? e.data : bytes.data() + e.longOffset;
        out.addEvent (juce::MidiMessage (data, (int) e.size, e.tick));   // keeps tick order
    }
}
