#include <benchmark/benchmark.h>

#include "core/PluginProcessor.h"

#include <memory>

namespace
{
constexpr double kRate = 48000.0;
constexpr int kBlock = 512;

// Always playing at 120 BPM; moves on by each block it is told about.
struct PlayingHead final : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setIsPlaying (true);
        info.setBpm (120.0);
        info.setTimeSignature (TimeSignature { 4, 4 });
        info.setPpqPosition (ppq);
        info.setPpqPositionOfLastBarStart (std::floor (ppq / 4.0) * 4.0);
        info.setTimeInSamples (samples);
        info.setTimeInSeconds ((double) samples / kRate);
        return info;
    }

    void advance (int n)
    {
        samples += n;
        ppq = (double) samples * 120.0 / (60.0 * kRate);
    }

    double ppq = 0.0;
    juce::int64 samples = 0;
};

enum class Rack { empty, fullModulated };

// All nine effects in the rack, in an order of their own, every effect's first slot
// driven by unit 1's LFO or a macro.
void fillRack (Kwmarlune2_freeAudioProcessor& p)
{
    auto set = [&p] (const char* id, float plain) { p.setParameterByIndex (p.getParameterIndex (id), plain); };

    // Codes are (type + 1) * 10: Transpose, Octave, Harmonizer, Scale, Velocity, Note
    // Chance, Note Echo, Midi Ctrl, Midi CC.
    p.midiFxOrderValue = juce::String ("MIDIFX:20 10 30 40 50 60 70 80 90");
    p.midiFxOrderValue.getValueSource().sendChangeMessage (true);

    for (const char* id : { "fx_tp_onoff", "fx_oct_onoff", "fx_harm_onoff", "fx_scale_onoff", "fx_vel_onoff",
                            "fx_chance_onoff", "fx_necho_onoff", "fx_midictrl_onoff", "fx_ccctrl_onoff" })
        set (id, 1.0f);

    set ("fx_harm_pshift1", 7.0f);
    set ("fx_harm_pshift2", 12.0f);
    set ("fx_chance_ch", 0.8f);
    for (int k = 1; k <= 12; ++k)
        set (("fx_chance_tarkey" + juce::String (k)).toRawUTF8(), 1.0f);
    set ("fx_necho_repeat", 3.0f);
    set ("fx_necho_pitch", 5.0f);
    for (int k = 1; k <= 8; ++k)
        set (("fx_ccctrl_target" + juce::String (k)).toRawUTF8(), (float) (20 + k));

    set ("mod_unit1_onoff", 1.0f);
    set ("mod_unit1_type", 0.0f);   // LFO
    set ("mod1_lfo_rate", 0.7f);
    for (int k = 1; k <= 4; ++k)
        set (("mod_macro" + juce::String (k)).toRawUTF8(), 0.25f * (float) k);

    // Source 1 is unit 1, 5..8 the first four macros.
    const std::pair<const char*, float> slots[] = {
        { "fx_tp", 1 }, { "fx_oct", 5 }, { "fx_scale_root", 6 }, { "fx_vel_rnd", 7 }, { "fx_vel_rnghi", 8 },
        { "fx_harm_pshift1", 1 }, { "fx_harm_vel1", 5 }, { "fx_chance_ch", 1 }, { "fx_midictrl_mw", 1 },
        { "fx_midictrl_pb", 6 }, { "fx_ccctrl_val1", 1 }, { "fx_ccctrl_val2", 7 },
    };
    for (const auto& [id, source] : slots)
    {
        set ((juce::String (id) + "_modsrc1").toRawUTF8(), source);
        set ((juce::String (id) + "_moddep1").toRawUTF8(), 0.6f);
    }
}

void processBlock (benchmark::State& state, int sequencerType, Rack rack)
{
    auto processor = std::make_unique<Kwmarlune2_freeAudioProcessor>();
    auto& p = *processor;
    PlayingHead head;
    p.setPlayHead (&head);
    p.seedRandomSources (1);
    p.prepareToPlay (kRate, kBlock);

    p.setParameterByIndex (p.getParameterIndex ("seq_mode"), (float) sequencerType);
    p.setParameterByIndex (p.getParameterIndex ("hexa_trigprob"), 1.0f);
    for (int k = 1; k <= 7; ++k)
        p.setParameterByIndex (p.getParameterIndex ("hexa_pitch" + juce::String (k)), (float) ((k * 5) % 13));
    p.setParameterByIndex (p.getParameterIndex ("hexa_stepact1"), 0.5f);
    p.setParameterByIndex (p.getParameterIndex ("hexa_stepact4"), 0.5f);
    if (rack == Rack::fullModulated)
        fillRack (p);
    p.runPendingMessageThreadWork();

    juce::AudioBuffer<float> audio (2, kBlock);
    juce::MidiBuffer midi;
    midi.ensureSize (8192);

    // Past the start-up blocks before timing.
    for (int i = 0; i < 64; ++i)
    {
        midi.clear();
        p.processBlock (audio, midi);
        head.advance (kBlock);
    }

    juce::int64 events = 0;
    for (auto _ : state)
    {
        midi.clear();
        p.processBlock (audio, midi);
        events += midi.getNumEvents();
        head.advance (kBlock);
        benchmark::ClobberMemory();
    }

    // Audio seconds processed per second of wall time: 1 is just real time.
    state.counters["x_realtime"] = benchmark::Counter ((double) state.iterations() * kBlock / kRate,
                                                       benchmark::Counter::kIsRate);
    state.counters["midi_per_block"] = (double) events / (double) std::max<benchmark::IterationCount> (1, state.iterations());
}
} // namespace

void registerParameterChangeBenchmarks();

int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    registerParameterChangeBenchmarks();

    for (int type = 0; type < 6; ++type)
        for (const auto rack : { Rack::empty, Rack::fullModulated })
        {
            const auto name = "processBlock/512@48k/type " + std::to_string (type)
                              + (rack == Rack::empty ? "/rack empty" : "/4 effects modulated");
            benchmark::RegisterBenchmark (name.c_str(), processBlock, type, rack)->Unit (benchmark::kMicrosecond);
        }

    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
