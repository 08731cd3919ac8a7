/*
 * Renders the modulation buffer by letting each unit's selected engine fill its own channel and
 * the macro engine fill the channels after them. A block passes through renderModulationBlock,
 * which reads the unit states once, cuts the block into pieces of the prepared size and then
 * updates the meters over the whole block. The reader mask travels along, so an unread unit only
 * moves its state on. prepare must run first; until then the block is cleared instead of rendered.
 */
#include "KwMarl2_ModHandler.h"
#include <cmath>

template <typename SampleType>
KwMarl2_ModHandler<SampleType>::KwMarl2_ModHandler (ModUnitParamBlock& unitParamsIn,
                                                    LfoParamBlocks& lfo, ProbLfoParamBlocks& probLfo,
                                                    StepLfoParamBlocks& stepLfo, PlxEnvTableShares& envelope,
                                                    SahParamBlocks& sah, MacroParamBlock& macros,
                                                    ModMeterValues& meterValues)
    : unitParams (unitParamsIn), macroEngine (macros), meters (&meterValues)
{
    for (int i = 0; i < kNumModUnits; ++i)
    {
        const auto u = (size_t) i;
        // Unit i is bound to entry i of each parameter array and keeps that index for its own
        // lookups.
        units[u] = std::make_unique<KwMarl2_ModUnitEngine<SampleType>> (i, unitParams, lfo[u], probLfo[u],
                                                                        stepLfo[u], envelope[u], sah[u]);
    }
}

template <typename SampleType>
KwMarl2_ModHandler<SampleType>::KwMarl2_ModHandler (const ModRecords& r)
    : KwMarl2_ModHandler (r.units, r.lfo, r.probLfo, r.stepLfo, r.envelope, r.sah, r.macros, r.meters)
{
}

template <typename SampleType>
KwMarl2_ModHandler<SampleType>::~KwMarl2_ModHandler() = default;

template <typename SampleType>
void KwMarl2_ModHandler<SampleType>::prepare (const juce::dsp::ProcessSpec& spec)
{
    for (auto& u : units) u->prepare (spec);
    macroEngine.prepare (spec);

    // An unusable rate becomes 0, which stops the position advance between pieces and makes the
    // meter interval 0, so meters then publish on every block.
    sampleRate = (spec.sampleRate > 0.0 && std::isfinite (spec.sampleRate)) ? spec.sampleRate : 0.0;
    // 40 ms taken in single precision: 1919 samples at 48 kHz.
    meterInterval = (int) (sampleRate * (double) 0.04f);
    // At least 1, because the piece loop steps by this value and 0 stands for "not prepared".
    pieceLength = juce::jmax (1, (int) spec.maximumBlockSize);
}

template <typename SampleType>
void KwMarl2_ModHandler<SampleType>::reset()
{
    // Only the units are reset; the macro engine, the tempo and the meter countdown carry on.
    for (auto& u : units) u->reset();
}

template <typename SampleType>
void KwMarl2_ModHandler<SampleType>::setBpm (float bpm)
{
    // An unusable tempo leaves the last good one in place for the piece positions, while the units
    // are still handed the value as it came.
    if (std::isfinite (bpm) && bpm > 0.0f) hostBpm = bpm;
    for (auto& u : units) u->setBpm (bpm);
}

template <typename SampleType>
void KwMarl2_ModHandler<SampleType>::seedRandom (juce::int64 seed) noexcept
{
    random.setSeed (seed);
    // Each unit adds its engine index, 0 to 4, to this seed. Steps of 16 keep the ranges apart:
    // unit 0 uses seed + 16 to seed + 20, unit 1 seed + 32 to seed + 36.
    for (int i = 0; i < kNumModUnits; ++i)
        units[(size_t) i]->seedRandom (seed + 16 * (i + 1));
}

