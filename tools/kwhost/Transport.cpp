/*
 * Keeps a musical position and a sample clock for the play head, both derived from an anchor plus
 * the samples played since. Setters that move the position or change tempo or rate set a new
 * anchor, advance() adds samples to it, and getPosition() reports the result. One mutex guards all
 * of it; setAnchor() and update() take no lock themselves, because std::mutex is not recursive and
 * their callers already hold it.
 */
#include "Transport.h"

#include <cmath>

namespace kwhost
{

using Guard = std::lock_guard<std::mutex>;

void Transport::play (double ppq, double bpm)
{
    Guard g (lock);
    // Set before the anchor, which uses the tempo to work out the sample time.
    s.bpm = (bpm > 0.0 && std::isfinite (bpm)) ? bpm : 120.0;
    s.playing = true;
    setAnchor (std::isfinite (ppq) ? ppq : 0.0);
}

void Transport::stop()                       { Guard g (lock); s.playing = false; }
void Transport::setPlaying (bool shouldPlay) { Guard g (lock); s.playing = shouldPlay; }

void Transport::setTempo (double bpm)
{
    Guard g (lock);
    // A zero or negative tempo would stall or reverse the clock: keep the old one.
    if (bpm > 0.0 && std::isfinite (bpm))
        s.bpm = bpm;
    // Anchoring at the current position keeps it in place; otherwise the samples already played
    // would be recounted at the new tempo and the position would jump.
    setAnchor (s.ppq);
}

void Transport::clearTempo()
{
    Guard g (lock);
    s.bpm.reset();
    setAnchor (s.ppq);
}

void Transport::setPosition (double ppq)
{
    Guard g (lock);
    setAnchor (std::isfinite (ppq) ? ppq : 0.0);
}

void Transport::setLoop (double startPpq, double endPpq)
{
    Guard g (lock);
    s.loopStart = startPpq;
    s.loopEnd = endPpq;
    // An end at or before the start is stored but switches looping off.
    s.looping = endPpq > startPpq;
}

void Transport::setLooping (bool shouldLoop) { Guard g (lock); s.looping = shouldLoop; }

void Transport::clearLoop()
{
    Guard g (lock);
    s.looping = false;
    s.loopStart = s.loopEnd = 0.0;
}

void Transport::setTimeSignature (int numerator, int denominator)
{
    Guard g (lock);
    // Only powers of two make sense as denominators; anything else keeps 4/4.
    const bool denOk = denominator > 0 && denominator <= 64 && (denominator & (denominator - 1)) == 0;
    s.timeSigNumerator = (numerator > 0 && numerator <= 64 && denOk) ? numerator : 4;
    s.timeSigDenominator = (numerator > 0 && numerator <= 64 && denOk) ? denominator : 4;
}

Transport::State Transport::state() const    { Guard g (lock); return s; }

double Transport::quartersPerBar() const
{
    Guard g (lock);
    return s.timeSigNumerator * 4.0 / s.timeSigDenominator;
}

void Transport::setSampleRate (double newRate)
{
    Guard g (lock);
    if (newRate > 0.0 && std::isfinite (newRate))
        sampleRate = newRate;
    setAnchor (s.ppq);
}

// At 120 bpm and 48000 Hz, ppq 8 gives 192000 samples.
void Transport::setAnchor (double ppq)
{
    anchorPpq = ppq;
    samplesSinceAnchor = 0;
    // Without a tempo the sample clock just carries on.
    anchorSamples = s.bpm ? (juce::int64) std::llround (ppq * 60.0 / *s.bpm * sampleRate) : s.timeInSamples;
    update();
}

void Transport::update()
{
    s.timeInSamples = anchorSamples + samplesSinceAnchor;
    // Without a tempo the position stands still while the sample time goes on.
    s.ppq = s.bpm ? anchorPpq + (double) samplesSinceAnchor * *s.bpm / (60.0 * sampleRate) : anchorPpq;
}

void Transport::advance (int numSamples)
{
    Guard g (lock);

    if (! s.playing || numSamples <= 0)
        return;

    samplesSinceAnchor += numSamples;
    update();

    // fmod keeps a block longer than the loop inside it: with loop 4..8, ppq 13 becomes 4 +
    // fmod(9, 4) = 5.
    if (s.bpm && s.looping && s.loopEnd > s.loopStart && s.ppq >= s.loopEnd)
        setAnchor (s.loopStart + std::fmod (s.ppq - s.loopStart, s.loopEnd - s.loopStart));
}

juce::Optional<juce::AudioPlayHead::PositionInfo> Transport::getPosition() const
{
    Guard g (lock);

    PositionInfo info;
    info.setTimeInSamples (s.timeInSamples);
    info.setTimeInSeconds ((double) s.timeInSamples / sampleRate);
    info.setIsPlaying (s.playing);
    info.setIsRecording (false);
    info.setTimeSignature (TimeSignature { s.timeSigNumerator, s.timeSigDenominator });

    if (s.bpm)
    {
        info.setBpm (*s.bpm);
        info.setPpqPosition (s.ppq);
        // In 6/8 a bar is 3 quarters, so ppq 7.5 gives bar start 6 and bar count 2.
        const double barLength = s.timeSigNumerator * 4.0 / s.timeSigDenominator;
        info.setPpqPositionOfLastBarStart (std::floor (s.ppq / barLength) * barLength);
        info.setBarCount ((juce::int64) std::floor (s.ppq / barLength));
    }

    if (s.looping && s.loopEnd > s.loopStart)
    {
        info.setIsLooping (true);
        info.setLoopPoints (LoopPoints { s.loopStart, s.loopEnd });
    }

    return info;
}

} // namespace kwhost
