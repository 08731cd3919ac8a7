// Built as a program of its own with a short timeout: before the guard, several of these
// documents froze the parser for good.
#include "support/HostStateText.h"
#include "support/ProcessorTestRig.h"

#include "plugin/KwMainPresets.h"
#include "plugin/PluginStateDocument.h"
#include "plugin/SettingsFileStore.h"
#include "support/ScopedTestHome.h"

#include <functional>

#if JUCE_LINUX
 #include <sys/inotify.h>
 #include <unistd.h>
#endif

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

#if JUCE_LINUX
// How many times `action` opens the file (-1: it cannot be watched). Closes are watched
// too, so that one open after another does not merge into one event.
int opensOf (const juce::File& file, const std::function<void()>& action)
{
    const int watch = inotify_init1 (IN_NONBLOCK | IN_CLOEXEC);
    if (watch < 0 || inotify_add_watch (watch, file.getFullPathName().toRawUTF8(), IN_OPEN | IN_CLOSE) < 0)
        return -1;
    action();
    int opens = 0;
    alignas (inotify_event) char events[4096];
    for (ssize_t n; (n = read (watch, events, sizeof (events))) > 0;)
        for (ssize_t at = 0; at < n;)
        {
            const auto* e = reinterpret_cast<const inotify_event*> (events + at);
            opens += (e->mask & IN_OPEN) != 0 ? 1 : 0;
            at += (ssize_t) (sizeof (inotify_event) + e->len);
        }
    close (watch);
    return opens;
}
#endif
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

// The settings are the document the guard passed: the file is read once, and the
// framework's properties file, which keeps and writes the values, never reads it again.
// Nothing bounds where the root tag ends (the framework's reader looked at the first 8 KB alone).
TEST (DamagedDocuments, SettingsAreTheDocumentTheGuardPassed)
{
    const auto file = PluginSettingState::getSettingsFile();
    writeSettingsText (decl + "<PROPERTIES><VALUE name=\"window_scalefactor\" val=\"1.5\"/></PROPERTIES>");
    {
        PluginSettingState settings;
       #if JUCE_LINUX
        EXPECT_EQ (opensOf (file, [&settings] { settings.loadSettings(); }), 1);
       #else
        settings.loadSettings();
       #endif
        EXPECT_DOUBLE_EQ (settings.getWindowScale(), 1.5);
    }

    std::string euros;
    for (int i = 0; i < 2000; ++i)
        euros += "\xe2\x82\xac";
    writeSettingsText ("<PROPERTIES a=\"" + std::string (3000, ' ') + euros
                       + "\"><VALUE name=\"window_scalefactor\" val=\"1.25\"/></PROPERTIES>");
    PluginSettingState settings;
    settings.loadSettings();
    EXPECT_FALSE (settings.keepsDamagedSettingsFile());
    EXPECT_DOUBLE_EQ (settings.getWindowScale(), 1.25);

    // Saving writes the values over it, and they read back.
    settings.setWindowScale (2.0);
    PluginSettingState reread;
    reread.loadSettings();
    EXPECT_DOUBLE_EQ (reread.getWindowScale(), 2.0);
    file.deleteFile();
}
