/*
 * Picks the next of sixteen steps from two queues of eight entries, the first drained before the
 * second, and turns it into a note or a rest. A queue entry is only a place in the order;
 * selectNextDarkStep maps it to a step by the half's current direction, so a direction change
 * takes effect in the middle of a pass. When both queues are empty, or after reset,
 * reshuffleDarkOrder refills them and mixes the tables that random halves read. generateStep
 * stores the chosen step in currentStep, by which the next selection recognises a Stop step that
 * has already sounded.
 */
#include "KwMarl2_DarkEngine.h"
#include <cmath>

namespace
{
using Record = DarkSnapshotRecord;
enum Direction { forwardOrder = 0, reverseOrder = 1, randomOrder = 2 };

bool allSkipped (const Record& r) noexcept
{
    for (int s = 0; s < Record::numSteps; ++s)
        if (r.buttonA[s].load() != Record::skip)
            return false;
    return true;
}

// Fisher-Yates over one half's table.
template <size_t N>
void shuffleInPlace (int (&table)[N], std::mt19937& g) noexcept
{
    // Entry i is swapped with one from 0..i, itself included. Because entries are only ever
    // swapped, a table keeps exactly the eight steps of its own half.
    for (int i = (int) N - 1; i > 0; --i)
    {
        std::uniform_int_distribution<int> pick (0, i);
        std::swap (table[i], table[pick (g)]);
    }
}
} // namespace

KwMarl2_DarkEngine::KwMarl2_DarkEngine (DarkParamBlock& block) : params (block) {}

void KwMarl2_DarkEngine::seedRandom (juce::int64 seed) noexcept
{
    KwSeqEngBase::seedRandom (seed);
    // The shuffle seeds come from orderRandom, so it has to be seeded along with the base class
    // for the orders to be repeatable.
    orderRandom.seed (seed);
}

void KwMarl2_DarkEngine::reset()
{
    // Makes the next selection refill the queues even if entries are left. Setting currentStep to
    // -1 below also releases a Stop step that is being held.
    reshuffleRequested = true;
    orderRandom.restart();
    currentStep = -1;
}

void KwMarl2_DarkEngine::reshuffleDarkOrder() noexcept
{
    firstHalfQueue.fillAscending (0, halfSize);
    secondHalfQueue.fillAscending (halfSize, halfSize);
    // One draw per pass seeds the shuffler for both tables, whether or not a half is in random
    // order.
    shuffler.seed ((std::mt19937::result_type) orderRandom.nextInt (12345));
    shuffleInPlace (firstHalfShuffle, shuffler);
    shuffleInPlace (secondHalfShuffle, shuffler);
}

bool KwMarl2_DarkEngine::isDarkRangeSkipped (const Record& r, int first, int count) noexcept
{
    // Step numbers wrap past 15. A count of zero or less finds nothing to play and so reports the
    // range as skipped.
    for (int i = 0; i < count; ++i)
        if (r.triggerOf ((first + i) % Record::numSteps) != Record::skip)
            return false;
    return true;
}

// A random half's candidate: its shuffle entry, moved on until it lies where the jumps
// allow (before the single jump, or inside the loop first .. last - 1).
int KwMarl2_DarkEngine::pickRandomCandidate (const Record& r, int f, bool firstHalf) const noexcept
{
    const int* table = firstHalf ? firstHalfShuffle : secondHalfShuffle;
    int position = firstHalf ? f : f - halfSize;
    int k = table[position];
    const int J = r.numbjumps.load(), F = r.firstjump.load(), L = r.lastjumps.load();
    if (J < 1)
        return k;
    // The closing jump step keeps its own place in the order, so the entries queued before it are
    // visited first; the same holds for the last jump of a loop.
    if (J == 1 && f == F)
        return F;
    if (J >= 2 && f == L)
        return L;

    auto allowed = [&] (int candidate) { return J == 1 ? candidate < F : (candidate >= F && candidate < L); };
    for (int moves = 0; ! allowed (k); ++moves)
    {
        if (moves == maxRandomMoves)
            return F;
        // Walks round the half's eight entries. If none is allowed, as when the loop lies wholly
        // in the other half, the move limit ends the search and the first jump step is returned.
        position = (position + 1) % halfSize;
        k = table[position];
    }
    return k;
}

