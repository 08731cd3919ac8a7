#include "PluginStateDocument.h"
#include "engine/KwMarl2_MainEngine.h"
#include "plugin/PluginProcessor.h"
#include "core/StateNumberText.h"
#include "core/StateTextReader.h"
#include "core/StateTextWriter.h"
#include "plugin/StoredDocumentReaders.h"
#include "midifx/VeloCurveSampler.h"
#include "midifx/RackOrderText.h"
#include "modulation/PlxEnvelopeCurve.h"
#include <algorithm>
#include <array>
#include <cstring>
#include <cmath>
#include <vector>

namespace
{
using Processor = Kwmarlune2_freeAudioProcessor;
using StateTextWriter::writeDouble;
using StateTextWriter::writeEscaped;

juce::ValueTree childTree (const juce::XmlElement& xml, juce::StringRef tag)
{
    if (auto* e = xml.getChildByName (tag))
        return juce::ValueTree::fromXml (*e);
    return {};
}

// A tree as the element its createXml would give, written straight out: building the
// element searches its attribute list once per attribute.
void writeTree (juce::MemoryOutputStream& out, const juce::ValueTree& tree)
{
    out << '<' << tree.getType().toString();
    for (int i = 0; i < tree.getNumProperties(); ++i)
    {
        const auto name = tree.getPropertyName (i);
        const auto& value = tree.getProperty (name);
        if (auto* data = value.getBinaryData())
        {
            // The framework marks data in the attribute's name.
            out << " base64:" << name.toString() << "=\"" << data->toBase64Encoding() << '"';
            continue;
        }
        out << ' ' << name.toString() << "=\"";
        StateTextWriter::writeValue (out, value);
        out << '"';
    }
    if (tree.getNumChildren() == 0)
    {
        out << "/>";
        return;
    }
    out << '>';
    for (const auto& child : tree)
        writeTree (out, child);
    out << "</" << tree.getType().toString() << '>';
}

// What the loader reads of a document, from the framework's parsed element.
struct ElementSource
{
    const juce::XmlElement& xml;

    bool hasTag (const juce::String& tag) const { return xml.getTagName() == tag; }
    juce::String attribute (const juce::String& name, const juce::String& fallback) const
    {
        return xml.getStringAttribute (name, fallback);
    }
    // Calls f (table index or -1, value reader) for each root attribute in document order.
    template <typename F>
    void forEachAttribute (const HostParameterTable& table, F&& f) const
    {
        juce::NamedValueSet attributes;
        attributes.setFromXmlAttributes (xml);
        for (const auto& a : attributes)
        {
            // The framework decodes a "base64:" attribute into data: no parameter is named so.
            if (a.value.isBinaryData())
                continue;
            f (table.indexOf (a.name.toString()), [&a] { return a.value.toString().getDoubleValue(); });
        }
    }
    juce::ValueTree child (const juce::String& tag) const { return childTree (xml, tag); }

    void readSnapshots (KwSnapshotBlock& block) const
    {
        if (auto t = child (block.snapshotTree.getType().toString()); t.isValid())
            block.readSnapshotTree (t);
    }
};

// The same from the plain text reader: the parameters come in table order, so the next
// index is tried before the table's lookup.
struct TextSource
{
    const StateTextReader& reader;

