/*
 * Checks that a modulation source on unit 1 really moves the played pitches and keeps them within
 * its depth. Each case or trial starts from a new SetUp, restores an envelope through the
 * plug-in's state if it needs one, then sets the unit's type and settings, routes the unit to the
 * seven pitches and plays. The restore has to come first, because it hands the plug-in a whole
 * state document that would replace settings made before it. The result is judged from the note
 * numbers alone, with 48 as the unmodulated note and 60 as the top.
 */
#include "EngineHost.h"

#include <cstring>
#include <functional>
#include <set>

// The four modulation kinds beside the LFO, set on unit 1 and routed to every Hexa pitch
// at full depth, through the built plug-in.
class ModulationKinds : public EngineHost
{
protected:
    void routeUnitOneToEveryPitch()
    {
        for (int k = 1; k <= 7; ++k)
        {
            const juce::String stem = "hexa_pitch" + juce::String (k);
            set ((stem + "_modsrc1").toRawUTF8(), 1);
            set ((stem + "_moddep1").toRawUTF8(), 1.0);
        }
    }

    // Unit 1's envelope table as the state carries it: a rising ramp.
    void restoreRampEnvelope()
    {
        // The table is 1024 floats of four bytes each, written low byte first whatever the
        // machine's own order: 1.0f, bits 0x3f800000, becomes 00 00 80 3f. Dividing by 1023 makes
        // the last entry exactly 1.
        juce::MemoryBlock table (1024 * 4, true);
        auto* bytes = static_cast<juce::uint8*> (table.getData());
        for (int i = 0; i < 1024; ++i)
        {
            const float v = (float) i / 1023.0f;
            juce::uint32 bits;
            std::memcpy (&bits, &v, 4);
            for (int k = 0; k < 4; ++k) bytes[i * 4 + k] = (juce::uint8) ((bits >> (8 * k)) & 0xff);
        }

        auto xml = juce::AudioProcessor::getXmlFromBinary (host().getPluginChunk().getData(),
                                                           (int) host().getPluginChunk().getSize());
        ASSERT_NE (xml, nullptr);
        // This is JUCE's own text form of a memory block, which carries the size in front, so a
        // plain Base64 encoder would not produce the same string.
        xml->setAttribute ("plxtblstr1", table.toBase64Encoding());
        juce::MemoryBlock chunk;
        juce::AudioProcessor::copyXmlToBinary (*xml, chunk);
        host().setPluginChunk (chunk);
    }

    // Unit 1's envelope as its points only, a rising ramp, with no table: as a document
    // of an instance that never opened its editor carries it.
    void restorePointEnvelope()
    {
        auto xml = juce::AudioProcessor::getXmlFromBinary (host().getPluginChunk().getData(),
                                                           (int) host().getPluginChunk().getSize());
        ASSERT_NE (xml, nullptr);
        auto* plx = xml->getChildByName ("plx1");
        ASSERT_NE (plx, nullptr);
        // The old points must go first, or the ramp would be mixed with them. A yfactor of 1 at
        // the left and 0 at the right is a rising ramp, so the factor counts down from the top.
        plx->deleteAllChildElements();
        for (auto* point : { "<poinst1 xfactor='0' yfactor='1' breakflag='1'/>", "<poinst2 xfactor='1' yfactor='0' breakflag='1'/>" })
            plx->addChildElement (juce::parseXML (point).release());
        // With the table gone, the points are the only source the envelope can be built from.
        xml->removeAttribute ("plxtblstr1");
        juce::MemoryBlock chunk;
        juce::AudioProcessor::copyXmlToBinary (*xml, chunk);
        host().setPluginChunk (chunk);
    }

    std::vector<int> playedPitches()
    {
        std::vector<int> out;
        for (const auto& n : notes())
            out.push_back (n.note);
        return out;
    }
};

