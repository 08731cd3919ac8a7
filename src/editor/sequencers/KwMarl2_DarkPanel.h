#pragma once

#include "DarkSeq_UpperBottomPanel.h"

// The Dark sequencer page: steps 1 to 8 above, 9 to 16 below, the playing step's LED lit.
class KwMarl2_DarkPanel : public KwMarlune2_GuiBase
{
public:
    static constexpr int numSteps = 16;

    explicit KwMarl2_DarkPanel (const juce::Value& playPosition);
    ~KwMarl2_DarkPanel() override;

    void attachDarkPageParameters (juce::AudioProcessorValueTreeState& state);

    DarkSeq_UpperBottomPanel& getHalf (bool upper) noexcept { return upper ? upperHalf : lowerHalf; }
    DarkSeq_StepUnit& getStep (int step) { return step < 8 ? upperHalf.getUnit (step) : lowerHalf.getUnit (step - 8); }
    int getLastStep() const noexcept { return lastStep; }

    // Row 0 the pitch knobs, 1 the trigger states, 2 the flow states, 3 all three rows of
    // both halves. Randomising leaves locked steps alone and draws no Stop; initialising
    // sets the defaults and clears the pitch knobs' modulation.
    void randomiseOrInitialiseRow (bool upper, int row, bool initialise);
    void setRandomSeed (juce::int64 seed) { random.setSeed (seed); }
    // Rotates the sixteen steps as one row by one step (1 right, 0 left), each step with its
    // modulation, states and lock.
    void shiftSteps (int direction);
    // Names every step's note under the current knob range.
    void refreshNoteNames();

    void valueChanged (juce::Value&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void refreshPaletteColours() override;

private:
    void followPlayedStep (int step);
    void randomiseRowOf (DarkSeq_UpperBottomPanel& half, int row, bool initialise);

    juce::Path outline;
    DarkSeq_UpperBottomPanel upperHalf { true }, lowerHalf { false };
    juce::Value playPosition;
    int lastStep = -1;
    juce::Random random;
    juce::AudioProcessorValueTreeState* boundState = nullptr;
    std::unique_ptr<juce::ParameterAttachment> knobRangeWatch;
    int knobRange = 0;
    juce::Colour outlineColour;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwMarl2_DarkPanel)
};
