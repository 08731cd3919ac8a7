// Plays the engine through a list of named cases, in process and with every random source
// seeded, and prints each MIDI message it sends: case, block, sample in the block and bytes,
// one line each. Two builds' outputs compared with diff show whether a change moved any
// message, the seeded randomness included (which a hosted bundle cannot repeat).
//   kw-midi-golden [--seed N] [--case NAME]...   every case, or only those named
//   kw-midi-golden --list                        the case names
//   --show-sets also prints each parameter value a case sets, as the host holds it, and
//               each transport move
// It takes the engine alone: the data blocks and the main engine of one KwEngineInstance,
// set by host index through the same routing the processor uses.

#include "core/KwHostParamTable.h"
#include "engine/KwEngineInstance.h"
#include "engine/KwMarl2_MainEngine.h"
#include "midifx/RackOrderText.h"
#include "midifx/VeloCurveSampler.h"
#include "modulation/PlxEnvelopeCurve.h"
#include "sequencers/PitchRandomise.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <vector>

namespace
{
constexpr double kRate = 48000.0;

// A host transport: playing or stopped, looping, moved on by each block.
struct PlayHead final : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setIsPlaying (playing);
        info.setBpm (bpm);
        info.setTimeSignature (TimeSignature { 4, 4 });
        info.setPpqPosition (ppq);
        info.setPpqPositionOfLastBarStart (std::floor (ppq / 4.0) * 4.0);
        info.setTimeInSamples (samples);
        info.setTimeInSeconds ((double) samples / kRate);
        if (loopEnd > loopStart)
        {
            info.setIsLooping (true);
            info.setLoopPoints (LoopPoints { loopStart, loopEnd });
        }
        return info;
    }

    void advance (int n)
    {
        samples += n;
        if (! playing)
            return;
        ppq += (double) n * bpm / (60.0 * kRate);
        if (loopEnd > loopStart && ppq >= loopEnd)
            ppq = loopStart + (ppq - loopEnd);
    }

    bool playing = false;
    double bpm = 120.0, ppq = 0.0, loopStart = 0.0, loopEnd = 0.0;
    juce::int64 samples = 0;
};

// A value in 0..1 drawn for one parameter ID: the same whatever other IDs a build has or
// in which order it lists them, so both builds of a comparison set the same values.
float drawFor (juce::int64 seed, const juce::String& id)
{
    // Mixed first: IDs differing in one digit have neighbouring hashes, and neighbouring
    // seeds give the framework's generator neighbouring first draws.
    auto z = (juce::uint64) (seed ^ id.hashCode64()) + 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    return (float) (z >> 40) / (float) (1 << 24);
}

// The host's side of the parameters, as a host holds the plug-in's: one plain value per
// table index, clamped and snapped by its range on the way in (as the framework's
// parameter does it, normalised there and back), and a change that leaves a value where
// it was reaches no one, the first change of each parameter excepted. What reaches the
// engine goes through the instance's routing, by index, as the processor's listeners hand
// it on.
class HostParameters
{
public:
    explicit HostParameters (KwEngineInstance& e) : engine (e), table (e.parameterTable())
    {
        // Each default pushed once, as the parameter layer does when it creates them.
        for (int i = 0; i < table.size(); ++i)
        {
            const auto& range = table.getRange (i);
            values.push_back (range.convertFrom0to1 (range.convertTo0to1 (table.getDefault (i))));
            engine.routeParameter (i, table.getDefault (i));
        }
        told.assign (values.size(), false);
    }

    // A user's change. True when it reached the engine.
    bool set (int index, float plain)
    {
        if (! take (index, plain))
            return false;
        engine.routeParameter (index, values[(size_t) index]);
        // A new snapshot or sequencer type hands the records now playing back to the host,
        // which routes none of them again.
        if (engine.changesRecalledRecords (index))
            engine.forEachRecalledValue ([this] (int i, float v) { take (i, v); return true; });
        return true;
    }

