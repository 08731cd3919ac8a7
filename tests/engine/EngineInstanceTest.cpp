#include <gtest/gtest.h>
#include "core/KwHostParamTable.h"
#include "engine/KwEngineInstance.h"
#include <map>

namespace
{
// One instance's engine side on its own, as a program without the plug-in layer holds it.
struct InstanceRig
{
    void set (const char* id, float value)
    {
        const int index = table.indexOf (id);
        ASSERT_GE (index, 0) << id;
        instance.routeParameter (index, value);
    }

    // What a recall hands back now, by parameter ID.
    std::map<juce::String, float> recalled()
    {
        std::map<juce::String, float> values;
        instance.forEachRecalledValue ([this, &values] (int index, float value)
        {
            EXPECT_EQ (values.count (table.getId (index)), 0u) << table.getId (index) << " handed back twice";
            values[table.getId (index)] = value;
            return true;
        });
        return values;
    }

    float defaultOf (const char* id) const { return table.getDefault (table.indexOf (id)); }

    juce::ValueTree scaleTree { "scale" }, veloCurveTree { "velocurve" };
    juce::Value rackOrder;
    HostParameterTable table;
    KwEngineInstance instance { MidiFxModelContext { scaleTree, veloCurveTree }, rackOrder, table };
};
} // namespace

// A per-snapshot value goes into the snapshot the snapshot parameter selected last, and a
// recall hands back that snapshot's records by host index: the sequencer controls' and the
// playing type's, no other type's and nothing that is not a host parameter.
TEST (EngineInstance, RecallHandsBackTheRoutedSnapshotByHostIndex)
{
    InstanceRig rig;
    rig.set ("seq_mode", 4);   // Hexa
    rig.set ("snapshot_snap", 3);
    rig.set ("seq_shuffle", 0.25f);
    rig.set ("hexa_pitch1", 7.0f);
    rig.set ("step16_pitch1", 5.0f);
    EXPECT_EQ (rig.instance.routedSnapshot(), 3);

    auto& blocks = rig.instance.blocks();
    const auto& controlIds = blocks.seqCtrl.getParameterIds();
    const auto& hexaIds = blocks.sequencers.block (4)->getParameterIds();
    const auto three = rig.recalled();
    ASSERT_FALSE (three.empty());
    for (const auto& [id, value] : three)
        EXPECT_TRUE (controlIds.contains (id) || hexaIds.contains (id)) << id << " is neither the controls' nor Hexa's";
    EXPECT_EQ (three.at ("seq_shuffle"), 0.25f);
    EXPECT_EQ (three.at ("hexa_pitch1"), 7.0f);

    // Snapshot 0 was never written: it hands back the defaults.
    rig.set ("snapshot_snap", 0);
    const auto zero = rig.recalled();
    EXPECT_EQ (zero.at ("seq_shuffle"), rig.defaultOf ("seq_shuffle"));
    EXPECT_EQ (zero.at ("hexa_pitch1"), rig.defaultOf ("hexa_pitch1"));

    // Step16 playing: its own pitch comes back, Hexa's no longer.
    rig.set ("seq_mode", 3);
    rig.set ("snapshot_snap", 3);
    const auto step16 = rig.recalled();
    EXPECT_EQ (step16.at ("step16_pitch1"), 5.0f);
    EXPECT_EQ (step16.count ("hexa_pitch1"), 0u);
}
