#include "engine/MidiRecorder.h"
#include "support/NoteChecks.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
using juce::MidiMessage;

struct TimedEvent
{
    juce::int64 sample;
    MidiMessage message;
};

// The recorder alone, fed blocks of output MIDI at a steady host position.
struct RecorderRig
{
    explicit RecorderRig (int bars = 1, double bpm = 120.0, double rate = 48000.0,
                          int capacity = MidiRecorder::kDefaultCapacity)
        : rec (flags, capacity), rate (rate), bpm (bpm)
    {
        flags.recordLength.store (bars);
        rec.setRecorderSampleRate (rate);
        rec.setRecorderTempo (bpm);
    }

    void armAndStart()
    {
        flags.armed.store (true);
        rec.startRecordingTake();
    }

    // Runs blocks over [position, position + samples), each with its events.
    void play (const std::vector<TimedEvent>& events, juce::int64 samples, int blockSize = 512)
    {
        const auto end = position + samples;
        while (position < end)
        {
            const int n = (int) std::min<juce::int64> (blockSize, end - position);
            juce::MidiBuffer buffer;
            for (const auto& e : events)
                if (e.sample >= position && e.sample < position + n)
                    buffer.addEvent (e.message, (int) (e.sample - position));
            rec.recordMidiBlock (buffer, nullptr, ppq, n);
            position += n;
            ppq += n * bpm / (60.0 * rate);
        }
    }

    void stopFor (int blocks, int blockSize = 512)
    {
        for (int i = 0; i < blocks; ++i)
            rec.recordStoppedBlock (blockSize);
    }

    juce::MidiMessageSequence take() const
    {
        juce::MidiMessageSequence s;
        rec.copyFinishedTake (s);
        return s;
    }

    MidiRecFlags flags;
    MidiRecorder rec;
    double rate, bpm;
    double ppq = 0.0;
    juce::int64 position = 0;
};

TimedEvent on (juce::int64 s, int note, int ch = 1) { return { s, MidiMessage::noteOn (ch, note, (juce::uint8) 100) }; }
TimedEvent off (juce::int64 s, int note, int ch = 1) { return { s, MidiMessage::noteOff (ch, note, (juce::uint8) 0) }; }

} // namespace

//==============================================================================
TEST (MidiRecorder, TicksPerSampleAndTempoEventFollowTheFloors)
{
    struct Case { double bpm, rate, tps; juce::uint8 tempoBytes[3]; };
    const Case cases[] = {
        { 120.0, 48000.0, 0.04, { 0x07, 0xA1, 0x20 } },          // 500000 us
        { 5.0, 48000.0, 960.0 / (6.0 * 48000.0), { 0x5B, 0x8D, 0x80 } },   // counts as 10 BPM
        { 120.0, 500.0, 960.0 / (0.5 * 1000.0), { 0x07, 0xA1, 0x20 } },    // counts as 1000 Hz
        { 140.0, 44100.0, 960.0 / (60.0 / 140.0 * 44100.0), { 0x06, 0x8A, 0x1B } },   // 428571 us
    };
    for (const auto& c : cases)
    {
        RecorderRig rig (1, c.bpm, c.rate);
        EXPECT_NEAR (rig.rec.ticksPerSample(), c.tps, 1e-12) << c.bpm << " " << c.rate;

        rig.armAndStart();
        ASSERT_EQ (rig.rec.workingTake().size(), 1u);
        const auto& e = rig.rec.workingTake()[0];
        EXPECT_EQ (e.tick, 0.0);
        ASSERT_EQ (e.size, 6);
        EXPECT_EQ (e.data[0], 0xFF);
        EXPECT_EQ (e.data[1], 0x51);
        EXPECT_EQ (e.data[2], 0x03);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ (e.data[3 + k], c.tempoBytes[k]) << c.bpm << " byte " << k;
    }
}

TEST (MidiRecorder, TakeTimingByRecordLength)
{
    constexpr double b = 3840.0;
    struct Case { int bars; double cutoff, end; };
    const Case cases[] = {
        { 1, 0.9945 * b, 0.9997 * b },
        { 4, 3 * b + 0.9945 * b, 3 * b + 0.9997 * b },
        { 0, 127 * b + 0.9945 * b, 127.9999 * b },
        { 128, 127 * b + 0.9945 * b, 127 * b + 0.9997 * b },
        { 500, 127 * b + 0.9945 * b, 127 * b + 0.9997 * b },   // beyond the range: 128 bars
        { -3, 127 * b + 0.9945 * b, 127.9999 * b },
    };
    for (const auto& c : cases)
    {
        double cutoff = 0, end = 0;
        MidiRecorder::takeTiming (c.bars, cutoff, end);
        EXPECT_DOUBLE_EQ (cutoff, c.cutoff) << c.bars;
        EXPECT_DOUBLE_EQ (end, c.end) << c.bars;
    }
}

