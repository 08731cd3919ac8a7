#pragma once

#include "HexaSeq_HexaPanel.h"
#include "HexaSeq_MSlider.h"
#include "HexaSeq_NumbBox.h"

// The Hexa sequencer page: the three weight rows at the left over the three probability
// boxes, the hexagon display in the square at the right.
class KwMarl2_HexaPanel : public KwMarlune2_GuiBase
{
public:
    explicit KwMarl2_HexaPanel (const juce::Value& playPosition);

    // Once, after construction: boxes, pitch knobs, then the weight rows.
    void attachHexaPageParameters (juce::AudioProcessorValueTreeState& state);
    void refreshHexaPitchNoteNames() { display.refreshHexaPitchNoteNames(); }

    void paint (juce::Graphics&) override;
    void resized() override;
    void refreshPaletteColours() override;

    HexaSeq_MSlider& getRow (int kind) noexcept { return kind <= 0 ? ringRow : kind == 1 ? centreRow : octaveRow; }
    HexaSeq_HexaPanel& getDisplay() noexcept { return display; }
    HexaSeq_NumbBox& getBox (int i) noexcept { return *boxes[(size_t) juce::jlimit (0, 2, i)]; }
    const juce::Path& getSeparatorPath() const noexcept { return separator; }

    juce::Colour backgroundColour;

private:
    juce::Path separator;
    HexaSeq_MSlider ringRow { 5, 0 };
    HexaSeq_MSlider centreRow { 7, 1 };
    HexaSeq_MSlider octaveRow { 5, 2 };
    HexaSeq_HexaPanel display;
    std::array<std::unique_ptr<HexaSeq_NumbBox>, 3> boxes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwMarl2_HexaPanel)
};
