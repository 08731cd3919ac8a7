#pragma once
#include <cmath>
#include "KwMidiFxProcBase.h"
#include "MidiFxDataModelBase.h"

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

    // The sample of this block at which a send is due, or -1. The countdown is the time
    // from the block start to the next send time, 0 up to one interval.
    int due (int numSamples) noexcept
    {
        const int n = juce::jmax (1, numSamples);
        countdown -= n;
        if (countdown >= 0)
            return -1; // due at or after the next block's first sample

        const int pos = n + countdown;
        // Later send times inside this block need no send of their own: the values are
        // read once per block.
        countdown += (-countdown + interval - 1) / interval * interval;
        return pos;
    }
};

// Base of the controller units: they leave the notes alone and, while their model is
// enabled, send the values that changed at the send times.
class KwMidiFX_TimedSender : public KwMidiFxProcBase
{
public:
    explicit KwMidiFX_TimedSender (MidiFxDataModelBase& m) : model (m) {}

    void prepare (const juce::dsp::ProcessSpec& s) override { timer.prepare (s.sampleRate); }

    void processNotes (juce::MidiBuffer& midiOut, std::vector<SeqNoteEvent>& notes,
                       std::vector<FxNoteEvent>&, std::vector<FxNoteEvent>&,
                       const juce::dsp::AudioBlock<float>& modBlock, const std::vector<KeyZoneEvent>&,
                       double, int channel, int numSamples) final
    {
        if (! model.enabled.load())
            return; // the countdown stands still

        const int pos = timer.due (numSamples);
        if (pos >= 0)
            send (midiOut, modBlock, modulationSampleIndex (notes, numSamples), juce::jlimit (0, 15, channel - 1), pos);
    }

    // 0..1 as a 7-bit controller value, halves rounded away from zero.
    static int value7 (float v) noexcept
    {
        if (! std::isfinite (v)) return 0;
        return juce::jlimit (0, 127, (int) std::round (juce::jlimit (-1.0f, 2.0f, v) * 127.0f));
    }

protected:
    // One send time: modIndex is where modulation is read, nibble the status channel.
    virtual void send (juce::MidiBuffer& midiOut, const juce::dsp::AudioBlock<float>& modBlock,
                       int modIndex, int nibble, int pos) = 0;

    float modulated (const ModulatedValue& mv, const juce::dsp::AudioBlock<float>& modBlock, int modIndex,
                     float scale, float lo, float hi) const noexcept
    {
        const float v = mv.get();
        if (! mv.isModActive())
            return v;
        return juce::jlimit (lo, hi, scale * computeModOffset (modBlock, mv, modIndex) + v);
    }

    // A wheel, aftertouch or controller value between its minimum and its maximum.
    static float ranged (float v, float minimum, float maximum) noexcept { return minimum + (1.0f - minimum) * v * maximum; }

    KwMidiFX_SendTimer timer;

private:
    MidiFxDataModelBase& model;
};
