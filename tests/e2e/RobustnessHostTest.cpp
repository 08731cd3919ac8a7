/*
 * Drives a plug-in session through awkward block sizes, sample rates, transport moves and state
 * traffic, and checks that its note-ons and note-offs still pair up. A case resets the session in
 * nextCase, sends its parameters with a stopped block, plays, and ends in expectEveryNoteReleased,
 * which stops the transport and judges the logged events. The log is cleared in nextCase, so that
 * verdict covers what was played since then. The generators have fixed seeds, so each run of the
 * tests draws the same patterns and damaged documents.
 */
#include "EngineHost.h"
#include "support/WaitUntil.h"

#include <cmath>
#include <cstring>
#include <functional>

// Hostile hosts: odd block sizes and rates, missing or strange transports, state
// traffic while the audio thread plays. Every case ends with each note-on released.
class Robustness : public EngineHost
{
protected:
    // The same instance serves a whole table (loading one takes a while): each case
    // prepares it afresh, as a host does when its settings change, and plays a seeded
    // random Hexa pattern. VST3 hosts never send more than they prepared for (the
    // framework's wrapper sizes its buffers by it); larger blocks are the processor's
    // own case, in its unit tests.
    void nextCase (double rate, int maxBlockSize, int seed)
    {
        // Undoes what an earlier case may have left behind: a running transport, a loop, a missing
        // tempo or a removed play head. The event log is cleared after prepare, so nothing logged
        // up to then counts toward the new case.
        auto& t = host().transport();
        t.stop();
        t.clearLoop();
        t.setTempo (120.0);
        host().setPlayHeadEnabled (true);
        maxBlock = maxBlockSize;
        host().prepare (rate, maxBlockSize);
        host().clearOutputEvents();
        randomPattern (seed);
    }

    void randomPattern (int seed)
    {
        // One generator is drawn in a fixed order, so a seed stands for one pattern. Adding or
        // moving a draw changes the values that follow it.
        juce::Random r (seed);
        const auto id = [] (const char* stem, int k) { return juce::String (stem) + juce::String (k); };
        for (int k = 1; k <= 7; ++k) set (id ("hexa_pitch", k).toRawUTF8(), r.nextInt (13));
        for (int k = 1; k <= 5; ++k) set (id ("hexa_stepact", k).toRawUTF8(), r.nextDouble());
        for (int k = 1; k <= 7; ++k) set (id ("hexa_centerstepact", k).toRawUTF8(), r.nextDouble());
        for (int k = 1; k <= 5; ++k) set (id ("hexa_stepoct", k).toRawUTF8(), r.nextDouble());
        // The bound of nextInt is exclusive, so the clock is 7 or 8. The gate stays between 0.2
        // and 0.95 and the trigger probability at 0.6 or above, which keeps a random pattern from
        // falling silent.
        set ("seq_clock", 7 + r.nextInt (2));
        set ("seq_gate", 0.2 + 0.75 * r.nextDouble());
        set ("seq_shuffle", r.nextDouble());
        set ("hexa_trigprob", 0.6 + 0.4 * r.nextDouble());
        set ("hexa_slurprob", 0.3 * r.nextDouble());
    }

    // The block size for the helper runs around a case. It is capped by what the case prepared, so
    // a case with a maximum of 1 also gets its parameters and its release in blocks of 1.
    int normalBlock() const { return std::min (kBlock, maxBlock); }

    void startPlaying (double ppq = 0.0)
    {
        set ("seq_mode", 4);
        host().runBlock (normalBlock());   // the parameters arrive with a stopped block
        host().transport().play (ppq, 120.0);
        // Read after the stopped block, so it marks the first sample that plays.
        playStart = host().samplePosition();
    }