    static bool sameName (const juce::String& id, std::string_view name)
    {
        const char* raw = id.toRawUTF8();
        return std::strncmp (raw, name.data(), name.size()) == 0 && raw[name.size()] == 0;
    }
    bool hasTag (const juce::String& tag) const { return sameName (tag, reader.root().name); }
    juce::String attribute (const juce::String& name, const juce::String& fallback) const
    {
        const auto* a = reader.findAttribute (reader.root(), name.toRawUTF8());
        return a != nullptr ? reader.stringValue (*a) : fallback;
    }
    template <typename F>
    void forEachAttribute (const HostParameterTable& table, F&& f) const
    {
        const auto& root = reader.root();
        int next = 0;
        for (int k = 0; k < root.numAttributes; ++k)
        {
            const auto& a = reader.attributes()[(size_t) (root.firstAttribute + k)];
            // Decoded into data or not, no parameter is named so.
            if (a.name.substr (0, 7) == "base64:")
                continue;
            int index = -1;
            if (next < table.size() && sameName (table.getId (next), a.name))
                index = next;
            else
                index = table.indexOf (juce::String (juce::CharPointer_UTF8 (a.name.data()),
                                                     juce::CharPointer_UTF8 (a.name.data() + a.name.size())));
            if (index >= 0)
                next = index + 1;
            f (index, [this, &a] { return statetext::readDouble (reader.valueOf (a)); });
        }
    }
    juce::ValueTree child (const juce::String& tag) const { return reader.childTree (tag.toRawUTF8()); }

    // The records straight from the elements, without the tree the framework would make.
    void readSnapshots (KwSnapshotBlock& block) const
    {
        const auto* e = reader.childElement (block.snapshotTree.getType().toString().toRawUTF8());
        if (e == nullptr)
            return;
        std::array<kwblock::SavedRecordText, KwSnapshotBlock::kNumSnapshots> saved;
        reader.readRecordChildren (*e, saved.data(), KwSnapshotBlock::kNumSnapshots);
        block.readSnapshotText (saved.data());
    }
};

// Set for the length of one load, also when it ends early.
struct LoadingScope
{
    explicit LoadingScope (std::atomic<bool>& f) : flag (f) { flag.store (true); }
    ~LoadingScope() { flag.store (false); }
    std::atomic<bool>& flag;
};
} // namespace

//==============================================================================
void PluginStateDocument::writeStateText (Processor& p, juce::MemoryOutputStream& text)
{
    std::array<juce::ValueTree, kNumModUnits> envelopeTrees;
    std::array<juce::String, kNumModUnits> envelopeTables;
    for (int u = 0; u < kNumModUnits; ++u)
    {
        auto& env = p.blocks.mod.envelope[(size_t) u];
        {
            const juce::ScopedLock sl (env.envelopeLock);
            envelopeTrees[(size_t) u] = env.envelopeTree.createCopy();
        }
        envelopeTables[(size_t) u] = env.getStateTableAsString();
    }

    auto attribute = [&text] (const juce::String& name, const juce::String& value)
    {
        text << ' ' << name << "=\"";
        writeEscaped (text, value);
        text << '"';
    };
    text << '<' << p.stateTag;
    text << " pluginVersion=\"";
    writeDouble (text, (double) (float) juce::String (JucePlugin_VersionString).getDoubleValue());
    text << '"';
    attribute ("presetName", p.presetNameValue.toString());
    for (int i = 0; i < p.getNumHostParameters(); ++i)
    {
        text << ' ' << p.getParameterIdByIndex (i) << "=\"";
        writeDouble (text, (double) p.getParameterValueByIndex (i));
        text << '"';
    }
    for (int u = 0; u < kNumModUnits; ++u)
        attribute ("plxtblstr" + juce::String (u + 1), envelopeTables[(size_t) u]);
    text << '>';

    {
        const juce::ScopedLock sl (p.processorLock);
        p.blocks.seqCtrl.writeSnapshotText (text);
        for (auto* block : p.blocks.sequencers.blocksInDocumentOrder())
            if (block != nullptr)
                block->writeSnapshotText (text);
    }

    writeTree (text, p.uiStateTree);
    writeTree (text, p.midiFxTree);
    writeTree (text, p.scaleTree);
    for (const auto& tree : envelopeTrees)
        writeTree (text, tree);

    writeTree (text, p.veloCurveTree);
    writeTree (text, p.getLearnAssignmentsTree());
    text << "</" << p.stateTag << '>';
}

