/*
 * Checks the transpose, octave, scale and velocity units one at a time, without the rack around
 * them. A test sets parameters on the data model, fills the run object with notes, keys or
 * modulation values, runs the engine on it and reads the changed notes back. Settings stay in
 * force until the test changes them, so later steps often build on earlier ones; each test starts
 * with a new fixture. The velocity part also samples curve trees directly before sending one
 * through the model.
 */
#include <gtest/gtest.h>
#include "support/MidiFxFixtures.h"
#include "midifx/KwMidiFX_OctEngine.h"
#include "midifx/KwMidiFX_TranspEngine.h"
#include "midifx/KwMidiFX_ScalerEngine.h"
#include "midifx/KwMidiFX_VeloEngine.h"
#include "midifx/MidiFxOctData.h"
#include "midifx/MidiFxTranspData.h"
#include "midifx/MidiFxScaleData.h"
#include "midifx/MidiFxVeloData.h"
#include "midifx/VeloCurveSampler.h"

namespace
{
// Runs one note through a unit and returns the resulting note.
int mapOne (KwMidiFxProcBase& unit, int note, UnitRun& r)
{
    // Only the notes are replaced, so keys and modulation values set on r beforehand take part in
    // this run.
    r.notes = { seqNote (note) };
    r.run (unit);
    return r.notes[0].note;
}
}

//==============================================================================
using TransposeTest = UnitFixture<MidiFxTranspData, KwMidiFX_TranspEngine>;

TEST_F (TransposeTest, ShiftsAndClamps)
{
    setParams (data, { { "fx_tp", 3.0f } });
    EXPECT_EQ (mapOne (engine, 60, r), 63);
    // 129 is held at 127, and below 5 - 12 = -7 is held at 0: notes past either end are neither
    // dropped nor wrapped.
    EXPECT_EQ (mapOne (engine, 126, r), 127);
    setParams (data, { { "fx_tp", -12.0f } });
    EXPECT_EQ (mapOne (engine, 5, r), 0);

    // Rests and dropped notes stay silent; added and echo notes move along.
    setParams (data, { { "fx_tp", 2.0f } });
    // Adding 2 to the -1 of a silent note would give 1, which is a real key, so the unit has to
    // test for -1 before it shifts.
    r.notes = { seqNote (-1, -1), seqNote (-1, 20) };
    r.added = { { 1, 10, 0.5f, 70 }, { 2, 10, 0.5f, -1 }, { -1, 10, 0.5f, 50 } };
    r.echo = { { 9, 0, 0.5f, 40 } };
    r.run (engine);
    EXPECT_EQ (r.notes[0].note, -1);
    EXPECT_EQ (r.notes[1].note, -1);
    EXPECT_EQ (r.added[0].note, 72);
    EXPECT_EQ (r.added[1].note, -1);
    EXPECT_EQ (r.added[2].note, 50); // no id: not a live note
    EXPECT_EQ (r.echo[0].note, 42);
}

TEST_F (TransposeTest, KeyZoneOverridesTheKnobWhileMidiControlIsOn)
{
    data.keyZoneBaseNote.store (60);
    setParams (data, { { "fx_tp", 5.0f }, { "fx_tp_midictrl", 1.0f } });

    r.keys = { { 0, 3, 1, 64 } };
    // The knob is replaced, not added to: its +5 on top of -8 would give 57.
    EXPECT_EQ (mapOne (engine, 60, r), 52); // 64 - 60 - 12 = -8

    // A key outside the zone counts as no key at all, so the knob applies again: 60 + 5 = 65.
    r.keys = { { 0, 3, 1, 85 } }; // outside 60..84
    EXPECT_EQ (mapOne (engine, 60, r), 65);

    // 84 - 60 - 12 = 12, the top of the zone. The two octaves therefore span -12 to +12, with no
    // shift at 72.
    r.keys = { { 0, 3, 1, 64 }, { 0, 9, 1, 84 } }; // the last one in the zone wins
    EXPECT_EQ (mapOne (engine, 60, r), 72);

    // The first field tells the kinds apart. If the events of kind 2 counted, key 84 would win and
    // the result would be 72 again.
    r.keys = { { 0, 3, 1, 64 }, { 2, 9, 1, 84 }, { 2, 11, 0, 84 } }; // trigger-key events are not transpose keys
    EXPECT_EQ (mapOne (engine, 60, r), 52);

    // Key 64 is still in the zone here, but a unit that is off must ignore it as well as the knob.
    setParams (data, { { "fx_tp_onoff", 0.0f } });
    EXPECT_EQ (mapOne (engine, 60, r), 60);
}

