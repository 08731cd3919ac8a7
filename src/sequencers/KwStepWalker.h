#pragma once
#include <juce_core/juce_core.h>
#include <array>

// Walks the steps of a window of the 16-step row: `count` steps from `start`, wrapping
// past 15 to 0, in one of six orders. The orders keep their place across calls, like a
// sequencer that plays on; restart() makes the next step the first of a fresh pass.
//
// Queues hold step offsets 0..15 from the window's start: the forward queue feeds the
// forward and reverse orders and the first half of a pendulum, the backward queue its
// second half, and the shuffle queue a permutation of the window drawn from the
// engine's own generator. All three live in fixed storage: nothing is allocated.
class KwStepWalker
{
public:
    enum Direction { forward = 0, reverse, pendulum, pendulumRepeating, randomStep, shuffled };
    static constexpr int kNumSteps = 16;

    // The next pass starts over: the forward and backward queues empty. The shuffle queue
    // keeps its contents.
    void restart() noexcept;

    // Makes the next selection refill the forward and backward queues first.
    void requestRefill() noexcept { refillRequested = true; }

    // The next step 0..15, or -1: a count below 1, a window whose steps are all skipped,
    // an unknown direction, or a random search that found nothing within maxDraws.
    // skipped (step) tells a step that is passed over in every order.
    template <typename Skipped>
    int next (int direction, int start, int count, juce::Random& random, int maxDraws, Skipped&& skipped);

    int next (int direction, int start, int count, juce::Random& random, int maxDraws = 256)
    {
        return next (direction, start, count, random, maxDraws, [] (int) { return false; });
    }

    static bool inWindow (int step, int start, int count) noexcept
    {
        return ((step - start) % kNumSteps + kNumSteps) % kNumSteps < count;
    }

    // For tests: offsets left in the shuffle queue.
    int shuffleEntriesLeft() const noexcept { return shuffleSize; }

private:
    void refillQueues() noexcept { forwardHead = backwardHead = 0; }
    void refillShuffle (int count, juce::Random& random) noexcept;

    // Each queue is the run of offsets head..15; taking the first entry moves the head.
    int forwardHead = kNumSteps, backwardHead = kNumSteps;
    bool refillRequested = false;
    std::array<int, kNumSteps> shuffleQueue {};
    int shuffleSize = 0;
};

//==============================================================================
template <typename Skipped>
int KwStepWalker::next (int direction, int start, int count, juce::Random& random, int maxDraws, Skipped&& skipped)
{
    if (count <= 0)
        return -1;
    count = juce::jmin (count, kNumSteps);
    start = ((start % kNumSteps) + kNumSteps) % kNumSteps;

    bool anyPlayable = false;
    for (int i = 0; i < count && ! anyPlayable; ++i)
        anyPlayable = ! skipped ((start + i) % kNumSteps);
    if (! anyPlayable)
        return -1;

    const bool pendulumOrder = direction == pendulum || direction == pendulumRepeating;

    // Rejections repeat the selection; a pass of every order ends within a few queues,
    // a random one with skipped steps almost always far sooner than this.
    for (int attempt = 0; attempt < 16 * kNumSteps; ++attempt)
    {
        const bool forwardEmpty = forwardHead >= kNumSteps, backwardEmpty = backwardHead >= kNumSteps;
        if (refillRequested || (pendulumOrder ? forwardEmpty && backwardEmpty : forwardEmpty))
        {
            refillRequested = false;
            refillQueues();
        }

        int candidate = -1;
        bool fromBackward = false;
        switch (direction)
        {
            case forward:
                candidate = (start + forwardHead) % kNumSteps;
                break;
            case reverse:
                candidate = (start + 15 - forwardHead) % kNumSteps;
                break;
            case pendulum:
            case pendulumRepeating:
                if (forwardHead < kNumSteps)
                {
                    candidate = (start + forwardHead) % kNumSteps;
                }
                else
                {
                    candidate = (start + 15 - backwardHead) % kNumSteps;
                    fromBackward = true;
                }
                break;
            case randomStep:
                for (int d = 0; d < maxDraws && candidate < 0; ++d)
                    if (const int s = (start + random.nextInt (count)) % kNumSteps; inWindow (s, start, count))
                        candidate = s;
                break;
            case shuffled:
                // An empty queue is filled and drawn from at once, so a shuffled
                // pattern does not miss its first beat.
                if (shuffleSize == 0)
                    refillShuffle (count, random);
                // Entries left from a larger window are passed over.
                for (int d = 0; d < maxDraws && candidate < 0; ++d)
                {
                    const int q = shuffleQueue[(size_t) --shuffleSize];
                    if (shuffleSize == 0)
                        refillShuffle (count, random);
                    if (const int s = (start + q) % kNumSteps; inWindow (s, start, count))
                        candidate = s;
                }
                break;
            default:
                return -1;
        }

        if (candidate < 0)
            return -1;

        bool rejected = (count < kNumSteps && ! inWindow (candidate, start, count)) || skipped (candidate);
        // The plain pendulum does not play its turning steps twice.
        if (direction == pendulum && fromBackward && (candidate == start || candidate == (start + count - 1) % kNumSteps))
            rejected = true;

        // The queue entry that gave the candidate goes, accepted or not; the random and
        // shuffle orders use up the forward queue alongside.
        if (fromBackward)
            ++backwardHead;
        else if (forwardHead < kNumSteps)
            ++forwardHead;

        if (! rejected)
            return candidate;
    }
    return -1;
}
