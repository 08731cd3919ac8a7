/*
 * Plays the sequencer through a rack holding all nine effects in a shuffled order, with random
 * settings and modulation, and checks the notes that come out. One test disturbs playback with
 * transport moves, switches and channel changes and then looks for notes left hanging. The other
 * plays one setup in several block sizes and compares note times with a reference run. Both draw
 * their racks from the same helpers, but only the first lets rackParams choose freely, since the
 * second needs results that do not depend on where blocks begin. The random generators have fixed
 * seeds.
 */
#include "EngineHost.h"

#include <algorithm>
#include <functional>
#include <map>

// All nine effects in one rack, in random orders, each with a parameter under LFO 1.
class EffectsRandomised : public EngineHost
{
protected:
    using Params = std::vector<std::pair<juce::String, double>>;

    // Builds a numbered parameter name: id ("hexa_pitch", 3) gives "hexa_pitch3". Where callers
    // pass its toRawUTF8() straight to set, the temporary string lives until that call returns.
    static juce::String id (const char* stem, int k, const char* suffix = "")
    {
        return juce::String (stem) + juce::String (k) + suffix;
    }

    // A Fisher-Yates shuffle, so each of the nine types appears exactly once. Type t is written as
    // (t + 1) * 10 + 1: an order that begins with types 2 and 0 starts "MIDIFX:31 11".
    static juce::String randomOrder (juce::Random& r)
    {
        std::vector<int> types { 0, 1, 2, 3, 4, 5, 6, 7, 8 };
        for (int i = 8; i > 0; --i)
            std::swap (types[(size_t) i], types[(size_t) r.nextInt (i + 1)]);
        juce::String text ("MIDIFX:");
        for (size_t i = 0; i < types.size(); ++i)
            text << (i > 0 ? " " : "") << (types[i] + 1) * 10 + 1;
        return text;
    }

    // Twelve entries, each -1 with a chance of one in five and otherwise 0 to 11. Values may
    // repeat.
    static juce::String randomScaleMap (juce::Random& r)
    {
        juce::String text ("SCALE:");
        for (int k = 0; k < 12; ++k)
            text << (k > 0 ? " " : "") << (r.nextInt (5) == 0 ? -1 : r.nextInt (12));
        return text;
    }

    // A modulation slot on LFO 1 for every effect. `free` picks any depth; otherwise the
    // depths stay where the LFO cannot change the result: a modulated value is read at
    // the block's first note or as the block maximum, which depends on where the host's
    // blocks begin, so only a saturated or sub-step modulation leaves the notes alike.
    static Params rackParams (juce::Random& r, bool free)
    {
        // Free depths lie from -1 up to, but not including, 1. The fixed depth makes no draw, so
        // the two modes use up the generator differently.
        auto depth = [&] (double safe) { return free ? r.nextDouble() * 2.0 - 1.0 : safe; };
        // Elements of a braced list are evaluated from left to right, so adding or moving an entry
        // that draws changes the random values after it. The upper end of a nextInt range is
        // excluded: { -12, 13 } gives -12 to 12. Without `free`, chance stays at 1 and velocity
        // randomness at 0.
        Params p {
            { "mod1_lfo_rate", r.nextDouble() }, { "mod1_lfo_wave", (double) r.nextInt (8) },
            { "fx_oct", (double) r.nextInt ({ -1, 2 }) }, { "fx_oct_modsrc1", 1 }, { "fx_oct_moddep1", depth (0.3) },
            { "fx_tp", (double) r.nextInt ({ -5, 6 }) }, { "fx_tp_modsrc2", 1 }, { "fx_tp_moddep2", depth (0.15) },
            { "fx_scale_root", (double) r.nextInt (12) }, { "fx_scale_root_modsrc1", 1 }, { "fx_scale_root_moddep1", depth (0.15) },
            { "fx_harm_pshift1", (double) r.nextInt ({ -12, 13 }) }, { "fx_harm_pshift1_modsrc1", 1 },
            { "fx_harm_pshift1_moddep1", depth (0.08) }, { "fx_harm_vel1", 2 }, { "fx_harm_vel1_modsrc2", 1 },
            { "fx_harm_vel1_moddep2", depth (0.5) }, { "fx_harm_pshift2", (double) r.nextInt ({ -12, 13 }) },
            { "fx_harm_vel2", 0.2 + r.nextDouble() },
            { "fx_vel_rnd", free ? r.nextDouble() : 0.0 }, { "fx_vel_rnd_modsrc1", 1 }, { "fx_vel_rnd_moddep1", depth (-0.5) },
            { "fx_vel_rnghi_modsrc1", 1 }, { "fx_vel_rnghi_moddep1", depth (0.5) },
            { "fx_chance_ch", free ? r.nextDouble() : 1.0 }, { "fx_chance_ch_modsrc1", 1 }, { "fx_chance_ch_moddep1", depth (0.5) },
            { "fx_necho_repeat", free ? (double) r.nextInt (8) : 3.0 }, { "fx_necho_pitch", (double) r.nextInt ({ -12, 13 }) },
            { "fx_necho_delay_sync", free ? (double) r.nextInt (2) : 0.0 }, { "fx_necho_delay_stime", (double) r.nextInt (free ? 4 : 2) },
            { "fx_necho_delay_ftime", 0.3 * r.nextDouble() }, { "fx_necho_offset", r.nextDouble() },
            { "fx_necho_delayt_modsrc1", 1 }, { "fx_necho_delay_moddep1", depth (1.0) },
            { "fx_ccctrl_target1", (double) r.nextInt ({ 1, 129 }) }, { "fx_ccctrl_val1_modsrc1", 1 }, { "fx_ccctrl_val1_moddep1", depth (1.0) },
            { "fx_midictrl_mw_modsrc1", 1 }, { "fx_midictrl_mw_moddep1", depth (1.0) },
            { "fx_midictrl_pb_modsrc2", 1 }, { "fx_midictrl_pb_moddep2", depth (-1.0) },
        };
        for (int k = 1; k <= 8; ++k)
        {
            // A step is on three times out of four. Without `free`, steps 1 to 4 are forced on,
            // but the draw still happens because it stands first in the condition.
            p.push_back ({ id ("fx_necho_steponoff", k), (double) (r.nextInt (4) != 0 || (! free && k <= 4)) });
            p.push_back ({ id ("fx_necho_stepvel", k), 0.2 + 0.8 * r.nextDouble() });
            p.push_back ({ id ("fx_necho_stepshift", k), r.nextDouble() * 2.0 - 1.0 });
        }
        for (int k = 1; k <= 12; ++k)
            p.push_back ({ id ("fx_chance_tarkey", k), (double) r.nextBool() });
        return p;
    }

