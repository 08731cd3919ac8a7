/*
 * Names the knobs of the Hexa sequencer, binds them to "seq_" parameters and lays out three rows
 * of two. The constructor needs no parameter state; attachHexaCtrlParameters connects the knobs
 * once there is one.
 */
#include "HexaSeq_CtrlPanel.h"

#include "editor/KwPanelSetUp.h"

HexaSeq_CtrlPanel::HexaSeq_CtrlPanel()
{
    setUpKnob (clkMul, "Clk Mul", "Multiply the clock speed", false);
    setUpKnob (shuffle, "Shuffle", "Sets the shuffle amount +/-100%", false);
    setUpKnob (velo, "Velo", "Sets the base velocity value", false);
    setUpKnob (gate, "Gate", "Sets the gate factor value", false);
    setUpKnob (acc, "Acc", "Sets the accent level", false);
    setUpKnob (reset, "Reset", "Sets the reset step count. After reset count the sequencer will restart from the start step.", false);
    setUpKnob (pShift, "P-Shift", "Shift the pitch values", false);
}

void HexaSeq_CtrlPanel::attachHexaCtrlParameters (juce::AudioProcessorValueTreeState& state)
{
    bindKnob (clkMul, state, "seq_clkmul");
    bindKnob (shuffle, state, "seq_shuffle");
    bindKnob (velo, state, "seq_velo");
    bindKnob (gate, state, "seq_gate");
    bindKnob (acc, state, "seq_acc");
    bindKnob (reset, state, "seq_reset");
    bindKnob (pShift, state, "seq_pshift");
}
void HexaSeq_CtrlPanel::resized()
{
    const int h = usableHeight();
    const auto [left, right] = columns (0.19f);
    const int kh = kwTrunc (0.271f * (float) h);
    // At least one pixel, so the rows stay apart on a very low panel.
    const int gap = juce::jmax (1, kwTrunc (0.039f * (float) h));
    int y = kwTrunc (0.07f * (float) h);
    // Each pair is one row, left then right. With y = 14, kh = 56 and gap = 8 the rows start at
    // 14, 78 and 142.
    for (auto [l, r] : { std::pair<juce::Component*, juce::Component*> { &shuffle, &pShift }, { &velo, &gate }, { &acc, &reset } })
    {
        place (l, left, y, kh);
        place (r, right, y, kh);
        y += kh + gap;
    }
}
