#include "PluginStateDocument.h"
#include "core/KwMarl2_MainEngine.h"
#include "core/PluginProcessor.h"
#include "core/StoredDocumentReaders.h"
#include "midifx/VeloCurveSampler.h"
#include <array>
#include <cmath>
#include <vector>

namespace
{
using Processor = Kwmarlune2_freeAudioProcessor;

void appendTree (juce::XmlElement& root, const juce::ValueTree& tree)
{
    if (auto xml = tree.createXml())
        root.addChildElement (xml.release());
}

juce::ValueTree childTree (const juce::XmlElement& xml, juce::StringRef tag)
{
    if (auto* e = xml.getChildByName (tag))
        return juce::ValueTree::fromXml (*e);
    return {};
}

// An attribute value as XML text; the parser gives back the very string.
void writeEscaped (juce::MemoryOutputStream& out, const juce::String& text)
{
    for (auto t = text.getCharPointer(); ! t.isEmpty();)
    {
        const auto c = t.getAndAdvance();
        switch (c)
        {
            case '&': out << "&amp;"; break;
            case '"': out << "&quot;"; break;
            case '<': out << "&lt;"; break;
            case '>': out << "&gt;"; break;
            default:
                if (c < 0x20 || c > 0x7e) out << "&#" << (int) c << ';';
                else                      out.writeByte ((char) c);
                break;
        }
    }
}

// The framework's text of a double attribute (XmlElement::setAttribute with a double),
// with the common whole numbers made without its general formatter.
juce::String doubleAttributeText (double v)
{
    if (v == std::floor (v) && std::abs (v) < 1.0e6 && ! (v == 0.0 && std::signbit (v)))
        return juce::String ((int) v) + ".0";
    return juce::var (v).toString();
}

// Set for the length of one load, also when it ends early.
struct LoadingScope
{
    explicit LoadingScope (std::atomic<bool>& f) : flag (f) { flag.store (true); }
    ~LoadingScope() { flag.store (false); }
    std::atomic<bool>& flag;
};
} // namespace

//==============================================================================
void PluginStateDocument::writeStateXml (Processor& p, juce::XmlElement& root)
{
    jassert (root.getNextElement() == nullptr);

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

    // The element's attributes, every parameter among them, in one pass: written as text
    // and parsed once, since setting them one by one searches the list every time.
    juce::MemoryOutputStream text (1 << 17);
    auto attribute = [&text] (const juce::String& name, const juce::String& value)
    {
        text << ' ' << name << "=\"";
        writeEscaped (text, value);
        text << '"';
    };
    text << '<' << p.stateTag;
    attribute ("pluginVersion", doubleAttributeText ((double) (float) juce::String (JucePlugin_VersionString).getDoubleValue()));
    attribute ("presetName", p.presetNameValue.toString());
    for (int i = 0; i < p.getNumHostParameters(); ++i)
        attribute (p.getParameterIdByIndex (i), doubleAttributeText ((double) p.getParameterValueByIndex (i)));
    for (int u = 0; u < kNumModUnits; ++u)
        attribute ("plxtblstr" + juce::String (u + 1), envelopeTables[(size_t) u]);
    text << "/>";

    auto parsed = juce::XmlDocument::parse (text.toString());
    jassert (parsed != nullptr);
    if (parsed != nullptr)
        root = std::move (*parsed);

    {
        const juce::ScopedLock sl (p.processorLock);
        p.blocks.seqCtrl.writeSnapshotTree();
        appendTree (root, p.blocks.seqCtrl.snapshotTree);
        for (auto* block : p.blocks.sequencers.blocksInDocumentOrder())
        {
            if (block == nullptr)
                continue;
            block->writeSnapshotTree();
            appendTree (root, block->snapshotTree);
        }
    }

    appendTree (root, p.uiStateTree);
    appendTree (root, p.midiFxTree);
    appendTree (root, p.scaleTree);
    for (const auto& tree : envelopeTrees)
        appendTree (root, tree);

    appendTree (root, p.veloCurveTree);
    appendTree (root, p.getLearnAssignmentsTree());
}

std::unique_ptr<juce::XmlElement> PluginStateDocument::stateAsXml (Processor& p)
{
    auto root = std::make_unique<juce::XmlElement> (p.stateTag);
    writeStateXml (p, *root);
    return root;
}

void PluginStateDocument::writeToBinary (Processor& p, juce::MemoryBlock& destination)
{
    destination.reset();
    juce::AudioProcessor::copyXmlToBinary (*stateAsXml (p), destination);
}