    float value (int index) const { return values[(size_t) index]; }

private:
    float snapped (int index, float plain) const
    {
        const auto& range = table.getRange (index);
        auto to0to1 = [&range] (float v) { return range.convertTo0to1 (range.snapToLegalValue (v)); };
        auto from0to1 = [&range] (float v) { return range.snapToLegalValue (range.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, v))); };
        return from0to1 (to0to1 (from0to1 (to0to1 (plain))));
    }

    // Stores the value; false when it is the value held and the parameter has been told before.
    bool take (int index, float plain)
    {
        if (! juce::isPositiveAndBelow (index, (int) values.size()))
            return false;
        if (! std::isfinite (plain))
            plain = table.getDefault (index);
        const float v = snapped (index, plain);
        if (told[(size_t) index] && v == values[(size_t) index])
            return false;
        values[(size_t) index] = v;
        told[(size_t) index] = true;
        return true;
    }

    KwEngineInstance& engine;
    const HostParameterTable& table;
    std::vector<float> values;
    std::vector<bool> told;
};

// One case: a fresh engine, prepared and seeded, whose output is printed as it plays.
class Player
{
public:
    static inline bool showSets = false;

    Player (const juce::String& caseName, juce::int64 seedIn, int maxBlock)
        : name (caseName), seed (seedIn)
    {
        // The rack a new instance starts with, handed over at once.
        instance.installRackOrder (RackOrderText::kDefaultOrder);
        instance.prepare (kRate, maxBlock);
        instance.engine().seedRandom (seed);
        for (int i = 0; i < table.size(); ++i)
            byId[table.getId (i)] = i;
    }

    KwEngineInstance& engine() { return instance; }
    PlayHead& transport() { return head; }
    juce::Random& random() { return rng; }

    void set (const juce::String& id, double plain)
    {
        const int index = indexOf (id);
        if (index < 0)
        {
            std::printf ("%s missing %s\n", name.toRawUTF8(), id.toRawUTF8());
            return;
        }
        host.set (index, (float) plain);
        if (showSets)
            std::printf ("%s set %s %.9g\n", name.toRawUTF8(), id.toRawUTF8(), (double) host.value (index));
    }

    // `norm` in 0..1 through the parameter's own range.
    void setNormalised (const juce::String& id, float norm)
    {
        const int index = indexOf (id);
        if (index < 0)
        {
            set (id, 0.0);   // reports the missing ID
            return;
        }
        const auto& range = table.getRange (index);
        set (id, range.snapToLegalValue (range.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, norm))));
    }

    // Every host parameter whose ID `pick` accepts, in ID order, to a value drawn for it;
    // with `sparse`, only about a third of them, so a pattern keeps enough steps sounding.
    void randomiseWhere (const std::function<bool (const juce::String&)>& pick, int draw = 0, bool sparse = false)
    {
        const auto drawSeed = seed + 7919 * draw;
        for (const auto& [id, index] : byId)
            if (pick (id) && (! sparse || drawFor (drawSeed + 1, id) < 0.34f))
                setNormalised (id, drawFor (drawSeed, id));
    }

    // The sequencer page's "randomise pitch", drawn from the parameter layer's generator.
    void randomisePitch (int type, int mode)
    {
        PitchRandomise::forEachValue (type, mode, pitchRandom,
                                      [this] (const juce::String& id, float v) { host.set (indexOf (id), v); });
    }

    void route (const juce::String& id, int source, double depth, int slot = 1)
    {
        set (id + "_modsrc" + juce::String (slot), source);
        set (id + "_moddep" + juce::String (slot), depth);
    }

    void setRackOrder (const juce::String& order) { instance.installRackOrder (order); }

    void setScaleMap (const juce::String& map) { scaleTree.setProperty ("scale_map", map, nullptr); }

    // A stopped block carries what was set, then the transport starts, as the hosted tests do.
    void start (double ppq = 0.0, double bpm = 120.0, int block = 512)
    {
        run (1, block);
        head.playing = true;
        head.ppq = ppq;
        head.bpm = bpm;
    }

    void run (int blocks, int size)
    {
        for (int i = 0; i < blocks; ++i)
            runBlock (size);
    }

    void runBlock (int size)
    {
        std::optional<juce::AudioPlayHead::PositionInfo> position;
        if (const auto p = head.getPosition(); p.hasValue())
            position = *p;
        midi.clear();
        instance.processHostBlock (position, noMidi, noKeys, midi, size);
        for (const auto m : midi)
        {
            std::printf ("%s %d %d", name.toRawUTF8(), blockIndex, m.samplePosition);
            for (int k = 0; k < m.numBytes; ++k)
                std::printf (" %02x", m.data[k]);
            std::printf ("\n");
            ++messages;
        }
        ++blockIndex;
        head.advance (size);
    }

    // One transport move: 0 a short stop, then on elsewhere; 1 a loop around the position;
    // 2 a tempo change; anything else clears the loop.
    void move (int kind)
    {
        switch (kind)
        {
            case 0:
                head.playing = false;
                run (rng.nextInt (3), 512);
                head.playing = true;
                head.ppq = rng.nextDouble() * 32.0;
                break;
            case 1:
                head.loopStart = std::floor (rng.nextDouble() * 8.0);
                head.loopEnd = head.loopStart + 0.5 + rng.nextInt (8) * 0.5;
                head.ppq = head.loopStart;
                break;
            case 2:
                head.bpm = 40.0 + rng.nextDouble() * 200.0;
                break;
            default:
                head.loopStart = head.loopEnd = 0.0;
                break;
        }
        if (showSets)
            std::printf ("%s move %d before block %d: %s ppq %.6f bpm %.6f loop %.3f..%.3f\n", name.toRawUTF8(), kind,
                         blockIndex, head.playing ? "playing" : "stopped", head.ppq, head.bpm, head.loopStart, head.loopEnd);
    }

    ~Player()
    {
        std::fprintf (stderr, "%-28s %6d blocks %6d messages\n", name.toRawUTF8(), blockIndex, messages);
    }

