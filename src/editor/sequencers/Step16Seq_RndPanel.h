/*
 * Declares the column of row randomisers and shift buttons, with clamped access to the randomisers
 * by row.
 */
#pragma once

#include "KwRndRstButton.h"
#include "lookandfeel/KwCLAF_FramedButtons.h"
#include "lookandfeel/KwMarlune2_GuiBase.h"

// The Step16 page's left column: an "R" button beside each row and the two shift buttons.
class Step16Seq_RndPanel : public KwMarlune2_GuiBase
{
public:
    // The values index the buttons and the table of top edges, and are the row numbers sent to the
    // page; a new row goes before numRows and needs its own top edge.
    enum Row { pitchRow, octaveRow, velocityRow, gateRow, stepActionRow, probabilityRow, numRows };

    Step16Seq_RndPanel();
    ~Step16Seq_RndPanel() override;

    KwRndRstButton& getRandomButton (int row) { return *randomButtons[juce::jlimit (0, numRows - 1, row)]; }
    // 0 means left; any other value gives the right button.
    juce::TextButton& getShiftButton (int direction) { return direction == 0 ? shiftLeft : shiftRight; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void refreshPaletteColours() override;

private:
    KwShared<KwCLAF_RcButton2> randomLook;
    KwShared<KwCLAF_FxArrowButton> arrowLook;
    juce::OwnedArray<KwRndRstButton> randomButtons;
    juce::TextButton shiftLeft, shiftRight;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Step16Seq_RndPanel)
};
