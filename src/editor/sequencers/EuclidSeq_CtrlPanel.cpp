/*
 * Sets up the Euclid control panel's knobs and switches, binds them to parameters and hands their
 * layout to the shared base class. Construction needs no parameter state; the binding is a
 * separate call.
 */
#include "EuclidSeq_CtrlPanel.h"

#include "editor/KwPanelSetUp.h"

EuclidSeq_CtrlPanel::EuclidSeq_CtrlPanel()
{
    setUpKnob (clkMul, "Clk Mul", "Multiply the clock speed", false);
    setUpKnob (shuffle, "Shuffle", "Sets the shuffle amount +/-100%", false);
    setUpKnob (velo, "Velo", "Sets the base velocity value", false);
    setUpKnob (gate, "Gate", "Sets the gate factor value", false);
    setUpKnob (reset, "Reset", "Sets the reset step count. After reset count the sequencer will restart from the start step.", false);
    setUpKnob (pShift, "P-Shift", "Shift the pitch values", false);
    setUpSwitch (veloGlobalStep);
    setUpSwitch (gateGlobalStep);
    // Only button 1 of each switch is renamed here; button 0 keeps its text.
    veloGlobalStep.getButton (1).setButtonText ("Track");
    gateGlobalStep.getButton (1).setButtonText ("Track");
}

void EuclidSeq_CtrlPanel::attachEuclidCtrlParameters (juce::AudioProcessorValueTreeState& state)
{
    bindKnob (clkMul, state, "seq_clkmul");
    bindKnob (shuffle, state, "seq_shuffle");
    bindKnob (velo, state, "seq_velo");
    bindKnob (gate, state, "seq_gate");
    bindKnob (reset, state, "seq_reset");
    bindKnob (pShift, state, "seq_pshift");
    // The switches bind through their own attach, and their names start with "seqctrl_" where the
    // knobs use "seq_".
    veloGlobalStep.attach (state, "seqctrl_velo_globalstep");
    gateGlobalStep.attach (state, "seqctrl_gate_globalstep");
}

void EuclidSeq_CtrlPanel::resized()
{
    layoutKnobsOverSwitches ({ 0.2f, 0.025f, 0.265f, 0.025f, 0.55f }, shuffle, pShift, velo, gate, veloGlobalStep, gateGlobalStep, reset);
}
