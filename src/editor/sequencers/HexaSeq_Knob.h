#pragma once

#include "editor/modulation/KwModulatableKnob.h"

// A Hexa pitch knob: drawn over the hexagon (no background of its own), its two slots in
// a strip under the knob, the note name of its value as the knob's "Pitch" property.
class HexaSeq_Knob : public KwModulatableKnob
{
public:
    HexaSeq_Knob();

    // "Pitch" := the note name of the knob's value.
    void refreshPitchNoteName();

    void paint (juce::Graphics&) override {}
    void resized() override;
    void refreshPaletteColours() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HexaSeq_Knob)
};
