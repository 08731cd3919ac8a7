/*
 * Names and binds the M5816 control knobs and lays out the direction selector, three knob rows, a
 * switch strip and the Reset row. The constructor must do the naming before
 * attachM5816CtrlParameters binds, as the value texts depend on the names.
 */
#include "M5816Seq_CtrlPanel.h"

#include "editor/KwPanelSetUp.h"

M5816Seq_CtrlPanel::M5816Seq_CtrlPanel()
{
    setUpSwitch (dirButton);
    setUpKnob (clkMul, "Clk Mul", "Multiply the clock speed", true);
    setUpKnob (shuffle, "Shuffle", "Sets the shuffle amount +/-100%", true);
    setUpKnob (start, "Start", "Sets the start step", true);
    setUpKnob (size, "Size", "Sets the step Size", true);
    setUpKnob (velo, "Velo", "Sets the base velocity value", true);
    setUpKnob (gate, "Gate", "Sets the gate factor value", true);
    setUpKnob (reset, "Reset", "Sets the reset step count. After reset count the sequencer will restart from the start step.", true);
    setUpKnob (pShift, "P-Shift", "Shift the pitch values", true);
    setUpSwitch (veloGlobalStep);
    setUpSwitch (gateGlobalStep);
}

void M5816Seq_CtrlPanel::attachM5816CtrlParameters (juce::AudioProcessorValueTreeState& state)
{
    bindKnob (clkMul, state, "seq_clkmul");
    bindKnob (shuffle, state, "seq_shuffle");
    bindKnob (start, state, "seq_strt");
    bindKnob (size, state, "seq_size");
    bindKnob (velo, state, "seq_velo");
    bindKnob (gate, state, "seq_gate");
    bindKnob (reset, state, "seq_reset");
    bindKnob (pShift, state, "seq_pshift");
    dirButton.attachWithModSlots (state, "seq_dir");
    veloGlobalStep.attach (state, "seqctrl_velo_globalstep");
    gateGlobalStep.attach (state, "seqctrl_gate_globalstep");
}
void M5816Seq_CtrlPanel::resized()
{
    const int W = getWidth(), h = usableHeight();
    const int sx = kwTrunc (0.06f * (float) W);
    const int selH = kwTrunc (0.15f * (float) h);
    dirButton.setBounds (sx, kwTrunc (0.013f * (float) h), juce::jmax (0, W - 2 * sx), juce::jmax (0, selH));

    const auto [left, right] = columns (0.1f);
    const int gap = juce::jmax (1, kwTrunc (0.021f * (float) h));
    const int kh = kwTrunc (0.16f * (float) h);
    // With a usable height of 400 the selector ends at 65, the gap is 8 and a tenth of the
    // selector's height is 6, so the rows of 64 start at 79, 151 and 223.
    int y = dirButton.getBottom() + gap + kwTrunc (0.1f * (float) selH);
    for (auto [l, r] : { std::pair<juce::Component*, juce::Component*> { &shuffle, &pShift }, { &start, &size }, { &velo, &gate } })
    {
        place (l, left, y, kh);
        place (r, right, y, kh);
        y += kh + gap;
    }
    // The switch strip starts 1 pixel below the third row; the switches are 80 % of their
    // column, left-aligned.
    y = y - gap + 1;
    // The loop left a gap after the last row, which was taken back above: in the example y goes
    // from 295 to 288, one below the row's end at 287.
    const int s = kwTrunc (0.79f * (float) kh);
    const int top = juce::jmin (s, kwTrunc (0.135f * (float) s));
    // Takes a tenth off twice but keeps x, so a column 80 wide gives a switch of 64.
    auto narrow = [] (Column c) { return Column { c.x, juce::jmax (0, c.width - 2 * kwTrunc (0.1f * (float) c.width)) }; };
    place (&veloGlobalStep, narrow (left), y + top, s - top);
    place (&gateGlobalStep, narrow (right), y + top, s - top);
    y += s + gap;
    // Reset stands alone in the left column, with the height of the other knobs.
    place (&reset, left, y, kh);
}
