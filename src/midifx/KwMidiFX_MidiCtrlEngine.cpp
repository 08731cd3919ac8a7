#include "KwMidiFX_MidiCtrlEngine.h"
#include "MidiFxMidiCtrlData.h"
#include <cmath>

void KwMidiFX_MidiCtrlEngine::reset()
{
    timer.reset();
    lastWheel = 0.0f;
}

int KwMidiFX_MidiCtrlEngine::pitchBendValue (float bend) noexcept
{
    if (! std::isfinite (bend)) return 8192;
    return juce::jlimit (0, 16383, 8192 + (int) (juce::jlimit (-2.0f, 2.0f, bend) * 8192.0f));
}

void KwMidiFX_MidiCtrlEngine::processNotes (juce::MidiBuffer& midiOut, std::vector<SeqNoteEvent>& notes,
                                            std::vector<FxNoteEvent>&, std::vector<FxNoteEvent>&,
                                            const juce::dsp::AudioBlock<float>& modBlock, const std::vector<KeyZoneEvent>&,
                                            double, int channel, int numSamples)
{
    if (! data.enabled.load())
        return;

    const int pos = timer.due (numSamples);
    if (pos < 0)
        return;

    const int index = modulationSampleIndex (notes, numSamples);
    const int c = statusChannel (channel);

    auto modulated = [&] (const ModulatedValue& mv, float scale, float lo, float hi)
    {
        const float v = mv.get();
        if (! mv.isModActive())
            return v;
        return juce::jlimit (lo, hi, scale * computeModOffset (modBlock, mv.source1.load(), mv.depth1.load(),
                                                               mv.source2.load(), mv.depth2.load(), index) + v);
    };
    auto ranged = [] (float v, float minimum, float maximum) { return minimum + (1.0f - minimum) * v * maximum; };

    const float wheel = ranged (modulated (data.modWheel, 1.0f, 0.0f, 1.0f), data.modWheelMin.load(), data.modWheelMax.load());
    const float touch = ranged (modulated (data.aftertouch, 1.0f, 0.0f, 1.0f), data.aftertouchMin.load(), data.aftertouchMax.load());
    const float bend = modulated (data.pitchBend, 2.0f, -1.0f, 1.0f) * data.pitchBendMax.load();

    if (wheel != lastWheel)
    {
        lastWheel = wheel;
        const juce::uint8 bytes[3] = { (juce::uint8) (0xB0 | c), 1, (juce::uint8) controllerValue7 (wheel) };
        midiOut.addEvent (bytes, 3, pos);
    }
    if (touch != lastAftertouch)
    {
        lastAftertouch = touch;
        const juce::uint8 bytes[2] = { (juce::uint8) (0xD0 | c), (juce::uint8) controllerValue7 (touch) };
        midiOut.addEvent (bytes, 2, pos);
    }
    if (bend != lastBend)
    {
        lastBend = bend;
        const int v = pitchBendValue (bend);
        const juce::uint8 bytes[3] = { (juce::uint8) (0xE0 | c), (juce::uint8) (v & 0x7F), (juce::uint8) ((v >> 7) & 0x7F) };
        midiOut.addEvent (bytes, 3, pos);
    }
}