    // Stops, gives the release a few blocks, and checks the host saw a note-off for
    // every note-on and no key started twice while sounding.
    void expectEveryNoteReleased (const juce::String& what, bool expectNotes = true)
    {
        host().transport().stop();
        // The engine releases what sounds 1024 samples after the stop.
        const int release = normalBlock();
        // This is twice the release delay. The blocks stay within the prepared maximum, so a case
        // prepared for 1 sample runs 2048 blocks here.
        runFor (2048, [release] (int) { return release; });
        const auto check = host().checkNotes();
        // Hanging and retriggered notes are separate faults, so both are checked. The count of
        // paired notes then keeps a silent run from passing as a good one.
        EXPECT_TRUE (check.hanging.empty()) << what << ": " << check.describe();
        EXPECT_TRUE (check.retriggered.empty()) << what << ": " << check.describe();
        if (expectNotes)
            EXPECT_GT (check.pairedNotes, 0) << what;
    }

    // Blocks until `samples` have run; the last block is cut to end there.
    void runFor (juce::int64 samples, const std::function<int (int)>& sizeFor)
    {
        // The end is fixed first and the position read back from the host, because a block may be
        // empty. For 7000 samples in blocks of 3, 2333 full blocks reach 6999 and the last is cut
        // to 1. A sizeFor that keeps returning 0 would never finish.
        const auto end = host().samplePosition() + samples;
        for (int b = 0; host().samplePosition() < end; ++b)
            host().runBlock ((int) std::min<juce::int64> (sizeFor (b), end - host().samplePosition()));
    }
};

//==============================================================================
TEST_F (Robustness, EveryBlockSizeKeepsNotesPaired)
{
    struct Case
    {
        const char* what;
        int maxBlock;                      // what prepare announces
        std::function<int (int)> size;
        juce::int64 samples;               // 0: only empty blocks, nothing may play
    };

    // std::function copies its callable, so the generator is shared by pointer and each copy
    // advances the same sequence. The second random case therefore continues where the first
    // stopped drawing.
    auto random = std::make_shared<juce::Random> (90210);
    const Case cases[] = {
        { "0", 512, [] (int) { return 0; }, 0 },
        { "0 between 64s", 512, [] (int b) { return b % 2 == 0 ? 0 : 64; }, 30000 },
        { "1", 1, [] (int) { return 1; }, 7000 },
        { "2", 2, [] (int) { return 2; }, 7000 },
        { "3", 3, [] (int) { return 3; }, 7000 },
        { "31", 31, [] (int) { return 31; }, 60000 },
        { "64", 64, [] (int) { return 64; }, 60000 },
        { "511", 511, [] (int) { return 511; }, 96000 },
        { "4096", 4096, [] (int) { return 4096; }, 96000 },
        { "8192", 8192, [] (int) { return 8192; }, 96000 },
        { "random 0..8192 every block", 8192, [random] (int) { return random->nextInt (8193); }, 200000 },
        { "random 1..17 every block", 17, [random] (int) { return 1 + random->nextInt (17); }, 7000 },
    };

    int seed = 1;
    for (const auto& c : cases)
    {
        // A new seed for each row gives each block size its own pattern.
        nextCase (kRate, c.maxBlock, seed++);
        set ("hexa_trigprob", 1);   // short runs: every step plays
        startPlaying();
        const auto start = host().samplePosition();

        // Empty blocks don't move the position, so runFor would never reach an end here. A fixed
        // count of 200 blocks is run instead, and neither the position nor the event log may
        // change.
        if (c.samples == 0)
        {
            host().runBlocks (200, c.size);
            EXPECT_EQ (host().samplePosition(), start) << c.what;
            EXPECT_TRUE (host().outputEvents().empty()) << c.what;
            expectEveryNoteReleased (c.what, false);
            continue;
        }

        runFor (c.samples, c.size);
        expectEveryNoteReleased (c.what);
        EXPECT_TRUE (host().outputSilent()) << c.what;
    }
}

