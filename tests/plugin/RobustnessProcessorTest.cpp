/*
 * Puts the processor through preparation values, block sizes and play-head reports far outside the
 * normal, and checks that its notes stay paired. Both tests walk a table of cases with a new rig
 * for each, so no damage carries over from one case to the next. Each run collects its output in a
 * NoteBalance, stops the play head, and runs eight more blocks in which remaining notes can end.
 * Only then are hanging and retriggered notes checked, since a note may rightly be sounding while
 * the head still moves.
 */
#include "support/NoteChecks.h"
#include "support/ProcessorTestRig.h"

#include <cmath>
#include <functional>
#include <limits>

// What no VST3 host can deliver through the framework's wrapper but other wrappers and
// hosts do: blocks larger than prepared, processing before any prepare, nonsense
// preparation values. The processor plays on and releases every note it starts.
namespace
{
// One way to prepare the processor and the block sizes to follow. blockSize gets the block's
// index, so sizes can grow or vary during a run.
struct ExtremePrepareCase
{
    const char* what;
    std::function<void (Kwmarlune2_freeAudioProcessor&)> prepare;   // empty: never prepared
    std::function<int (int)> blockSize;
    bool plays = true;   // false: a rate nothing can be timed at, silence is the safe answer
};
} // namespace

TEST (ProcessorRobustness, OddPreparationAndOversizedBlocksKeepNotesPaired)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Shared, because std::function needs a lambda it can copy and the copies must draw from one
    // generator. The fixed seed gives the same block sizes in each run.
    auto random = std::make_shared<juce::Random> (77);
    // The growing case climbs by 97 samples a block and wraps: block 0 has 16, block 1 has 113,
    // block 92 has 8940 and block 93 drops to 37. The random case can also ask for blocks of 0
    // samples.
    const ExtremePrepareCase cases[] = {
        { "never prepared", {}, [] (int) { return 512; } },
        { "prepared for 64, blocks of 8192", [] (auto& p) { p.prepareToPlay (48000.0, 64); }, [] (int) { return 8192; } },
        { "prepared for 1, blocks of 513", [] (auto& p) { p.prepareToPlay (48000.0, 1); }, [] (int) { return 513; } },
        { "prepared for 0 samples", [] (auto& p) { p.prepareToPlay (48000.0, 0); }, [] (int) { return 300; } },
        { "prepared for a negative size", [] (auto& p) { p.prepareToPlay (48000.0, -5); }, [] (int) { return 300; } },
        { "growing blocks past the prepared size", [] (auto& p) { p.prepareToPlay (44100.0, 16); },
          [] (int b) { return 16 + 97 * b % 9000; } },
        { "random 0..20000 after preparing for 512", [] (auto& p) { p.prepareToPlay (48000.0, 512); },
          [random] (int) { return random->nextInt (20001); } },
        { "rate 0", [] (auto& p) { p.prepareToPlay (0.0, 512); }, [] (int) { return 512; }, false },
        { "rate NaN", [nan] (auto& p) { p.prepareToPlay (nan, 512); }, [] (int) { return 512; }, false },
        { "negative rate", [] (auto& p) { p.prepareToPlay (-48000.0, 512); }, [] (int) { return 512; }, false },
        { "rate 1 Hz", [] (auto& p) { p.prepareToPlay (1.0, 512); }, [] (int) { return 512; }, false },
        { "rate 768 kHz", [] (auto& p) { p.prepareToPlay (768000.0, 4096); }, [] (int) { return 4096; } },
    };

    for (const auto& c : cases)
    {
        ProcessorRig rig;
        // An empty function would throw when called, so the never-prepared case is skipped here
        // and goes straight to processing.
        if (c.prepare)
            c.prepare (rig.proc());
        rig.set ("seq_mode", 4);
        rig.set ("hexa_trigprob", 1);
        rig.set ("seq_clock", 8);
        rig.head.play (0.0);

        // The play head moves at 48 kHz whatever the processor was told: it is the
        // host's clock that counts.
        kwtest::NoteBalance balance;
        juce::int64 samples = 0;
        // Ends after 150000 samples, a little over three seconds at 48 kHz: 293 blocks of 512, or
        // 19 of 8192. The limit of 2000 blocks makes the loop end even if many blocks are empty,
        // since those add nothing to samples.
        for (int b = 0; samples < 150000 && b < 2000; ++b)
        {
            const int n = c.blockSize (b);
            // The report is saved before the run and put back after it, so the advance at 48 kHz
            // below is the one movement that stays.
            const auto before = rig.head.info;
            balance.addAll (rig.run (n));
            rig.head.info = before;
            rig.head.advance (n, 48000.0);
            samples += n;
        }
        rig.head.stop();
        for (int b = 0; b < 8; ++b)
            balance.addAll (rig.run (512));

        EXPECT_EQ (balance.hanging(), 0) << c.what;
        EXPECT_EQ (balance.retriggered, 0) << c.what;
        // Silence would pass the pairing checks as well, so cases that can play must show more
        // than 20 notes. The rates marked as not playing are held to pairing alone.
        if (c.plays)
            EXPECT_GT (balance.ons, 20) << c.what;
    }
}

