// Built as a program of its own with a short timeout: before the guard, several of these
// documents froze the parser for good.
#include "support/HostStateText.h"
#include "support/ProcessorTestRig.h"

#include "plugin/KwMainPresets.h"
#include "plugin/PluginStateDocument.h"
#include "plugin/SettingsFileStore.h"
#include "support/ScopedTestHome.h"

namespace
{
[[maybe_unused]] auto* const scratchHome = ::testing::AddGlobalTestEnvironment (new ScratchHomeForAllTests());

struct Damaged
{
    const char* what;
    std::string text;
};

const std::string decl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?> ";

std::string nested (int levels)
{
    std::string s;
    for (int i = 0; i < levels; ++i) s += "<a>";
    for (int i = 0; i < levels; ++i) s += "</a>";
    return s;
}

// Each would otherwise load at least partly: the root is ours and names a preset.
std::vector<Damaged> damagedStates()
{
    const std::string root = "<KWMARLUNE2FREE presetName=\"Damaged\" seq_mode=\"3.0\"";
    return {
        { "processing instruction, then text (22 bytes as a state)", "<a><?x?>b</a>" },
        { "processing instruction, then text, in a child", decl + root + "><uistate><?x?>b</uistate></KWMARLUNE2FREE>" },
        { "processing instruction, then text, in the root", root + "><uistate/> <?x?>b</KWMARLUNE2FREE>" },
        { "processing instruction between attributes", root + " <?x?> seq_clock=\"2.0\"/>" },
        { "processing instruction in a value", root + " seq_clock=\"<?x?>b\"/>" },
        { "2-byte character cut at the end", root + "><uistate/>\xc3" },
        { "3-byte character cut before the last '>'", root + "><uistate/>\xe2\x82>" },
        { "4-byte character cut before the last '>'", root + "><uistate/>\xf0\x9f\x98>" },
        { "overlong form", root + " seq_clock=\"\xc0\xb2\"/>" },
        { "NUL bytes after the document", root + "/>" + std::string (4, '\0') },
        { "NUL inside a value", root + " seq_clock=\"2" + std::string (1, '\0') + "\"/>" },
        { "200 levels deep", decl + root + ">" + nested (200) + "</KWMARLUNE2FREE>" },
    };
}

using kwtest::stateOf;

juce::MemoryBlock bytesOf (const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData (block);
    return block;
}

void writeZip (const juce::File& file, const std::string& entry, int compression)
{
    juce::ZipFile::Builder builder;
    builder.addEntry (new juce::MemoryInputStream (entry.data(), entry.size(), true), compression, "Damaged.kwpreset",
                      juce::Time::getCurrentTime());
    file.deleteFile();
    juce::FileOutputStream out (file);
    ASSERT_TRUE (out.openedOk());
    ASSERT_TRUE (builder.writeToStream (out, nullptr));
}

// Settings files the framework would freeze on or read past, at construction or at the
// first save.
std::vector<Damaged> damagedSettings()
{
    const std::string head = decl + "\r\n<PROPERTIES>\r\n  <VALUE name=\"window_width\" val=\"900\"/>\r\n";
    return {
        { "processing instruction, then text", head + "<?x?>b</PROPERTIES>" },
        { "processing instruction, then text, in a value's element", head + "<VALUE name=\"x\"><a><?x?>b</a></VALUE></PROPERTIES>" },
        { "markup that freezes the writer, escaped in a value",
          head + "<VALUE name=\"x\" val=\"&lt;a&gt;&lt;?x?&gt;b&lt;/a&gt;\"/></PROPERTIES>" },
        { "3-byte character cut at the end", head + "<VALUE name=\"x\" val=\"\xe2\x82" },
        { "character reference cut at the end", head + "<VALUE name=\"x\" val=\"&#x" },
        { "root tag cut by the framework's first 8 KB",
          "<PROPERTIES a=\"" + std::string (3000, ' ') + [] { std::string s; for (int i = 0; i < 2000; ++i) s += "\xe2\x82\xac"; return s; }()
              + "\"><VALUE name=\"window_width\" val=\"900\"/></PROPERTIES>" },
        { "NUL bytes", head + std::string (16, '\0') + "</PROPERTIES>" },
        { "not the settings' root", decl + "<a><VALUE name=\"window_width\" val=\"900\"/></a>" },
    };
}

void writeSettingsText (const std::string& text)
{
    const auto file = PluginSettingState::getSettingsFile();
    ASSERT_TRUE (file.getParentDirectory().createDirectory().wasOk());
    ASSERT_TRUE (file.replaceWithData (text.data(), text.size()));
}
} // namespace

