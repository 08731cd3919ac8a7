#include "PitchRandomise.h"
#include <iterator>

namespace
{
struct PitchFamily
{
    const char* prefix;   // ID = prefix + n + suffix
    const char* suffix;
    int count;
    int randomBase, randomSpan;   // integer draw randomBase + nextInt (randomSpan)
    float clearValue;
    bool knob;                    // continuous 0..1 pitch: draw nextFloat instead
};

// Semitone pitches draw 0..11 above the base note (the range reaches 12, the draw does
// not); the Dark knob draws 0..1; Euclid tracks hold MIDI notes and draw one octave from
// middle C, clearing to middle C.
const PitchFamily families[] = {
    { "seq_pitch",     "",       16, 0,  12, 0.0f,  false },   // Acid
    { "darkseq_pitch", "",       16, 0,  0,  0.0f,  true },    // Dark
    { "m5816_pitch",   "",       16, 0,  12, 0.0f,  false },   // M5816
    { "step16_pitch",  "",       16, 0,  12, 0.0f,  false },   // Step16
    { "hexa_pitch",    "",       7,  0,  12, 0.0f,  false },   // Hexa
    { "euclid_trk",    "_pitch", 4,  60, 12, 60.0f, false },   // Euclid
};
} // namespace

void PitchRandomise::forEachValue (int sequencerType, int mode, juce::Random& random,
                                   const std::function<void (const juce::String& id, float value)>& set)
{
    if (! juce::isPositiveAndBelow (sequencerType, (int) std::size (families)))
        return;

    const auto& f = families[sequencerType];
    for (int n = 1; n <= f.count; ++n)
    {
        const auto id = f.prefix + juce::String (n) + f.suffix;

        float value = f.clearValue;
        if (mode == 0)
            value = f.knob ? random.nextFloat() : (float) (f.randomBase + random.nextInt (f.randomSpan));

        set (id, value);

        if (mode == 1)
            for (const char* companion : { "_modsrc1", "_modsrc2", "_moddep1", "_moddep2" })
                set (id + companion, 0.0f);
    }
}