// One bar plus a bit at every rate: the same number of steps play (every step triggers).
TEST_F (Robustness, EverySampleRatePlaysTheSameSteps)
{
    // The first rate sets the reference count that the others are compared with.
    const double rates[] = { 48000.0, 22050.0, 44100.0, 96000.0, 192000.0 };
    int reference = -1;
    for (const double rate : rates)
    {
        const auto what = "rate " + juce::String (rate);
        // The same seed at each rate gives the same pattern. Trigger probability 1 and slur
        // probability 0 then take chance out of the number of note-ons.
        nextCase (rate, kBlock, 7);
        set ("hexa_trigprob", 1);
        set ("hexa_slurprob", 0);
        set ("seq_gate", 0.5);
        set ("seq_shuffle", 0.5);
        startPlaying();
        // At 120 BPM a quarter note is rate / 2 samples, so 4.06 quarters are 97440 samples at
        // 48000 and 89523 at 44100. The last block is cut, so each rate stops at the same musical
        // position, a little past the bar line.
        runFor ((juce::int64) std::llround (4.06 * rate / 2.0), [] (int) { return kBlock; });

        int ons = 0;
        // Counted before the transport stops, so the release run in expectEveryNoteReleased has no
        // part in the number.
        for (const auto& e : host().outputEvents())
            ons += e.message.isNoteOn() ? 1 : 0;
        if (reference < 0)
            reference = ons;
        EXPECT_EQ (ons, reference) << what;
        expectEveryNoteReleased (what);
    }
}

