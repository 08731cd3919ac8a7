#pragma once
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

// A Euclidean rhythm of 1 to 16 steps: pulses spread as evenly as the steps allow.
struct EuclidPattern
{
    static constexpr int kMaxSteps = 16;

    int length = kMaxSteps;                     // 1..16
    std::array<std::uint8_t, kMaxSteps> steps {};   // 1 pulse, 0 rest; entries past length are 0

    bool isPulse (int index) const noexcept { return index >= 0 && index < length && steps[(std::size_t) index] != 0; }
    // For the display, on the message thread.
    std::vector<int> toVector() const;

    bool operator== (const EuclidPattern& o) const noexcept { return length == o.length && steps == o.steps; }
    bool operator!= (const EuclidPattern& o) const noexcept { return ! (*this == o); }
};

// The pattern of `steps` steps with `pulses` pulses (pulses kept to 1..steps, steps to
// 1..16), turned left so that it starts on a pulse. Exact: the same pair always gives the
// same pattern; allocates nothing.
EuclidPattern makeEuclidPattern (int steps, int pulses) noexcept;

// The ring a track's Steps and Pulse values stand for (each control counts from 0):
// 1..16 steps and 1..steps pulses. The engine builds its pattern from these counts and the
// editor shows them.
struct EuclidRingSize
{
    int steps = EuclidPattern::kMaxSteps;
    int pulses = 1;
};
EuclidRingSize euclidRingSize (double stepsValue, double pulsesValue) noexcept;

// The pattern turned right: entry i moves to (i + rotation) mod length. A rotation of 0
// or less leaves it as it is.
EuclidPattern rotatedRight (const EuclidPattern& pattern, int rotation) noexcept;

// What the engine last published: the four tracks, each already turned by its rotation.
using EuclidPatternSet = std::array<EuclidPattern, 4>;

// Hands the latest pattern set from the audio thread to the message thread without a
// lock: three buffers, one the writer fills, one the reader holds and one between them,
// swapped through a single atomic. Neither side ever waits; a set published before the
// reader took the one before it replaces that one. One writer thread and one reader
// thread at a time.
class EuclidPatternHandOver
{
public:
    // Audio thread.
    void publish (const EuclidPatternSet& set) noexcept;

    // Message thread: true, with the set in `out`, when one was published since the last
    // take; otherwise false and `out` is left alone.
    bool take (EuclidPatternSet& out) noexcept;

    // Any thread: a published set is waiting.
    bool hasNew() const noexcept { return (middle.load (std::memory_order_acquire) & kNewBit) != 0; }

private:
    static constexpr int kNewBit = 4;
    static constexpr int kIndexMask = 3;

    std::array<EuclidPatternSet, 3> buffers {};
    std::atomic<int> middle { 1 };
    int back = 0;    // the writer's
    int front = 2;   // the reader's
};