// One bar at 120 BPM, 48 kHz: 0.04 ticks per sample, cut-off 3818.88, end 3838.848.
TEST (MidiRecorder, OneBarTakeKeepsLateNoteOffsDropsLateNoteOnsAndClosesAtTheEnd)
{
    RecorderRig rig (1);
    rig.armAndStart();
    rig.play ({ on (100, 60),                 // tick 4
                on (1000, 62), off (2000, 62),
                on (94000, 64),              // tick 3760, still sounding at the end
                on (95500, 65),              // tick 3820: past the cut-off
                off (95600, 65),             // its note-off is kept
                on (95990, 67) },            // tick 3839.6: ends the take
              96000 + 512);

    EXPECT_FALSE (rig.rec.isActive());
    ASSERT_TRUE (rig.flags.takeReady.load());
    EXPECT_FALSE (rig.flags.armed.load());

    const auto take = rig.take();
    ASSERT_GT (take.getNumEvents(), 0);
    EXPECT_TRUE (take.getEventPointer (0)->message.isTempoMetaEvent());

    const auto ons = kwtest::noteTimes (take, true);
    ASSERT_EQ (ons.size(), 3u);
    EXPECT_DOUBLE_EQ (ons[0], 4.0);
    EXPECT_DOUBLE_EQ (ons[1], 40.0);
    EXPECT_DOUBLE_EQ (ons[2], 3760.0);

    const auto offs = kwtest::noteTimes (take, false);
    // 62 at 80, 65's own off at 3824, then the closing offs of 60 and 64 at floor(end) - 10.
    ASSERT_EQ (offs.size(), 4u);
    EXPECT_DOUBLE_EQ (offs[0], 80.0);
    EXPECT_DOUBLE_EQ (offs[1], 3824.0);
    EXPECT_DOUBLE_EQ (offs[2], 3828.0);
    EXPECT_DOUBLE_EQ (offs[3], 3828.0);
    EXPECT_EQ (kwtest::openNotes (take), 0);
}

// Closing only walked back to the last note-off would leave the first note hanging.
TEST (MidiRecorder, EveryNoteSoundingAtTheEndIsClosedEvenBehindANoteOff)
{
    RecorderRig rig (1);
    rig.armAndStart();
    rig.play ({ on (0, 48), on (10, 50, 2), on (500, 52), off (600, 52), on (95400, 55) }, 96000 + 512);

    const auto take = rig.take();
    EXPECT_EQ (kwtest::openNotes (take), 0);
    for (int i = 0; i < take.getNumEvents(); ++i)
    {
        const auto& m = take.getEventPointer (i)->message;
        if (m.isNoteOff() && m.getNoteNumber() != 52)
            EXPECT_DOUBLE_EQ (m.getTimeStamp(), 3828.0) << m.getNoteNumber();
    }
}

TEST (MidiRecorder, TakeEndsAtItsLengthWithoutAnyLaterEvent)
{
    RecorderRig rig (1);
    rig.armAndStart();
    rig.play ({ on (0, 60) }, 96000 + 1024);
    ASSERT_TRUE (rig.flags.takeReady.load());
    const auto offs = kwtest::noteTimes (rig.take(), false);
    ASSERT_EQ (offs.size(), 1u);
    EXPECT_DOUBLE_EQ (offs[0], 3828.0);
}

// A stop publishes what was recorded once the transport has stood more than 1024 samples;
// sounding notes end where the recording stopped.
TEST (MidiRecorder, StopPublishesAfter1024StoppedSamples)
{
    RecorderRig rig (4);
    rig.armAndStart();
    rig.play ({ on (0, 60), on (6000, 62), off (7000, 62) }, 10240);

    rig.stopFor (2);
    EXPECT_FALSE (rig.flags.takeReady.load());
    EXPECT_TRUE (rig.flags.armed.load());
    rig.stopFor (1);
    ASSERT_TRUE (rig.flags.takeReady.load());
    EXPECT_FALSE (rig.flags.armed.load());
    EXPECT_EQ (rig.flags.recordingState.load(), 0);

    const auto take = rig.take();
    EXPECT_EQ (kwtest::openNotes (take), 0);
    const auto offs = kwtest::noteTimes (take, false);
    ASSERT_EQ (offs.size(), 2u);
    EXPECT_DOUBLE_EQ (offs[1], 10240 * 0.04);
}