template <typename SampleType>
void KwMarl2_ModHandler<SampleType>::renderModulationBlock (const juce::dsp::AudioBlock<SampleType>& block,
                                                            float ppq, bool isPlaying, int loopWrapSample,
                                                            bool loopEndPending, int numSamples,
                                                            juce::uint32 readers) noexcept
{
    // Limited to the view's real length, so a caller's larger count cannot run past the buffer.
    const int n = juce::jmin (numSamples, (int) block.getNumSamples());
    if (n <= 0 || block.getNumChannels() == 0) return;

    const auto view = block.getSubBlock (0, (size_t) n);
    if (pieceLength <= 0)
    {
        view.clear();   // not prepared yet: the engines have nothing to render with
        return;
    }

    // Unit on/off and type are read once per block.
    UnitStates states;
    // This snapshot serves every piece, so a type or on/off change during the block takes effect
    // at the next block and not between two pieces.
    for (int i = 0; i < kNumModUnits; ++i)
        states[(size_t) i] = { unitParams.getType (i), unitParams.isOn (i) };

    // Engines are sized for the prepared block; a longer block is rendered in pieces,
    // each with its own host position and loop-wrap index.
    const double ppqPerSample = sampleRate > 0.0 ? (double) hostBpm / (60.0 * sampleRate) : 0.0;
    // The position of a later piece is the block's ppq plus the quarter notes already passed: at
    // 120 bpm and 48 kHz a sample is 1/24000 of a quarter, so a piece starting at 512 lies about
    // 0.0213 further on.
    for (int start = 0; start < n; start += pieceLength)
    {
        const int len = juce::jmin (pieceLength, n - start);
        // The wrap index is made relative to the piece that contains it; the others get -1. With
        // pieces of 512 and a wrap at 700, the second piece gets 188. Pieces starting after the
        // wrap no longer see the loop end as pending.
        const bool wrapHere = loopWrapSample >= start && loopWrapSample < start + len;
        const bool wrapPassed = loopWrapSample >= 0 && loopWrapSample < start;
        renderPiece (view, states, start, len,
                     start == 0 ? ppq : (float) ((double) ppq + ppqPerSample * start),
                     isPlaying, wrapHere ? loopWrapSample - start : -1,
                     loopEndPending && ! wrapPassed, readers);
    }

    updateMeters (view, n, readers);
}

template <typename SampleType>
void KwMarl2_ModHandler<SampleType>::renderPiece (const juce::dsp::AudioBlock<SampleType>& block, const UnitStates& states,
                                                  int start, int n,
                                                  float ppq, bool isPlaying, int loopWrap, bool loopEndNear,
                                                  juce::uint32 readers) noexcept
{
    const auto piece = block.getSubBlock ((size_t) start, (size_t) n);
    const int numChannels = (int) piece.getNumChannels();

    for (int i = 0; i < juce::jmin (kNumModUnits, numChannels); ++i)
    {
        const auto& st = states[(size_t) i];
        // Four cases follow: read and on renders; read and off clears, since the buffer may hold
        // old values; unread and on advances the engine without touching the channel; unread and
        // off does nothing, so an engine's state stands still while its unit is off.
        const bool read = ((readers >> i) & 1u) != 0;
        if (read && st.on)
            units[(size_t) i]->getEngine (st.type).renderBlock (piece.getSingleChannelBlock ((size_t) i), ppq, isPlaying,
                                                                loopWrap, loopEndNear, n);
        else if (read)
            piece.getSingleChannelBlock ((size_t) i).clear();
        else if (st.on)
            units[(size_t) i]->advanceUnread (st.type, ppq, isPlaying, loopWrap, loopEndNear, n);
    }

    // With four channels or fewer there is no room for macros and an empty block is passed; the
    // macro engine is still called. The shifted mask puts the first macro at bit 0.
    const auto macros = numChannels > kNumModUnits
                            ? piece.getSubsetChannelBlock ((size_t) kNumModUnits,
                                                           (size_t) juce::jmin (kNumMacros, numChannels - kNumModUnits))
                            : juce::dsp::AudioBlock<SampleType>();
    macroEngine.renderMacros (macros, n, readers >> kNumModUnits);
}

template <typename SampleType>
void KwMarl2_ModHandler<SampleType>::updateMeters (const juce::dsp::AudioBlock<SampleType>& block, int n,
                                                   juce::uint32 readers) noexcept
{
    // Starts at 0, so the first rendered block publishes at once.
    meterCountdown -= n;
    if (meterCountdown > 0) return;

    for (int j = 0; j < kNumModUnits; ++j)
    {
        // An unread unit's channel holds nothing of this block; only the editor reads
        // meters, and with it open every unit is read.
        float peak = 0.0f;
        // The peak covers only the block that publishes, not the blocks since the last update.
        if (j < (int) block.getNumChannels() && ((readers >> j) & 1u) != 0)
        {
            // The channels hold 0..1, never NaN: the vector maximum is the scan's peak.
            if (n > 0)
                peak = juce::jmax (0.0f, (float) juce::FloatVectorOperations::findMaximum (block.getChannelPointer ((size_t) j), n));
        }
        // The level itself: a constant channel publishes the same value, so nothing that
        // shows it has to draw again.
        if (meters != nullptr)
            (*meters)[j].store (juce::jlimit (0.0f, 1.0f, peak), std::memory_order_relaxed);
    }
    // Restarts from the full interval without carrying over the overshoot. With an interval of
    // 1919 and blocks of 512, the countdown goes 1407, 895, 383, -129, so meters publish every
    // fourth block.
    meterCountdown = meterInterval;
}

template class KwMarl2_ModHandler<float>;
