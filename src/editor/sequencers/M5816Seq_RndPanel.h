#pragma once

#include "KwSeqPageServices.h"
#include "KwSeqPageShared.h"
#include "lookandfeel/KwCLAF_NumberBoxes.h"
#include "lookandfeel/KwMarlune2_GuiBase.h"

// The M5816 page's left column: an "R" button per step row (left press randomises the
// row's unlocked steps, right press initialises them), "<" / ">" to shift every row, and
// "Range", how far a randomised value may move.
class M5816Seq_RndPanel : public KwMarlune2_GuiBase
{
public:
    // A press randomises or initialises its row; it is never pressed down or clicked.
    class KwRndRstButton : public juce::TextButton
    {
    public:
        void mouseDown (const juce::MouseEvent&) override;
        int rowIndex = 0;   // 0 pitch, 1 octave, 2 velocity, 3 gate, 4 step action, 5 slide, 6 skip, 7 on/off, 8 probability
    };

    M5816Seq_RndPanel();
    ~M5816Seq_RndPanel() override;

    void paint (juce::Graphics& g) override { g.fillAll (panelColour); }
    void resized() override;
    void refreshPaletteColours() override;

    KwShared<KwCLAF_RcButton2> rButtonLook;
    KwShared<KwCLAF_FxArrowButton> arrowLook;
    KwShared<KwCLAF_NumbBoxSliderNoLabel> rangeLook;

    std::array<juce::Rectangle<int>, 9> rButtonRects {};
    juce::Rectangle<int> leftArrowRect, rightArrowRect, rangeRect;

    std::array<KwRndRstButton, 9> rButtons;
    juce::Slider range;   // 0 (nothing moves) .. 1 (a fresh draw over the whole range)
    juce::TextButton leftArrow { "<" }, rightArrow { ">" };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (M5816Seq_RndPanel)
};
