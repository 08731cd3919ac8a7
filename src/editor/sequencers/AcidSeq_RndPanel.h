#pragma once

#include "KwRndRstButton.h"
#include "lookandfeel/KwCLAF_FramedButtons.h"
#include "lookandfeel/KwMarlune2_GuiBase.h"

// The Acid page's left strip: an "R" button per row (pitch, octave, accent, slide,
// trigger, probability) and the two step-shift arrows.
class AcidSeq_RndPanel : public KwMarlune2_GuiBase
{
public:
    static constexpr int numRows = 6;

    AcidSeq_RndPanel();
    ~AcidSeq_RndPanel() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void refreshPaletteColours() override;

    KwRndRstButton& getRndButton (int row) noexcept { return *rndButtons[juce::jlimit (0, numRows - 1, row)]; }
    juce::TextButton& getShiftLeftButton() noexcept { return leftButton; }
    juce::TextButton& getShiftRightButton() noexcept { return rightButton; }

    KwShared<KwCLAF_RcButton2> rndLook;
    KwShared<KwCLAF_FxArrowButton> arrowLook;
    juce::Colour backgroundColour;

private:
    juce::OwnedArray<KwRndRstButton> rndButtons;
    juce::TextButton leftButton { "<" }, rightButton { ">" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AcidSeq_RndPanel)
};