private:
    int indexOf (const juce::String& id) const { return table.indexOf (id); }

    const juce::String name;
    const juce::int64 seed;
    // The rack's trees as a new instance has them: no scale map, the straight velocity curve.
    juce::ValueTree scaleTree { "scale", { { "scale_map", juce::String() } } };
    juce::ValueTree veloCurveTree = [] { juce::ValueTree t ("velocurve"); VeloCurveSampler::writeDefaultCurve (t); return t; }();
    juce::Value rackOrder;
    HostParameterTable table;
    KwEngineInstance instance { MidiFxModelContext { scaleTree, veloCurveTree }, rackOrder, table };
    HostParameters host { instance };
    PlayHead head;
    juce::Random rng { seed };
    // The parameter layer's own generator, which the processor seeds with the engine's.
    juce::Random pitchRandom { seed };
    juce::MidiBuffer noMidi, midi;
    const std::vector<KeyZoneEvent> noKeys;
    std::map<juce::String, int> byId;
    int blockIndex = 0, messages = 0;
};

juce::String num (int k) { return juce::String (k); }

bool isModSlot (const juce::String& id) { return id.contains ("_modsrc") || id.contains ("_moddep"); }

// The controls every sequencer type reads, beside its own.
bool isSharedControl (const juce::String& id)
{
    static const std::set<juce::String> ids { "seq_clktype", "seq_dir",  "seq_clkmul", "seq_shuffle", "seq_strt",
                                              "seq_size",    "seq_velo", "seq_gate",   "seq_acc",     "seq_pshift" };
    return ids.count (id) > 0;
}

// A type's own parameters, by seq_mode: Acid's step rows share the "seq_" stem.
bool isTypeParameter (int type, const juce::String& id)
{
    if (isModSlot (id))
        return false;
    switch (type)
    {
        case 0:
            for (auto* row : { "seq_pitch", "seq_oct", "seq_acc", "seq_sld", "seq_on", "seq_prob" })
                if (id.startsWith (row) && id.substring ((int) std::strlen (row)).containsOnly ("0123456789")
                    && id.length() > (int) std::strlen (row))
                    return true;
            return false;
        case 1: return id.startsWith ("darkseq_");
        case 2: return id.startsWith ("m5816_");
        case 3: return id.startsWith ("step16_");
        case 4: return id.startsWith ("hexa_");
        case 5: return id.startsWith ("euclid_");
        default: return false;
    }
}

const char* const kTypeNames[] = { "acid", "dark", "m5816", "step16", "hexa", "euclid" };
const char* const kEffectSwitches[] = { "fx_oct_onoff",    "fx_tp_onoff",     "fx_harm_onoff",
                                        "fx_scale_onoff",  "fx_vel_onoff",    "fx_chance_onoff",
                                        "fx_necho_onoff",  "fx_midictrl_onoff", "fx_ccctrl_onoff" };