//==============================================================================
// Per-block transport moves; each case gets a fresh instance and plays ~400 blocks.
TEST_F (Robustness, StrangeTransportsKeepNotesPaired)
{
    // start runs once, after the parameters have arrived; everyBlock runs before each of the 400
    // blocks and may move the transport. notesExpected is false where the plug-in gets no position
    // or no tempo for the whole run, so silence is the right result there.
    struct Case
    {
        const char* what;
        std::function<void (kwhost::Session&)> start;
        std::function<void (kwhost::Session&, int block, juce::Random&)> everyBlock;
        bool notesExpected = true;
    };

    const auto nothing = [] (kwhost::Session&, int, juce::Random&) {};
    const Case cases[] = {
        { "no play head at all", [] (kwhost::Session& s) { s.setPlayHeadEnabled (false); }, nothing, false },
        { "playing, no tempo", [] (kwhost::Session& s) { s.transport().play (0.0); s.transport().clearTempo(); },
          nothing, false },
        { "tempo vanishes and returns while notes sound", [] (kwhost::Session& s) { s.transport().play (0.0); },
          [] (kwhost::Session& s, int b, juce::Random&)
          {
              // The tempo is gone for 15 blocks out of 60. The last removal is at block 390 and
              // its return would be at 405, so this case also stops while the tempo is missing.
              if (b % 60 == 30) s.transport().clearTempo();
              if (b % 60 == 45) s.transport().setTempo (133.0);
          } },
        { "play head removed while notes sound", [] (kwhost::Session& s) { s.transport().play (0.0); },
          [] (kwhost::Session& s, int b, juce::Random&)
          {
              // The play head is away for 20 blocks out of 80. The last gap runs from block 360 to
              // 380, so it is back before the case ends.
              if (b % 80 == 40) s.setPlayHeadEnabled (false);
              if (b % 80 == 60) s.setPlayHeadEnabled (true);
          } },
        { "jumps backward", [] (kwhost::Session& s) { s.transport().play (8.0); },
          [] (kwhost::Session& s, int b, juce::Random&)
          { if (b % 23 == 22) s.transport().setPosition (s.transport().ppq() - 1.37); } },
        { "random jumps", [] (kwhost::Session& s) { s.transport().play (0.0); },
          [] (kwhost::Session& s, int b, juce::Random& r)
          { if (b % 11 == 10) s.transport().setPosition (r.nextDouble() * 64.0 - 8.0); } },
        { "pre-roll from -2 quarters", [] (kwhost::Session& s) { s.transport().play (-2.0); }, nothing },
        { "pre-roll from a fraction", [] (kwhost::Session& s) { s.transport().play (-0.3071); }, nothing },
        { "loops every beat", [] (kwhost::Session& s) { s.transport().setLoop (0.0, 1.0); s.transport().play (0.0); },
          nothing },
        { "loops every bar", [] (kwhost::Session& s) { s.transport().setLoop (4.0, 8.0); s.transport().play (4.0); },
          nothing },
        { "loops off the grid", [] (kwhost::Session& s) { s.transport().setLoop (0.37, 1.01); s.transport().play (0.37); },
          nothing },
        { "flickers between playing and stopped at the loop end",
          [] (kwhost::Session& s) { s.transport().setLoop (0.0, 1.0); s.transport().play (0.0); },
          [] (kwhost::Session& s, int b, juce::Random&)
          {
              // Near the loop point, from 0.8 through the wrap to 0.1, the transport plays on even
              // blocks and stands on odd ones, so the wrap is met in the middle of stops and
              // starts. Elsewhere in the loop it just plays.
              const double p = s.transport().ppq();
              if (p > 0.8 || p < 0.1)
                  s.transport().setPlaying (b % 2 == 0);
              else
                  s.transport().setPlaying (true);
          } },
        { "starts and stops every block", [] (kwhost::Session& s) { s.transport().play (0.0); },
          [] (kwhost::Session& s, int b, juce::Random&) { s.transport().setPlaying (b % 2 == 0); } },
        { "tempo changes every block", [] (kwhost::Session& s) { s.transport().play (0.0); },
          [] (kwhost::Session& s, int, juce::Random& r) { s.transport().setTempo (30.0 + 270.0 * r.nextDouble()); } },
    };

    int seed = 100;
    for (const auto& c : cases)
    {
        // The pattern and the moves use the same seed number but separate generators, so a change
        // in the number of draws in one leaves the other as it was.
        nextCase (kRate, kBlock, seed);
        juce::Random random (seed++);
        // Does by hand what startPlaying would do up to the play call, because each case starts
        // the transport in its own way.
        set ("seq_mode", 4);
        host().runBlock (kBlock);   // the parameters arrive with a stopped block
        c.start (host());
        for (int b = 0; b < 400; ++b)
        {
            c.everyBlock (host(), b, random);
            host().runBlock (kBlock);
        }
        // A case may end with the play head removed. It is put back so that the plug-in can see
        // the stop that follows.
        host().setPlayHeadEnabled (true);
        expectEveryNoteReleased (c.what, c.notesExpected);
    }
}

//==============================================================================
namespace
{
std::unique_ptr<juce::XmlElement> document (const juce::MemoryBlock& chunk)
{
    // Null when the bytes don't hold a document that can be read, so callers must test the result.
    return juce::AudioProcessor::getXmlFromBinary (chunk.getData(), (int) chunk.getSize());
}

// The host parameters as the document lists them (its attributes, less the preset name).
juce::StringPairArray parameterAttributes (const juce::XmlElement& xml)
{
    juce::StringPairArray out;
    for (int i = 0; i < xml.getNumAttributes(); ++i)
        if (xml.getAttributeName (i) != "presetName" && ! xml.getAttributeName (i).startsWith ("plxtblstr"))
            out.set (xml.getAttributeName (i), xml.getAttributeValue (i));
    return out;
}
} // namespace