std::unique_ptr<juce::XmlElement> PluginStateDocument::stateAsXml (Processor& p)
{
    juce::MemoryOutputStream text (1 << 20);
    writeStateText (p, text);
    auto root = StoredDocumentReaders::parseStateText (text.getData(), text.getDataSize());
    jassert (root != nullptr);
    return root != nullptr ? std::move (root) : std::make_unique<juce::XmlElement> (p.stateTag);
}

void PluginStateDocument::writeToBinary (Processor& p, juce::MemoryBlock& destination)
{
    // The framework's wrapping of an XML document: magic, text length, text, zero byte.
    destination.reset();
    destination.ensureSize (1 << 20);
    {
        juce::MemoryOutputStream out (destination, false);
        out.writeInt (0x21324356);
        out.writeInt (0);
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?> ";
        writeStateText (p, out);
        out.writeByte (0);
    }
    static_cast<juce::uint32*> (destination.getData())[1]
        = juce::ByteOrder::swapIfBigEndian ((juce::uint32) destination.getSize() - 9);
}

//==============================================================================
template <typename Source>
bool PluginStateDocument::applyDocument (Processor& p, const Source& doc, Origin origin)
{
    // Another plug-in's document would zero every parameter.
    if (! doc.hasTag (p.stateTag))
        return false;

    const LoadingScope loading (p.stateLoading);
    const bool complete = p.initialRestorePending.load();

    p.presetNameValue = doc.attribute ("presetName", kMissingPresetName);
    // An edit made just before the load belonged to the old sound: it marks the new one not.
    p.presetMarkRequested.store (false);
    p.stopTimer (Processor::presetMarkTimer);
    ++p.documentLoads;

    // The lock is the running instance's, never the document's.
    const bool locked = p.isMidiFxLocked();
    const bool takeMidiFx = complete || ! locked;
    const int midiChannelIndex = p.getParameterIndex ("seq_midich");
    const int recordLengthIndex = p.getParameterIndex ("record_leng");

    // One pass over the attributes finds each parameter's by the table's index, one pass
    // over the parameters sets them. The first attribute of a name counts.
    const auto& table = p.getParameterTable();
    const int numParameters = p.getNumHostParameters();
    std::vector<float> documentValues ((size_t) numParameters, 0.0f);
    std::vector<bool> inDocument ((size_t) numParameters, false);
    doc.forEachAttribute (table, [&] (int i, auto&& value)
    {
        if (i >= 0 && i < numParameters && ! inDocument[(size_t) i])
        {
            inDocument[(size_t) i] = true;
            documentValues[(size_t) i] = (float) value();
        }
    });

    for (int i = 0; i < numParameters; ++i)
    {
        if (! complete && (i == midiChannelIndex || i == recordLengthIndex))
            continue;
        if (! takeMidiFx && p.isMidiFxParameterIndex (i))
            continue;

        // A parameter the document lacks (an older version, a damaged file) gets its default.
        p.setParameterByIndex (i, inDocument[(size_t) i] ? documentValues[(size_t) i] : table.getDefault (i));
    }

    {
        const juce::ScopedLock sl (p.processorLock);
        doc.readSnapshots (p.blocks.seqCtrl);
        for (auto* block : p.blocks.sequencers.blocksInDocumentOrder())
            if (block != nullptr)
                doc.readSnapshots (*block);
    }

    if (takeMidiFx)
    {
        if (auto t = doc.child ("midifx"); t.isValid())
        {
            p.midiFxTree.setProperty ("midifx_order", t.getProperty ("midifx_order", RackOrderText::kDefaultOrder), nullptr);
            p.midiFxTree.setProperty ("viewposfactorx", t.getProperty ("viewposfactorx", 0), nullptr);
            p.midiFxTree.setProperty ("midifx_scalelabel", t.getProperty ("midifx_scalelabel", "Scale"), nullptr);
            p.installRackOrder();
        }
        if (auto t = doc.child ("scale"); t.isValid())
        {
            p.scaleTree.copyPropertiesAndChildrenFrom (t, nullptr);
        }

        // The velocity curve belongs to the rack, so a locked rack keeps it too. A document
        // from before it was saved gets the straight curve.
        if (auto t = doc.child ("velocurve"); t.isValid())
            p.veloCurveTree.copyPropertiesAndChildrenFrom (t, nullptr);
        else
            VeloCurveSampler::writeDefaultCurve (p.veloCurveTree);

        // The scale map and the velocity curve reach their units' models.
        p.blocks.midiFx.uiTreesLoaded();
    }

    {
        const auto page = p.uiStateTree.getProperty ("bottompanel", 1);
        if (auto t = doc.child ("uistate"); t.isValid())
        {
            p.uiStateTree.copyPropertiesAndChildrenFrom (t, nullptr);
            p.uiStateTree.setProperty ("bottompanel", page, nullptr);
        }
    }

    for (int u = 0; u < kNumModUnits; ++u)
    {
        const juce::String n (u + 1);
        PlxEnvelopeCurve::restoreRecord (p.blocks.mod.envelope[(size_t) u], doc.child ("plx" + n),
                                         doc.attribute ("plxtblstr" + n, {}));
    }

    // Controller assignments belong to the user's set-up in the project: a preset (a sound)
    // leaves them alone.
    if (origin == Origin::hostRestore)
        if (auto t = doc.child (kLearnTag); t.isValid())
            p.setLearnAssignmentsFromTree (t, p);

    p.engineSide.setRoutedSnapshot (p.blocks.seqCtrl.getCurrentSnapshot());

    if (auto* editor = p.getActiveEditor())
        editor->postCommandMessage (1);

    // Notes of the old sound must not hang; the audio thread sends the note-offs in its
    // next block.
    if (! complete)
        p.getMainEngine().requestAllNotesOff();

    if (origin != Origin::hostRestore)
        p.initialRestorePending.store (false);
    return true;
}