void routeUnitOneToHexa (Player& p)
{
    for (int k = 1; k <= 7; ++k)
        p.route ("hexa_pitch" + num (k), 1, 1.0);
    p.set ("seq_shuffle", 0.3);
    p.route ("seq_shuffle", 1, 0.5);
}

// Unit 1's envelope table, a rising ramp, restored as a saved document without points carries it.
void restoreRampEnvelope (Player& p)
{
    juce::MemoryBlock table (1024 * 4, true);
    auto* bytes = static_cast<juce::uint8*> (table.getData());
    for (int i = 0; i < 1024; ++i)
    {
        const float v = (float) i / 1023.0f;
        juce::uint32 bits;
        std::memcpy (&bits, &v, 4);
        for (int k = 0; k < 4; ++k)
            bytes[i * 4 + k] = (juce::uint8) ((bits >> (8 * k)) & 0xff);
    }
    PlxEnvelopeCurve::restoreRecord (p.engine().blocks().mod.envelope[0], {}, table.toBase64Encoding());
}

juce::String randomOrder (juce::Random& r)
{
    std::vector<int> types { 0, 1, 2, 3, 4, 5, 6, 7, 8 };
    for (int i = 8; i > 0; --i)
        std::swap (types[(size_t) i], types[(size_t) r.nextInt (i + 1)]);
    juce::String text ("MIDIFX:");
    for (size_t i = 0; i < types.size(); ++i)
        text << (i > 0 ? " " : "") << (types[i] + 1) * 10 + 1;
    return text;
}

juce::String randomScaleMap (juce::Random& r)
{
    juce::String text ("SCALE:");
    for (int k = 0; k < 12; ++k)
        text << (k > 0 ? " " : "") << (r.nextInt (5) == 0 ? -1 : r.nextInt (12));
    return text;
}

// Every effect on, each with parameters drawn and modulated by unit 1, in a random rack.
void randomEffects (Player& p)
{
    auto& r = p.random();
    auto depth = [&r] { return r.nextDouble() * 2.0 - 1.0; };
    p.setRackOrder (randomOrder (r));
    p.setScaleMap (randomScaleMap (r));
    for (auto* id : kEffectSwitches)
        p.set (id, 1);
    const std::pair<const char*, double> values[] = {
        { "mod1_lfo_rate", r.nextDouble() }, { "mod1_lfo_wave", r.nextInt (8) },
        { "fx_oct", r.nextInt ({ -1, 2 }) }, { "fx_tp", r.nextInt ({ -5, 6 }) }, { "fx_scale_root", r.nextInt (12) },
        { "fx_harm_pshift1", r.nextInt ({ -12, 13 }) }, { "fx_harm_vel1", 2 },
        { "fx_harm_pshift2", r.nextInt ({ -12, 13 }) }, { "fx_harm_vel2", 0.2 + r.nextDouble() },
        { "fx_vel_rnd", r.nextDouble() }, { "fx_chance_ch", r.nextDouble() },
        { "fx_necho_repeat", r.nextInt (8) }, { "fx_necho_pitch", r.nextInt ({ -12, 13 }) },
        { "fx_necho_delay_sync", r.nextInt (2) }, { "fx_necho_delay_stime", r.nextInt (4) },
        { "fx_necho_delay_ftime", 0.3 * r.nextDouble() }, { "fx_necho_offset", r.nextDouble() },
        { "fx_ccctrl_target1", r.nextInt ({ 1, 129 }) },
    };
    for (const auto& [id, v] : values)
        p.set (id, v);
    const std::pair<const char*, int> slots[] = {
        { "fx_oct", 1 }, { "fx_tp", 2 }, { "fx_scale_root", 1 }, { "fx_harm_pshift1", 1 }, { "fx_harm_vel1", 2 },
        { "fx_vel_rnd", 1 }, { "fx_vel_rnghi", 1 }, { "fx_chance_ch", 1 }, { "fx_ccctrl_val1", 1 },
        { "fx_midictrl_mw", 1 }, { "fx_midictrl_pb", 2 },
    };
    for (const auto& [id, slot] : slots)
        p.route (id, 1, depth(), slot);
    p.set ("fx_necho_delayt_modsrc1", 1);
    p.set ("fx_necho_delay_moddep1", depth());
    for (int k = 1; k <= 8; ++k)
    {
        p.set ("fx_necho_steponoff" + num (k), r.nextInt (4) != 0);
        p.set ("fx_necho_stepvel" + num (k), 0.2 + 0.8 * r.nextDouble());
        p.set ("fx_necho_stepshift" + num (k), r.nextDouble() * 2.0 - 1.0);
    }
    for (int k = 1; k <= 12; ++k)
        p.set ("fx_chance_tarkey" + num (k), r.nextBool());
    for (int k = 1; k <= 7; ++k)
        p.set ("hexa_pitch" + num (k), r.nextInt (13));
    for (int k = 1; k <= 5; ++k)
        p.set ("hexa_stepact" + num (k), r.nextDouble());
    p.set ("seq_clock", 6 + r.nextInt (4));
    p.set ("seq_gate", r.nextDouble());
    p.set ("seq_shuffle", r.nextDouble());
    p.set ("hexa_trigprob", 0.5 + 0.5 * r.nextDouble());
    p.set ("seq_pshift", r.nextInt ({ -12, 13 }));
}