// The host saves and restores from the message thread while its audio thread keeps
// running blocks, and moves parameters in between.
TEST_F (Robustness, StateSavedAndRestoredWhileTheAudioThreadPlays)
{
    nextCase (kRate, kBlock, 31);
    const auto stateA = host().getState();
    // The second state comes from another seed, and a block is run before it is taken so that the
    // new values have reached the plug-in.
    randomPattern (32);
    set ("seq_clock", 8);
    host().runBlock (kBlock);
    const auto stateB = host().getState();
    startPlaying();

    juce::Random random (33);
    host().startStreaming (kBlock);
    // Points at stateA or stateB, which both outlive the loop. The sixteenth pass has i = 15, so
    // stateB is the one loaded last.
    const juce::MemoryBlock* last = nullptr;
    for (int i = 0; i < 16; ++i)
    {
        // Taken before the save and recall, so the wait at the end of the pass proves that blocks
        // ran since this pass began.
        const int before = host().streamedBlocks();
        const auto saved = host().getState();
        EXPECT_GT (saved.getSize(), 0u) << i;
        last = i % 2 == 0 ? &stateA : &stateB;
        host().setState (*last);
        set (("hexa_pitch" + juce::String (1 + random.nextInt (7))).toRawUTF8(), random.nextInt (13));
        // Either recall may bring another mode with it, so the mode is set again after each one.
        set ("seq_mode", 4);
        kwhost::Session::pumpMessages (random.nextInt (3));   // timers, recalls, hand-overs

        // Blocks ran while the message thread worked.
        EXPECT_TRUE (kwtest::waitUntil ([&] { return host().streamedBlocks() > before; })) << i;
    }
    // Streaming ends before the final recall, so that no block runs on the other thread while the
    // documents are compared.
    host().stopStreaming();

    // What was loaded last is what the plug-in holds, but for the parameters moved since.
    host().setState (*last);
    waitForPluginTimerRound();   // a recall still on its way would have landed
    const auto loaded = document (host().getPluginChunk());
    // The host state is itself an XML document in JUCE's binary wrapping. The plug-in's own chunk
    // sits inside it as Base64 text, so it takes a second decoding to reach the parameters.
    const auto wrapper = juce::AudioProcessor::getXmlFromBinary (last->getData(), (int) last->getSize());
    ASSERT_NE (loaded, nullptr);
    ASSERT_NE (wrapper, nullptr);
    // If the IComponent child is missing this stays empty, no document can be read from it, and
    // the test fails below instead of comparing nothing.
    juce::MemoryBlock lastChunk;
    if (auto* component = wrapper->getChildByName ("IComponent"))
        lastChunk.fromBase64Encoding (component->getAllSubText());
    // The framework's wrapper data trails the document; the XML reader stops at its end.
    if (const auto expected = document (lastChunk))
        EXPECT_TRUE (parameterAttributes (*loaded) == parameterAttributes (*expected));
    else
        ADD_FAILURE() << "saved host state holds no document";

    startPlaying();
    host().runBlocks (100);
    expectEveryNoteReleased ("after streaming");
}

