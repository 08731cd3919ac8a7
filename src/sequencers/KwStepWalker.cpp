/*
 * Empties the walker's queues and draws the shuffled order that next() consumes.
 */
#include "KwStepWalker.h"

void KwStepWalker::restart() noexcept
{
    // A head at 16 marks an empty queue, which makes next() refill before it chooses.
    forwardHead = backwardHead = kNumSteps;
}

void KwStepWalker::refillShuffle (int count, juce::Random& random) noexcept
{
    // Fisher-Yates over the window's offsets; taken from the back.
    shuffleSize = juce::jlimit (0, kNumSteps, count);
    for (int i = 0; i < shuffleSize; ++i)
        shuffleQueue[(size_t) i] = i;
    for (int i = shuffleSize - 1; i > 0; --i)
        std::swap (shuffleQueue[(size_t) i], shuffleQueue[(size_t) random.nextInt (i + 1)]);
}
