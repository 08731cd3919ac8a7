/*
 * Loads the same state documents into two processors, one through readFromBinary and one through
 * readFromBinaryByFramework, and demands that they agree after each load on the return value, the
 * parameters, the preset name and the state they save. The documents come from the plug-in itself
 * and the stored corpus, from hand-made edits of a full state, and from random damage.
 * plainReaderTakes asks separately whether StateTextReader accepts a text on its own, because a
 * matching load alone would not show which path was used. Each test keeps one pair of processors,
 * so a document is loaded on top of what the earlier ones left behind.
 */
#include "support/LoadScenarios.h"
#include "support/ProcessorTestRig.h"

#include "core/PluginStateDocument.h"
#include "core/StateTextReader.h"
#include "core/StoredDocumentReaders.h"

#include <random>

// The plain reader must give, for every document, what the framework's parser gives: the
// same outcome, the same parameters, the same trees (so the same document saved again).
namespace
{
using Processor = Kwmarlune2_freeAudioProcessor;

// Returns an owning copy, so callers may pass a temporary block, as textOf (stateOf (p)) does.
std::string textOf (const juce::MemoryBlock& state)
{
    const auto text = StoredDocumentReaders::hostStateText (state.getData(), (int) state.getSize());
    return std::string (text.data(), text.size());
}

// Builds the framework's binary XML envelope: the magic, a little-endian length, the text and a
// closing zero byte. The length leaves out that zero, so a text of 5 bytes gives a block of 4 + 4
// + 5 + 1 = 14 bytes.
juce::MemoryBlock wrap (const std::string& text)
{
    juce::MemoryOutputStream out;
    out.write ("VC2!", 4);
    out.writeInt ((int) text.size());
    out.write (text.data(), text.size());
    out.writeByte (0);
    return out.getMemoryBlock();
}

juce::MemoryBlock stateOf (Processor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return block;
}

// Both stages must succeed: a text that parses can still be refused when its child trees are
// built, and the trees are tried only after a successful parse.
bool plainReaderTakes (const std::string& text)
{
    StateTextReader reader;
    return reader.parse (text.data(), text.size()) && reader.buildChildTrees();
}

// Changes the first occurrence only. If the pattern is absent, the test is marked as failed but
// goes on with the unchanged text.
std::string replaced (std::string text, const std::string& what, const std::string& with)
{
    const auto at = text.find (what);
    EXPECT_NE (at, std::string::npos) << what;
    if (at != std::string::npos)
        text.replace (at, what.size(), with);
    return text;
}

// A full instance with every parameter somewhere in its range and a name that needs references.
std::string randomisedFullText()
{
    Processor p;
    p.prepareToPlay (48000.0, 512);
    kwscenario::applyFullLoad (p);
    // The fixed seed gives every call in a build the same parameter values, so the tests start
    // from the same random settings.
    std::mt19937 random (15);
    const auto& table = p.getParameterTable();
    for (int i = 0; i < p.getNumHostParameters(); ++i)
    {
        const auto& range = table.getRange (i);
        p.setParameterByIndex (i, range.convertFrom0to1 (std::uniform_real_distribution<float> (0.0f, 1.0f) (random)));
    }
    // The characters < & > and the double quote have to be escaped inside an attribute, and the
    // two non-ASCII letters take two and three bytes in UTF-8.
    p.presetNameValue = juce::String (juce::CharPointer_UTF8 ("B\xc3\xa4ss <&> \"1\" \xe2\x82\xac"));
    p.runPendingMessageThreadWork();
    return textOf (stateOf (p));
}

std::vector<std::pair<std::string, juce::MemoryBlock>> storedStates()
{
    std::vector<std::pair<std::string, juce::MemoryBlock>> out;
    const juce::File root (KW_FUZZ_DATA_DIR);
    for (const char* folder : { "corpus/state", "regressions/state" })
        for (const auto& f : root.getChildFile (folder).findChildFiles (juce::File::findFiles, false, "*.bin"))
        {
            juce::MemoryBlock block;
            f.loadFileAsData (block);
            out.emplace_back (f.getFileName().toStdString(), block);
        }
    // Directory order is not guaranteed, and the documents are loaded one on top of another, so
    // sorting by name keeps the sequence repeatable.
    std::sort (out.begin(), out.end(), [] (const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

// Two instances that take the same documents in the same order, one through each reader.
struct SideBySide
{
    ProcessorRig plain, framework;

    void load (const std::string& what, const juce::MemoryBlock& state)
    {
        const bool a = PluginStateDocument::readFromBinary (plain.proc(), state.getData(), (int) state.getSize());
        const bool b = PluginStateDocument::readFromBinaryByFramework (framework.proc(), state.getData(), (int) state.getSize());
        // Both sides finish their deferred work before anything is compared.
        plain.proc().runPendingMessageThreadWork();
        framework.proc().runPendingMessageThreadWork();
        EXPECT_EQ (a, b) << what;
        for (int i = 0; i < plain.proc().getNumHostParameters(); ++i)
            if (plain.proc().getParameterValueByIndex (i) != framework.proc().getParameterValueByIndex (i))
            {
                ADD_FAILURE() << what << ": " << plain.proc().getParameterIdByIndex (i);
                // One differing parameter is enough to report; going on could flood the log for a
                // single document.
                break;
            }
        EXPECT_EQ (plain.proc().presetNameValue.toString(), framework.proc().presetNameValue.toString()) << what;
        // Comparing the saved bytes also covers saved content that the parameter and name checks
        // above do not look at.
        EXPECT_TRUE (stateOf (plain.proc()) == stateOf (framework.proc())) << what;
    }
};
} // namespace

TEST (StateTextReader, PluginDocumentsReadAsTheFrameworkReadsThem)
{
    const std::string defaults = textOf (stateOf (ProcessorRig().proc()));
    const std::string full = randomisedFullText();

    // Same content as the full text, but written by the framework's default formatter, with its
    // line breaks and indentation between elements.
    juce::String pretty;
    {
        auto xml = juce::parseXML (juce::String::fromUTF8 (full.data(), (int) full.size()));
        ASSERT_NE (xml, nullptr);
        pretty = xml->toString();
    }

    // The plug-in's own writers' documents must not fall back to the slow path.
    EXPECT_TRUE (plainReaderTakes (defaults));
    EXPECT_TRUE (plainReaderTakes (full));
    EXPECT_TRUE (plainReaderTakes (pretty.toStdString()));

    SideBySide rigs;
    // The defaults follow the randomised state, so a value that only one reader puts back shows up
    // as a difference.
    rigs.load ("randomised full instance", wrap (full));
    rigs.load ("defaults", wrap (defaults));
    rigs.load ("pretty-printed", wrap (pretty.toStdString()));
    for (const auto& [name, block] : storedStates())
        rigs.load (name, block);
}

TEST (StateTextReader, UnusualDocumentsReadAsTheFrameworkReadsThem)
{
    const std::string full = randomisedFullText();
    const std::string rootStart = "<KWMARLUNE2FREE";
    // Index of the first '<' that directly follows a '>'. In "<A><b/>" find gives 2, so childStart
    // is 3 and inserted text lands just before <b/>.
    const auto childStart = full.find ("><") + 1;
    struct Case { const char* what; std::string text; bool plain; };
    // The last column says whether the plain reader must take the text itself; when it is false
    // the reader has to refuse, and the load must still match the framework's. Insertions after
    // rootStart come ahead of the existing attributes, which is why the added seq_velo of 0.25 is
    // the first of the two. In the references case, decimal 48 is '0' and hexadecimal 2E is '.',
    // so the value gains the prefix "0.".
    const Case cases[] = {
        { "upper-case child tag", replaced (full, "<uistate", "<UISTATE"), true },
        { "repeated parameter, first counts", replaced (full, rootStart, rootStart + " seq_velo=\"0.25\""), true },
        { "parameter out of table order", replaced (full, rootStart, rootStart + " hexa_pitch3=\"5.0\""), true },
        { "unknown attribute", replaced (full, rootStart, rootStart + " extra=\"1\""), true },
        { "data attribute in the root", replaced (full, rootStart, rootStart + " base64:seq_velo=\"AAAA\""), true },
        { "undecodable data attribute", replaced (full, rootStart, rootStart + " base64:x=\"***\""), true },
        { "data attribute in a child", replaced (full, "<uistate", "<uistate base64:blob=\"SGVsbG8=\""), true },
        { "references in a value", replaced (full, "seq_velo=\"", "seq_velo=\"&#48;&#x2E;"), true },
        { "single quotes and spaces", replaced (full, " seq_velo=\"", " seq_velo = '0.5' seq_velX=\""), true },
        { "no root element end", full.substr (0, full.find ("</KWMARLUNE2FREE>")), false },
        { "repeated property in a child", replaced (full, "<uistate", "<uistate a=\"1\" a=\"2\""), false },
        { "comment", full.substr (0, childStart) + "<!-- c -->" + full.substr (childStart), false },
        { "text in a child", replaced (full, "<uistate", "<uistate>x</uistate><uistate"), false },
        { "CDATA", full.substr (0, childStart) + "<![CDATA[x]]>" + full.substr (childStart), false },
        { "byte order mark", "\xef\xbb\xbf" + full, false },
        { "raw UTF-8 in a value", replaced (full, "presetName=\"", "presetName=\"\xc3\xa4"), false },
        { "another plug-in's root", replaced (replaced (full, rootStart, "<OTHER"), "</KWMARLUNE2FREE>", "</OTHER>"), true },
    };

    SideBySide rigs;
    for (const auto& c : cases)
    {
        EXPECT_EQ (plainReaderTakes (c.text), c.plain) << c.what;
        rigs.load (c.what, wrap (c.text));
    }
}

// Damage anywhere: single bytes changed to markup or digits, and cuts.
TEST (StateTextReader, DamagedDocumentsReadAsTheFrameworkReadsThem)
{
    const std::string full = randomisedFullText();
    const std::string alphabet = "<>/=\"'&#;x? \n0.5-eAz";
    std::mt19937 random (1515);
    SideBySide rigs;
    int taken = 0;
    for (int k = 0; k < 60; ++k)
    {
        auto text = full;
        const auto at = std::uniform_int_distribution<size_t> (0, text.size() - 1) (random);
        // Of the 60 rounds, k = 5, 11, ... 59 are the 10 cuts, and a cut at 0 leaves an empty
        // text. The other 50 overwrite one byte, which may happen to draw the character already
        // there.
        if (k % 6 == 5)
            text.resize (at);
        else
            text[at] = alphabet[std::uniform_int_distribution<size_t> (0, alphabet.size() - 1) (random)];
        taken += plainReaderTakes (text) ? 1 : 0;
        rigs.load ("damage " + std::to_string (k) + " at " + std::to_string (at), wrap (text));
    }
    // Most of these are still documents: the comparison must have run on the plain reader.
    EXPECT_GT (taken, 10);
}
