#include "KwMidiFX_CCEngine.h"
#include "MidiFxCcData.h"

void KwMidiFX_CCEngine::reset()
{
    lastSent.fill (0.0f);
    timer.reset();
}

void KwMidiFX_CCEngine::processNotes (juce::MidiBuffer& midiOut, std::vector<SeqNoteEvent>& notes,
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
    const auto status = (juce::uint8) (0xB0 | statusChannel (channel));

    for (size_t i = 0; i < data.controllers.size(); ++i)
    {
        const auto& c = data.controllers[i];
        const int target = c.target.load();
        if (target <= 0)
            continue;

        float v = c.value.get();
        if (c.value.isModActive())
            v = juce::jlimit (0.0f, 1.0f, computeModOffset (modBlock, c.value.source1.load(), c.value.depth1.load(),
                                                            c.value.source2.load(), c.value.depth2.load(), index) + v);

        const float minimum = c.minimum.load();
        const float out = minimum + (1.0f - minimum) * v * c.maximum.load();
        if (out == lastSent[i])
            continue;

        lastSent[i] = out;
        const juce::uint8 bytes[3] = { status, (juce::uint8) ((target - 1) & 0x7F), (juce::uint8) controllerValue7 (out) };
        midiOut.addEvent (bytes, 3, pos);
    }
}