// Hexa playing every step, four units of four kinds and the macros on its pitches,
// probabilities and shuffle, and all nine effects on, each modulated. Sources 1..4 are the
// units, 5..12 the macros.
void fullLoad (Player& p)
{
    p.set ("seq_mode", 4);
    p.set ("hexa_trigprob", 1.0);
    for (int k = 1; k <= 7; ++k)
        p.set ("hexa_pitch" + num (k), (k * 5) % 13);
    p.set ("hexa_stepact1", 0.5);
    p.set ("hexa_stepact4", 0.5);

    const int kinds[] = { 0, 1, 2, 4 };
    for (int u = 1; u <= 4; ++u)
    {
        p.set ("mod_unit" + num (u) + "_onoff", 1);
        p.set ("mod_unit" + num (u) + "_type", kinds[u - 1]);
    }
    p.set ("mod1_lfo_rate", 0.7);
    p.set ("mod2_plfo_rate", 0.8);
    p.set ("mod3_slfo_spd", 3);
    for (int k = 1; k <= 16; ++k)
        p.set ("mod3_slfo_vl" + num (k), (double) ((k * 3) % 16) / 15.0);
    p.set ("mod4_sah_dstrate", 0.7);
    for (int k = 1; k <= 4; ++k)
        p.set ("mod_macro" + num (k), 0.25 * k);

    for (int k = 1; k <= 7; ++k)
        p.route ("hexa_pitch" + num (k), 1 + k % 4, 0.5);
    p.route ("hexa_trigprob", 2, -0.2);
    p.route ("hexa_accprob", 3, 0.3);
    p.set ("seq_shuffle", 0.6);
    p.route ("seq_shuffle", 1, 0.4);

    p.setRackOrder ("MIDIFX:20 10 30 40 50 60 70 80 90");
    for (auto* id : kEffectSwitches)
        p.set (id, 1);
    p.set ("fx_harm_pshift1", 7);
    p.set ("fx_harm_pshift2", 12);
    p.set ("fx_chance_ch", 0.8);
    for (int k = 1; k <= 12; ++k)
        p.set ("fx_chance_tarkey" + num (k), 1);
    p.set ("fx_necho_repeat", 3);
    p.set ("fx_necho_pitch", 5);
    for (int k = 1; k <= 8; ++k)
        p.set ("fx_ccctrl_target" + num (k), 20 + k);

    const std::pair<const char*, int> slots[] = {
        { "fx_tp", 1 }, { "fx_oct", 5 }, { "fx_scale_root", 6 }, { "fx_vel_rnd", 7 }, { "fx_vel_rnghi", 8 },
        { "fx_harm_pshift1", 2 }, { "fx_harm_vel1", 5 }, { "fx_chance_ch", 3 }, { "fx_midictrl_mw", 4 },
        { "fx_midictrl_pb", 6 }, { "fx_ccctrl_val1", 1 }, { "fx_ccctrl_val2", 7 }, { "fx_necho_pitch", 2 },
    };
    for (const auto& [id, source] : slots)
        p.route (id, source, 0.6);
}

struct Case
{
    juce::String name;
    int maxBlock;
    std::function<void (Player&)> play;
};

