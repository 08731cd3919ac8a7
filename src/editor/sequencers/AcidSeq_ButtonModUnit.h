#pragma once

#include "editor/modulation/KwModulatableNumbBox.h"
#include "lookandfeel/KwCLAF_TextLabels.h"

#include <juce_audio_processors/juce_audio_processors.h>

// One Acid step's modulation slots for its octave, accent, slide and trigger parameters:
// a labelled side-by-side pair of slots each.
class AcidSeq_ButtonModUnit : public KwMarlune2_GuiBase
{
public:
    static constexpr int numPairs = 4;
    // A step's eight slots: per pair, slot 1 then slot 2, each (source, depth).
    using SlotValues = std::array<std::pair<int, double>, numPairs * 2>;

    AcidSeq_ButtonModUnit();
    ~AcidSeq_ButtonModUnit() override;

    // Pair p to the companions of prefix[p] + step number: "seq_oct", "seq_acc", "seq_sld", "seq_on".
    void bindButtonModPairs (juce::AudioProcessorValueTreeState& state, int stepNumber);
    SlotValues getSlotValues() const;
    // Source before depth, because a source of none zeroes the depth.
    void setSlotValues (const SlotValues& values);

    void paint (juce::Graphics&) override;
    void resized() override;
    void refreshPaletteColours() override;

    KwPairOfModKnobs& getPair (int p) noexcept { return *pairs[juce::jlimit (0, numPairs - 1, p)]; }
    juce::Label& getLabel (int p) noexcept { return *labels[juce::jlimit (0, numPairs - 1, p)]; }

    KwShared<KwCLAF_ButtonModLabel> labelLook;
    juce::Colour backgroundColour;

private:
    std::array<juce::Rectangle<int>, numPairs> labelRects, pairRects;
    juce::OwnedArray<juce::Label> labels;
    juce::OwnedArray<KwPairOfModKnobs> pairs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AcidSeq_ButtonModUnit)
};