TEST (MidiRecorder, ArmingWhileRunningIsUndoneByTheNextBlock)
{
    RecorderRig rig (1);
    rig.rec.startRecordingTake();   // transport start, not armed
    rig.play ({ on (0, 60) }, 512);
    rig.flags.armed.store (true);
    rig.play ({ on (600, 62) }, 512);
    EXPECT_FALSE (rig.flags.armed.load());
    EXPECT_FALSE (rig.flags.takeReady.load());
    EXPECT_EQ (rig.take().getNumEvents(), 0);
}

// A take that ended while disarmed leaves nothing behind for a later arming to publish.
TEST (MidiRecorder, DisarmedTakeIsDroppedNotPublishedLater)
{
    RecorderRig rig (1);
    rig.armAndStart();
    rig.play ({ on (0, 60) }, 4096);
    rig.flags.armed.store (false);
    rig.play ({}, 96000);
    EXPECT_FALSE (rig.flags.takeReady.load());

    rig.flags.armed.store (true);   // armed again while the transport still runs
    rig.play ({ on (100, 64) }, 1024);
    EXPECT_FALSE (rig.flags.takeReady.load());
    EXPECT_FALSE (rig.flags.armed.load());
    EXPECT_EQ (rig.take().getNumEvents(), 0);
}

// A restart during a take (a prepare while playing, a quick stop and start) publishes the
// take, closed, instead of wiping it and recording on from the middle of the song.
TEST (MidiRecorder, RestartDuringATakeFinishesItFirst)
{
    RecorderRig rig (2);
    rig.armAndStart();
    rig.play ({ on (0, 60), on (3000, 62) }, 5120);
    rig.rec.setRecorderSampleRate (96000.0);
    rig.rec.startRecordingTake();

    ASSERT_TRUE (rig.flags.takeReady.load());
    EXPECT_FALSE (rig.rec.isActive());
    const auto take = rig.take();
    EXPECT_EQ (kwtest::openNotes (take), 0);
    const auto offs = kwtest::noteTimes (take, false);
    ASSERT_EQ (offs.size(), 2u);
    EXPECT_DOUBLE_EQ (offs[0], 5120 * 0.04);   // the new rate does not rescale what was recorded
}

// A prepare before the transport starts restarts the waiting take; nothing is published.
TEST (MidiRecorder, RestartBeforeAnyRunningBlockJustReopensTheTake)
{
    RecorderRig rig (1);
    rig.armAndStart();
    rig.stopFor (10);
    rig.rec.startRecordingTake();
    EXPECT_TRUE (rig.rec.isActive());
    EXPECT_TRUE (rig.flags.armed.load());
    EXPECT_FALSE (rig.flags.takeReady.load());
    EXPECT_EQ (rig.flags.recordingState.load(), 1);
}

TEST (MidiRecorder, TempoChangeDuringATakeKeepsTicksMovingForward)
{
    RecorderRig rig (4);
    rig.armAndStart();
    rig.play ({ on (0, 60), off (24000, 60) }, 48000);   // two beats at 120: tick 1920
    rig.bpm = 60.0;
    rig.rec.setRecorderTempo (60.0);
    rig.play ({ on (48000, 62), off (72000, 62) }, 48000);   // half a beat later at 60 BPM

    rig.rec.finishRecordingTake();
    const auto ons = kwtest::noteTimes (rig.take(), true);
    ASSERT_EQ (ons.size(), 2u);
    EXPECT_NEAR (ons[1], 1920.0, 1e-6);
    const auto offs = kwtest::noteTimes (rig.take(), false);
    ASSERT_EQ (offs.size(), 2u);
    EXPECT_NEAR (offs[1], 1920.0 + 480.0, 1e-6);
}

