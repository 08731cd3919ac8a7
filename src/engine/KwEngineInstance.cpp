/*
 * Routes host parameters into the data blocks and plays host blocks through the main engine in
 * short pieces. The constructor builds IDs, binds them and then creates the engine on the bound
 * blocks. An atomic snapshot index links the two sides: routing reads and updates it, and a recall
 * uses it to choose the records to collect.
 */
#include "KwEngineInstance.h"
#include "core/KwParamBlockUtils.h"
#include "engine/KwMarl2_MainEngine.h"
#include <cmath>

KwEngineInstance::KwEngineInstance (const MidiFxModelContext& rackTrees, juce::Value& rackOrder,
                                    const HostParameterTable& parameterTable)
    : table (parameterTable), rackOrderValue (rackOrder), dataBlocks (rackTrees)
{
    // Space is reserved up front so that ordinary blocks need no allocation on the audio thread.
    subMidiIn.ensureSize (4096);
    subMidiOut.ensureSize (4096);
    subBlockKeyEvents.reserve (256);

    dataBlocks.buildParameterIds();
    // One setter per host index, bound in the dispatcher's order.
    dataBlocks.bindParameters (router, table);
    seqModeIndex = table.indexOf ("seq_mode");
    snapshotIndex = table.indexOf ("snapshot_snap");

    mainEngine = std::make_unique<KwMarl2_MainEngine> (dataBlocks, rackOrderValue);
}

// Defined here because unique_ptr needs the complete engine type, which the header only forward
// declares.
KwEngineInstance::~KwEngineInstance() = default;

void KwEngineInstance::routeParameter (int index, float value) noexcept
{
    // The snapshot parameter's own value is still routed under the previous snapshot; the new one
    // applies from the next call.
    router.route (index, value, snapshot.load());
    if (index == snapshotIndex)
        snapshot.store (kwblock::truncClamped (value, 0, 11));
}

void KwEngineInstance::collectRecalledRecords (juce::ValueTree& controls, juce::ValueTree& own)
{
    // Limited here because setRoutedSnapshot stores its argument unchecked.
    const int c = kwblock::clampSnapshot (snapshot.load());
    dataBlocks.seqCtrl.writeSnapshot (c, controls);
    if (auto* block = dataBlocks.sequencers.block (dataBlocks.seqCtrl.sequencerType.load()))
        block->writeSnapshot (c, own);
}

bool KwEngineInstance::installRackOrder (const juce::String& text)
{
    if (! mainEngine->midiEffects().setOrderText (text))
        return false;
    // The Value tells its listeners only later, from the message loop.
    rackOrderValue = text;
    return true;
}

void KwEngineInstance::prepare (double sampleRate, int maximumBlockSize)
{
    const auto newSize = (juce::uint32) juce::jmax (0, maximumBlockSize);
    if (newSize <= spec.maximumBlockSize && sampleRate == spec.sampleRate)
        return;

    spec.sampleRate = sampleRate;
    // The size only grows: after 512, preparing 256 at a new rate prepares the engine again, still
    // for 512.
    if (newSize > spec.maximumBlockSize)
    {
        spec.maximumBlockSize = newSize;
        preparedSize = (int) newSize;
    }

    const juce::dsp::ProcessSpec engineSpec { spec.sampleRate,
                                              (juce::uint32) juce::jlimit (1, kMaxSubBlock, (int) spec.maximumBlockSize),
                                              2 };
    mainEngine->prepareEngine (engineSpec);
    mainEngine->reset();
}

void KwEngineInstance::processHostBlock (const std::optional<juce::AudioPlayHead::PositionInfo>& position,
                                         const juce::MidiBuffer& midiIn, const std::vector<KeyZoneEvent>& keyZoneEvents,
                                         juce::MidiBuffer& midiOut, int numSamples)
{
    const int n = numSamples;
    // At 48000 Hz and 120 bpm this is 24000. Without a usable tempo it stays 0, and every piece
    // then keeps the block's starting position.
    double samplesPerBeat = 0.0;
    if (position.has_value())
        if (const auto bpm = position->getBpm(); bpm.hasValue() && std::isfinite (*bpm) && *bpm > 0.0)
            samplesPerBeat = spec.sampleRate * 60.0 / *bpm;

    // At least 1, so the loop advances. With 512, a block of 1200 samples is played as 512, 512
    // and 176.
    const int pieceLength = juce::jlimit (1, kMaxSubBlock, (int) mainEngine->allocatedBlockSize());
    for (int start = 0; start < n; start += pieceLength)
    {
        const int len = juce::jmin (pieceLength, n - start);

        auto subPos = position;
        if (subPos.has_value() && start > 0 && samplesPerBeat > 0.0)
        {
            if (const auto ppq = subPos->getPpqPosition(); ppq.hasValue())
            {
                double p = *ppq + start / samplesPerBeat;
                // A looping host would have wrapped inside its block; do the same.
                if (subPos->getIsLooping())
                    if (const auto loop = subPos->getLoopPoints(); loop.hasValue() && loop->ppqEnd > loop->ppqStart
                                                                    && *ppq <= loop->ppqEnd && p >= loop->ppqEnd)
                        p = loop->ppqStart + std::fmod (p - loop->ppqEnd, loop->ppqEnd - loop->ppqStart);
                subPos->setPpqPosition (p);
            }
            if (const auto t = subPos->getTimeInSamples(); t.hasValue())
                subPos->setTimeInSamples (*t + start);
        }

        subMidiIn.clear();
        // The offset -start makes event times relative to the piece. Here and for key events the
        // range excludes start + len, so an event on a boundary goes to the later piece alone.
        subMidiIn.addEvents (midiIn, start, len, -start);
        subBlockKeyEvents.clear();
        for (const auto& k : keyZoneEvents)
            if (k.samplePosition >= start && k.samplePosition < start + len)
                subBlockKeyEvents.push_back ({ k.zone, k.samplePosition - start, k.on, k.key });

        subMidiOut.clear();
        mainEngine->setBlockPosition (subPos);
        mainEngine->processEngineBlock (subMidiIn, subMidiOut, subBlockKeyEvents, len);
        // Moves the piece's events back to host block time; those stamped at len or later are not
        // copied.
        midiOut.addEvents (subMidiOut, 0, len, start);
    }
}
