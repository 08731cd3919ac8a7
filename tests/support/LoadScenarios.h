#pragma once

#include "plugin/PluginProcessor.h"

#include <cmath>

// Set-ups of the real processor that the benchmark and the allocation test share: a play
// head to steer, and the heaviest ordinary load (every modulation kind busy, every effect
// on and modulated).
namespace kwscenario
{
// A host transport: playing or stopped, looping, moved on by each block it is told about.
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
        info.setTimeInSeconds ((double) samples / rate);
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
        ppq += (double) n * bpm / (60.0 * rate);
        if (loopEnd > loopStart && ppq >= loopEnd)
            ppq = loopStart + (ppq - loopEnd);
    }

    bool playing = true;
    double rate = 48000.0, bpm = 120.0, ppq = 0.0, loopStart = 0.0, loopEnd = 0.0;
    juce::int64 samples = 0;
};

inline void set (Kwmarlune2_freeAudioProcessor& p, const juce::String& id, float plain)
{
    const int index = p.getParameterIndex (id);
    jassert (index >= 0);
    p.setParameterByIndex (index, plain);
}

inline void route (Kwmarlune2_freeAudioProcessor& p, const juce::String& id, int source, float depth, int slot = 1)
{
    set (p, id + "_modsrc" + juce::String (slot), (float) source);
    set (p, id + "_moddep" + juce::String (slot), depth);
}

// Hexa playing every step, four units of four kinds (LFO, Prob LFO, Step LFO, S&H) and
// two macros on Hexa's pitches, probabilities and the shuffle, and all nine effects on,
// each modulated. Sources 1..4 are the units, 5..12 the macros.
inline void applyFullLoad (Kwmarlune2_freeAudioProcessor& p)
{
    set (p, "seq_mode", 4);
    set (p, "hexa_trigprob", 1.0f);
    for (int k = 1; k <= 7; ++k)
        set (p, "hexa_pitch" + juce::String (k), (float) ((k * 5) % 13));
    set (p, "hexa_stepact1", 0.5f);
    set (p, "hexa_stepact4", 0.5f);

    const float kinds[] = { 0, 1, 2, 4 };
    for (int u = 1; u <= 4; ++u)
    {
        set (p, "mod_unit" + juce::String (u) + "_onoff", 1.0f);
        set (p, "mod_unit" + juce::String (u) + "_type", kinds[u - 1]);
    }
    set (p, "mod1_lfo_rate", 0.7f);
    set (p, "mod2_plfo_rate", 0.8f);
    set (p, "mod3_slfo_spd", 3.0f);
    for (int k = 1; k <= 16; ++k)
        set (p, "mod3_slfo_vl" + juce::String (k), (float) ((k * 3) % 16) / 15.0f);
    set (p, "mod4_sah_dstrate", 0.7f);
    for (int k = 1; k <= 4; ++k)
        set (p, "mod_macro" + juce::String (k), 0.25f * (float) k);

    for (int k = 1; k <= 7; ++k)
        route (p, "hexa_pitch" + juce::String (k), 1 + k % 4, 0.5f);
    route (p, "hexa_trigprob", 2, -0.2f);
    route (p, "hexa_accprob", 3, 0.3f);
    set (p, "seq_shuffle", 0.6f);
    route (p, "seq_shuffle", 1, 0.4f);

    // Codes are (type + 1) * 10: Transpose, Octave, Harmonizer, Scale, Velocity, Note
    // Chance, Note Echo, Midi Ctrl, Midi CC.
    p.midiFxOrderValue = juce::String ("MIDIFX:20 10 30 40 50 60 70 80 90");
    p.midiFxOrderValue.getValueSource().sendChangeMessage (true);
    for (const char* id : { "fx_tp_onoff", "fx_oct_onoff", "fx_harm_onoff", "fx_scale_onoff", "fx_vel_onoff",
                            "fx_chance_onoff", "fx_necho_onoff", "fx_midictrl_onoff", "fx_ccctrl_onoff" })
        set (p, id, 1.0f);
    set (p, "fx_harm_pshift1", 7.0f);
    set (p, "fx_harm_pshift2", 12.0f);
    set (p, "fx_chance_ch", 0.8f);
    for (int k = 1; k <= 12; ++k)
        set (p, "fx_chance_tarkey" + juce::String (k), 1.0f);
    set (p, "fx_necho_repeat", 3.0f);
    set (p, "fx_necho_pitch", 5.0f);
    for (int k = 1; k <= 8; ++k)
        set (p, "fx_ccctrl_target" + juce::String (k), (float) (20 + k));

    const std::pair<const char*, int> slots[] = {
        { "fx_tp", 1 }, { "fx_oct", 5 }, { "fx_scale_root", 6 }, { "fx_vel_rnd", 7 }, { "fx_vel_rnghi", 8 },
        { "fx_harm_pshift1", 2 }, { "fx_harm_vel1", 5 }, { "fx_chance_ch", 3 }, { "fx_midictrl_mw", 4 },
        { "fx_midictrl_pb", 6 }, { "fx_ccctrl_val1", 1 }, { "fx_ccctrl_val2", 7 }, { "fx_necho_pitch", 2 },
    };
    for (const auto& [id, source] : slots)
        route (p, id, source, 0.6f);
}
} // namespace kwscenario