    void setAll (const Params& params)
    {
        for (const auto& [param, v] : params)
            set (param.toRawUTF8(), v);
    }
};

// Random racks, patterns, tempos and transport moves, the units switched on and off and
// the channel moved while notes sound: once the pattern and the echoes have had time to
// end, no note is left sounding. The check comes before the final stop, whose
// all-notes-off would hide a hanging note.
TEST_F (EffectsRandomised, EveryNoteOnIsReleased)
{
    juce::Random random (20240614);
    const char* const switches[] = { "fx_oct_onoff", "fx_tp_onoff", "fx_harm_onoff", "fx_scale_onoff", "fx_vel_onoff",
                                     "fx_chance_onoff", "fx_necho_onoff", "fx_midictrl_onoff", "fx_ccctrl_onoff" };

    // The eight runs share one generator, so what a run does depends on the draws of the runs
    // before it; run 5 cannot be repeated alone by starting the loop there.
    for (int run = 0; run < 8; ++run)
    {
        // The test framework calls SetUp once per test, so each run calls it again to begin from
        // its own setup.
        SetUp();
        // Odd runs ask for blocks of 1 to 4096 samples, so the prepared maximum must not be
        // smaller than 4096.
        host().prepare (kRate, 4096);
        placeRack (randomOrder (random), randomScaleMap (random));
        setAll (rackParams (random, true));
        for (int k = 1; k <= 7; ++k) set (id ("hexa_pitch", k).toRawUTF8(), random.nextInt (13));
        for (int k = 1; k <= 5; ++k) set (id ("hexa_stepact", k).toRawUTF8(), random.nextDouble());
        set ("seq_clock", 6 + random.nextInt (4));
        set ("seq_gate", random.nextDouble());
        set ("seq_shuffle", random.nextDouble());
        set ("hexa_trigprob", 0.5 + 0.5 * random.nextDouble());
        set ("seq_pshift", random.nextInt ({ -12, 13 }));

        startPlaying (random.nextDouble() * 16.0, 60.0 + random.nextDouble() * 140.0);
        // Odd runs draw a new size for each block from the same generator as the moves; even runs
        // keep to kBlock.
        const bool oddBlocks = run % 2 == 1;
        auto blockSize = [&random, oddBlocks] (int) { return oddBlocks ? 1 + random.nextInt (4096) : kBlock; };

        for (int move = 0; move < 14; ++move)
        {
            // Kinds 3 and 4 are handled here; 0, 1, 2 and 5 go on to moveTransport. A switch is
            // set to 0 or 1 without regard to its present state, so a move may change nothing.
            const int kind = random.nextInt (6);
            if (kind == 3)
                set (switches[random.nextInt ((int) std::size (switches))], random.nextInt (2));
            else if (kind == 4)
                set ("seq_midich", random.nextInt (16));
            else
                moveTransport (kind, random);
            // Between 5 and 64 blocks pass before the next move, which lets notes start and be
            // caught sounding.
            host().runBlocks (5 + random.nextInt (60), blockSize);
        }

        // No new steps; echoes run out (eight echoes of at most about a second each).
        set ("hexa_trigprob", 0.0);
        // With no loop the transport runs straight on for the twelve seconds, longer than the
        // echoes need.
        host().transport().clearLoop();
        host().runSamples (12 * (juce::int64) kRate);

        const auto check = host().checkNotes();
        EXPECT_TRUE (check.hanging.empty()) << "run " << run << ": " << check.describe();
        // A silent run would have no hanging notes either, so at least one complete note is
        // required.
        EXPECT_GT (check.pairedNotes, 0) << "run " << run;
    }
}

