#include "support/NoteChecks.h"
#include "support/ProcessorTestRig.h"
#include "engine/MidiFileWriter.h"

#include <cmath>

namespace
{
// Hexa at its defaults, one bar to record, 120 BPM at 48 kHz in 512-sample blocks.
struct RecordingRig : ProcessorRig
{
    explicit RecordingRig (bool armBeforePrepare = false)
    {
        data().armed.store (armBeforePrepare);
        proc().prepareToPlay (48000.0, 512);
        set ("seq_mode", 4);
        set ("record_leng", 1);
    }

    MidiRecData& data() { return proc().getEditorModel().getRecorderData(); }

    // Armed with a record length, then playing from the start for a number of blocks.
    void recordFor (int bars, int blocks)
    {
        set ("record_leng", (float) bars);
        data().armed.store (true);
        head.play (0.0);
        runBlocks (blocks, 512);
    }

    juce::MidiMessageSequence take()
    {
        juce::MidiMessageSequence s;
        engine().midiRecorder().copyFinishedTake (s);
        return s;
    }

    int stateValue()
    {
        proc().runPendingMessageThreadWork();
        return (int) proc().getEditorModel().published().recordingStateValue.getValue();
    }
};

} // namespace

TEST (MidiRecorderProcessor, RecordLengthIsRoutedToTheRecorderData)
{
    ProcessorRig rig;
    EXPECT_EQ (rig.proc().getParameterIndex ("record_leng"), 389);
    for (const int bars : { 1, 128, 0 })
    {
        rig.set ("record_leng", (float) bars);
        EXPECT_EQ (rig.proc().getEditorModel().getRecorderData().recordLength.load(), bars) << bars;
    }

    // The model itself truncates, and keeps a bad value within 0..128.
    auto& data = rig.proc().getEditorModel().getRecorderData();
    const std::pair<float, int> cases[] = { { 7.9f, 7 }, { 500.0f, 128 }, { -2.0f, 0 }, { NAN, 0 } };
    for (const auto& [plain, bars] : cases)
    {
        EXPECT_TRUE (data.handleParameterChange ("record_leng", plain));
        EXPECT_EQ (data.recordLength.load(), bars) << plain;
    }
    EXPECT_FALSE (data.handleParameterChange ("fx_tp", 3.0f));
}

// Armed before the start: one bar of the default pattern, published at the bar's end and
// written as the drag-out file. Armed before the prepare, the take opens at the prepare,
// before the host's tempo is known, and must still carry it.
class MidiRecorderProcessorTake : public ::testing::TestWithParam<bool> {};
INSTANTIATE_TEST_SUITE_P (ArmedBeforeOrAfterPrepare, MidiRecorderProcessorTake, ::testing::Bool());

