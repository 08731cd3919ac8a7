/*
 * Turns the wheel, aftertouch and bend settings, with their modulation, into channel messages.
 * Each result is compared with the last one sent, so an unchanged value adds nothing to the
 * buffer.
 */
#include "KwMidiFX_MidiCtrlEngine.h"
#include "MidiFxMidiCtrlData.h"

KwMidiFX_MidiCtrlEngine::KwMidiFX_MidiCtrlEngine (MidiFxMidiCtrlData& model) : KwMidiFX_TimedSender (model), data (model) {}

void KwMidiFX_MidiCtrlEngine::reset()
{
    timer.reset();
    // A wheel resting at 0 sends nothing after this until it moves.
    lastWheel = 0.0f;
}

int KwMidiFX_MidiCtrlEngine::pitchBendValue (float bend) noexcept
{
    // NaN has no int value, so it gives the centre.
    if (! std::isfinite (bend)) return 8192;
    // The inner limit keeps the int conversion in range; the outer one catches full bend up, where
    // 1.0 gives 16384. A bend of 0.5 gives 12288.
    return juce::jlimit (0, 16383, 8192 + (int) (juce::jlimit (-2.0f, 2.0f, bend) * 8192.0f));
}

void KwMidiFX_MidiCtrlEngine::send (juce::MidiBuffer& midiOut, const juce::dsp::AudioBlock<float>& modBlock,
                                    int modIndex, int nibble, int pos)
{
    const float wheel = ranged (modulated (data.modWheel, modBlock, modIndex, 1.0f, 0.0f, 1.0f),
                                data.modWheelMin.load(), data.modWheelMax.load());
    const float touch = ranged (modulated (data.aftertouch, modBlock, modIndex, 1.0f, 0.0f, 1.0f),
                                data.aftertouchMin.load(), data.aftertouchMax.load());
    const float bend = modulated (data.pitchBend, modBlock, modIndex, 2.0f, -1.0f, 1.0f) * data.pitchBendMax.load();

    if (wheel != lastWheel)
    {
        lastWheel = wheel;
        const juce::uint8 bytes[3] = { (juce::uint8) (0xB0 | nibble), 1, (juce::uint8) value7 (wheel) };
        midiOut.addEvent (bytes, 3, pos);
    }
    if (touch != lastAftertouch)
    {
        lastAftertouch = touch;
        const juce::uint8 bytes[2] = { (juce::uint8) (0xD0 | nibble), (juce::uint8) value7 (touch) };
        midiOut.addEvent (bytes, 2, pos);
    }
    if (bend != lastBend)
    {
        lastBend = bend;
        const int v = pitchBendValue (bend);
        // The low seven bits go first: 12288 is sent as 0, then 96.
        const juce::uint8 bytes[3] = { (juce::uint8) (0xE0 | nibble), (juce::uint8) (v & 0x7F), (juce::uint8) ((v >> 7) & 0x7F) };
        midiOut.addEvent (bytes, 3, pos);
    }
}
