#pragma once

#include "editor/modulation/KwModulatableNumbBox.h"
#include "lookandfeel/KwCLAF_TextLabels.h"

// A titled probability box of the Hexa page with two modulation slots.
class HexaSeq_NumbBox : public KwMarlune2_GuiBase
{
public:
    HexaSeq_NumbBox (const juce::String& title, const juce::String& tooltip);
    ~HexaSeq_NumbBox() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void refreshPaletteColours() override;

    KwModulatableNumbBox& getNumberBox() noexcept { return numberBox; }
    juce::Label& getTitleLabel() noexcept { return titleLabel; }

    KwShared<KwCLAF_SecLabel3> titleLook;
    juce::Colour backgroundColour;

private:
    juce::Label titleLabel;
    KwModulatableNumbBox numberBox { "----", 2 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HexaSeq_NumbBox)
};

// The title colours of the Hexa panels.
void kwHexaTitleColours (juce::Label& title, juce::Colour background);