TEST_F (TransposeTest, ModulationAddsFlooredSemitones)
{
    r.mod.setSource (5, 0.2f); // macro 1
    setParams (data, { { "fx_tp_modsrc1", 5.0f }, { "fx_tp_moddep1", 1.0f } });
    // 0.2 * 24.5 is 4.9, so rounding to the nearest semitone would give 65.
    EXPECT_EQ (mapOne (engine, 60, r), 64); // floor (0.2 * 24.5) = 4

    // Only the depth changes; slot 1 still reads source 5. -24.5 is floored to -25 before the
    // limit applies.
    r.mod.setSource (5, 1.0f);
    setParams (data, { { "fx_tp_moddep1", -1.0f } });
    EXPECT_EQ (mapOne (engine, 60, r), 48); // -25 limited to -12
}

//==============================================================================
using OctaveTest = UnitFixture<MidiFxOctData, KwMidiFX_OctEngine>;

TEST_F (OctaveTest, ShiftsAndClamps)
{
    setParams (data, { { "fx_oct", 1.0f } });
    EXPECT_EQ (mapOne (engine, 60, r), 72);
    EXPECT_EQ (mapOne (engine, 120, r), 127);
    setParams (data, { { "fx_oct", -2.0f } });
    EXPECT_EQ (mapOne (engine, 20, r), 0);
    // Shifting and limiting a silent note would turn it into key 0, so -1 has to pass through
    // untouched.
    EXPECT_EQ (mapOne (engine, -1, r), -1);
}

TEST_F (OctaveTest, ModulationFloorsTowardMinusInfinity)
{
    struct Case { float channel; float depth; float knob; int expected; };
    // The shift in octaves is floor (channel * depth * 4.5 + knob). Truncating -0.45 would give 0
    // and leave the note at 60. In the last case the limit acts on the sum of knob and modulation,
    // 2 + 2.25.
    const Case cases[] = {
        { 0.3f, 1.0f, 0.0f, 72 },   // floor (1.35) = 1
        { 0.1f, -1.0f, 0.0f, 48 },  // floor (-0.45) = -1, not 0
        { 0.5f, 1.0f, 2.0f, 84 },   // 4.25 limited to 2
    };
    for (const auto& c : cases)
    {
        r.mod.setSource (2, c.channel);
        setParams (data, { { "fx_oct", c.knob }, { "fx_oct_modsrc2", 2.0f }, { "fx_oct_moddep2", c.depth } });
        EXPECT_EQ (mapOne (engine, 60, r), c.expected) << c.channel << " " << c.depth;
    }
}

//==============================================================================
struct ScaleTest : ::testing::Test
{
    ScaleTest() { data.buildFxIdsAndTree(); }

    // The tree has to be declared before the model built on it, and the model before the engine.
    juce::ValueTree tree { "scale" };
    MidiFxScaleData data { tree };
    KwMidiFX_ScalerEngine engine { data };
    UnitRun r;
};

