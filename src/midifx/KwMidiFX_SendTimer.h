#pragma once
#include <juce_audio_basics/juce_audio_basics.h>
#include <cmath>

// The controller units send at most once every 11 ms. The countdown stays within one
// interval whatever the block length, and a send lands where the countdown crossed zero.
struct KwMidiFX_SendTimer
{
    int interval = 1100;
    int countdown = 0;

    void prepare (double sampleRate) noexcept
    {
        const double i = std::isfinite (sampleRate) ? sampleRate * 0.011 : 0.0;
        interval = (int) juce::jlimit (1.0, 1.0e7, i);
    }

    void reset() noexcept { countdown = 0; }

    // The sample of this block at which a send is due, or -1.
    int due (int numSamples) noexcept
    {
        const int n = juce::jmax (1, numSamples);
        countdown -= n;
        if (countdown > 0)
            return -1;

        const int pos = juce::jlimit (0, n - 1, n + countdown);
        // Send times that passed in this block as well need no send of their own: the
        // values are read once per block.
        countdown += ((-countdown) / interval + 1) * interval;
        return pos;
    }
};

// 0..1 as a 7-bit controller value, halves rounded away from zero.
inline int controllerValue7 (float v) noexcept
{
    if (! std::isfinite (v)) return 0;
    return juce::jlimit (0, 127, (int) std::round (juce::jlimit (-1.0f, 2.0f, v) * 127.0f));
}

inline int statusChannel (int channel) noexcept { return juce::jlimit (0, 15, channel - 1); }
