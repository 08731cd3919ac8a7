#pragma once
#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>
#include <atomic>
#include <memory>
#include <optional>
#include <vector>

#include "core/KeyZoneEvent.h"
#include "core/KwHostParamTable.h"
#include "core/KwParamOwner.h"
#include "engine/KwDataBlocks.h"

class KwMarl2_MainEngine;

// The engine side of one instance: every data block, bound once to its host-parameter
// indices, the main engine that reads them, and the host's blocks cut into the engine's
// pieces. The processor owns one; a program that plays the engine without the plug-in
// layer owns one of its own, so both route and play through this one piece of code.
class KwEngineInstance
{
public:
    // The engine works in pieces of at most this many samples.
    static constexpr int kMaxSubBlock = 512;

    // Builds every block's IDs, binds them to the table's indices and makes the main engine
    // on the rack-order Value. No value is pushed: each block starts out holding the
    // table's defaults. The table and the Value must outlive the instance.
    KwEngineInstance (const MidiFxModelContext& rackTrees, juce::Value& rackOrder, const HostParameterTable& table);
    ~KwEngineInstance();

    // A host parameter's plain value, by table index, into its block; a per-snapshot value
    // into the record of the snapshot the snapshot parameter selected last. Any thread; no
    // text is compared and nothing allocated.
    void routeParameter (int index, float value) noexcept;
    // The snapshot and the sequencer type: a change of either asks the host's controls to
    // show the records that now play (see forEachRecalledValue).
    bool changesRecalledRecords (int index) const noexcept { return index == snapshotIndex || index == seqModeIndex; }

    int routedSnapshot() const noexcept { return snapshot.load(); }
    // After a document replaced the records: the snapshot they select.
    void setRoutedSnapshot (int s) noexcept { snapshot.store (s); }

    // Message thread: the values the routed snapshot's records hold, as a recall hands them
    // back to the host, by host index: the sequencer controls first, then the playing type's
    // own. Every value is read before the first is handed on; fn (index, value) returns
    // false to stop.
    template <typename Fn>
    void forEachRecalledValue (Fn&& fn)
    {
        juce::ValueTree controls ("recall"), own ("recall");
        collectRecalledRecords (controls, own);
        for (const auto* props : { &controls, &own })
            for (int i = 0; i < props->getNumProperties(); ++i)
            {
                const auto name = props->getPropertyName (i);
                const int index = table.indexOf (name.toString());
                if (index >= 0 && ! fn (index, (float) (double) props->getProperty (name)))
                    return;
            }
    }

    // Message thread: hands the rack a new order and publishes its text on the rack-order
    // Value. A text the rack refuses changes nothing and gives false: the order in force runs on.
    bool installRackOrder (const juce::String& text);

    // Prepares the engine for a rate and a largest host block. A block no longer than one
    // already prepared at the same rate changes nothing, so a host preparing again while
    // playing does not reset the engine.
    void prepare (double sampleRate, int maximumBlockSize);
    double preparedSampleRate() const noexcept { return spec.sampleRate; }
    int preparedBlockSize() const noexcept { return preparedSize; }

    // Audio thread: one host block, whose transport was read once (empty: stopped). It is
    // played in pieces of the prepared size, each with the position moved on to its first
    // sample, the host's MIDI and key events of its own samples; the MIDI of every piece
    // is added to midiOut at its place in the block.
    void processHostBlock (const std::optional<juce::AudioPlayHead::PositionInfo>& position,
                           const juce::MidiBuffer& midiIn, const std::vector<KeyZoneEvent>& keyZoneEvents,
                           juce::MidiBuffer& midiOut, int numSamples);

    KwMarl2_MainEngine& engine() noexcept { return *mainEngine; }
    KwDataBlocks& blocks() noexcept { return dataBlocks; }
    const HostParameterTable& parameterTable() const noexcept { return table; }

private:
    void collectRecalledRecords (juce::ValueTree& controls, juce::ValueTree& own);

    const HostParameterTable& table;
    juce::Value& rackOrderValue;

    // Declared before the blocks, so it goes after them: the main engine outlives every data
    // block it reads.
    std::unique_ptr<KwMarl2_MainEngine> mainEngine;
    KwDataBlocks dataBlocks;
    KwParamRouter router;
    int seqModeIndex = -1, snapshotIndex = -1;
    std::atomic<int> snapshot { 0 };

    juce::dsp::ProcessSpec spec { 1000.0, 0, 2 };
    int preparedSize = 0;

    juce::MidiBuffer subMidiIn, subMidiOut;
    std::vector<KeyZoneEvent> subBlockKeyEvents;

    JUCE_DECLARE_NON_COPYABLE (KwEngineInstance)
};