//==============================================================================
bool PluginStateDocument::readStateXml (Processor& p, const juce::XmlElement& xml, Origin origin)
{
    // Another plug-in's document would zero every parameter.
    if (xml.getTagName() != p.stateTag)
        return false;

    const LoadingScope loading (p.stateLoading);
    const bool complete = p.initialRestorePending.load();

    p.presetNameValue = xml.getStringAttribute ("presetName", kMissingPresetName);
    // An edit made just before the load belonged to the old sound: it marks the new one not.
    p.presetMarkRequested.store (false);
    p.stopTimer (Processor::presetMarkTimer);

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
    {
        juce::NamedValueSet attributes;
        attributes.setFromXmlAttributes (xml);
        for (const auto& a : attributes)
        {
            // The framework decodes a "base64:" attribute into data: no parameter is named so.
            if (a.value.isBinaryData())
                continue;
            const int i = table.indexOf (a.name.toString());
            if (i >= 0 && i < numParameters && ! inDocument[(size_t) i])
            {
                inDocument[(size_t) i] = true;
                documentValues[(size_t) i] = (float) a.value.toString().getDoubleValue();
            }
        }
    }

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
        auto read = [&xml] (KwSnapshotBlock& block)
        {
            if (auto t = childTree (xml, block.snapshotTree.getType().toString()); t.isValid())
                block.readSnapshotTree (t);
        };
        read (p.blocks.seqCtrl);
        for (auto* block : p.blocks.sequencers.blocksInDocumentOrder())
            if (block != nullptr)
                read (*block);
    }

    if (takeMidiFx)
    {
        if (auto t = childTree (xml, "midifx"); t.isValid())
        {
            p.midiFxTree.setProperty ("midifx_order", t.getProperty ("midifx_order", "MIDIFX:20 10 40"), nullptr);
            p.midiFxTree.setProperty ("viewposfactorx", t.getProperty ("viewposfactorx", 0), nullptr);
            p.midiFxTree.setProperty ("midifx_scalelabel", t.getProperty ("midifx_scalelabel", "Scale"), nullptr);
            p.installRackOrder();
        }
        if (auto t = childTree (xml, "scale"); t.isValid())
        {
            p.scaleTree.copyPropertiesAndChildrenFrom (t, nullptr);
        }

        // The velocity curve belongs to the rack, so a locked rack keeps it too. A document
        // from before it was saved gets the straight curve.
        if (auto t = childTree (xml, "velocurve"); t.isValid())
            p.veloCurveTree.copyPropertiesAndChildrenFrom (t, nullptr);
        else
            VeloCurveSampler::writeDefaultCurve (p.veloCurveTree);

        // The scale map and the velocity curve reach their units' models.
        p.blocks.midiFx.uiTreesLoaded();
    }

    {
        const auto page = p.uiStateTree.getProperty ("bottompanel", 1);
        if (auto t = childTree (xml, "uistate"); t.isValid())
        {
            p.uiStateTree.copyPropertiesAndChildrenFrom (t, nullptr);
            p.uiStateTree.setProperty ("bottompanel", page, nullptr);
        }
    }

    for (int u = 0; u < kNumModUnits; ++u)
    {
        auto& env = p.blocks.mod.envelope[(size_t) u];
        const juce::String n (u + 1);
        if (auto t = childTree (xml, ("plx" + n).toRawUTF8()); t.isValid())
        {
            const juce::ScopedLock sl (env.envelopeLock);
            env.envelopeTree.copyPropertiesAndChildrenFrom (t, nullptr);
        }
        // A text that does not decode to a whole table leaves the table as it is.
        env.loadPlexenTableFromString (xml.getStringAttribute ("plxtblstr" + n));
    }

    // Controller assignments belong to the user's set-up in the project: a preset (a sound)
    // leaves them alone.
    if (origin == Origin::hostRestore)
        if (auto t = childTree (xml, kLearnTag); t.isValid())
            p.setLearnAssignmentsFromTree (t, p);

    p.routedSnapshot.store (p.blocks.seqCtrl.getCurrentSnapshot());

    if (auto* editor = p.getActiveEditor())
        editor->postCommandMessage (1);

    // Notes of the old sound must not hang; the audio thread sends the note-offs in its
    // next block.
    if (! complete && p.mainEngine != nullptr)
        p.mainEngine->requestAllNotesOff();

    if (origin != Origin::hostRestore)
        p.initialRestorePending.store (false);
    return true;
}

bool PluginStateDocument::readFromBinary (Processor& p, const void* data, int sizeInBytes)
{
    const auto xml = StoredDocumentReaders::parseHostState (data, sizeInBytes);
    return xml != nullptr && readStateXml (p, *xml, Origin::hostRestore);
}