std::vector<Case> makeCases()
{
    std::vector<Case> cases;

    for (int type = 0; type < 6; ++type)
    {
        const juce::String stem = kTypeNames[type];
        cases.push_back ({ stem + "-defaults", 512, [type] (Player& p)
        {
            p.set ("seq_mode", type);
            p.start();
            p.run (200, 512);
        } });
        for (int draw = 0; draw < 2; ++draw)
            cases.push_back ({ stem + "-randomised-" + num (draw), 512, [type, draw] (Player& p)
            {
                p.set ("seq_mode", type);
                p.randomiseWhere ([type] (const juce::String& id) { return isTypeParameter (type, id) || isSharedControl (id); },
                                  draw, true);
                p.set ("seq_clock", 6 + p.random().nextInt (4));
                p.start (p.random().nextDouble() * 16.0, 60.0 + p.random().nextDouble() * 140.0);
                p.run (300, 512);
            } });
        cases.push_back ({ stem + "-randomise-pitch", 512, [type] (Player& p)
        {
            p.set ("seq_mode", type);
            p.randomisePitch (type, 0);
            p.start();
            p.run (100, 512);
            p.randomisePitch (type, 0);
            p.run (100, 512);
        } });
    }

    // Unit 1 of each kind on the seven Hexa pitches and the shuffle: set as the hosted tests
    // set it, then with every parameter of its kind drawn.
    struct Kind
    {
        const char* name;
        int type;
        std::vector<std::pair<juce::String, double>> params;
        const char* stem;   // the kind's parameter IDs begin so
    };
    std::vector<std::pair<juce::String, double>> steps { { "mod1_slfo_spd", 3 } };
    for (int k = 1; k <= 8; ++k)
        steps.push_back ({ "mod1_slfo_vl" + num (k), (k - 1) / 8.0 });
    const std::vector<Kind> kinds {
        { "lfo", 0, { { "mod1_lfo_rate", 0.7 }, { "mod1_lfo_wave", 2 } }, "mod1_lfo_" },
        { "problfo", 1, { { "mod1_plfo_rate", 0.8 } }, "mod1_plfo_" },
        { "steplfo", 2, steps, "mod1_slfo_" },
        { "envelope", 3, { { "mod1_plexen_frate", 0.7 } }, "mod1_plexen_" },
        { "sah", 4, { { "mod1_sah_srcwave", 4 }, { "mod1_sah_dstrate", 0.7 } }, "mod1_sah_" },
    };
    for (const auto& kind : kinds)
    {
        const juce::String stem = juce::String ("mod-") + kind.name;
        cases.push_back ({ stem, 512, [kind] (Player& p)
        {
            if (kind.type == 3)
                restoreRampEnvelope (p);
            p.set ("seq_mode", 4);
            p.set ("mod_unit1_onoff", 1);
            p.set ("mod_unit1_type", kind.type);
            for (const auto& [id, v] : kind.params)
                p.set (id, v);
            routeUnitOneToHexa (p);
            p.start();
            p.run (200, 512);
        } });
        cases.push_back ({ stem + "-randomised", 1000, [kind] (Player& p)
        {
            if (kind.type == 3)
                restoreRampEnvelope (p);
            p.set ("seq_mode", 4);
            p.set ("mod_unit1_onoff", 1);
            p.set ("mod_unit1_type", kind.type);
            const juce::String own (kind.stem);
            p.randomiseWhere ([own] (const juce::String& id) { return id.startsWith (own) && ! isModSlot (id); });
            routeUnitOneToHexa (p);
            p.start (p.random().nextDouble() * 16.0, 60.0 + p.random().nextDouble() * 120.0);
            p.run (120, 1000);
        } });
    }

    // The effects drawn, with transport moves and switches while they play.
    for (int run = 0; run < 3; ++run)
    {
        const int block = run == 0 ? 512 : (run == 1 ? 64 : 1000);
        cases.push_back ({ "effects-randomised-" + num (run), block, [block] (Player& p)
        {
            p.set ("seq_mode", 4);
            randomEffects (p);
            auto& r = p.random();
            p.start (r.nextDouble() * 16.0, 60.0 + r.nextDouble() * 140.0, block);
            const int blocksPerMove = block == 64 ? 8 : 1;
            for (int move = 0; move < 10; ++move)
            {
                const int kind = r.nextInt (6);
                if (kind == 3)
                    p.set (kEffectSwitches[r.nextInt ((int) std::size (kEffectSwitches))], r.nextInt (2));
                else if (kind == 4)
                    p.set ("seq_midich", r.nextInt (16));
                else
                    p.move (kind);
                p.run ((5 + r.nextInt (30)) * blocksPerMove, block);
            }
        } });
    }

    for (const int block : { 512, 64, 1000 })
        cases.push_back ({ "full-load-" + num (block), block, [block] (Player& p)
        {
            fullLoad (p);
            p.start (0.0, 120.0, block);
            p.run (block == 64 ? 800 : 150, block);
        } });

    cases.push_back ({ "hexa-stop-start", 512, [] (Player& p)
    {
        p.set ("seq_mode", 4);
        p.set ("hexa_trigprob", 0.7);
        p.start();
        p.run (60, 512);
        p.transport().playing = false;
        p.run (3, 512);
        p.transport().playing = true;
        p.transport().ppq = 5.25;
        p.run (60, 512);
        p.transport().playing = false;
        p.run (20, 512);
        p.transport().playing = true;
        p.transport().ppq = 0.0;
        p.run (40, 512);
    } });
    for (const auto& [start, end, block] : { std::tuple { 0.0, 3.0, 1000 }, std::tuple { 1.0, 2.5, 64 } })
        cases.push_back ({ "hexa-loop-" + juce::String (start) + "-" + juce::String (end) + "-" + num (block), block,
                           [start = start, end = end, block = block] (Player& p)
        {
            p.set ("seq_mode", 4);
            p.transport().loopStart = start;
            p.transport().loopEnd = end;
            p.start (start, 120.0, block);
            p.run (block == 64 ? 900 : 100, block);
        } });
    cases.push_back ({ "full-load-loop-tempo", 512, [] (Player& p)
    {
        fullLoad (p);
        p.transport().loopStart = 2.0;
        p.transport().loopEnd = 5.5;
        p.start (2.0, 120.0);
        p.run (80, 512);
        p.transport().bpm = 173.0;
        p.run (80, 512);
        p.transport().loopStart = p.transport().loopEnd = 0.0;
        p.transport().bpm = 67.5;
        p.run (80, 512);
    } });
    cases.push_back ({ "hexa-transport-moves", 512, [] (Player& p)
    {
        p.set ("seq_mode", 4);
        auto& r = p.random();
        for (int k = 1; k <= 7; ++k)
            p.set ("hexa_pitch" + num (k), r.nextInt (13));
        for (int k = 1; k <= 5; ++k)
            p.set ("hexa_stepact" + num (k), r.nextDouble());
        p.set ("hexa_trigprob", 0.5 + 0.5 * r.nextDouble());
        p.set ("hexa_accprob", r.nextDouble());
        p.set ("hexa_slurprob", r.nextDouble());
        p.start (r.nextDouble() * 16.0, 60.0 + r.nextDouble() * 140.0);
        for (int move = 0; move < 12; ++move)
        {
            p.move (r.nextInt (4));
            p.run (5 + r.nextInt (40), 512);
        }
    } });

    return cases;
}
} // namespace

int main (int argc, char** argv)
{
    juce::int64 seed = 1234;
    std::set<juce::String> only;
    bool list = false;
    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg (argv[i]);
        if (arg == "--seed" && i + 1 < argc)
            seed = juce::String (argv[++i]).getLargeIntValue();
        else if (arg == "--case" && i + 1 < argc)
            only.insert (argv[++i]);
        else if (arg == "--show-sets")
            Player::showSets = true;
        else if (arg == "--list")
            list = true;
        else
        {
            std::fprintf (stderr, "usage: kw-midi-golden [--seed N] [--show-sets] [--case NAME]... | --list\n");
            return 1;
        }
    }

    int played = 0;
    for (const auto& c : makeCases())
    {
        if (list)
        {
            std::printf ("%s\n", c.name.toRawUTF8());
            continue;
        }
        if (! only.empty() && only.count (c.name) == 0)
            continue;
        std::printf ("%s begin\n", c.name.toRawUTF8());
        Player player (c.name, seed, c.maxBlock);
        c.play (player);
        ++played;
    }

    if (! list && played == 0)
    {
        std::fprintf (stderr, "kw-midi-golden: no case of that name (see --list)\n");
        return 1;
    }
    return 0;
}
