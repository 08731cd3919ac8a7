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
    veloGlobalStep.attach (state, "seqctrl_velo_globalstep");
    gateGlobalStep.attach (state, "seqctrl_gate_globalstep");
}

void Step16Seq_CtrlPanel::resized()
{
    layoutKnobsOverSwitches ({ 0.205f, 0.05f, 0.261f, 0.023f, 0.5f }, shuffle, pShift, velo, gate, veloGlobalStep, gateGlobalStep, reset);
}
