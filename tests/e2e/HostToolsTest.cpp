// The host's own helpers that other end-to-end tests lean on.

#include <kwhost/KwHost.h>

#include <gtest/gtest.h>

using kwhost::MidiEventList;
using juce::MidiMessage;

namespace
{
// The cast picks JUCE's byte overload of noteOn rather than the one taking a float from 0 to 1. A
// velocity of 0 gives a real note-on message with a zero byte, which the pairing has to read as a
// release.
kwhost::TimedMidi on (juce::int64 s, int ch, int note, int vel = 100) { return { s, MidiMessage::noteOn (ch, note, (juce::uint8) vel) }; }
kwhost::TimedMidi off (juce::int64 s, int ch, int note)               { return { s, MidiMessage::noteOff (ch, note) }; }
} // namespace

TEST (NoteCheck, PairsNotesAndReportsWhatIsLeftOpen)
{
    // Expected counts: hanging notes were never closed, stray ones are note-offs without an open
    // note, and retriggered ones are note-ons for a key already open.
    struct Case
    {
        const char* what;
        MidiEventList events;
        size_t hanging, stray, retriggered;
        int paired, zeroLength;
    };

    // A key is channel and note together, so a note-off that differs in either leaves one hanging
    // note and one stray. In "retrigger before off" the note-off at 9 closes the note from 0 and
    // the one from 5 hangs: one pair, one retrigger, one hanging. A zero-length note counts as a
    // pair as well.
    const Case cases[] = {
        { "pair", { on (0, 1, 60), off (100, 1, 60) }, 0, 0, 0, 1, 0 },
        { "never released", { on (0, 1, 60), on (10, 1, 62), off (20, 1, 62) }, 1, 0, 0, 1, 0 },
        { "velocity 0 releases", { on (0, 3, 40), on (50, 3, 40, 0) }, 0, 0, 0, 1, 0 },
        { "off on another channel", { on (0, 1, 60), off (10, 2, 60) }, 1, 1, 0, 0, 0 },
        { "off for another note", { on (0, 1, 60), off (10, 1, 61) }, 1, 1, 0, 0, 0 },
        { "retrigger before off", { on (0, 1, 60), on (5, 1, 60), off (9, 1, 60) }, 1, 0, 1, 1, 0 },
        { "zero length", { on (7, 16, 127), off (7, 16, 127) }, 0, 0, 0, 1, 1 },
        { "off before on", { off (0, 1, 60), on (1, 1, 60) }, 1, 1, 0, 0, 0 },
        { "empty", {}, 0, 0, 0, 0, 0 },
    };

    for (const auto& c : cases)
    {
        const auto r = kwhost::checkNotePairs (c.events);
        EXPECT_EQ (r.hanging.size(), c.hanging) << c.what;
        EXPECT_EQ (r.strayNoteOffs.size(), c.stray) << c.what;
        EXPECT_EQ (r.retriggered.size(), c.retriggered) << c.what;
        EXPECT_EQ (r.pairedNotes, c.paired) << c.what;
        EXPECT_EQ (r.zeroLengthNotes, c.zeroLength) << c.what;
        // Looks at hanging notes alone: strays and retriggers do not make it false, so a test that
        // cares about those must check their lists too. The description below is empty only if all
        // three are, and zero-length notes do not appear in that condition.
        EXPECT_EQ (r.allNotesReleased(), c.hanging == 0) << c.what;
        EXPECT_EQ (r.describe().isEmpty(), c.hanging + c.stray + c.retriggered == 0) << c.what;
    }
}

TEST (NoteCheck, NamesTheHangingNote)
{
    // The first of two overlapping notes is closed first, so the later one hangs.
    const auto r = kwhost::checkNotePairs ({ on (0, 2, 48), on (30, 2, 48), off (60, 2, 48) });
    ASSERT_EQ (r.hanging.size(), 1u);
    EXPECT_EQ (r.hanging[0].channel, 2);
    EXPECT_EQ (r.hanging[0].note, 48);
    EXPECT_EQ (r.hanging[0].sample, 30);
}

// At 120 BPM and 48 kHz a quarter is 24000 samples. From 3.5 that leads to 4.5, which wraps by the
// loop's length of 4 to 0.5. The loop end is exclusive: landing exactly on 4.0 gives the loop
// start, 2.0.
TEST (Transport, AdvancesByBlockSamplesAndWrapsAtTheLoopEnd)
{
    // Positions are in quarters; a loopEnd not above loopStart means no loop is set.
    struct Case
    {
        const char* what;
        double bpm, start, loopStart, loopEnd;
        bool playing;
        int samples;
        double expectedPpq;
    };

    const Case cases[] = {
        { "one beat at 120", 120.0, 0.0, 0, 0, true, 24000, 1.0 },
        { "stopped stays", 120.0, 2.0, 0, 0, false, 48000, 2.0 },
        { "wraps into the loop", 120.0, 3.5, 0.0, 4.0, true, 24000, 0.5 },
        { "lands on the loop end", 120.0, 3.0, 2.0, 4.0, true, 24000, 2.0 },
        { "before the loop runs on", 60.0, 0.0, 8.0, 12.0, true, 48000, 1.0 },
    };

    for (const auto& c : cases)
    {
        kwhost::Transport t;
        t.setSampleRate (48000.0);
        if (c.loopEnd > c.loopStart)
            t.setLoop (c.loopStart, c.loopEnd);
        t.play (c.start, c.bpm);
        // Comes after play(), which sets the position and tempo, so that the stopped case has both
        // and still must not move.
        t.setPlaying (c.playing);
        t.advance (c.samples);
        EXPECT_NEAR (t.ppq(), c.expectedPpq, 1e-9) << c.what;

        const auto pos = t.getPosition();
        ASSERT_TRUE (pos.hasValue()) << c.what;
        EXPECT_NEAR (*pos->getPpqPosition(), c.expectedPpq, 1e-9) << c.what;
        // The sample time follows the musical position, not the samples elapsed: after the wrap to
        // 0.5 it is 12000, though 24000 were run.
        EXPECT_EQ (*pos->getTimeInSamples(), (juce::int64) std::llround (c.expectedPpq * 60.0 / c.bpm * 48000.0)) << c.what;
        EXPECT_EQ (pos->getIsPlaying(), c.playing) << c.what;
        EXPECT_EQ (pos->getIsLooping(), c.loopEnd > c.loopStart) << c.what;
    }
}

