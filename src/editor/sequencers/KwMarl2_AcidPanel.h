#pragma once

#include "AcidSeq_ButtonModx16Panel.h"
#include "AcidSeq_PitchOctx16Panel.h"
#include "AcidSeq_RndPanel.h"
#include "AcidSeq_StepLedPanel.h"
#include "Buttonx16Panel.h"
#include "KwStepLockPage.h"
#include "StepProb16Panel.h"

// The Acid sequencer page: sixteen step columns of pitch, octave, accent, slide, trigger,
// probability, modulation slots and lock, the step LEDs above them and the randomise and
// shift strip at the left.
class KwMarl2_AcidPanel : public KwMarlune2_GuiBase,
                         public KwStepLockPage
{
public:
    explicit KwMarl2_AcidPanel (const juce::Value& playPosition);
    ~KwMarl2_AcidPanel() override;

    void attachAcidPageParameters (juce::AudioProcessorValueTreeState& state);

    // 1 one step to the right, 0 to the left; every row, its modulation slots included.
    void shiftSteps (int direction);
    // Row 0 pitch, 1 octave, 2 accent, 3 slide, 4 trigger, 5 probability; mode 0
    // randomises the unlocked steps, 1 initialises all of them.
    void randomiseOrInitialiseRow (int row, int mode);

    // The pitch note labels name their steps again.
    void refreshAcidNoteNames();

    void visibilityChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void refreshPaletteColours() override;

    AcidSeq_StepLedPanel& getLedStrip() noexcept { return ledStrip; }
    AcidSeq_PitchOctx16Panel& getPitchOctRow() noexcept { return pitchOctRow; }
    Buttonx16Panel& getAccentRow() noexcept { return accentRow; }
    Buttonx16Panel& getSlideRow() noexcept { return slideRow; }
    Buttonx16Panel& getTriggerRow() noexcept { return triggerRow; }
    AcidSeq_ButtonModx16Panel& getButtonModRow() noexcept { return buttonModRow; }
    Buttonx16Panel& getLockRow() noexcept { return lockRow; }
    AcidSeq_RndPanel& getRndPanel() noexcept { return rndPanel; }
    StepProb16Panel& getProbRow() noexcept { return probRow; }
    const kwsteprow::Columns& getStepColumns() const noexcept { return stepColumns; }
    void setRandomSeed (juce::int64 seed) { random.setSeed (seed); }

    juce::Colour backgroundColour;

private:
    kwsteprow::Columns stepColumns;
    AcidSeq_StepLedPanel ledStrip;
    AcidSeq_PitchOctx16Panel pitchOctRow;
    Buttonx16Panel accentRow { 0, "Acc", "Set the step accent on/off" };
    Buttonx16Panel slideRow { 0, "Slide", "Set the step slide on/off" };
    Buttonx16Panel triggerRow { 0, "OnOff", "Set the step trigger on/off" };
    AcidSeq_ButtonModx16Panel buttonModRow;
    Buttonx16Panel lockRow { 0, "Lock", "If lock, this step will ignore randomize action" };
    AcidSeq_RndPanel rndPanel;
    StepProb16Panel probRow;
    juce::Random random;
    juce::AudioProcessorValueTreeState* state = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwMarl2_AcidPanel)
};
