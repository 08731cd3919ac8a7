#pragma once

#include "DarkSeq_StepUnit.h"
#include "KwRndRstButton.h"
#include "lookandfeel/KwCLAF_FramedButtons.h"
#include "lookandfeel/KwCLAF_MenuLabels.h"

// The "R" buttons of one half: rows Pitch, Button1, Button2 and (upper half) All; the
// lower half also holds the two step-shift buttons.
class DarkSeq_RndPanel : public KwMarlune2_GuiBase
{
public:
    enum Row { pitchRow, button1Row, button2Row, allRow, numRows };

    explicit DarkSeq_RndPanel (bool upperHalf);
    ~DarkSeq_RndPanel() override;

    KwRndRstButton& getRandomButton (int row) { return *randomButtons[juce::jlimit (0, numRows - 1, row)]; }
    juce::Label& getRowLabel (int row) { return rowLabels[(size_t) juce::jlimit (0, numRows - 1, row)]; }
    juce::TextButton& getShiftButton (int direction) { return direction == 0 ? shiftLeft : shiftRight; }

    const bool upperHalf;

    void paint (juce::Graphics&) override;
    void resized() override;
    void refreshPaletteColours() override;

private:
    KwShared<KwCLAF_RcButton2> randomLook;
    KwShared<KwCLAF_FxArrowButton> arrowLook;
    KwShared<KwCLAF_ParamLabel> labelLook;
    juce::OwnedArray<KwRndRstButton> randomButtons;
    std::array<juce::Label, numRows> rowLabels;
    juce::TextButton shiftLeft, shiftRight;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DarkSeq_RndPanel)
};

// Eight steps of the Dark sequencer with their "R" strip: steps 1 to 8 in the upper half,
// 9 to 16 in the lower.
class DarkSeq_UpperBottomPanel : public KwMarlune2_GuiBase
{
public:
    static constexpr int numUnits = 8;

    explicit DarkSeq_UpperBottomPanel (bool upperHalf);

    DarkSeq_StepUnit& getUnit (int i) { return units[(size_t) juce::jlimit (0, numUnits - 1, i)]; }
    DarkSeq_RndPanel& getRndPanel() noexcept { return rndPanel; }
    // Index 0..7 sets that LED; a negative index switches all eight off.
    void setStepLed (int index, bool on);

    const bool upperHalf;

    void paint (juce::Graphics&) override;
    void resized() override;
    void refreshPaletteColours() override;

private:
    std::array<DarkSeq_StepUnit, numUnits> units;
    DarkSeq_RndPanel rndPanel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DarkSeq_UpperBottomPanel)
};