TEST_F (ScaleTest, MapsAroundTheRoot)
{
    ASSERT_TRUE (data.setScaleMapText ("SCALE:0 0 2 2 4 5 5 7 7 9 9 11"));
    struct Case { int root; bool shift; int in; int out; };
    // Without shift, the map is read by distance from the root: root 2, note 63 is 61 above it,
    // which is five octaves and entry 1 = 0, so 2 + 60 = 62. With shift, the note's own place in
    // the octave is looked up and the root added after: 64 reads entry 4 = 4, giving 60 + 4 + 2 =
    // 66.
    const Case cases[] = {
        { 0, false, 61, 60 }, { 0, false, 63, 62 }, { 0, false, 64, 64 },
        { 2, false, 62, 62 }, { 2, false, 63, 62 }, { 2, false, 61, 61 },
        { 2, true, 61, 62 },  { 2, true, 64, 66 },
        { 7, false, 3, 7 },   // below the root: root plus entry 0
    };
    for (const auto& c : cases)
    {
        setParams (data, { { "fx_scale_root", (float) c.root }, { "fx_scale_rootshft", c.shift ? 1.0f : 0.0f } });
        EXPECT_EQ (mapOne (engine, c.in, r), c.out) << "root " << c.root << " shift " << c.shift << " note " << c.in;
    }
}

TEST_F (ScaleTest, DefaultMapPassesAndMinusOneDrops)
{
    for (bool shift : { false, true })
    {
        setParams (data, { { "fx_scale_rootshft", shift ? 1.0f : 0.0f } });
        // Steps of 7 reach all twelve places in the octave, since 7 and 12 share no factor.
        for (int n = 0; n < 128; n += 7)
            EXPECT_EQ (mapOne (engine, n, r), n);
    }

    ASSERT_TRUE (data.setScaleMapText ("SCALE:0 1 2 -1 4 5 6 7 8 9 10 12"));
    struct Case { int root; bool shift; int in; int out; };
    // The shift decides which note meets the -1 in entry 3. With root 5 it is 63 when shifted, but
    // 68 when not, as 68 - 5 = 63 lies 3 above an octave.
    const Case cases[] = {
        { 0, false, 63, -1 }, { 0, true, 63, -1 }, { 5, true, 63, -1 }, { 5, false, 68, -1 },
        { 0, false, 71, 72 }, // entry 11 = 12
    };
    for (const auto& c : cases)
    {
        setParams (data, { { "fx_scale_root", (float) c.root }, { "fx_scale_rootshft", c.shift ? 1.0f : 0.0f } });
        EXPECT_EQ (mapOne (engine, c.in, r), c.out) << "root " << c.root << " note " << c.in;
    }
}

TEST_F (ScaleTest, ModulatedRootAndDeferredMap)
{
    // Input note 0 shows the root directly: a note below the root becomes the root plus entry 0,
    // and entry 0 of the default map is 0.
    r.mod.setSource (3, 0.5f);
    setParams (data, { { "fx_scale_root", 3.0f }, { "fx_scale_root_modsrc1", 3.0f }, { "fx_scale_root_moddep1", 1.0f } });
    EXPECT_EQ (mapOne (engine, 0, r), 9); // round (5.5) = 6, root 9
    r.mod.setSource (3, 0.9f);
    setParams (data, { { "fx_scale_root", 9.0f } });
    EXPECT_EQ (mapOne (engine, 0, r), 11); // 19 limited to 11
    setParams (data, { { "fx_scale_root_moddep1", 0.0f }, { "fx_scale_root", 0.0f } });

    // A map that changes while the unit is off is taken over once it is on again.
    setParams (data, { { "fx_scale_onoff", 0.0f } });
    data.setScaleMapText ("SCALE:-1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1");
    // The new map would drop this note, so 60 shows that the unit is still passing notes through.
    EXPECT_EQ (mapOne (engine, 60, r), 60);
    setParams (data, { { "fx_scale_onoff", 1.0f } });
    EXPECT_EQ (mapOne (engine, 60, r), -1);
}

//==============================================================================
struct VelocityTest : ::testing::Test
{
    VelocityTest() { data.buildFxIdsAndTree(); }

    float velocityOf (float v)
    {
        r.notes = { seqNote (60, 10, v) };
        r.run (engine);
        return r.notes[0].velocity;
    }