//==============================================================================
namespace
{
// Every attribute of the element and its children replaced, at random, by a hostile text.
void poison (juce::XmlElement& e, juce::Random& r)
{
    // Not-a-number and infinite texts, numbers far out of range, text that is no number, an
    // unfinished exponent, a subnormal value, and the integers just outside the 32-bit signed
    // range at either end.
    static const char* const hostile[] = { "nan", "inf", "-inf", "-1e30", "1e30", "-1", "99999", "abc", "",
                                           "2147483648", "-2147483649", "0.5e", "1e-320" };
    // About one attribute in three is hit. Setting an attribute that exists replaces its value in
    // place, so the count and the order the loop relies on don't change.
    for (int i = 0; i < e.getNumAttributes(); ++i)
        if (r.nextInt (3) == 0)
            e.setAttribute (e.getAttributeName (i), hostile[r.nextInt ((int) std::size (hostile))]);
    for (auto* child : e.getChildIterator())
        poison (*child, r);
}

// The counterpart of document(). It writes a fresh header with the right length, so damage done to
// the XML gets past the outer check and reaches the code that reads the values.
juce::MemoryBlock wrap (const juce::XmlElement& xml)
{
    juce::MemoryBlock out;
    juce::AudioProcessor::copyXmlToBinary (xml, out);
    return out;
}

// The label is more than text for messages: RandomAndTruncatedStateWhilePlaying picks the load
// call by whether it starts with "host state".
struct Blob
{
    juce::String what;
    juce::MemoryBlock bytes;
};

// Builds damaged variants of a good document, first by cutting and overwriting raw bytes, then by
// editing the parsed XML and wrapping it again. Each variant works on its own copy, so damage
// doesn't add up. The chunk must be longer than 8 bytes, because the byte flips draw an offset
// behind the header.
std::vector<Blob> hostileChunks (const juce::MemoryBlock& good)
{
    std::vector<Blob> out;
    juce::Random r (424242);

    for (int k = 0; k < 16; ++k)
    {
        juce::MemoryBlock cut (good);
        // Shrinking keeps the leading bytes. A chunk of 4000 bytes is cut to 1250 at k = 5 and to
        // nothing at k = 0, so the empty chunk is covered too.
        cut.setSize (good.getSize() * (size_t) k / 16);
        out.push_back ({ "truncated to " + juce::String (k) + "/16", cut });
    }
    // JUCE's wrapping starts with an 8-byte header, so 7, 8 and 9 lie on either side of the point
    // where text could begin.
    for (const int size : { 1, 7, 8, 9, 64, 4096 })
    {
        juce::MemoryBlock noise ((size_t) size);
        r.fillBitsRandomly (noise.getData(), noise.getSize());
        out.push_back ({ "random " + juce::String (size) + " bytes", noise });
    }
    {
        // The wrapping's header, claiming far more text than follows.
        juce::MemoryBlock lie (good);
        auto* b = static_cast<juce::uint8*> (lie.getData());
        // Bytes 4 to 7 hold the text length in little-endian order, so these values read as
        // 0x7fffffff, or 2147483647.
        b[4] = b[5] = b[6] = 0xff;
        b[7] = 0x7f;
        out.push_back ({ "header claims 2 GB", lie });
    }
    for (int k = 0; k < 8; ++k)
    {
        juce::MemoryBlock flipped (good);
        auto* b = static_cast<juce::uint8*> (flipped.getData());
        // Offsets start at 8, which leaves the header whole and puts the damage in the text. An
        // offset can be drawn twice, so 12 is the upper limit of changed bytes.
        for (int f = 0; f < 12; ++f)
            b[8 + (size_t) r.nextInt ((int) good.getSize() - 8)] = (juce::uint8) r.nextInt (256);
        out.push_back ({ "12 bytes flipped, seed " + juce::String (k), flipped });
    }

    // The remaining variants need a parsed document. Without one, the raw damage above is still
    // returned.
    const auto xml = juce::AudioProcessor::getXmlFromBinary (good.getData(), (int) good.getSize());
    if (xml == nullptr)
        return out;
    for (int k = 0; k < 6; ++k)
    {
        auto copy = std::make_unique<juce::XmlElement> (*xml);
        poison (*copy, r);
        out.push_back ({ "hostile values, seed " + juce::String (k), wrap (*copy) });
    }

    // The first order holds a number too long for 64 bits, a negative one and a word. The second
    // repeats a pair of codes 1000 times, which makes 2000.
    const std::pair<const char*, juce::String> orders[] = {
        { "rack order with huge and negative codes", "MIDIFX:99999999999999999999 -50 90 100 41 51 abc" },
        { "rack order of 2000 codes", "MIDIFX:" + juce::String::repeatedString ("51 11 ", 1000) },
        { "rack order without the prefix", "20 10 40" },
    };
    for (const auto& [what, text] : orders)
    {
        auto copy = std::make_unique<juce::XmlElement> (*xml);
        // If the document has no midifx child, the variant goes out unchanged.
        if (auto* rack = copy->getChildByName ("midifx"))
            rack->setAttribute ("midifx_order", text);
        out.push_back ({ what, wrap (*copy) });
    }

    const std::pair<const char*, juce::String> tables[] = {
        { "envelope table of the wrong size", juce::MemoryBlock ("abc", 3).toBase64Encoding() },
        { "envelope table of NaNs", [] {
              // Four bytes of 0xff read as a float are a NaN, so this block is 1024 of them. The
              // lambda is called on the spot because the table needs a finished string.
              juce::MemoryBlock nan (4096);
              std::memset (nan.getData(), 0xff, nan.getSize());
              return nan.toBase64Encoding(); }() },
        { "envelope table not base64", "@@@@!!!!" },
    };
    for (const auto& [what, text] : tables)
    {
        auto copy = std::make_unique<juce::XmlElement> (*xml);
        // All four table attributes get the same text, so no good table is left beside a damaged
        // one.
        for (int u = 1; u <= 4; ++u)
            copy->setAttribute ("plxtblstr" + juce::String (u), text);
        out.push_back ({ what, wrap (*copy) });
    }

    {
        // Children the loader looks for, emptied or doubled.
        auto copy = std::make_unique<juce::XmlElement> (*xml);
        // This removes what is inside each child but keeps the child and its attributes, so a
        // lookup by name still finds it.
        for (auto* child : copy->getChildIterator())
            child->deleteAllChildElements();
        out.push_back ({ "children without content", wrap (*copy) });

        auto doubled = std::make_unique<juce::XmlElement> (*xml);
        // Walks the original while adding to the copy, since a walk over the growing list would
        // meet its own additions. addChildElement takes ownership of the new element.
        for (auto* child : xml->getChildIterator())
            doubled->addChildElement (new juce::XmlElement (*child));
        out.push_back ({ "every child twice", wrap (*doubled) });
    }
    return out;
}
} // namespace