// The take keeps its whole beats and follows the host's fraction of a beat, so a take
// started half a beat in puts its first note half a beat into the take.
TEST (MidiRecorder, StartOffTheBeatTakesItsPlaceInTheBeat)
{
    RecorderRig rig (4);
    rig.ppq = 1.5;
    rig.armAndStart();
    rig.play ({ on (0, 60), on (36000, 62) }, 48000);   // 36000 samples = 1.5 beats
    rig.rec.finishRecordingTake();
    const auto ons = kwtest::noteTimes (rig.take(), true);
    ASSERT_EQ (ons.size(), 2u);
    EXPECT_NEAR (ons[0], 480.0, 0.04);
    EXPECT_NEAR (ons[1], 480.0 + 1440.0, 0.04);
}

// The counter is put onto the host's fraction of a beat in every block away from a beat line,
// so a take that drifted from the host (or the host jumped) follows the host within the beat.
TEST (MidiRecorder, EveryBlockTakesTheHostsFractionOfTheBeat)
{
    RecorderRig rig (4);
    rig.armAndStart();
    rig.play ({}, 6000);                          // a quarter beat: counter 6000
    rig.ppq = 0.6;                                // the host is elsewhere in the beat
    rig.play ({ on (6000, 60) }, 512);
    rig.ppq = 1.8;                                // a later beat: the take keeps its own beats
    rig.play ({ on (6512, 62) }, 512);
    rig.rec.finishRecordingTake();
    const auto ons = kwtest::noteTimes (rig.take(), true);
    ASSERT_EQ (ons.size(), 2u);
    EXPECT_NEAR (ons[0], 0.6 * 960.0, 0.04);
    EXPECT_NEAR (ons[1], 0.8 * 960.0, 0.04);
}

// Messages longer than three bytes (system exclusive) are taken into the take as they came.
TEST (MidiRecorder, LongMessagesAreRecorded)
{
    RecorderRig rig (1);
    rig.armAndStart();
    const juce::uint8 sysex[] = { 0xF0, 0x7E, 0x7F, 0x06, 0x01, 0x00, 0x11, 0x22, 0xF7 };
    juce::MidiBuffer b;
    b.addEvent (MidiMessage (sysex, (int) sizeof (sysex)), 100);
    b.addEvent (MidiMessage::noteOn (1, 60, (juce::uint8) 100), 200);
    rig.rec.recordMidiBlock (b, nullptr, 0.0, 512);
    rig.rec.finishRecordingTake();

    const auto take = rig.take();
    ASSERT_EQ (take.getNumEvents(), 4);   // tempo, sysex, note-on, its closing note-off
    const auto& m = take.getEventPointer (1)->message;
    ASSERT_TRUE (m.isSysEx());
    ASSERT_EQ (m.getRawDataSize(), (int) sizeof (sysex));
    EXPECT_EQ (std::memcmp (m.getRawData(), sysex, sizeof (sysex)), 0);
    EXPECT_DOUBLE_EQ (m.getTimeStamp(), 4.0);
}

TEST (MidiRecorder, BlockBeforeTheClockStartRecordsNothingAndDoesNotAdvance)
{
    RecorderRig rig (1);
    rig.armAndStart();
    std::vector<double> phase (512, -1.0);
    juce::MidiBuffer b;
    b.addEvent (MidiMessage::noteOn (1, 60, (juce::uint8) 100), 10);
    rig.rec.recordMidiBlock (b, phase.data(), 0.0, 512);
    EXPECT_EQ (rig.rec.workingTake().size(), 1u);

    // Clock starts at sample 100 of the next block: an event there lands on tick 0.
    for (int i = 100; i < 512; ++i)
        phase[(size_t) i] = 0.001;
    juce::MidiBuffer c;
    c.addEvent (MidiMessage::noteOn (1, 62, (juce::uint8) 100), 100);
    c.addEvent (MidiMessage::noteOn (1, 64, (juce::uint8) 100), 200);
    rig.rec.recordMidiBlock (c, phase.data(), 0.0, 512);
    ASSERT_EQ (rig.rec.workingTake().size(), 3u);
    EXPECT_DOUBLE_EQ (rig.rec.workingTake()[1].tick, 0.0);
    EXPECT_DOUBLE_EQ (rig.rec.workingTake()[2].tick, 4.0);
}

