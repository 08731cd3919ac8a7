#include "KwMidiFX_HarmonizerEngine.h"
#include "MidiFxHarmonizerData.h"
#include <algorithm>
#include <cmath>

KwMidiFX_HarmonizerEngine::KwMidiFX_HarmonizerEngine (MidiFxHarmonizerData& model) : data (model)
{
    voices.reserve (12);
}

void KwMidiFX_HarmonizerEngine::processNotes (juce::MidiBuffer&, std::vector<SeqNoteEvent>& notes,
                                              std::vector<FxNoteEvent>& addedNotes, std::vector<FxNoteEvent>& echoNotes,
                                              const juce::dsp::AudioBlock<float>& modBlock, const std::vector<KeyZoneEvent>&,
                                              double, int, int numSamples)
{
    // Echo notes are voiced also in a block without a sequencer note, so whether an echo
    // gets its voices does not depend on where the host's blocks begin. Without a note to
    // voice no modulation is read.
    auto voiceable = [] (const auto& e) { return e.note >= 0 && e.samplePos >= 0; };
    if (! data.enabled.load()
        || (std::none_of (notes.begin(), notes.end(), voiceable) && std::none_of (echoNotes.begin(), echoNotes.end(), voiceable)))
        return;

    const int index = modulationSampleIndex (notes, numSamples);

    voices.clear();
    for (int v = 0; v < MidiFxHarmonizerData::numVoices; ++v)
    {
        const auto& iv = data.interval[(size_t) v];
        const auto& fv = data.factor[(size_t) v];

        int p = (int) juce::jlimit (-127.0f, 127.0f, iv.get());
        float g = fv.get();

        if (iv.isModActive())
        {
            const float x = computeModOffset (modBlock, iv, index) * 36.0f + (float) p;
            p = juce::jlimit (-36, 36, (int) std::round (x));
        }
        if (fv.isModActive())
            g = juce::jlimit (0.0f, 2.0f, computeModOffset (modBlock, fv, index) + g);

        if (p != 0 && g > 0.0f)
            voices.push_back ({ g, p });
    }
    if (voices.empty())
        return;

    auto voiced = [] (const Voice& v, int id, int pos, float velocity, int note)
    {
        return FxNoteEvent { id, pos, juce::jlimit (0.001f, 1.0f, velocity * v.factor),
                             juce::jlimit (0, 127, note + v.interval) };
    };

    for (const auto& e : notes)
        if (e.note >= 0 && e.samplePos >= 0)
            for (const auto& v : voices)
                appendFxNote (addedNotes, voiced (v, e.id, e.samplePos, e.velocity, e.note));

    // Only the echoes that were there before: the voices appended here are not voiced again.
    const size_t echoCount = echoNotes.size();
    for (size_t i = 0; i < echoCount; ++i)
    {
        const FxNoteEvent src = echoNotes[i];
        if (src.note >= 0 && src.samplePos >= 0)
            for (const auto& v : voices)
                appendFxNote (echoNotes, voiced (v, src.id, src.samplePos, src.velocity, src.note));
    }
}