int KwMarl2_DarkEngine::selectNextDarkStep (const Record& r, int dirA, int dirB) noexcept
{
    const int J = r.numbjumps.load(), F = r.firstjump.load(), L = r.lastjumps.load(), S = r.stoppos.load();
    const bool loopInOneHalf = (F < halfSize) == (L < halfSize);

    // Every pass takes an entry from the queues or starts the order over, so a pattern
    // with a step to play finds it well within the bound; one without rests.
    for (int pass = 0; pass < maxPasses; ++pass)
    {
        if (allSkipped (r))
            return -1;
        if ((firstHalfQueue.empty() && secondHalfQueue.empty()) || reshuffleRequested)
        {
            reshuffleRequested = false;
            reshuffleDarkOrder();
        }

        const bool firstHalf = ! firstHalfQueue.empty();
        auto& queue = firstHalf ? firstHalfQueue : secondHalfQueue;
        if (queue.empty())
            return -1;
        const int d = firstHalf ? dirA : dirB;
        const int f = queue.front();

        // Reverse mirrors the entry within its half: 0 becomes 7 in the first, 8 becomes 15 in the
        // second.
        int k = f;
        if (d == reverseOrder)
            k = firstHalf ? 7 - f : 23 - f;
        else if (d == randomOrder)
            k = pickRandomCandidate (r, f, firstHalf);
        k = Record::clampStep (k);

        const int trigger = r.triggerOf (k);
        // The entry is not popped, so later calls meet the same step again and rest on it.
        if (k == S && trigger != Record::skip)
            return k == currentStep ? -1 : k;   // sounds once, then holds there

        if (r.flowOf (k) == Record::jump)
        {
            if (J == 1)
            {
                // With nothing to play up to the jump, going back would only circle through
                // skipped steps. Otherwise both queues are emptied, and the next pass refills them
                // from the start: a jump on step 5 in forward order gives 0..5, then 0 again.
                if (isDarkRangeSkipped (r, 0, k + 1))
                    return -1;
                firstHalfQueue.clear();
                secondHalfQueue.clear();
            }
            else if (J >= 2)
            {
                if (isDarkRangeSkipped (r, F, L - F + 1))
                    return -1;
                // A reversed loop across both halves has no single closing step. With jumps at 2
                // and 12 the first half runs 7 down to 2 and the second 12 down to 8; ending at
                // step 2 would cut off the second half, so the queues simply run out.
                const bool hasTerminator = d != reverseOrder || loopInOneHalf;
                const int terminator = d != reverseOrder ? L : F;
                if (hasTerminator && k == terminator)
                {
                    firstHalfQueue.clear();
                    secondHalfQueue.clear();
                }
                else
                {
                    queue.pop();
                }
            }
            else
            {
                return k;   // a row out of step with its jump count plays the step as it is
            }
            // The jump has already acted on the queues by now, so a skipped jump step still bends
            // the order although it is not played.
            if (trigger != Record::skip)
                return k;
            continue;
        }

        // Popped before the skip test, so that a skipped step is used up and the next pass moves
        // on.
        queue.pop();
        if (trigger == Record::skip)
            continue;

        if (J >= 2)
        {
            bool outside = false;
            if (d != reverseOrder)
                outside = k < F;
            else if (loopInOneHalf)
                outside = k > L;
            else
                outside = (k < halfSize && k < F) || (k >= halfSize && k > L);
            if (outside)
                continue;
        }
        return k;
    }
    return -1;
}

void KwMarl2_DarkEngine::generateStep (std::vector<SeqNoteEvent>* events, bool& stepTick, bool& /*stepHeld*/,
                                       int /*sixteenthIndex*/, double samplesPerTick, int /*cycleCount*/,
                                       std::atomic<int>* stepValue, double stepLengthTicks, int& sampleOffset,
                                       int stepCounter, int resetEvery, int snapshotIndex,
                                       const SeqCtrlSnapshotRecord* seqCtrl, int numSamples)
{
    if (events == nullptr || restWithoutTick (*events, stepTick))
        return;

    if (resetEveryDue (resetEvery, stepCounter, true))
        reset();

    using C = SeqCtrlSnapshotRecord;
    const auto view = blockView (numSamples);
    const auto& r = latchedRecord.latch (params.getRecord (snapshotIndex), params.recordWrites);
    const int t = juce::jmax (0, sampleOffset);

    const int dirA = modulatedWholeControl (view, readControl (seqCtrl, C::darkDir1, 0.0f), t, 3.33333333, 0, 2);
    const int dirB = modulatedWholeControl (view, readControl (seqCtrl, C::darkDir2, 0.0f), t, 3.33333333, 0, 2);
    const int step = selectNextDarkStep (r, dirA, dirB);

    if (step < 0)
    {
        events->push_back (SeqNoteEvent::rest());
        return;
    }
    currentStep = step;
    publishStep (stepValue, step);

    // Such a step rests but still takes its turn: currentStep and the published position have
    // already moved to it.
    if (r.triggerOf (step) > Record::on)
    {
        events->push_back (SeqNoteEvent::rest());
        return;
    }

    const float velocity = modulatedUnitControl (view, readControl (seqCtrl, C::seqVelo, 0.5f), t);
    const float gate = modulatedUnitControl (view, readControl (seqCtrl, C::seqGate, 0.5f), t);
    const int shift = modulatedPitchShift (view, seqCtrl, t);
    const double pitch = modulatedEntry (view, r.pitch[step], t, 1.0, 0.0, 1.0, false);
    const auto octaveControl = step < halfSize ? C::darkOct1 : C::darkOct2;
    const int octave = modulatedWholeControl (view, readControl (seqCtrl, octaveControl, 1.0f), t, 2.0, 0, 2);
    const int range = modulatedWholeControl (view, readControl (seqCtrl, C::darkKnobRng, 0.0f), t, 4.0, 0, 4);

    // Adding 0.9999 before the cast lifts a fraction to the next semitone. With range 0, a pitch
    // of 0.5 gives 6.9999 and so 6, while 0.51 gives 7.1199 and so 7. Full pitch at range 4 gives
    // 60.
    const int knobNote = juce::jlimit (0, 60, (int) ((range + 1) * pitch * 12.0 + 0.9999));
    // Octave setting 1 is neutral, 0 lowers the note by 12 and 2 raises it by 12.
    const int note = juce::jlimit (0, 127, shift + 48 + knobNote + (octave - 1) * 12);
    appendNoteOrRest (*events, sampleOffset, false, gateLength (samplesPerTick, stepLengthTicks, gate), velocity, note);
}
