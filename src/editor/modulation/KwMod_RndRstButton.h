#pragma once

#include "lookandfeel/KwMarlune2_GuiBase.h"
#include "lookandfeel/KwMod2_CLAF_Buttons.h"

// "R" and "C" of one Step LFO row: randomise or clear the row's unlocked steps in the loop
// window of the editor around it.
class KwMod_RndRstButton : public KwMarlune2_GuiBase
{
public:
    KwMod_RndRstButton();
    ~KwMod_RndRstButton() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void applyMainColour (const juce::Colour&) override;
    void computeLayout() override;

    juce::TextButton& getRandomiseButton() noexcept { return randomiseButton; }
    juce::TextButton& getClearButton() noexcept { return clearButton; }

    int rowIndex = 0;   // 0 value, 1 wave, 2 on/off, 3 rate

    KwShared<KwMod2_CLAF_FlatPushButton> buttonLook;

private:
    void act (bool randomise);

    juce::TextButton randomiseButton, clearButton;
    juce::Rectangle<int> randomiseArea, clearArea;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwMod_RndRstButton)
};
