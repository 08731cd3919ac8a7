#include "support/ProcessorTestRig.h"

#include "plugin/KwMainPresets.h"

// Damaged preset archives: cut short, bytes overwritten, noise with a zip name. Loading
// one never crashes; one that is refused leaves the instance as it was, and the instance
// plays on afterwards.
namespace
{
float presetCaseValueOf (Kwmarlune2_freeAudioProcessor& p, const char* id)
{
    return p.getParameterValueByIndex (p.getParameterIndex (id));
}

struct Damaged
{
    juce::String what;
    juce::MemoryBlock bytes;
};

std::vector<Damaged> damagedArchives (const juce::MemoryBlock& good)
{
    std::vector<Damaged> out;
    juce::Random r (8086);
    const auto size = good.getSize();

    for (int k = 0; k < 24; ++k)
    {
        juce::MemoryBlock cut (good);
        cut.setSize (size * (size_t) k / 24);
        out.push_back ({ "cut to " + juce::String (k) + "/24", cut });
    }
    // The end of the file holds the directory: cut into it byte by byte.
    for (size_t back = 1; back <= 22; back += 3)
    {
        juce::MemoryBlock cut (good);
        cut.setSize (size - back);
        out.push_back ({ "last " + juce::String ((int) back) + " bytes missing", cut });
    }
    for (int k = 0; k < 24; ++k)
    {
        juce::MemoryBlock hit (good);
        auto* b = static_cast<juce::uint8*> (hit.getData());
        const int flips = 1 + r.nextInt (16);
        for (int f = 0; f < flips; ++f)
            b[(size_t) r.nextInt ((int) size)] = (juce::uint8) r.nextInt (256);
        out.push_back ({ juce::String (flips) + " bytes overwritten, seed " + juce::String (k), hit });
    }
    for (int k = 0; k < 8; ++k)
    {
        // The directory's sizes and offsets (its last 22 bytes and the entry before them).
        juce::MemoryBlock hit (good);
        auto* b = static_cast<juce::uint8*> (hit.getData());
        for (size_t i = size - 22 - 46; i < size; ++i)
            if (r.nextInt (4) == 0)
                b[i] = (juce::uint8) (r.nextBool() ? 0xff : r.nextInt (256));
        out.push_back ({ "directory overwritten, seed " + juce::String (k), hit });
    }
    for (const int n : { 0, 1, 4, 22, 100, 5000 })
    {
        juce::MemoryBlock noise ((size_t) n);
        r.fillBitsRandomly (noise.getData(), noise.getSize());
        out.push_back ({ "noise of " + juce::String (n) + " bytes", noise });
    }
    return out;
}
} // namespace

TEST (PresetRobustness, DamagedArchivesNeverCrashAndRefusalChangesNothing)
{
    const auto dir = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("kw_damaged_" + juce::Uuid().toString());
    ASSERT_TRUE (dir.createDirectory());

    juce::MemoryBlock good;
    {
        ProcessorRig source;
        source.set ("seq_velo", 0.8f);
        source.set ("hexa_pitch2", 5.0f);
        ASSERT_TRUE (KwMainPresets::savePresetAs (source.proc(), dir.getChildFile ("Good")).wasOk());
        ASSERT_TRUE (dir.getChildFile ("Good.zip").loadFileAsData (good));
        ASSERT_GT (good.getSize(), 100u);
    }

    ProcessorRig rig;
    rig.proc().prepareToPlay (48000.0, 512);
    rig.set ("seq_mode", 4);
    rig.set ("seq_velo", 0.3f);
    rig.head.play (0.0);

    int loaded = 0;
    for (const auto& d : damagedArchives (good))
    {
        const auto file = dir.getChildFile ("damaged.zip");
        ASSERT_TRUE (file.replaceWithData (d.bytes.getData(), d.bytes.getSize())) << d.what;

        const float before = presetCaseValueOf (rig.proc(), "seq_velo");
        const bool ok = KwMainPresets::loadPresetFile (rig.proc(), file);
        rig.proc().runPendingMessageThreadWork();
        if (ok)
            ++loaded;
        else
            EXPECT_FLOAT_EQ (presetCaseValueOf (rig.proc(), "seq_velo"), before) << d.what;

        // Every value the load may have brought stays in its range.
        const float velo = presetCaseValueOf (rig.proc(), "seq_velo");
        EXPECT_TRUE (velo >= 0.0f && velo <= 1.0f) << d.what << ": " << velo;

        rig.set ("seq_mode", 4);
        rig.runBlocks (4, 512);
    }
    // Damage only in the stored file name or the time stamp leaves a loadable archive.
    EXPECT_LT (loaded, (int) damagedArchives (good).size());

    // The undamaged archive still loads afterwards.
    const auto file = dir.getChildFile ("damaged.zip");
    ASSERT_TRUE (file.replaceWithData (good.getData(), good.getSize()));
    EXPECT_TRUE (KwMainPresets::loadPresetFile (rig.proc(), file));
    EXPECT_FLOAT_EQ (presetCaseValueOf (rig.proc(), "seq_velo"), 0.8f);
    EXPECT_FLOAT_EQ (presetCaseValueOf (rig.proc(), "hexa_pitch2"), 5.0f);
    dir.deleteRecursively();
}
