#include "support/ProcessorTestRig.h"
#include <map>

// The effect rack inside the processor: texts and settings as a loaded document brings them,
// notes as the processor sends them.
namespace
{
// Loads the processor's own document with the rack order, scale map and velocity curve
// given (empty: as it was).
void loadRack (ProcessorRig& rig, const juce::String& order, const juce::String& scaleMap = {},
               const juce::ValueTree& velocityCurve = {})
{
    juce::MemoryBlock state;
    rig.proc().getStateInformation (state);
    auto xml = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());
    ASSERT_NE (xml, nullptr);
    xml->getChildByName ("midifx")->setAttribute ("midifx_order", order);
    if (scaleMap.isNotEmpty())
        xml->getChildByName ("scale")->setAttribute ("scale_map", scaleMap);
    if (velocityCurve.isValid())
    {
        xml->removeChildElement (xml->getChildByName ("velocurve"), true);
        xml->addChildElement (velocityCurve.createXml().release());
    }
    juce::MemoryBlock out;
    juce::AudioProcessor::copyXmlToBinary (*xml, out);
    rig.proc().setStateInformation (out.getData(), (int) out.getSize());
}

std::vector<OutEvent> playHexa (ProcessorRig& rig, int blocks)
{
    rig.proc().prepareToPlay (48000.0, 512);
    rig.set ("seq_mode", 4);
    rig.head.play (0.0);
    return ProcessorRig::noteOns (rig.runBlocks (blocks, 512));
}
} // namespace

// Every token of the rack-order and scale-map texts counts by its leading integer, 0 when it
// has none: a damaged token keeps its place instead of moving the entries after it.
TEST (ProcessorEffects, TextTokensCountByTheirLeadingInteger)
{
    struct Case { const char* what; const char* order; const char* map; int note; };
    const Case cases[] = {
        { "rack code with a tail", "MIDIFX:40x", "SCALE:0 0 2 3 4 5 6 7 8 9 10 11", 48 },
        { "map entry without a number", "MIDIFX:41", "SCALE:0 x 2 3 4 5 6 7 8 9 10 11", 48 },
        { "map entry with a tail", "MIDIFX:41", "SCALE:0 5y 2 3 4 5 6 7 8 9 10 11", 53 },
        { "later entries stay in place", "MIDIFX:41", "SCALE:q 1 2 3 4 5 6 7 8 9 10 11", 49 },
    };
    for (const auto& c : cases)
    {
        ProcessorRig rig;
        loadRack (rig, c.order, c.map);
        rig.set ("seq_pshift", 1);   // note 49: interval 1 of the map
        const auto ons = playHexa (rig, 2);
        ASSERT_FALSE (ons.empty()) << c.what;
        EXPECT_EQ (ons[0].message.getNoteNumber(), c.note) << c.what;
    }
}

// The lower bound above the upper one: unmodulated the range is empty; with the upper bound
// modulated (by a source at 0) it starts from max (upper + 0.008, lower) and gains the margin,
// so a note at the lower bound is reshaped.
TEST (ProcessorEffects, ModulatedUpperBoundBelowTheLowerOneStillHoldsTheLowerBound)
{
    juce::ValueTree inverted ("velocurve");
    for (auto [type, y] : { std::pair<const char*, double> { "point1", 0.0 }, { "point2", 1.0 } })
    {
        juce::ValueTree p (type);
        p.setProperty ("xfactor", juce::String (type) == "point1" ? 0.0 : 1.0, nullptr);
        p.setProperty ("yfactor", y, nullptr);
        p.setProperty ("breakflag", true, nullptr);
        inverted.appendChild (p, nullptr);
    }

    struct Case { const char* what; bool modulated; int velocity; };
    const Case cases[] = { { "modulated", true, 50 }, { "not modulated", false, 77 } };
    for (const auto& c : cases)
    {
        ProcessorRig rig;
        loadRack (rig, "MIDIFX:51", {}, inverted);
        rig.set ("seq_velo", 0.604f);
        rig.set ("fx_vel_rnghi", 0.2f);
        rig.set ("fx_vel_rnglo", 0.6f);
        if (c.modulated)
        {
            rig.set ("fx_vel_rnghi_modsrc1", 5);   // macro 1, at 0
            rig.set ("fx_vel_rnghi_moddep1", 0.5f);
        }
        const auto ons = playHexa (rig, 2);
        ASSERT_FALSE (ons.empty()) << c.what;
        EXPECT_NEAR (ons[0].message.getVelocity(), c.velocity, 1) << c.what;   // 0.604, or through the inverted curve
    }
}

