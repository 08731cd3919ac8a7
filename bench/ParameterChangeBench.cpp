#include <benchmark/benchmark.h>

#include "plugin/PluginProcessor.h"

#include <memory>

// The cost of one parameter change, for IDs from every family, the first and last of the
// table among them: "route" is what a parameter's listener runs with the index it
// carries (the processor's share), "host" the whole way from the parameter object as a
// host sets it (the framework's value-tree state and listener call included).
namespace
{
const char* const kIds[] = {
    "seq_mode",                    // first of the table
    "seq_dir", "seq_pshift_moddep2", "snapshot_snap", "seq_resync",
    "hexa_pitch3", "hexa_accprob_moddep2",
    "mod_unit1_onoff", "mod1_lfo_rate", "mod2_plfo_wp1", "mod3_slfo_m2_r16", "mod1_plexen_sync", "mod4_sah_smth",
    "mod_macro8",
    "snapshot_chainer_step16", "miditrig_mode",
    "fx_oct", "fx_tp_midictrl", "fx_scale_root_moddep2", "fx_harm_vel6_moddep2", "fx_vel_rnd",
    "fx_necho_delay_sync", "fx_chance_tarkey12", "fx_ccctrl_val8min", "fx_midictrl_pbmax",
    "record_leng", "rnd_button1",
    nullptr,                       // the last of the table
};

void routeChange (benchmark::State& state, Kwmarlune2_freeAudioProcessor* p, int index)
{
    const auto& range = p->getParameterTable().getRange (index);
    const float values[2] = { range.start, range.end };
    int k = 0;
    for (auto _ : state)
    {
        p->routeParameterChange (index, values[k]);
        k ^= 1;
    }
}

// Two values apart, so every set is a change the listeners hear.
void hostChange (benchmark::State& state, Kwmarlune2_freeAudioProcessor* p, int index)
{
    auto* param = p->getParameters()[index];
    const float values[2] = { 0.0f, 1.0f };
    int k = 0;
    for (auto _ : state)
    {
        param->setValueNotifyingHost (values[k]);
        k ^= 1;
    }
}
} // namespace

void registerParameterChangeBenchmarks()
{
    static std::unique_ptr<Kwmarlune2_freeAudioProcessor> processor;
    processor = std::make_unique<Kwmarlune2_freeAudioProcessor>();
    processor->prepareToPlay (48000.0, 512);
    auto* p = processor.get();

    for (const char* id : kIds)
    {
        const int index = id != nullptr ? p->getParameterIndex (id) : p->getNumHostParameters() - 1;
        const auto name = p->getParameterIdByIndex (index).toStdString();
        benchmark::RegisterBenchmark (("parameterChange/route/" + name).c_str(), routeChange, p, index)->Unit (benchmark::kNanosecond);
        benchmark::RegisterBenchmark (("parameterChange/host/" + name).c_str(), hostChange, p, index)->Unit (benchmark::kNanosecond);
    }
}