// Play-head reports no host sends but a plug-in must survive: non-finite and absurd values.
TEST (ProcessorRobustness, AbsurdPlayHeadValuesKeepNotesPaired)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // report changes the play head's information for one block; the block index lets a case strike
    // now and then or alternate.
    struct Case
    {
        const char* what;
        std::function<void (juce::AudioPlayHead::PositionInfo&, int block)> report;
    };
    // Cases with b % 7 == 3 strike at blocks 3, 10, 17 and so on, and the NaN tempo at 2, 7, 12,
    // so bad reports arrive between good ones. The tempo case alternates 0 on even blocks with
    // -120 on odd ones. The others send their value with each block.
    const Case cases[] = {
        { "NaN position", [nan] (auto& i, int b) { if (b % 7 == 3) i.setPpqPosition (nan); } },
        { "infinite position", [inf] (auto& i, int b) { if (b % 7 == 3) i.setPpqPosition (inf); } },
        { "position near 2^53", [] (auto& i, int) { i.setPpqPosition (9.0e15); } },
        { "NaN tempo", [nan] (auto& i, int b) { if (b % 5 == 2) i.setBpm (nan); } },
        { "zero and negative tempo", [] (auto& i, int b) { i.setBpm (b % 2 == 0 ? 0.0 : -120.0); } },
        { "tempo of 1e6 BPM", [] (auto& i, int) { i.setBpm (1.0e6); } },
        { "tempo of 0.001 BPM", [] (auto& i, int) { i.setBpm (0.001); } },
        { "loop with end before start", [] (auto& i, int) { i.setIsLooping (true); i.setLoopPoints (juce::AudioPlayHead::LoopPoints { 4.0, 1.0 }); } },
        { "loop of zero length", [] (auto& i, int) { i.setIsLooping (true); i.setLoopPoints (juce::AudioPlayHead::LoopPoints { 1.0, 1.0 }); } },
        { "NaN loop points", [nan] (auto& i, int) { i.setIsLooping (true); i.setLoopPoints (juce::AudioPlayHead::LoopPoints { nan, nan }); } },
        { "time signature 0/0", [] (auto& i, int) { i.setTimeSignature (juce::AudioPlayHead::TimeSignature { 0, 0 }); } },
    };

    for (const auto& c : cases)
    {
        ProcessorRig rig;
        rig.proc().prepareToPlay (48000.0, 512);
        rig.set ("seq_mode", 4);
        rig.set ("hexa_trigprob", 1);
        rig.head.play (0.0);

        kwtest::NoteBalance balance;
        for (int b = 0; b < 300; ++b)
        {
            // The report is the host's word for this block only; the clock moves on sanely.
            const auto sane = rig.head.info;
            c.report (rig.head.info, b);
            balance.addAll (rig.run (512));
            // The good report has to be back before the head advances: a position that is NaN or
            // infinite would stay so however far it moved, and the later blocks would never be
            // normal again.
            rig.head.info = sane;
            rig.head.advance (512, 48000.0);
        }
        // Emptied so that the closing blocks carry no position, tempo or loop from the run, beyond
        // what stop() itself sets.
        rig.head.info = {};
        rig.head.stop();
        for (int b = 0; b < 8; ++b)
            balance.addAll (rig.run (512));

        EXPECT_EQ (balance.hanging(), 0) << c.what;
        EXPECT_EQ (balance.retriggered, 0) << c.what;
    }
}
