/*
 * Lays out the parameter lists of seven rack units. Each build call starts a fresh list, puts the
 * on/off switch at position 0 and binds the model's own atomics after it; the order of these calls
 * fixes the position by which later changes are stored. Modulation groups take their numbers from
 * the order of the addModGroup calls, so that order and the group numbers given to the bind calls
 * must agree. The constructors with a body give array members their starting values.
 */
#include "MidiFxOctData.h"
#include "MidiFxTranspData.h"
#include "MidiFxHarmonizerData.h"
#include "MidiFxNoteChanceData.h"
#include "MidiFxNoteEchoData.h"
#include "MidiFxCcData.h"
#include "MidiFxMidiCtrlData.h"

// Node type identifiers are created once per process.
namespace
{
const juce::Identifier& octNode()       { static const juce::Identifier i ("MidiFX_Octave"); return i; }
const juce::Identifier& transpNode()    { static const juce::Identifier i ("MidiFX_Transpose"); return i; }
const juce::Identifier& harmNode()      { static const juce::Identifier i ("MidiFX_Harmonizer"); return i; }
const juce::Identifier& chanceNode()    { static const juce::Identifier i ("MidiFX_Chance"); return i; }
const juce::Identifier& echoNode()      { static const juce::Identifier i ("MidiFX_NoteEcho"); return i; }
const juce::Identifier& ccNode()        { static const juce::Identifier i ("MidiFX_MidiCC"); return i; }
const juce::Identifier& midiCtrlNode()  { static const juce::Identifier i ("MidiFX_MidiCtrl"); return i; }
}

void MidiFxOctData::buildFxIdsAndTree()
{
    beginIds (octNode());
    bindOnOff ("fx_oct_onoff");
    addModGroup (shift);
    bindModulated ("fx_oct", shift, 0);
}

void MidiFxTranspData::buildFxIdsAndTree()
{
    beginIds (transpNode());
    bindOnOff ("fx_tp_onoff");
    addModGroup (amount);
    bindModulated ("fx_tp", amount, 0);
    // Bound with writeToTree false: a change reaches the atomic, but the model's tree gets no
    // entry for it.
    bindToggle ("fx_tp_midictrl", midiCtrl, false);
}

MidiFxHarmonizerData::MidiFxHarmonizerData()
{
    for (auto& f : factor)
        f.value.store (1.0f);
}

void MidiFxHarmonizerData::buildFxIdsAndTree()
{
    beginIds (harmNode());
    bindOnOff ("fx_harm_onoff");
    for (int v = 0; v < numVoices; ++v)
    {
        // Must match the two addModGroup calls below: voice 2 (v = 1) has group 2 for its interval
        // and 3 for its factor. Each voice takes ten positions, so voice 2 starts its interval at
        // 11 and its factor at 16.
        const int g = 2 * v;
        addModGroup (interval[(size_t) v]);
        addModGroup (factor[(size_t) v]);

        // This unit lists source and depth of slot 1 before those of slot 2.
        for (auto [stem, mv, group] : { std::make_tuple (juce::String ("fx_harm_pshift"), &interval[(size_t) v], g),
                                        std::make_tuple (juce::String ("fx_harm_vel"), &factor[(size_t) v], g + 1) })
        {
            const juce::String id = stem + juce::String (v + 1);
            bindValue (id, mv->value);
            bindSource (id + "_modsrc1", mv->source[0], group);
            bindDepth (id + "_moddep1", mv->depth[0], group);
            bindSource (id + "_modsrc2", mv->source[1], group, true);
            bindDepth (id + "_moddep2", mv->depth[1], group, true);
        }
    }
}

MidiFxNoteChanceData::MidiFxNoteChanceData()
{
    // The array is value-initialised to false, so without this loop no pitch class would be a
    // target at the start.
    for (auto& k : targetKeys)
        k.store (true);
}

void MidiFxNoteChanceData::buildFxIdsAndTree()
{
    beginIds (chanceNode());
    bindOnOff ("fx_chance_onoff");
    addModGroup (chance);
    addModGroup (highBound);
    addModGroup (lowBound);
    bindModulated ("fx_chance_ch", chance, 0);
    bindModulated ("fx_chance_tarhi", highBound, 1);
    bindModulated ("fx_chance_tarlo", lowBound, 2);
    // Read from the list instead of being written as a number, so it follows changes to the
    // entries above. Here the switch takes 0 and the three modulated values 1 to 15, which puts
    // the keys at 16 to 27.
    firstTargetKey = parameterIds.size();
    for (int k = 0; k < 12; ++k)
        bindToggle ("fx_chance_tarkey" + juce::String (k + 1), targetKeys[(size_t) k]);
}