    // Entry i stands for velocity i / 1023, so this curve turns v into 1 - v and a reshaped note
    // is easy to tell from one left alone.
    void handOverInverted()
    {
        MidiFxVeloData::CurveTable t;
        for (size_t i = 0; i < t.size(); ++i)
            t[i] = 1.0f - (float) i / 1023.0f;
        data.handOverCurve (t);
    }

    MidiFxVeloData data;
    KwMidiFX_VeloEngine engine { data };
    UnitRun r;
};

TEST_F (VelocityTest, FreshInstancePassesVelocitiesUnchanged)
{
    // 0.77 falls between table entries, at 787.71; taking the nearest entry would miss it by more
    // than the tolerance allows.
    for (float v : { 0.0f, 0.1f, 0.5f, 0.77f, 1.0f })
        EXPECT_NEAR (velocityOf (v), v, 1e-6f);
}

TEST_F (VelocityTest, RangeSelectsTheNotesTheCurveReshapes)
{
    handOverInverted();
    setParams (data, { { "fx_vel_rnglo", 0.2f }, { "fx_vel_rnghi", 0.6f } });
    EXPECT_NEAR (velocityOf (0.6f), 0.4f, 1e-4f); // 0.6 < 0.608
    EXPECT_FLOAT_EQ (velocityOf (0.7f), 0.7f);
    EXPECT_FLOAT_EQ (velocityOf (0.19f), 0.19f);

    // A lower bound above the upper one leaves an empty range.
    setParams (data, { { "fx_vel_rnglo", 0.7f } });
    // 0.65 lies below the lower bound and 0.7 above the upper one. The curve would have given 0.35
    // and 0.3.
    EXPECT_FLOAT_EQ (velocityOf (0.65f), 0.65f);
    EXPECT_FLOAT_EQ (velocityOf (0.7f), 0.7f);

    setParams (data, { { "fx_vel_rnglo", 0.0f }, { "fx_vel_rnghi", 1.0f }, { "fx_vel_onoff", 0.0f } });
    EXPECT_FLOAT_EQ (velocityOf (0.3f), 0.3f);
}

TEST_F (VelocityTest, ModulatedUpperBoundStillReachesFullVelocity)
{
    handOverInverted();
    // The source is at 0, so modulation is connected but adds nothing; velocity 1.0 must still
    // count as inside the range and be inverted to 0.
    r.mod.setSource (4, 0.0f);
    setParams (data, { { "fx_vel_rnghi_modsrc1", 4.0f }, { "fx_vel_rnghi_moddep1", 1.0f } });
    EXPECT_NEAR (velocityOf (1.0f), 0.0f, 1e-4f);

    r.mod.setSource (4, 1.0f);
    setParams (data, { { "fx_vel_rnghi", 0.2f }, { "fx_vel_rnghi_moddep1", -0.5f } }); // 0.2 - 0.406 -> 0
    EXPECT_FLOAT_EQ (velocityOf (0.3f), 0.3f);
    // Even with the upper bound limited to 0, velocity 0 itself is still inside the range and is
    // inverted to 1.
    EXPECT_NEAR (velocityOf (0.0f), 1.0f, 1e-4f);
}

// Amount r spreads a velocity by up to half of r^1.3 either way, and over most of that width.
TEST_F (VelocityTest, SpreadStaysInsideItsWidth)
{
    for (float amount : { 0.5f, 0.25f })
    {
        setParams (data, { { "fx_vel_rnd", amount } });
        // For amount 0.5 this is about 0.203, so results lie between 0.297 and 0.703. Starting
        // from 0.5 keeps them clear of 0 and 1, where limiting would hide a spread that is too
        // wide.
        const float half = 0.5f * std::pow (amount, 1.3f);
        float lowest = 1.0f, highest = 0.0f;
        // The draws are random, so the width check below needs many of them: one run says nothing
        // about how far the spread reaches.
        for (int k = 0; k < 400; ++k)
        {
            const float v = velocityOf (0.5f);
            ASSERT_GE (v, 0.5f - half - 1e-5f) << amount;
            ASSERT_LE (v, 0.5f + half + 1e-5f) << amount;
            lowest = std::min (lowest, v);
            highest = std::max (highest, v);
        }
        EXPECT_LT (lowest, 0.5f - 0.8f * half) << amount;
        EXPECT_GT (highest, 0.5f + 0.8f * half) << amount;
    }
}