TEST_F (ModulationKinds, EachKindOnUnitOneMovesTheHexaPitches)
{
    struct Case
    {
        const char* what;
        int type;
        std::vector<std::pair<const char*, double>> params;
        std::function<void()> restore;
    };
    std::vector<std::pair<const char*, double>> steps { { "mod1_slfo_spd", 3 } };   // one step a sixteenth
    static const char* levels[] = { "mod1_slfo_vl1", "mod1_slfo_vl2", "mod1_slfo_vl3", "mod1_slfo_vl4",
                                    "mod1_slfo_vl5", "mod1_slfo_vl6", "mod1_slfo_vl7", "mod1_slfo_vl8" };
    // Eight levels from 0 to 0.875, all different, so a sequence that moves on shows up as
    // different pitches.
    for (int k = 0; k < 8; ++k)
        steps.push_back ({ levels[k], k / 8.0 });

    // Type 3 appears twice because its shape can come from a table or from points; each way needs
    // its own restore.
    const Case cases[] = {
        { "Prob LFO", 1, { { "mod1_plfo_rate", 0.8 } }, nullptr },
        { "Step LFO", 2, steps, nullptr },
        { "envelope table", 3, { { "mod1_plexen_frate", 0.7 } }, [this] { restoreRampEnvelope(); } },
        { "envelope points", 3, { { "mod1_plexen_frate", 0.7 } }, [this] { restorePointEnvelope(); } },
        { "sample-and-hold", 4, { { "mod1_sah_srcwave", 4 }, { "mod1_sah_dstrate", 0.7 } }, nullptr },
    };

    for (const auto& c : cases)
    {
        SetUp();
        if (c.restore)
            c.restore();
        set ("mod_unit1_type", c.type);
        for (const auto& [id, v] : c.params)
            set (id, v);
        routeUnitOneToEveryPitch();
        startPlaying();
        host().runBlocks (200);   // about seventeen steps

        const auto pitches = playedPitches();
        // A little below the seventeen expected steps, so a note missing at either end does not
        // fail the case.
        ASSERT_GE (pitches.size(), 15u) << c.what;
        const std::set<int> distinct (pitches.begin(), pitches.end());
        // A source that stands still gives one pitch and one that merely switches gives two, so
        // three show real movement.
        EXPECT_GE (distinct.size(), 3u) << c.what;
        for (int p : pitches)
        {
            EXPECT_GE (p, 48) << c.what;
            EXPECT_LE (p, 60) << c.what;
        }
    }
}

// Whatever the settings of the kind on unit 1, its channel stays in 0..1: every pitch it
// moves stays within the octave full depth reaches.
TEST_F (ModulationKinds, RandomSettingsKeepThePitchesWithinFullDepth)
{
    juce::StringArray ids;
    for (int k = 1; k <= 8; ++k) ids.add ("mod1_plfo_wp" + juce::String (k));
    for (auto* s : { "raterngonoff", "raterngmin", "raterngmax", "phrngonoff", "phrngmin", "phrngmax",
                     "rate", "sync", "ph", "phinv", "sat", "squ" })
        ids.add ("mod1_plfo_" + juce::String (s));
    for (auto* s : { "spd", "start", "size", "stepratemode", "swg" })
        ids.add ("mod1_slfo_" + juce::String (s));
    for (auto* s : { "w", "vl", "m1_r", "m2_r", "on" })
        for (int k = 1; k <= 16; ++k)
            ids.add ("mod1_slfo_" + juce::String (s) + juce::String (k));
    for (auto* s : { "plexen_frate", "plexen_srate", "plexen_sync", "sah_srcwave", "sah_srcrate", "sah_srcsync",
                     "sah_srcph", "sah_dstrate", "sah_dstsync", "sah_smth" })
        ids.add ("mod1_" + juce::String (s));

    // The fixed seed repeats the same sequence of draws on each run, so a failing trial can be run
    // again.
    juce::Random rng (77);
    for (int trial = 0; trial < 8; ++trial)
    {
        SetUp();
        // Trials 2 and 6 are the ones that get type 3 below, the envelope, and so need a table.
        if (trial % 4 == 2)
            restoreRampEnvelope();
        set ("mod_unit1_type", 1 + trial % 4);
        // The draws are normalised values from 0 up to 1, set for the settings of every kind and
        // not just the chosen one. The assert stops the test at a misspelt id, which would
        // otherwise go unnoticed.
        for (const auto& id : ids)
            ASSERT_TRUE (host().setParameter (id, rng.nextFloat())) << id;
        routeUnitOneToEveryPitch();
        // Starts anywhere in the first 16 quarter notes, at 60 to 180 BPM.
        startPlaying (rng.nextFloat() * 16.0, 60.0 + rng.nextFloat() * 120.0);
        host().runBlocks (120);

        const auto pitches = playedPitches();
        EXPECT_FALSE (pitches.empty()) << "trial " << trial;
        for (int p : pitches)
        {
            EXPECT_GE (p, 48) << "trial " << trial;
            EXPECT_LE (p, 60) << "trial " << trial;
        }
    }
}
