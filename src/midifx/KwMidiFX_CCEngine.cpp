/*
 * Turns each assigned controller's value and its modulation into a control change, sent only when
 * the result differs from the last one sent.
 */
#include "KwMidiFX_CCEngine.h"
#include "MidiFxCcData.h"

KwMidiFX_CCEngine::KwMidiFX_CCEngine (MidiFxCcData& model) : KwMidiFX_TimedSender (model), data (model) {}

void KwMidiFX_CCEngine::reset()
{
    // From here 0 counts as already sent.
    lastSent.fill (0.0f);
    timer.reset();
}

void KwMidiFX_CCEngine::send (juce::MidiBuffer& midiOut, const juce::dsp::AudioBlock<float>& modBlock,
                              int modIndex, int nibble, int pos)
{
    for (size_t i = 0; i < data.controllers.size(); ++i)
    {
        const auto& c = data.controllers[i];
        const int target = c.target.load();
        // Targets count from 1, and 0 or below means unassigned: target 75 goes out as controller
        // 74.
        if (target <= 0)
            continue;

        const float out = ranged (modulated (c.value, modBlock, modIndex, 1.0f, 0.0f, 1.0f), c.minimum.load(), c.maximum.load());
        if (out == lastSent[i])
            continue;

        lastSent[i] = out;
        const juce::uint8 bytes[3] = { (juce::uint8) (0xB0 | nibble), (juce::uint8) ((target - 1) & 0x7F), (juce::uint8) value7 (out) };
        midiOut.addEvent (bytes, 3, pos);
    }
}