// Damaged documents reach a playing instance, as host state and as the plug-in's own
// document: it plays on and releases its notes after each.
TEST_F (Robustness, RandomAndTruncatedStateWhilePlaying)
{
    nextCase (kRate, kBlock, 55);
    startPlaying();
    host().runBlocks (20);
    const auto goodChunk = host().getPluginChunk();
    const auto goodState = host().getState();
    // Also covers what hostileChunks needs: more than the 8 header bytes.
    ASSERT_GT (goodChunk.getSize(), 16u);

    auto blobs = hostileChunks (goodChunk);
    // Steps of 3 give six cuts, from empty up to 15/16.
    for (int k = 0; k < 16; k += 3)
    {
        juce::MemoryBlock cut (goodState);
        cut.setSize (goodState.getSize() * (size_t) k / 16);
        blobs.push_back ({ "host state truncated to " + juce::String (k) + "/16", cut });
    }

    for (size_t i = 0; i < blobs.size(); ++i)
    {
        const auto& b = blobs[i];
        if (b.what.startsWith ("host state"))
            host().setState (b.bytes);
        else
            host().setPluginChunk (b.bytes);
        // A loaded document may have changed the mode, so it is set again to keep the sequencer
        // running for the next one.
        set ("seq_mode", 4);
        host().runBlocks (30);
        kwhost::Session::pumpMessages (i % 8 == 0 ? 15 : 0);

        // Hanging notes aren't checked here, because a note may rightly be sounding while the
        // transport plays. They are checked after the stop at the end.
        const auto check = host().checkNotes();
        EXPECT_TRUE (check.retriggered.empty()) << b.what << ": " << check.describe();
    }

    // A good document comes last, so the closing check also shows that the instance can play again
    // after the damaged ones.
    host().setPluginChunk (goodChunk);
    set ("seq_mode", 4);
    host().runBlocks (60);
    expectEveryNoteReleased ("after the damaged documents");
    EXPECT_TRUE (host().outputSilent());
}
