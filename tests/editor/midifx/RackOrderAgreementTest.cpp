#include "EffectRackTestKit.h"

#include "midifx/RackOrderText.h"

namespace
{
// Loads the processor's own document with the rack order and scale title given, as a host
// restores a session.
void loadRack (Kwmarlune2_freeAudioProcessor& p, const juce::String& order, const juce::String& title)
{
    juce::MemoryBlock state;
    p.getStateInformation (state);
    auto xml = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());
    ASSERT_NE (xml, nullptr);
    auto* rack = xml->getChildByName ("midifx");
    ASSERT_NE (rack, nullptr);
    rack->setAttribute ("midifx_order", order);
    rack->setAttribute ("midifx_scalelabel", title);
    juce::MemoryBlock out;
    juce::AudioProcessor::copyXmlToBinary (*xml, out);
    p.setStateInformation (out.getData(), (int) out.getSize());
}

void reload (Kwmarlune2_freeAudioProcessor& p)
{
    juce::MemoryBlock state;
    p.getStateInformation (state);
    p.setStateInformation (state.getData(), (int) state.getSize());
}

std::vector<int> playedOrder (rackkit::Player& player)
{
    // The engine takes a new order at a block start.
    player.audio.setSize (2, 512, false, false, true);
    player.midi.clear();
    player.processor.processBlock (player.audio, player.midi);
    player.head.advance (512, 48000.0);
    return player.processor.getMainEngine().midiEffects().currentRackOrder();
}
} // namespace

// The rack the editor shows is the rack the engine plays, for every text a state can bring:
// one the engine refuses leaves the order in force in both. Closing the editor (which writes
// the order it shows) and restoring the session then changes nothing either.
TEST (RackOrderAgreement, EditorShowsTheRackTheEnginePlays)
{
    struct Case { const char* text; const char* placed; std::vector<int> played; };
    const Case cases[] = {
        { "MIDIFX:40 10", "3 0", { 3, 0 } },
        { "MIDIFX:4294967316 10", "8m 0", { 8, 0 } },   // huge codes clamp, never wrap
        { "ABCDEFG-5 105", "1 4m", { 1, 4 } },          // refused: Transpose and Velocity stay
        { "midifx:10 91", "1 4m", { 1, 4 } },
        { " MIDIFX:10 91", "1 4m", { 1, 4 } },
        { "", "", {} },
    };
    int n = 0;
    for (const auto& c : cases)
    {
        rackkit::RackRig rig;
        auto& processor = rig.shell.processor;
        rackkit::Player player (processor);
        loadRack (processor, "MIDIFX:20 51", "First");
        ASSERT_TRUE (kwtest::waitUntil ([&] { return rig.rack().getScaleUnit()->titleLabel.getText() == "First"; }));
        ASSERT_EQ (rig.placed(), "1 4m");

        // The title tells that the editor has reread the loaded state.
        const juce::String title ("Case " + juce::String (++n));
        loadRack (processor, c.text, title);
        ASSERT_TRUE (kwtest::waitUntil ([&] { return rig.rack().getScaleUnit()->titleLabel.getText() == title; }))
            << c.text;
        EXPECT_EQ (rig.placed(), c.placed) << c.text;
        EXPECT_EQ (playedOrder (player), c.played) << c.text;

        rig.shell.close();
        reload (processor);
        EXPECT_EQ (playedOrder (player), c.played) << c.text << ": after the editor closed";
        RackOrderText::Units stored;
        ASSERT_TRUE (RackOrderText::read (processor.midiFxTree.getProperty ("midifx_order").toString(), stored)) << c.text;
        EXPECT_EQ ((int) stored.size(), (int) c.played.size()) << c.text;
    }
}

// A rack preset whose order the engine would refuse changes nothing in the rack shown, so
// closing the editor leaves the engine's rack as it was.
TEST (RackOrderAgreement, RackPresetWithARefusedOrderChangesNothing)
{
    rackkit::RackRig rig;
    auto& processor = rig.shell.processor;
    rackkit::Player player (processor);
    loadRack (processor, "MIDIFX:20 51", "First");
    ASSERT_TRUE (kwtest::waitUntil ([&] { return rig.rack().getScaleUnit()->titleLabel.getText() == "First"; }));

    juce::ValueTree preset ("MidiFxRack");
    preset.setProperty ("midifx_order", "midifx:10 91", nullptr);
    rig.rack().applyRackPreset (preset);
    EXPECT_EQ (rig.placed(), "1 4m");

    rig.shell.close();
    reload (processor);
    EXPECT_EQ (playedOrder (player), (std::vector<int> { 1, 4 }));
}