void MidiFxNoteChanceData::setFxParameter (int position, float value) noexcept
{
    // The store comes before the flag, so a reader that sees keysChanged raised also finds the new
    // key. The flag goes up even when the key keeps its state.
    MidiFxDataModelBase::setFxParameter (position, value);
    if (position >= firstTargetKey && position < firstTargetKey + 12)
        keysChanged.store (true);
}

MidiFxNoteEchoData::MidiFxNoteEchoData()
{
    for (int k = 0; k < numSteps; ++k)
    {
        // The step arrays start zeroed; without these stores every step would begin at velocity 0
        // and switched off.
        stepVelocity[(size_t) k].store (1.0f);
        stepOn[(size_t) k].store (true);
        stepShift[(size_t) k].store (0.0f);
    }
}

void MidiFxNoteEchoData::buildFxIdsAndTree()
{
    beginIds (echoNode());
    bindOnOff ("fx_necho_onoff");
    // The delay's three IDs share no common stem, so they are bound one by one and not in the loop
    // below. Group -1 means that sources and depths are stored without a group refresh, though
    // modSourceMask still counts the sources.
    bindValue ("fx_necho_delay_stime", delay.value);
    bindSource ("fx_necho_delayt_modsrc1", delay.source[0], -1);
    bindDepth ("fx_necho_delay_moddep1", delay.depth[0], -1);
    for (auto [stem, mv] : { std::make_pair ("fx_necho_offset", &offset),
                             std::make_pair ("fx_necho_repeat", &repeat),
                             std::make_pair ("fx_necho_pitch", &pitch) })
    {
        const juce::String s (stem);
        bindValue (s, mv->value);
        bindSource (s + "_modsrc1", mv->source[0], -1);
        bindDepth (s + "_moddep1", mv->depth[0], -1);
    }
    // Three separate loops keep the steps grouped by kind: velocities at 13 to 20, switches at 21
    // to 28, shifts at 29 to 36. Merging them would move most of these positions.
    for (int k = 0; k < numSteps; ++k)
        bindValue ("fx_necho_stepvel" + juce::String (k + 1), stepVelocity[(size_t) k]);
    for (int k = 0; k < numSteps; ++k)
        bindToggle ("fx_necho_steponoff" + juce::String (k + 1), stepOn[(size_t) k]);
    for (int k = 0; k < numSteps; ++k)
        bindValue ("fx_necho_stepshift" + juce::String (k + 1), stepShift[(size_t) k]);
    bindValue ("fx_necho_delay_ftime", freeTime);
    bindToggle ("fx_necho_delay_sync", sync);
}

MidiFxCcData::MidiFxCcData() = default;

void MidiFxCcData::buildFxIdsAndTree()
{
    beginIds (ccNode());
    bindOnOff ("fx_ccctrl_onoff");
    for (int i = 0; i < numControllers; ++i)
    {
        auto& c = controllers[(size_t) i];
        const juce::String n (i + 1);
        // One group is added per pass, so its number equals i, as bindModulated expects below.
        addModGroup (c.value);
        // Each controller takes eight positions: target, the five modulated entries, maximum,
        // minimum. Controller 2 (i = 1) has its target at 9, its maximum at 15 and its minimum at
        // 16.
        bindInteger ("fx_ccctrl_target" + n, c.target);
        bindModulated ("fx_ccctrl_val" + n, c.value, i);
        bindValue ("fx_ccctrl_val" + n + "max", c.maximum);
        bindValue ("fx_ccctrl_val" + n + "min", c.minimum);
    }
}

void MidiFxMidiCtrlData::buildFxIdsAndTree()
{
    beginIds (midiCtrlNode());
    bindOnOff ("fx_midictrl_onoff");
    addModGroup (modWheel);
    addModGroup (aftertouch);
    addModGroup (pitchBend);
    bindModulated ("fx_midictrl_mw", modWheel, 0);
    // The minimum comes before the maximum here, the reverse of the controller unit above. Pitch
    // bend has a maximum only, which ends the list at position 20.
    bindValue ("fx_midictrl_mwmin", modWheelMin);
    bindValue ("fx_midictrl_mwmax", modWheelMax);
    bindModulated ("fx_midictrl_at", aftertouch, 1);
    bindValue ("fx_midictrl_atmin", aftertouchMin);
    bindValue ("fx_midictrl_atmax", aftertouchMax);
    bindModulated ("fx_midictrl_pb", pitchBend, 2);
    bindValue ("fx_midictrl_pbmax", pitchBendMax);
}