TEST_F (VelocityTest, CurveTreeIsSampledWithoutAnEditor)
{
    // y grows downwards, so a point's output is 1 - y. A point with the break flag is a corner the
    // curve passes through; one without it only pulls the curve.
    auto point = [] (const char* type, double x, double y, bool brk)
    {
        juce::ValueTree p (type);
        p.setProperty ("xfactor", x, nullptr);
        p.setProperty ("yfactor", y, nullptr);
        p.setProperty ("breakflag", brk, nullptr);
        return p;
    };
    auto curve = [&] (std::initializer_list<juce::ValueTree> points)
    {
        juce::ValueTree t ("velocurve");
        for (auto& p : points) t.appendChild (p, nullptr);
        return t;
    };

    VeloCurveSampler::Table table;

    // The default tree is the identity line.
    ASSERT_TRUE (VeloCurveSampler::sampleTree (curve ({ point ("point1", 0, 1, true), point ("point2", 1, 0, true) }), table));
    for (size_t i = 0; i < table.size(); i += 31)
        EXPECT_NEAR (table[i], (float) i / 1023.0f, 1e-3f) << i;

    // A curve point bends the curve towards itself: a quadratic, not a corner.
    ASSERT_TRUE (VeloCurveSampler::sampleTree (curve ({ point ("point1", 0, 1, true), point ("point1", 0.5, 0, false),
                                                        point ("point2", 1, 1, true) }), table));
    // The middle point has output 1 and both ends 0, so the quadratic reaches 0.5 * 1 = 0.5
    // halfway. A corner would reach 1.
    EXPECT_NEAR (table[512], 0.5f, 5e-3f);
    EXPECT_NEAR (table[0], 0.0f, 1e-3f);

    // Inner points are taken in x order whatever the child order.
    ASSERT_TRUE (VeloCurveSampler::sampleTree (curve ({ point ("point1", 0, 1, true), point ("point1", 0.75, 0.5, true),
                                                        point ("point1", 0.25, 0.5, true), point ("point2", 1, 0, true) }), table));
    EXPECT_NEAR (table[512], 0.5f, 2e-3f);
    // The sorted curve rises from 0 to 0.5 over the first quarter, so x = 0.125 gives 0.25. In
    // child order the line would run to x = 0.75 first and give about 0.083.
    EXPECT_NEAR (table[128], 0.25f, 3e-3f);

    // An end point away from its edge holds its value out to the edge.
    ASSERT_TRUE (VeloCurveSampler::sampleTree (curve ({ point ("point1", 0.2, 0.5, true), point ("point2", 1, 0, true) }), table));
    // Extending the line to the left instead would give 0.375.
    EXPECT_NEAR (table[0], 0.5f, 1e-3f);

    // Unusable trees leave the table alone.
    table.fill (0.25f);
    EXPECT_FALSE (VeloCurveSampler::sampleTree ({}, table));
    EXPECT_FALSE (VeloCurveSampler::sampleTree (curve ({ point ("point1", 0, 1, true) }), table));
    EXPECT_EQ (table[100], 0.25f);

    // Through the model: the inverted tree reaches the engine; a missing tree restores the identity.
    juce::ValueTree unit ("MidiFX_Velocity");
    unit.appendChild (curve ({ point ("point1", 0, 0, true), point ("point2", 1, 1, true) }), nullptr);
    EXPECT_TRUE (data.loadCurveFromTree (unit));
    EXPECT_NEAR (velocityOf (0.25f), 0.75f, 2e-3f);
    // False does not mean that nothing happened: the inverted curve loaded above is gone, or the
    // next velocity would still be 0.75.
    EXPECT_FALSE (data.loadCurveFromTree (juce::ValueTree()));
    EXPECT_NEAR (velocityOf (0.25f), 0.25f, 1e-6f);
}