// Refused as a host state and as a VST2 program chunk: nothing of the instance changes.
TEST (DamagedDocuments, HostStateIsRefusedAndChangesNothing)
{
    ProcessorRig rig;
    auto& p = rig.proc();
    p.presetNameValue = "Kept";
    rig.set ("seq_clock", 5);
    const auto before = stateOf (p);

    for (const auto& d : damagedStates())
    {
        const auto block = kwtest::hostState (d.text);
        p.setStateInformation (block.getData(), (int) block.getSize());
        p.setCurrentProgramStateInformation (block.getData(), (int) block.getSize());
        p.runPendingMessageThreadWork();
        EXPECT_EQ (p.presetNameValue.toString(), "Kept") << d.what;
        EXPECT_TRUE (stateOf (p) == before) << d.what;
    }
}

TEST (DamagedDocuments, PresetIsRefusedAndChangesNothing)
{
    const ScopedTestHome home;
    ProcessorRig rig;
    auto& p = rig.proc();
    p.presetNameValue = "Kept";
    const auto before = stateOf (p);
    const auto preset = home.documents ("Presets/Damaged.zip");
    ASSERT_TRUE (preset.getParentDirectory().createDirectory().wasOk());

    for (const int compression : { 0, 1 })
        for (const auto& d : damagedStates())
        {
            writeZip (preset, d.text, compression);
            const auto file = bytesOf (preset);
            EXPECT_FALSE (KwMainPresets::loadPresetFile (p, preset)) << d.what;
            EXPECT_EQ (p.presetNameValue.toString(), "Kept") << d.what;
            EXPECT_TRUE (stateOf (p) == before) << d.what;
            EXPECT_TRUE (bytesOf (preset) == file) << d.what;
        }
}

// A damaged settings file used to freeze every new instance at construction. Now the
// instance starts with the defaults, and the file stays as it is, whatever is saved,
// until the user removes it.
TEST (DamagedDocuments, SettingsFileIsKeptAsItIsAndTheDefaultsApply)
{
    const auto file = PluginSettingState::getSettingsFile();
    for (const auto& d : damagedSettings())
    {
        writeSettingsText (d.text);
        const auto stored = bytesOf (file);
        {
            ProcessorRig rig;
            auto& p = rig.proc();
            EXPECT_TRUE (p.keepsDamagedSettingsFile()) << d.what;
            EXPECT_EQ (p.getWindowSize(), juce::Rectangle<int> (1140, 650)) << d.what;

            p.setWindowScale (2.0);
            p.midiMapState.setProperty ("midimap_trig", 50, nullptr);
            EXPECT_TRUE (bytesOf (file) == stored) << d.what;
        }
        // Nor does the instance's end write it.
        EXPECT_TRUE (bytesOf (file) == stored) << d.what;
    }

    // Once the user has removed it, saving resumes with what the instance holds.
    writeSettingsText (damagedSettings().front().text);
    ProcessorRig rig;
    rig.proc().setWindowScale (2.0);
    ASSERT_TRUE (file.deleteFile());
    rig.proc().setWindowScale (1.5);
    EXPECT_TRUE (SettingsFileStore::isReadable (file));
    PluginSettingState reread;
    reread.loadSettings();
    EXPECT_FALSE (reread.keepsDamagedSettingsFile());
    EXPECT_DOUBLE_EQ (reread.getWindowScale(), 1.5);
}

// A value whose markup the framework's writer could not survive stays in memory only.
TEST (DamagedDocuments, SettingsValueTheWriterCannotHoldIsNotStored)
{
    const auto file = PluginSettingState::getSettingsFile().getSiblingFile ("values.ini");
    SettingsFileStore store;
    store.open (file);
    EXPECT_TRUE (store.setValue ("kept", "/home/me/presets"));
    EXPECT_FALSE (store.setValue ("refused", "<a><?x?>b</a>"));
    EXPECT_TRUE (store.save());
    SettingsFileStore reread;
    reread.open (file);
    EXPECT_EQ (reread.values().getValue ("kept"), "/home/me/presets");
    EXPECT_FALSE (reread.values().containsKey ("refused"));
    file.deleteFile();
}