// Hosts derive the position from the sample count; summing per block would
// let rounding move notes with the block size.
TEST (Transport, PositionDoesNotDependOnBlockSizes)
{
    kwhost::Transport whole, pieces;
    for (auto* t : { &whole, &pieces })
    {
        t->setSampleRate (44100.0);
        t->play (0.1, 133.0);
    }

    // One round is 4580 samples, so 2000 rounds make 9160000, which still fits the int that
    // advance() takes. The 0 checks that an empty block changes nothing.
    const int sizes[] = { 1, 7, 0, 33, 441, 4096, 2 };
    juce::int64 total = 0;
    for (int round = 0; round < 2000; ++round)
        for (int n : sizes)
        {
            pieces.advance (n);
            total += n;
        }
    whole.advance ((int) total);

    // Exact equality on purpose: a tolerance would hide the small rounding errors that adding up a
    // position block by block leaves behind.
    EXPECT_EQ (pieces.ppq(), whole.ppq());
    EXPECT_EQ (pieces.state().timeInSamples, whole.state().timeInSamples);
}

TEST (Transport, ReportsBarsAndMissingTempo)
{
    kwhost::Transport t;
    t.setSampleRate (48000.0);
    t.setTimeSignature (7, 8);
    t.play (8.0, 120.0);
    auto pos = t.getPosition();
    EXPECT_NEAR (*pos->getPpqPositionOfLastBarStart(), 7.0, 1e-9);   // bars of 3.5 quarters
    EXPECT_EQ (pos->getTimeSignature()->numerator, 7);

    // Without a tempo the host reports neither BPM nor a musical position, yet still says it is
    // playing. The position has to be fetched again, as pos holds the values from before.
    t.clearTempo();
    t.advance (480);
    pos = t.getPosition();
    EXPECT_FALSE (pos->getBpm().hasValue());
    EXPECT_FALSE (pos->getPpqPosition().hasValue());
    EXPECT_TRUE (pos->getIsPlaying());

    // The whole signature is dropped, not just the bad denominator: keeping the 3 over a 4 would
    // give 3.0 quarters.
    t.setTimeSignature (3, 0);   // nonsense falls back to 4/4
    EXPECT_EQ (t.quartersPerBar(), 4.0);
}

// All the samples used are multiples of 25 (250 is tick 10, 24000 tick 960), so the way through
// ticks loses nothing. The note-off and note-on sharing sample 24000 must also come back in that
// order.
TEST (MidiFiles, WrittenEventsReadBackAtTheSameSamples)
{
    // At 120 BPM and 48 kHz one tick of 960 per quarter is 25 samples.
    const MidiEventList events = { on (0, 1, 60), { 250, MidiMessage::controllerEvent (2, 7, 90) },
                                   off (24000, 1, 60), on (24000, 1, 64), off (48000, 1, 64) };
    const auto file = juce::File::createTempFile (".mid");
    juce::String error;
    ASSERT_TRUE (kwhost::writeMidiFile (file, events, 120.0, 48000.0, 4, 4, error)) << error;

    juce::FileInputStream in (file);
    juce::MidiFile midi;
    ASSERT_TRUE (midi.readFrom (in));
    EXPECT_EQ (midi.getTimeFormat(), 960);
    EXPECT_EQ (midi.getNumTracks(), 2);

    MidiEventList back;
    ASSERT_TRUE (kwhost::readMidiFile (file, 120.0, 48000.0, 1000, back, error)) << error;
    ASSERT_EQ (back.size(), events.size());
    for (size_t i = 0; i < events.size(); ++i)
    {
        // The 1000 passed to readMidiFile is a start offset added to each event.
        EXPECT_EQ (back[i].sample, events[i].sample + 1000) << i;
        EXPECT_TRUE (back[i].message.getDescription() == events[i].message.getDescription()) << i;
    }

    // At another tempo the same ticks land elsewhere.
    back.clear();
    // The last event is at tick 1920, two quarters, which at 60 BPM last two seconds, or 96000
    // samples.
    ASSERT_TRUE (kwhost::readMidiFile (file, 60.0, 48000.0, 0, back, error));
    EXPECT_EQ (back.back().sample, 96000);

    EXPECT_FALSE (kwhost::readMidiFile (file.getSiblingFile ("missing.mid"), 120.0, 48000.0, 0, back, error));
    file.deleteFile();
}

// The bytes are in hexadecimal: 90 is a note-on on channel 1, 3C is note 60 and 64 is velocity
// 100.
TEST (MidiFiles, ListingShowsPositionAndBytes)
{
    const auto line = kwhost::describeEvent ({ 1234, MidiMessage::noteOn (1, 60, (juce::uint8) 100) });
    EXPECT_TRUE (line.startsWith ("sample 1234 : ")) << line;
    EXPECT_TRUE (line.endsWith ("[90 3C 64]")) << line;
}