//==============================================================================
namespace
{
// Sample times count from playStart. Note-ons are kept by key and velocity, so a changed velocity
// counts as a difference; note-offs are kept by key alone.
struct KeyTimes
{
    std::map<std::pair<int, int>, std::vector<juce::int64>> ons;   // (key, velocity) -> samples
    std::map<int, std::vector<juce::int64>> offs;                   // key -> samples
};
} // namespace

// The same rack, pattern, start and tempo give the same notes whatever the host's block size.
TEST_F (EffectsRandomised, HostBlockSizeDoesNotMoveAnyNote)
{
    constexpr juce::int64 kLength = 100000;
    juce::Random random (77);

    // Sets the host up afresh, plays kLength samples and returns the note times. Only sizeFor may
    // differ between the calls being compared. The prepared maximum of 8192 is the largest size a
    // scheme can ask for.
    auto play = [this] (const juce::String& order, const juce::String& map, const Params& params, double startBar,
                        double bpm, const std::function<int (int)>& sizeFor)
    {
        SetUp();
        host().prepare (kRate, 8192);
        placeRack (order, map);
        setAll (params);
        for (int k = 1; k <= 7; ++k)
            set (id ("hexa_pitch", k).toRawUTF8(), (k * 5) % 13);
        startPlaying (4.0 * startBar, bpm);

        // The last block is shortened so that every scheme ends on the same sample. With blocks of
        // 4096, 24 blocks reach 98304 and the 25th has 1696 samples.
        for (int block = 0; host().samplePosition() - playStart < kLength; ++block)
            host().runBlock ((int) std::min<juce::int64> (sizeFor (block), kLength - (host().samplePosition() - playStart)));

        KeyTimes t;
        for (const auto& e : host().outputEvents())
        {
            const auto& m = e.message;
            if (m.isNoteOn())
                t.ons[{ m.getNoteNumber(), m.getVelocity() }].push_back (e.sample - playStart);
            else if (m.isNoteOff())
                t.offs[m.getNoteNumber()].push_back (e.sample - playStart);
        }
        // Note-offs are later compared by position in the list, so they are put in time order
        // first.
        for (auto& [key, v] : t.offs)
            std::sort (v.begin(), v.end());
        return t;
    };

    // Copies of the std::function share this generator through the pointer, so the sizes go on
    // varying from rack to rack. Keeping it apart from `random` means block sizes do not disturb
    // the choice of racks.
    auto sizes = std::make_shared<juce::Random> (4711);
    const std::pair<const char*, std::function<int (int)>> schemes[] = {
        { "64", [] (int) { return 64; } },
        { "2048", [] (int) { return 2048; } },
        { "4096", [] (int) { return 4096; } },
        { "random 1..8192", [sizes] (int) { return 1 + sizes->nextInt (8192); } },
    };

    for (int rack = 0; rack < 3; ++rack)
    {
        const auto order = randomOrder (random);
        const auto map = randomScaleMap (random);
        // Free settings would let the notes depend on where blocks begin, and the comparison below
        // would fail for that reason alone.
        const auto params = rackParams (random, false);
        const double startBar = random.nextInt (8), bpm = 70.0 + 110.0 * random.nextDouble();
        const auto ref = play (order, map, params, startBar, bpm, [] (int) { return kBlock; });

        size_t total = 0;
        for (const auto& [key, v] : ref.ons) total += v.size();
        // Matching lists prove little if hardly anything played, so the reference must hold more
        // than 16 note-ons.
        ASSERT_GT (total, 16u) << order;

        for (const auto& [what, sizeFor] : schemes)
        {
            const auto got = play (order, map, params, startBar, bpm, sizeFor);
            // Note-ons must match to the sample, in the order they came out; note-offs may differ
            // by one sample.
            EXPECT_EQ (got.ons, ref.ons) << order << ", blocks of " << what;

            // Equal key counts, together with finding each reference key below, mean that the two
            // runs released the same keys. The list lengths are checked before the lists are
            // indexed together.
            ASSERT_EQ (got.offs.size(), ref.offs.size()) << order << ", blocks of " << what;
            for (const auto& [key, times] : ref.offs)
            {
                const auto it = got.offs.find (key);
                ASSERT_TRUE (it != got.offs.end()) << order << ", blocks of " << what << ", key " << key;
                ASSERT_EQ (it->second.size(), times.size()) << order << ", blocks of " << what << ", key " << key;
                for (size_t i = 0; i < times.size(); ++i)
                    EXPECT_NEAR ((double) it->second[i], (double) times[i], 1.0)
                        << order << ", blocks of " << what << ", key " << key << ", note-off " << i;
            }
        }
    }
}
