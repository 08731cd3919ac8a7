/*
 * Sets up the sequencer's knobs and global-step switches, binds them to their parameters and lays
 * them out in two columns. The constructor gives them names and tooltips,
 * attachStep16CtrlParameters() connects them to the state, and resized() works down the panel with
 * a running y.
 */
#include "Step16Seq_CtrlPanel.h"

#include "editor/KwPanelSetUp.h"

Step16Seq_CtrlPanel::Step16Seq_CtrlPanel()
{
    setUpKnob (clkMul, "Clk Mul", "Multiply the clock speed", false);
    setUpKnob (shuffle, "Shuffle", "Sets the shuffle amount +/-100%", false);
    setUpKnob (velo, "Velo", "Sets the base velocity value", false);
    setUpKnob (gate, "Gate", "Sets the gate factor value", false);
    setUpKnob (reset, "Reset", "Sets the reset step count. After reset count the sequencer will restart from the start step.", false);
    setUpKnob (pShift, "P-Shift", "Shift the pitch values", false);
    setUpSwitch (veloGlobalStep);
    setUpSwitch (gateGlobalStep);
}

void Step16Seq_CtrlPanel::attachStep16CtrlParameters (juce::AudioProcessorValueTreeState& state)
{
    bindKnob (clkMul, state, "seq_clkmul");
    bindKnob (shuffle, state, "seq_shuffle");
    bindKnob (velo, state, "seq_velo");
    bindKnob (gate, state, "seq_gate");
    bindKnob (reset, state, "seq_reset");
    bindKnob (pShift, state, "seq_pshift");
    // The switch IDs begin with "seqctrl_", the knob IDs with "seq_".
    veloGlobalStep.attach (state, "seqctrl_velo_globalstep");
    gateGlobalStep.attach (state, "seqctrl_gate_globalstep");
}
void Step16Seq_CtrlPanel::resized()
{
    const int h = usableHeight();
    const auto [left, right] = columns (0.205f);
    // At h = 400 a knob is 104 high, the gap 9 and the first y 20, so the second row starts at 133
    // and the strip at 237.
    const int kh = kwTrunc (0.261f * (float) h);
    const int gap = juce::jmax (1, kwTrunc (0.023f * (float) h));
    int y = kwTrunc (0.05f * (float) h);
    place (&shuffle, left, y, kh);
    place (&pShift, right, y, kh);
    y += kh + gap;
    place (&velo, left, y, kh);
    place (&gate, right, y, kh);
    y += kh;
    // The switch strip follows the knobs directly, its top left empty.
    const int s = kwTrunc (0.5f * (float) kh);
    // The offset is capped at the strip height, so a switch never gets a negative height: s = 52
    // gives top 7 and a switch 45 high.
    const int top = juce::jmin (s, kwTrunc (0.135f * (float) s));
    place (&veloGlobalStep, left, y + top, s - top);
    place (&gateGlobalStep, right, y + top, s - top);
    y += s + gap;
    place (&reset, left, y, kh);
}
