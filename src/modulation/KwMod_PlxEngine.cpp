/*
 * Plays a drawn table in a loop, reading it at the phase of a phasor. renderBlock and advanceBlock
 * share renderInto, which picks up a waiting table, takes the rate from the parameters, moves the
 * phase and now and then publishes the position. The output depends on nothing but table and
 * phase, so an unread block can skip the samples. The table comes from the message thread through
 * a flag and a lock; the rest of the state belongs to the engine.
 */
#include "KwMod_PlxEngine.h"
#include "ModEngineSupport.h"
#include <cmath>

template <typename SampleType>
KwMod_PlxEngine<SampleType>::KwMod_PlxEngine (PlxEnvTableShare& p, int unit)
    : params (p), unitIndex (juce::jlimit (0, kNumModUnits - 1, unit))
{
    const auto prefix = "mod" + juce::String (unitIndex + 1);
    for (auto* s : { "_plexen_frate", "_plexen_srate", "_plexen_sync" })
        this->engineIds.add (prefix + s);

    this->random.setSeedRandomly();
    buildWaveTables();
}

template <typename SampleType>
void KwMod_PlxEngine<SampleType>::buildWaveTables()
{
    // The fixed arrays already hold 1025 and 1024 entries; until a table arrives all are 0.
    loopTable[(size_t) kTableSize] = loopTable[(size_t) kTableSize - 1];
    refreshPlexenRate();
}

template <typename SampleType>
void KwMod_PlxEngine<SampleType>::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    this->spec = newSpec;
    phasor.prepare (newSpec);
    phasor.phase = 0.0f;
    // renderInto cuts its work into pieces of at most this many samples, so the phase buffer never
    // has to grow while rendering.
    capacity = juce::jmax (16, (int) newSpec.maximumBlockSize);
    phaseBlock.setSize (1, capacity);
    phaseBlock.clear();
    this->reseedRandom();
    refreshPlexenRate();
}

template <typename SampleType>
void KwMod_PlxEngine<SampleType>::syncToHostPpq (float ppq)
{
    // Quarter notes times 60 / bpm are seconds, and seconds times Hz are loops, whose fraction is
    // the phase. At 120 bpm and 0.5 Hz, ppq 3 is 1.5 s or 0.75 loops, so the phase is 0.75. The
    // rate must be up to date before this runs.
    if (sync)
        phasor.phase = ModPhasor<float>::frac (ppq * (60.0f / this->bpm) * phasor.getTargetRate());
}

template <typename SampleType>
void KwMod_PlxEngine<SampleType>::setBpm (float newBpm)
{
    this->bpm = modsupport::usableBpm (newBpm, this->bpm);
    phasor.setBpm (this->bpm);
    if (sync)
        refreshPlexenRate();
}

template <typename SampleType>
float KwMod_PlxEngine<SampleType>::syncedDivisionToHz (float division) const noexcept
{
    // Division numbers run from fastest to slowest; 27 is 16 bars like 26.
    const int s = modsupport::limitedIndex ((int) modsupport::limited (division, 0.0f, 27.0f, 12.0f), 0, 27);
    // syncedRateToHz counts the other way, slowest at 0, hence the subtraction: division 0 passes
    // 1, 12 passes about 0.556 and 27 passes 0.
    return std::abs (this->syncedRateToHz (1.0f - (float) s / 27.0f, this->bpm));
}

template <typename SampleType>
void KwMod_PlxEngine<SampleType>::refreshPlexenRate() noexcept
{
    phasor.synced = sync;
    phasor.setRateImmediate (sync ? syncedDivisionToHz (syncedDivision)
                                  : modsupport::expRateHz (0.01f, 10.0f, freeRate));
}

template <typename SampleType>
void KwMod_PlxEngine<SampleType>::takeNewTable() noexcept
{
    if (! params.tableDirty.load())
        return;

    {
        // The message thread writes the table under this lock: never wait for it here,
        // a busy lock only delays the hand-over by a block.
        const juce::ScopedTryLock sl (params.envelopeLock);
        if (! sl.isLocked())
            return;
        // Cleared while the lock is held: clearing it after the release could wipe out the mark of
        // a newer table. Clipping waits until the lock is free, to hold it briefly.
        params.tableDirty.store (false);
        std::copy (params.engineTable.begin(), params.engineTable.end(), staging.begin());
    }

    for (int i = 0; i < kTableSize; ++i)
        loopTable[(size_t) i] = modsupport::clip01 (staging[(size_t) i]);
    loopTable[(size_t) kTableSize] = loopTable[0];
}

template <typename SampleType>
void KwMod_PlxEngine<SampleType>::renderBlock (const Block& channel, float ppq, bool playing,
                                               int, bool, int numSamples)
{
    int n = 0;
    auto* out = modsupport::renderTarget (channel, numSamples, capacity, n);
    // renderInto takes a null pointer as a request to advance without samples, so a missing target
    // must stop here or the phase would move.
    if (out != nullptr)
        renderInto (out, n, ppq, playing);
}

template <typename SampleType>
bool KwMod_PlxEngine<SampleType>::advanceBlock (float ppq, bool playing, int, bool, int numSamples)
{
    if (capacity > 0 && numSamples > 0)
        renderInto (nullptr, numSamples, ppq, playing);
    return true;
}

template <typename SampleType>
void KwMod_PlxEngine<SampleType>::renderInto (float* out, int n, float ppq, bool playing) noexcept
{
    takeNewTable();

    // Rates follow the parameters every block, without glide.
    sync = params.sync.load();
    // Only the rate in use is loaded; the other keeps its last value.
    if (sync) syncedDivision = params.syncedRate.load();
    else      freeRate = modsupport::limited (params.freeRate.load(), 0.0f, 1.0f, 0.5f);
    refreshPlexenRate();

    float* phases = phaseBlock.getWritePointer (0);
    modsupport::forEachPiece (n, capacity, [&] (int done, int len)
    {
        // Synced, the phase is the host position's: one position always gives one output.
        if (playing)
            syncToHostPpq (modsupport::ppqAfter (ppq, done, this->bpm, phasor.sampleRate));
        if (out == nullptr)
        {
            phasor.advance (len);
            return;
        }
        phasor.process (phases, nullptr, len);

        for (int i = 0; i < len; ++i)
        {
            // Phase 0.25 gives x = 255.75: entry 255 plus 0.75 of the step to entry 256. Phase 1
            // gives x = 1023, where k + 1 is the extra entry 1024, read with weight 0; without it
            // the read would leave the array.
            const float x = modsupport::limited (phases[i], 0.0f, 1.0f, 0.0f) * (float) (kTableSize - 1);
            const int k = juce::jlimit (0, kTableSize - 1, (int) x);
            const float a = loopTable[(size_t) k];
            out[done + i] = a + (loopTable[(size_t) k + 1] - a) * (x - (float) k);
        }
    });

    // Counts whole blocks and starts at 0, so the first block publishes. With 512 samples per
    // block the count then goes 1000, 488, -24, which publishes on every second block.
    publishCountdown -= n;
    if (publishCountdown <= 0)
    {
        // A tiny random offset makes every publication differ, so the panel always hears it.
        const double position = (double) phasor.phase + (double) this->random.nextFloat() * 1.0e-5;
        // The random offset can lift a phase just below 1 past it, hence the limit.
        params.publishedPosition.store (juce::jmin (position, 1.0), std::memory_order_relaxed);
        publishCountdown = kPublishInterval;
    }
}

template class KwMod_PlxEngine<float>;