// Beyond its capacity a take stops taking new notes but still closes every open one.
TEST (MidiRecorder, FullTakeStopsNewNotesButClosesOpenOnes)
{
    RecorderRig rig (1, 120.0, 48000.0, 16);
    rig.armAndStart();
    std::vector<TimedEvent> events;
    for (int k = 0; k < 40; ++k)
        events.push_back (on (k * 100, 30 + k));
    events.push_back ({ 5000, MidiMessage::controllerEvent (1, 7, 64) });
    rig.play (events, 96000 + 512);

    ASSERT_TRUE (rig.flags.takeReady.load());
    const auto take = rig.take();
    EXPECT_LE (take.getNumEvents(), 16);
    EXPECT_GT (kwtest::noteTimes (take, true).size(), 1u);
    EXPECT_EQ (kwtest::openNotes (take), 0);
}

// The audio thread never waits for the editor's copy: a busy lock defers the hand-over to
// the next block, and the take is published intact then.
TEST (MidiRecorder, BusyTakeLockDefersPublishingToALaterBlock)
{
    RecorderRig rig (1);
    rig.armAndStart();
    rig.play ({ on (0, 60) }, 4096);

    std::mutex m;
    std::condition_variable cv;
    bool held = false, release = false;
    std::thread editor ([&]
    {
        const juce::ScopedLock sl (rig.rec.takeLock);
        std::unique_lock<std::mutex> lk (m);
        held = true;
        cv.notify_all();
        cv.wait (lk, [&] { return release; });
    });
    {
        std::unique_lock<std::mutex> lk (m);
        cv.wait (lk, [&] { return held; });
    }

    rig.stopFor (3);
    EXPECT_TRUE (rig.rec.isPublishPending());
    EXPECT_FALSE (rig.flags.takeReady.load());
    EXPECT_TRUE (rig.flags.armed.load());   // the panel keeps waiting for the take
    rig.rec.startRecordingTake();           // a start meanwhile must not wipe it
    EXPECT_TRUE (rig.rec.isPublishPending());

    {
        std::lock_guard<std::mutex> lk (m);
        release = true;
    }
    cv.notify_all();
    editor.join();

    rig.stopFor (1);
    EXPECT_FALSE (rig.rec.isPublishPending());
    ASSERT_TRUE (rig.flags.takeReady.load());
    const auto take = rig.take();
    EXPECT_EQ (kwtest::noteTimes (take, true).size(), 1u);
    EXPECT_EQ (kwtest::openNotes (take), 0);
}

#if JUCE_LINUX
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

namespace
{
// Pages of [start, start + bytes) the process holds in memory.
size_t residentPages (const void* start, size_t bytes)
{
    const auto page = (size_t) sysconf (_SC_PAGESIZE);
    const auto first = reinterpret_cast<uintptr_t> (start) & ~(uintptr_t) (page - 1);
    const auto count = (reinterpret_cast<uintptr_t> (start) + bytes - first + page - 1) / page;
    std::vector<unsigned char> flags (count);
    if (mincore (reinterpret_cast<void*> (first), count * page, flags.data()) != 0)
        return (size_t) -1;
    size_t n = 0;
    for (auto f : flags)
        n += (f & 1) != 0;
    return n;
}

// A heap as a host leaves it after other work: a large block freed (which raises the
// allocator's bar for taking fresh pages from the system) and written memory freed.
void leaveWrittenMemoryOnTheHeap()
{
    std::free (std::malloc (8 << 20));
    auto* written = static_cast<char*> (std::malloc (4 << 20));
    ASSERT_NE (written, nullptr);
    std::memset (written, 1, 4 << 20);
    std::free (written);
}
} // namespace

// A recorder holds storage for a whole take from its construction, yet an instance that
// never records pays for none of it; a take pays only for the pages it writes.
TEST (MidiRecorder, StorageForAWholeTakeCostsMemoryOnlyWhereATakeWrites)
{
    leaveWrittenMemoryOnTheHeap();
    RecorderRig rig;
    const auto& take = rig.rec.workingTake();
    ASSERT_EQ ((int) take.capacity(), MidiRecorder::kDefaultCapacity);
    const auto bytes = take.capacity() * sizeof (MidiRecorder::Event);
    EXPECT_EQ (residentPages (take.data(), bytes), 0u);

    rig.armAndStart();
    rig.play ({ on (100, 60), off (2000, 60), on (24000, 62), off (30000, 62) }, 48000);   // half the bar
    ASSERT_EQ (rig.rec.workingTake().size(), 5u);
    ASSERT_EQ (rig.rec.workingTake().data(), take.data());   // written in place
    EXPECT_EQ (residentPages (take.data(), bytes), 1u);
}
#endif
