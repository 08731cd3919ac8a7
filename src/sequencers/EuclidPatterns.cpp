/*
 * Builds evenly spread pulse patterns and passes finished sets between two threads.
 * makeEuclidPattern limits its inputs, fills the simple cases directly, leaves the others to the
 * recursive builder and turns the result onto its first pulse. The hand-over keeps three buffer
 * indices in circulation: each exchange gives one away and receives another, so writer and reader
 * never hold the same buffer.
 */
#include "EuclidPatterns.h"
#include "core/KwParamBlockUtils.h"
#include <algorithm>

namespace
{
constexpr int kMax = EuclidPattern::kMaxSteps;

struct BjorklundBuilder
{
    int count[kMax + 2] {};
    int remainder[kMax + 2] {};
    EuclidPattern out;
    int written = 0;

    void append (int value) noexcept
    {
        if (written < kMax)
            out.steps[(std::size_t) written++] = (std::uint8_t) value;
    }

    // Level -1 is a rest and level -2 a pulse; a higher level repeats the one below it, then adds
    // the one two below if a remainder is left. For n = 8, k = 3, level 0 is 01, level 1 is 010
    // and level 2 is 01001001.
    void appendLevel (int level) noexcept
    {
        if (level == -1) { append (0); return; }
        if (level == -2) { append (1); return; }
        for (int i = 0; i < count[level]; ++i)
            appendLevel (level - 1);
        if (remainder[level] != 0)
            appendLevel (level - 2);
    }
};

// n steps, 1 <= k < n pulses; the levels of the division of n - k by k.
EuclidPattern buildBjorklundPattern (int n, int k) noexcept
{
    BjorklundBuilder b;
    b.remainder[0] = k;
    int divisor = n - k;
    int level = 0;
    do
    {
        // Never divides by zero: k is at least 1, and the loop goes on only while the remainder is
        // above 1.
        b.count[level] = divisor / b.remainder[level];
        b.remainder[level + 1] = divisor % b.remainder[level];
        divisor = b.remainder[level];
        ++level;
    }
    while (b.remainder[level] > 1 && level < kMax);
    b.count[level] = divisor;
    b.appendLevel (level);
    b.out.length = n;
    return b.out;
}

void fill (EuclidPattern& p, int from, int to, int value) noexcept
{
    for (int i = from; i < to; ++i)
        p.steps[(std::size_t) i] = (std::uint8_t) value;
}
} // namespace

std::vector<int> EuclidPattern::toVector() const
{
    std::vector<int> v ((std::size_t) std::clamp (length, 0, kMaxSteps));
    for (std::size_t i = 0; i < v.size(); ++i)
        v[i] = steps[i];
    return v;
}

EuclidRingSize euclidRingSize (double stepsValue, double pulsesValue) noexcept
{
    EuclidRingSize ring;
    ring.steps = std::clamp (kwblock::truncToInt ((float) stepsValue) + 1, 1, kMax);
    ring.pulses = std::clamp (kwblock::truncToInt ((float) pulsesValue) + 1, 1, ring.steps);
    return ring;
}

EuclidPattern makeEuclidPattern (int steps, int pulses) noexcept
{
    const int n = std::clamp (steps, 1, kMax);
    const int k = std::clamp (pulses, 1, n);

    EuclidPattern p;
    p.length = n;
    if (k == n)
        fill (p, 0, n, 1);
    else if (k == 1)
        p.steps[0] = 1;
    else if (n - k == 1)
        fill (p, 0, n - 1, 1);
    else if (n % k != 0)
        p = buildBjorklundPattern (n, k);
    else
        for (int block = 0; block < k; ++block)
            p.steps[(std::size_t) ((block + 1) * (n / k) - 1)] = 1;

    // Every pattern starts on a pulse.
    const auto first = std::find (p.steps.begin(), p.steps.begin() + n, (std::uint8_t) 1);
    // Turns only the first n entries, so those past the length stay 0: 01001001 becomes 10010010.
    std::rotate (p.steps.begin(), first == p.steps.begin() + n ? p.steps.begin() : first, p.steps.begin() + n);
    return p;
}

EuclidPattern rotatedRight (const EuclidPattern& pattern, int rotation) noexcept
{
    const int n = std::clamp (pattern.length, 1, kMax);
    const int r = rotation > 0 ? rotation % n : 0;
    if (r == 0)
        return pattern;
    EuclidPattern out;
    out.length = n;
    for (int i = 0; i < n; ++i)
        out.steps[(std::size_t) ((i + r) % n)] = pattern.steps[(std::size_t) i];
    return out;
}

//==============================================================================
void EuclidPatternHandOver::publish (const EuclidPatternSet& set) noexcept
{
    buffers[(std::size_t) back] = set;
    // The release makes the filled buffer visible to the reader; the index that comes back, taken
    // or not, is the next one to overwrite.
    back = middle.exchange (back | kNewBit, std::memory_order_acq_rel) & kIndexMask;
}

bool EuclidPatternHandOver::take (EuclidPatternSet& out) noexcept
{
    if (! hasNew())
        return false;
    // The index goes in without the new bit, which marks the set as taken. If the writer published
    // again after the check, this receives the newer set.
    front = middle.exchange (front, std::memory_order_acq_rel) & kIndexMask;
    out = buffers[(std::size_t) front];
    return true;
}
