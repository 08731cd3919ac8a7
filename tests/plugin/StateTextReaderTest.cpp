/*
 * Builds saved-state texts, alters them, and loads each one through two separate processor
 * instances to see whether two ways of parsing agree. One processor produces a richly filled
 * state, small string helpers edit it into odd or broken variants, and a paired rig loads every
 * variant on both sides and compares the results. The pairs live as long as a test, so each load
 * starts from what the previous documents left behind and the order of loads matters. Separately,
 * the tests ask whether the plain reader accepts a text at all, because a fallback would otherwise
 * hide a refusal. Random choices use fixed seeds.
 */
#include "support/HostStateText.h"
#include "support/LoadScenarios.h"
#include "support/ProcessorTestRig.h"

#include "plugin/PluginStateDocument.h"
#include "core/StateNumberText.h"
#include "core/StateTextWriter.h"
#include "core/StateTextReader.h"
#include "plugin/StoredDocumentReaders.h"

#include <cmath>
#include <cstring>
#include <random>

// The plain reader must give, for every document, what the framework's parser gives: the
// same outcome, the same parameters, the same trees (so the same document saved again).
namespace
{
using Processor = Kwmarlune2_freeAudioProcessor;

// Copies the characters into an owning string, so the tests can edit the text after the block it
// came from is gone.
std::string textOf (const juce::MemoryBlock& state)
{
    const auto text = StoredDocumentReaders::hostStateText (state.getData(), (int) state.getSize());
    return std::string (text.data(), text.size());
}

using kwtest::stateOf;

// Gives only the verdict on the text. The reader is local, so whatever it prepared is dropped on
// return and nothing is loaded from it here.
bool plainReaderTakes (Processor& p, const std::string& text)
{
    StateTextReader reader;
    return PluginStateDocument::prepareTextReader (p, reader, text.data(), text.size());
}

// `text` with `what` put in after the first `at` that follows `after`.
std::string insertedAfter (std::string text, const std::string& after, const std::string& at, const std::string& what)
{
    // The second search starts at the beginning of `after`, not behind it, so `after` can be an
    // unfinished tag: "<Acid_Snapshot" with ">" puts the text just behind the end of that opening
    // tag.
    const auto section = text.find (after);
    const auto place = section == std::string::npos ? section : text.find (at, section);
    // A marker that isn't found fails the test but doesn't stop it; the text then comes back
    // unchanged.
    EXPECT_NE (place, std::string::npos) << after << " " << at;
    if (place != std::string::npos)
        text.insert (place + at.size(), what);
    return text;
}

// Only the first occurrence is replaced, so `what` has to be specific enough for its first match
// to be the intended one.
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
    // With a fixed seed the parameters are drawn in the same sequence on every call, so a failure
    // can be repeated.
    std::mt19937 random (15);
    const auto& table = p.getParameterTable();
    for (int i = 0; i < p.getNumHostParameters(); ++i)
    {
        // The draw is a proportion from 0 to 1 that the parameter's own range converts, so no
        // value falls outside what that parameter allows.
        const auto& range = table.getRange (i);
        p.setParameterByIndex (i, range.convertFrom0to1 (std::uniform_real_distribution<float> (0.0f, 1.0f) (random)));
    }
    // The name mixes markup characters, quotes and two non-ASCII characters, so writing it as an
    // attribute needs escaping and reading it back needs decoding.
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
    // Directory listings come in no promised order. Sorting by file name keeps the load sequence
    // stable, which matters because the rigs carry their state from one document to the next.
    std::sort (out.begin(), out.end(), [] (const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

// Two instances that take the same documents in the same order, one through each reader.
struct SideBySide
{
    // Neither instance is reset between loads. If one reader leaves a parameter untouched where
    // the other sets it, the difference can still show up in a later document.
    ProcessorRig plain, framework;

    void load (const std::string& what, const juce::MemoryBlock& state)
    {
        const bool a = PluginStateDocument::readFromBinary (plain.proc(), state.getData(), (int) state.getSize());
        const bool b = PluginStateDocument::readFromBinaryByFramework (framework.proc(), state.getData(), (int) state.getSize());
        // Both sides finish their queued work before anything is compared, so a difference can't
        // come from one of them lagging behind.
        plain.proc().runPendingMessageThreadWork();
        framework.proc().runPendingMessageThreadWork();
        // Both refusing counts as agreement. The comparisons below still run then, so a refused
        // document must also leave the two instances alike.
        EXPECT_EQ (a, b) << what;
        // Values are compared exactly, without a tolerance. The loop stops at the first
        // difference, so one bad document reports one parameter and not the whole table.
        for (int i = 0; i < plain.proc().getNumHostParameters(); ++i)
            if (plain.proc().getParameterValueByIndex (i) != framework.proc().getParameterValueByIndex (i))
            {
                ADD_FAILURE() << what << ": " << plain.proc().getParameterIdByIndex (i);
                break;
            }
        EXPECT_EQ (plain.proc().presetNameValue.toString(), framework.proc().presetNameValue.toString()) << what;
        // Saving both again and comparing the bytes covers state that is neither a parameter nor
        // the preset name.
        EXPECT_TRUE (stateOf (plain.proc()) == stateOf (framework.proc())) << what;
    }
};
} // namespace

TEST (StateTextReader, PluginDocumentsReadAsTheFrameworkReadsThem)
{
    const std::string defaults = textOf (stateOf (ProcessorRig().proc()));
    const std::string full = randomisedFullText();

    juce::String pretty;
    {
        // Parsing and printing again with default formatting gives the same content with a
        // declaration and line breaks between elements, which the plain reader also has to accept.
        auto xml = juce::parseXML (juce::String::fromUTF8 (full.data(), (int) full.size()));
        ASSERT_NE (xml, nullptr);
        pretty = xml->toString();
    }

    // The plug-in's own writers' documents must not fall back to the slow path.
    SideBySide rigs;
    EXPECT_TRUE (plainReaderTakes (rigs.plain.proc(), defaults));
    EXPECT_TRUE (plainReaderTakes (rigs.plain.proc(), full));
    EXPECT_TRUE (plainReaderTakes (rigs.plain.proc(), pretty.toStdString()));

    // The randomised state goes first so that loading the defaults has values to overwrite; on
    // fresh instances a parameter that was skipped could go unnoticed.
    rigs.load ("randomised full instance", kwtest::hostState (full));
    rigs.load ("defaults", kwtest::hostState (defaults));
    rigs.load ("pretty-printed", kwtest::hostState (pretty.toStdString()));
    for (const auto& [name, block] : storedStates())
        rigs.load (name, block);
}

TEST (StateTextReader, UnusualDocumentsReadAsTheFrameworkReadsThem)
{
    const std::string full = randomisedFullText();
    // The tag is left open so that text added behind it becomes the root's first attributes, ahead
    // of the ones already written.
    const std::string rootStart = "<KWMARLUNE2FREE";
    // Points at the "<" of the first tag that directly follows another. In "<a><b" the match is at
    // 2, so this is 3 and the part before it is "<a>".
    const auto childStart = full.find ("><") + 1;
    struct Case { const char* what; std::string text; bool plain; };
    // The flag says whether the plain reader must accept the text itself. False demands a refusal,
    // and the load must still match the framework. In the single-quote case the written attribute
    // is renamed to seq_velX, so seq_velo doesn't occur twice. The foreign root has both its tags
    // changed, so the document stays well formed.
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
        EXPECT_EQ (plainReaderTakes (rigs.plain.proc(), c.text), c.plain) << c.what;
        rigs.load (c.what, kwtest::hostState (c.text));
    }
}

// The snapshot sections are read from their elements: every way a section can differ from
// what the plug-in writes reads as the framework's tree of it reads.
TEST (StateTextReader, UnusualSnapshotSectionsReadAsTheFrameworkReadsThem)
{
    const std::string full = randomisedFullText();
    // Other sections hold children of the same names, so the search begins at the Acid section.
    // The space after the name keeps a longer name from matching.
    const auto acid5 = full.find ("<snap5 ", full.find ("<Acid_Snapshot>"));
    ASSERT_NE (acid5, std::string::npos);
    // The count runs through the closing "/>": a start at 100 and a "/>" at 140 erase 42
    // characters.
    const auto withoutAcid5 = std::string (full).erase (acid5, full.find ("/>", acid5) + 2 - acid5);

    struct Case { const char* what; std::string text; bool plain; };
    std::vector<Case> cases = {
        { "repeated property, first counts", insertedAfter (full, "<Hexa_Snapshot>", "<snap1 ", "hexa_pitch1=\"9.0\" "), true },
        { "property out of order", insertedAfter (full, "<Euclid_Snapshot>", "<snap2 ", "euclid_trk2_onoff=\"0\" "), true },
        { "unknown property", insertedAfter (full, "<SeqCtrl_Snapshot>", "<snap3 ", "extra=\"1\" "), true },
        { "missing child", withoutAcid5, true },
        { "repeated child, first counts", insertedAfter (full, "<Acid_Snapshot", ">", "<snap2/>"), true },
        { "children of other names", insertedAfter (full, "<Step16_Snapshot", ">", "<snap01/><snap13/><Snap3/><snap/><snap0/>"), true },
        { "lower-case section", replaced (replaced (full, "<M5816_Snapshot>", "<m5816_snapshot>"), "</M5816_Snapshot>", "</m5816_snapshot>"), true },
        { "repeated section, first counts", insertedAfter (full, "</M5816_Snapshot", ">", "<Dark_Snapshot><snap1/></Dark_Snapshot>"), true },
        { "grandchild and section attribute", replaced (full, "<Hexa_Snapshot>", "<Hexa_Snapshot a=\"1\"><snap4><x/></snap4>"), true },
        { "data attribute", insertedAfter (full, "<Hexa_Snapshot>", "<snap1 ", "base64:hexa_pitch1=\"AAAA\" "), false },
        { "data attribute in a section of another name", insertedAfter (full, "<Acid_Snapshot", ">", "<snap13 base64:x=\"AAAA\"/>"), false },
    };
    // Value texts of every form, one record each.
    const char* values[] = { " 2.5", "1e1", "abc", "inf", "-0", "3.", "0.1234567890123456789012", "-nan", "", "+4", "0x10", "7 " };
    // Value k goes into child k + 1, so " 2.5" lands in snap1 and "7 " in snap12. It is inserted
    // ahead of the written property, and since the first of a repeated property counts, it is the
    // one that gets read.
    for (int k = 0; k < (int) std::size (values); ++k)
        cases.push_back ({ values[k], insertedAfter (full, "<Hexa_Snapshot>", "<snap" + std::to_string (k + 1) + " ",
                                                      std::string ("hexa_pitch1=\"") + values[k] + "\" "), true });

    SideBySide rigs;
    for (const auto& c : cases)
    {
        EXPECT_EQ (plainReaderTakes (rigs.plain.proc(), c.text), c.plain) << c.what;
        rigs.load (c.what, kwtest::hostState (c.text));
    }
}

// The plain decimals the plug-in writes and every other text read as the framework reads them.
TEST (StateTextReader, NumbersReadAsTheFrameworkReadsThem)
{
    std::vector<std::string> texts = { "0", "-0", "00", "-000", "0.", "-0.", "0.0", "-0.0", ".5", "-.5", "5.", "1", "-1",
                                       "+1", " 1.5", "1.5 ", "1e3", "1.5E-2", "abc", "", "-", "inf", "-inf", "nan",
                                       "1.2.3", "0123", "-0.000", "123456789012345678", "1234567890123456789",
                                       "0.123456789012345678", "0.1234567890123456789", "000.000000000000000001",
                                       "99999999999999999.5", "4.9e-324", "1.7976931348623157e308", "0.30000000000000004" };
    std::mt19937 random (33);
    for (int k = 0; k < 30000; ++k)
    {
        // What the writer gives for values of every size, then digit strings of every length.
        const double magnitude = std::pow (10.0, std::uniform_real_distribution<double> (-6.0, 7.0) (random));
        const double v = std::uniform_real_distribution<double> (-1.0, 1.0) (random) * magnitude;
        juce::MemoryOutputStream out;
        // Every third value is first rounded to float, which gives long decimals when widened
        // again: 0.1 becomes about 0.10000000149.
        StateTextWriter::writeDouble (out, k % 3 == 0 ? (double) (float) v : v);
        texts.push_back (out.toString().toStdString());

        std::string digits = k % 2 == 0 ? "-" : "";
        const int length = std::uniform_int_distribution<int> (1, 24) (random);
        // Both -1 and `length` leave the text without a point, since d never reaches either; 0
        // puts the point in front of the first digit.
        const int point = std::uniform_int_distribution<int> (-1, length) (random);
        for (int d = 0; d < length; ++d)
        {
            if (d == point)
                digits += '.';
            // Every fifth digit, starting with the first, is forced to zero, giving leading and
            // embedded zeros. Draws of 7 3 9 4 1 8 with the point at 2 become "03.9410".
            digits += (char) ('0' + std::uniform_int_distribution<int> (0, 9) (random) * (d % 5 == 0 ? 0 : 1));
        }
        texts.push_back (digits);
    }
    for (const auto& t : texts)
    {
        const double ours = statetext::readDouble (t.c_str());
        const double framework = juce::String (t).getDoubleValue();
        // NaN is checked on its own because its sign and payload bits may differ. Everything else
        // is compared bit by bit, which tells -0 from 0 where == would not.
        if (std::isnan (framework))
            EXPECT_TRUE (std::isnan (ours)) << t;
        else
            ASSERT_EQ (std::memcmp (&ours, &framework, sizeof (double)), 0) << "'" << t << "' " << ours << " " << framework;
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
        // The upper bound is the last valid index, so a change stays inside the text and a cut
        // always removes at least one character; a cut at 0 leaves an empty document.
        const auto at = std::uniform_int_distribution<size_t> (0, text.size() - 1) (random);
        // Rounds 5, 11 and so on up to 59 cut the text, ten in all; the other fifty overwrite one
        // byte.
        if (k % 6 == 5)
            text.resize (at);
        else
            text[at] = alphabet[std::uniform_int_distribution<size_t> (0, alphabet.size() - 1) (random)];
        taken += plainReaderTakes (rigs.plain.proc(), text) ? 1 : 0;
        rigs.load ("damage " + std::to_string (k) + " at " + std::to_string (at), kwtest::hostState (text));
    }
    // Most of these are still documents: the comparison must have run on the plain reader.
    EXPECT_GT (taken, 10);
}