bool PluginStateDocument::readStateXml (Processor& p, const juce::XmlElement& xml, Origin origin)
{
    return applyDocument (p, ElementSource { xml }, origin);
}

bool PluginStateDocument::readStateText (Processor& p, const StateTextReader& reader, Origin origin)
{
    return applyDocument (p, TextSource { reader }, origin);
}

bool PluginStateDocument::prepareTextReader (Processor& p, StateTextReader& reader, const void* text, size_t numBytes)
{
    if (! reader.parse (text, numBytes))
        return false;
    // The snapshot sections are read from their elements, never made into trees.
    std::vector<juce::String> tagNames { p.blocks.seqCtrl.snapshotTree.getType().toString() };
    for (auto* block : p.blocks.sequencers.blocksInDocumentOrder())
        if (block != nullptr)
            tagNames.push_back (block->snapshotTree.getType().toString());
    std::vector<const char*> tags;
    for (const auto& t : tagNames)
        tags.push_back (t.toRawUTF8());
    return std::all_of (tags.begin(), tags.end(), [&reader] (const char* t) { return reader.recordChildrenArePlain (t); })
        && reader.buildChildTrees (tags);
}

bool PluginStateDocument::readFromBinary (Processor& p, const void* data, int sizeInBytes)
{
    // The plain reader takes what the plug-in writes; the framework's parser the rest.
    const auto text = StoredDocumentReaders::hostStateText (data, sizeInBytes);
    if (StateTextReader reader; text.data() != nullptr && prepareTextReader (p, reader, text.data(), text.size()))
        return readStateText (p, reader, Origin::hostRestore);
    return readFromBinaryByFramework (p, data, sizeInBytes);
}

bool PluginStateDocument::readFromBinaryByFramework (Processor& p, const void* data, int sizeInBytes)
{
    const auto xml = StoredDocumentReaders::parseHostState (data, sizeInBytes);
    return xml != nullptr && readStateXml (p, *xml, Origin::hostRestore);
}