// A rack note whose velocity comes out as byte 0 is not sent, nor its note-off: hosts read a
// note-on of velocity 0 as the note-off of its key, which would cut the source note 48, and
// its own note-off would then be a stray. Echoes, voices, voices of echoes, and the echoes and
// voices of a note the Chance unit silenced.
TEST (ProcessorEffects, RackNotesOfVelocityByteZeroAreNotSent)
{
    using Params = std::vector<std::pair<const char*, float>>;
    struct Case { const char* what; const char* order; Params params; bool sourceSounds; };   // false: Chance silences all
    const Case cases[] = {
        { "echo of step velocity 0", "MIDIFX:71", { { "fx_necho_stepvel1", 0.0f } }, true },
        { "voice of a tiny factor", "MIDIFX:31", { { "fx_harm_pshift1", 12.0f }, { "fx_harm_vel1", 0.003f } }, true },
        { "voice of an echo of step velocity 0", "MIDIFX:71 31", { { "fx_necho_stepvel1", 0.0f }, { "fx_harm_pshift1", 12.0f } }, true },
        { "echo of a silenced note", "MIDIFX:61 71", { { "fx_chance_ch", 0.0f } }, false },
        { "voice of a silenced note", "MIDIFX:61 31", { { "fx_chance_ch", 0.0f }, { "fx_harm_pshift1", 12.0f } }, false },
        { "echo silenced by a later unit", "MIDIFX:71 61", { { "fx_chance_ch", 0.0f } }, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ProcessorRig rig;
        loadRack (rig, c.order);
        rig.proc().prepareToPlay (48000.0, 512);
        rig.set ("seq_mode", 0);    // Acid: note 48 from sample 0, 11991 samples long
        rig.set ("seq_clock", 5);
        for (int k = 1; k <= 12; ++k)   // Chance acts on every key
            rig.set (("fx_chance_tarkey" + juce::String (k)).toRawUTF8(), 1.0f);
        rig.set ("fx_necho_repeat", 3.0f);
        for (const auto& [id, value] : c.params)
            rig.set (id, value);
        rig.head.play (0.0);
        const auto out = rig.runBlocks (188, 512);   // two bars, playing (a stop ends all notes)

        int silentOns = 0, strayOffs = 0, sounded = 0;
        std::map<int, int> open;
        for (const auto& e : out)
        {
            const auto* bytes = e.message.getRawData();
            if ((bytes[0] & 0xF0) == 0x90 && bytes[2] == 0)
                ++silentOns;
            else if (e.message.isNoteOn())
                ++open[e.message.getNoteNumber()], ++sounded;
            else if (e.message.isNoteOff() && open[e.message.getNoteNumber()]-- <= 0)
                ++strayOffs;
        }
        EXPECT_EQ (silentOns, 0);
        EXPECT_EQ (strayOffs, 0);

        if (! c.sourceSounds)
        {
            EXPECT_EQ (sounded, 0);
            continue;
        }
        // The source lasts its own length, not until an echo of its key.
        juce::int64 start = -1, end = -1;
        for (const auto& e : out)
            if (start < 0 && e.message.isNoteOn() && e.message.getNoteNumber() == 48)
                start = e.sample;
            else if (start >= 0 && e.message.isNoteOff() && e.message.getNoteNumber() == 48)
            {
                end = e.sample;
                break;
            }
        EXPECT_EQ (start, 0);
        EXPECT_EQ (end, 11991);
    }
}