TEST_P (MidiRecorderProcessorTake, OneBarTakeOfTheDefaultPatternAndItsFile)
{
    RecordingRig rig (GetParam());
    rig.data().armed.store (true);
    rig.head.play (0.0);
    rig.runBlocks (10, 512);
    EXPECT_EQ (rig.stateValue(), 1);
    EXPECT_FALSE (rig.data().takeReady.load());

    rig.runBlocks (180, 512);   // past 96000 samples
    ASSERT_TRUE (rig.data().takeReady.load());
    EXPECT_FALSE (rig.data().armed.load());
    EXPECT_EQ (rig.stateValue(), 0);

    const auto take = rig.take();
    ASSERT_GT (take.getNumEvents(), 1);
    const auto& first = take.getEventPointer (0)->message;
    ASSERT_TRUE (first.isTempoMetaEvent());
    EXPECT_EQ (first.getTimeStamp(), 0.0);
    const juce::uint8 tempoBytes[] = { 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20 };
    ASSERT_EQ (first.getRawDataSize(), 6);
    EXPECT_EQ (std::memcmp (first.getRawData(), tempoBytes, 6), 0);

    const auto ons = kwtest::noteTimes (take);
    ASSERT_GE (ons.size(), 3u);
    for (size_t k = 0; k < 3; ++k)
        EXPECT_NEAR (ons[k], 240.0 * (double) k, 1.0) << k;
    EXPECT_EQ (kwtest::openNotes (take), 0);
    EXPECT_LT (take.getEndTime(), 0.9997 * 3840.0);

    // The file: raw header, then what a standard reader makes of it.
    const auto file = juce::File::createTempFile (".mid");
    ASSERT_TRUE (midirecfile::writeMidiRecFile (take, file));
    juce::MemoryBlock bytes;
    ASSERT_TRUE (file.loadFileAsData (bytes));
    const juce::uint8 header[] = { 'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 1, 0x03, 0xC0, 'M', 'T', 'r', 'k' };
    ASSERT_GE (bytes.getSize(), sizeof (header));
    EXPECT_EQ (std::memcmp (bytes.getData(), header, sizeof (header)), 0);

    juce::MidiFile midi;
    juce::FileInputStream in (file);
    ASSERT_TRUE (midi.readFrom (in));
    file.deleteFile();
    EXPECT_EQ (midi.getTimeFormat(), 960);
    ASSERT_EQ (midi.getNumTracks(), 1);
    const auto& track = *midi.getTrack (0);
    ASSERT_GT (track.getNumEvents(), 2);
    EXPECT_TRUE (track.getEventPointer (0)->message.isTempoMetaEvent());
    EXPECT_NEAR (track.getEventPointer (0)->message.getTempoSecondsPerQuarterNote(), 0.5, 1e-9);

    int names = 0;
    for (int i = 0; i < track.getNumEvents(); ++i)
        if (const auto& m = track.getEventPointer (i)->message; m.isTrackNameEvent())
        {
            EXPECT_EQ (m.getTextFromTextMetaEvent(), "MidiRec");
            EXPECT_EQ (m.getTimeStamp(), 0.0);
            ++names;
        }
    EXPECT_EQ (names, 1);
    const auto readOns = kwtest::noteTimes (track);
    ASSERT_EQ (readOns.size(), ons.size());
    for (size_t k = 0; k < ons.size(); ++k)
        EXPECT_NEAR (readOns[k], ons[k], 0.5) << k;
}

// A stop in the middle of a take: published in the third stopped block of 512 samples,
// with every note it holds closed.
TEST (MidiRecorderProcessor, StopDuringATakePublishesIt1024SamplesLater)
{
    RecordingRig rig;
    rig.recordFor (4, 40);
    rig.head.stop();

    rig.runBlocks (2, 512);
    EXPECT_FALSE (rig.data().takeReady.load());
    EXPECT_EQ (rig.stateValue(), 0);
    rig.runBlocks (1, 512);
    ASSERT_TRUE (rig.data().takeReady.load());

    const auto take = rig.take();
    EXPECT_GE (kwtest::noteTimes (take).size(), 3u);
    EXPECT_EQ (kwtest::openNotes (take), 0);
    EXPECT_LE (take.getEndTime(), 40 * 512 * 0.04 + 1e-9);
}

TEST (MidiRecorderProcessor, ArmingWhileRunningIsUndoneWithinOneBlock)
{
    RecordingRig rig;
    rig.head.play (0.0);
    rig.runBlocks (5, 512);
    rig.data().armed.store (true);
    rig.runBlocks (1, 512);
    EXPECT_FALSE (rig.data().armed.load());
    EXPECT_FALSE (rig.data().takeReady.load());

    // Armed while stopped, the next start opens a take.
    rig.head.stop();
    rig.runBlocks (3, 512);
    rig.data().armed.store (true);
    rig.head.play (0.0);
    rig.runBlocks (200, 512);
    EXPECT_TRUE (rig.data().takeReady.load());
}

// A re-prepare while playing finishes the take in progress, closed, instead of wiping it
// and recording on from the middle of the song.
TEST (MidiRecorderProcessor, RePrepareWhilePlayingFinishesTheTakeCleanly)
{
    RecordingRig rig;
    rig.recordFor (2, 30);

    rig.proc().prepareToPlay (44100.0, 512);   // a new sample rate

    ASSERT_TRUE (rig.data().takeReady.load());
    EXPECT_FALSE (rig.data().armed.load());
    const auto take = rig.take();
    EXPECT_TRUE (take.getEventPointer (0)->message.isTempoMetaEvent());
    EXPECT_GE (kwtest::noteTimes (take).size(), 3u);
    EXPECT_EQ (kwtest::openNotes (take), 0);
    EXPECT_LE (take.getEndTime(), 30 * 512 * 0.04 + 1e-9);

    // Nothing more is published over it.
    rig.runBlocks (400, 512);
    EXPECT_EQ (rig.take().getNumEvents(), take.getNumEvents());
}

// A host block longer than prepared is not a re-prepare: the take records on through it
// and ends at its length, every note closed.
TEST (MidiRecorderProcessor, LongerHostBlockRecordsOn)
{
    RecordingRig rig;
    rig.recordFor (2, 30);
    rig.run (1024);
    EXPECT_FALSE (rig.data().takeReady.load());
    EXPECT_TRUE (rig.data().armed.load());

    rig.runBlocks (400, 512);   // past two bars (192000 samples at 120 BPM)
    ASSERT_TRUE (rig.data().takeReady.load());
    const auto take = rig.take();
    EXPECT_GE (kwtest::noteTimes (take).size(), 30u);
    EXPECT_EQ (kwtest::openNotes (take), 0);
    EXPECT_LE (take.getEndTime(), 2 * 4 * 960.0);
    EXPECT_GT (take.getEndTime(), 7000.0);   // the long block is in it
}
