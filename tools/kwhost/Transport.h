#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <mutex>
#include <optional>

namespace kwhost
{

// A play head driven by the test or the command line. It reports the state
// set here at the start of each block and moves on by the block's samples
// afterwards, so the plug-in sees the position of the block's first sample.
// Loops wrap at block boundaries (the next block starts at
// loopStart + overshoot), as hosts do that don't split blocks at the loop end.
class Transport final : public juce::AudioPlayHead
{
public:
    struct State
    {
        std::optional<double> bpm { 120.0 };   // empty: the host reports no tempo
        double ppq = 0.0;
        bool playing = false;
        bool looping = false;
        double loopStart = 0.0;
        double loopEnd = 0.0;
        int timeSigNumerator = 4;
        int timeSigDenominator = 4;
        juce::int64 timeInSamples = 0;        // follows ppq while a tempo is known
    };

    // Convenience: position, tempo and start in one call.
    void play (double ppq = 0.0, double bpm = 120.0);
    void stop();
    void setPlaying (bool shouldPlay);
    void setTempo (double bpm);
    void clearTempo();                         // "no tempo"
    void setPosition (double ppq);
    void setLoop (double startPpq, double endPpq);   // also switches looping on
    void setLooping (bool shouldLoop);
    void clearLoop();
    void setTimeSignature (int numerator, int denominator);

    State state() const;
    double ppq() const                { return state().ppq; }
    bool isPlaying() const            { return state().playing; }
    std::optional<double> tempo() const { return state().bpm; }

    // Quarter notes per bar at the current time signature.
    double quartersPerBar() const;

    // Called by the session; sampleRate is needed to turn samples into beats.
    void setSampleRate (double newRate);
    void advance (int numSamples);

    juce::Optional<PositionInfo> getPosition() const override;

private:
    // The position is computed from the samples played since the last jump
    // (start, tempo change, loop wrap), never summed block by block, so it
    // doesn't depend on the block sizes.
    void setAnchor (double ppq);               // lock held
    void update();                             // lock held

    mutable std::mutex lock;
    State s;
    double sampleRate = 48000.0;
    double anchorPpq = 0.0;
    juce::int64 anchorSamples = 0, samplesSinceAnchor = 0;
};

} // namespace kwhost
