/*
 * Decides by chance which notes of a block sound. Each block takes over switched keys, works out
 * the chance and the note range with their modulation, then draws for the notes that match. A
 * losing note stays in its list with velocity 0, so the lists keep their length and order for the
 * units that follow.
 */
#include "KwMidiFX_TrigChanceEngine.h"
#include "MidiFxNoteChanceData.h"

KwMidiFX_TrigChanceEngine::KwMidiFX_TrigChanceEngine (MidiFxNoteChanceData& model) : data (model), random (1)
{
    keys.fill (true);
    random.setSeedRandomly();
}

void KwMidiFX_TrigChanceEngine::processNotes (juce::MidiBuffer&, std::vector<SeqNoteEvent>& notes,
                                              std::vector<FxNoteEvent>& addedNotes, std::vector<FxNoteEvent>& echoNotes,
                                              const juce::dsp::AudioBlock<float>& modBlock, const std::vector<KeyZoneEvent>&,
                                              double, int, int numSamples)
{
    // Cleared before the copy, so a key switched meanwhile is taken over next block.
    if (data.keysChanged.exchange (false))
        for (size_t k = 0; k < keys.size(); ++k)
            keys[k] = data.targetKeys[k].load();

    // This exit comes after the key copy, so switched keys are taken over even while the unit is
    // off or idle.
    if (! data.enabled.load() || ! anyLiveNote (notes, addedNotes, echoNotes))
        return;

    auto offsetOf = [&] (const ModulatedValue& mv, int index)
    {
        return computeModOffset (modBlock, mv, index);
    };
    auto noteOf = [] (float bound) { return (int) (127.0f * juce::jlimit (0.0f, 1.0f, bound)); };

    float c = data.chance.get();
    if (data.chance.isModActive())
        c = juce::jlimit (0.0f, 1.0f, offsetOf (data.chance, modulationSampleIndex (notes, numSamples)) + c);

    // Candidates: low <= note < high, so both bound notes are included.
    const float hiBound = data.highBound.get();
    const float loBound = data.lowBound.get();
    // Set bounds that cross leave no candidates: low 0.5 and high 0.25 give 63 and 32, and high is
    // then raised to 63.
    int low = noteOf (loBound);
    int high = juce::jmax (low, 1 + noteOf (hiBound));

    // The modulation moves the bounds as set, as it does the chance.
    if (data.highBound.isModActive())
    {
        high = 1 + noteOf (hiBound + offsetOf (data.highBound, -1));
        low = juce::jmin (low, high);
    }
    if (data.lowBound.isModActive())
    {
        low = noteOf (loBound + offsetOf (data.lowBound, -1));
        high = juce::jmax (high, low);
    }

    // One draw per candidate, in list order.
    auto draw = [&] (int note, float& velocity)
    {
        // low is at least 0, so the range test must come first: it keeps a dropped note (-1) away
        // from the key index.
        if (note < low || note >= high || ! keys[(size_t) (note % 12)])
            return;
        // A chance of 1 silences nothing, as no draw is greater than 1.
        if (random.nextFloat() > c)
            velocity = 0.0f;
    };

    for (auto& e : notes)
        if (e.samplePos >= 0)
            draw (e.note, e.velocity);
    for (auto* list : { &addedNotes, &echoNotes })
        for (auto& e : *list)
            if (e.id >= 0)
                draw (e.note, e.velocity);
}
