/*
 * Sets up the Acid controls, ties them to the seq_ parameters and lays them out. The constructor
 * gives the knobs their names and tooltips, attachAcidCtrlParameters then connects them and the
 * direction switch to a state tree, and resized puts the switch in a strip at the top with knob
 * pairs in two columns below.
 */
#include "AcidSeq_CtrlPanel.h"

#include "editor/KwPanelSetUp.h"

AcidSeq_CtrlPanel::AcidSeq_CtrlPanel()
{
    setUpSwitch (dirButton);
    setUpKnob (clkMul, "Clk Mul", "Multiply the clock speed", true);
    setUpKnob (shuffle, "Shuffle", "Sets the shuffle amount +/-100%", true);
    setUpKnob (start, "Start", "Sets the sequencer start step", true);
    setUpKnob (size, "Size", "Sets the step Size", true);
    setUpKnob (velo, "Velo", "Sets the base velocity value", true);
    setUpKnob (gate, "Gate", "Sets the gate factor value", true);
    setUpKnob (acc, "Acc", "Sets the accent level", true);
    setUpKnob (reset, "Reset", "Sets the reset step count. After reset count the sequencer will restart from the start step.", true);
    setUpKnob (pShift, "P-Shift", "Shift the pitch values", true);
}

// The ids are plain strings, so a misspelt one still builds; note that start uses seq_strt.
void AcidSeq_CtrlPanel::attachAcidCtrlParameters (juce::AudioProcessorValueTreeState& state)
{
    bindKnob (clkMul, state, "seq_clkmul");
    bindKnob (shuffle, state, "seq_shuffle");
    bindKnob (start, state, "seq_strt");
    bindKnob (size, state, "seq_size");
    bindKnob (velo, state, "seq_velo");
    bindKnob (gate, state, "seq_gate");
    bindKnob (acc, state, "seq_acc");
    bindKnob (reset, state, "seq_reset");
    bindKnob (pShift, state, "seq_pshift");
    dirButton.attachWithModSlots (state, "seq_dir");
}
void AcidSeq_CtrlPanel::resized()
{
    const int W = getWidth(), h = usableHeight();
    const int sx = kwTrunc (0.05f * (float) W);
    dirButton.setBounds (sx, kwTrunc (0.023f * (float) h), juce::jmax (0, W - 2 * sx), juce::jmax (0, kwTrunc (0.155f * (float) h)));

    const auto [left, right] = columns (0.1f);
    const int gap = juce::jmax (1, kwTrunc (0.038f * (float) h));
    const int kh = kwTrunc (0.168f * (float) h);
    // With h = 510 the switch spans 11 to 90, gap is 19 and kh is 85, so the four rows start at
    // 109, 213, 317 and 421 and the last ends at 506.
    int y = dirButton.getBottom() + juce::jmax (gap, kwTrunc (0.03f * (float) h));
    for (auto [l, r] : { std::pair<juce::Component*, juce::Component*> { &shuffle, &pShift }, { &start, &size }, { &velo, &gate },
                         { &acc, &reset } })
    {
        place (l, left, y, kh);
        place (r, right, y, kh);
        y += kh + gap;
    }
}
