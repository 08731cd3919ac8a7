/*
 * Sets up and lays out the Dark sequencer's controls: two groups for steps 1-8 and 9-16, with a
 * label, a direction and an octave selector in each, and knob pairs below.
 * attachDarkCtrlParameters connects the controls to their parameters. resized also builds the
 * background path behind the groups, which paint fills, and takes the start of the knob rows from
 * that path's bounds, so the path must be rebuilt before the knobs are placed.
 */
#include "DarkSeq_CtrlPanel.h"
#include "lookandfeel/KwComponentColours.h"

#include "lookandfeel/KwColourShades.h"
#include "editor/KwPanelSetUp.h"

#include <cmath>

DarkSeq_CtrlPanel::DarkSeq_CtrlPanel()
{
    setUpSwitch (dir1);
    setUpSwitch (dir2);
    dir1.setDirectionMode (true);
    dir2.setDirectionMode (true);
    setUpLabel (stepLabel1, "Step  1-8");
    setUpLabel (stepLabel2, "Step  9-16");
    setUpSwitch (oct1);
    setUpSwitch (oct2);
    // Same class as dir1 and dir2; false gives these two the -1, 0, +1 texts.
    oct1.setDirectionMode (false);
    oct2.setDirectionMode (false);
    setUpLabel (octLabel1, "Oct Up/Down  1-8");
    setUpLabel (octLabel2, "Oct Up/Down  9-16");
    setUpKnob (clkMul, "Clk Mul", "Multiply the clock speed", true);
    setUpKnob (shuffle, "Shuffle", "Sets the shuffle amount +/-100%", true);
    setUpKnob (velo, "Velo", "Sets the base velocity value", true);
    setUpKnob (gate, "Gate", "Sets the gate factor value", true);
    setUpKnob (knobRange, "Knob Range", "Sets the octave range of the step knobs", true);
    setUpLabel (knobRangeLabel, "Knob Range");
    setUpSwitch (knobRangeButton);
    setUpKnob (reset, "Reset", "Sets the reset step count. After reset count the sequencer will restart from the start step.", true);
    setUpKnob (pShift, "P-Shift", "Shift the pitch values", true);
}

DarkSeq_CtrlPanel::~DarkSeq_CtrlPanel()
{
    // Lists the labels that went through setUpLabel. One added there belongs here too, so that it
    // lets go of the shared look before it is destroyed.
    for (auto* l : { &stepLabel1, &stepLabel2, &octLabel1, &octLabel2, &knobRangeLabel })
        l->setLookAndFeel (nullptr);
}

void DarkSeq_CtrlPanel::setUpLabel (juce::Label& label, const juce::String& text)
{
    addAndMakeVisible (label);
    label.setText (text, juce::dontSendNotification);
    kwWearLook (label, &labelLook.get());
    label.setJustificationType (juce::Justification::centred);
    kwcolours::set (label, { { juce::Label::backgroundColourId, palette->getColour (colourSlot + 5) },
                             { juce::Label::textColourId, kwshade::lighten (palette->getColour (111), 0.43478262f) } });
    // Opaque, so the label must cover its whole area; the background colour set above is the
    // panel's own fill.
    label.setOpaque (true);
}

void DarkSeq_CtrlPanel::attachDarkCtrlParameters (juce::AudioProcessorValueTreeState& state)
{
    bindKnob (clkMul, state, "seq_clkmul");
    bindKnob (shuffle, state, "seq_shuffle");
    bindKnob (velo, state, "seq_velo");
    bindKnob (gate, state, "seq_gate");
    bindKnob (knobRange, state, "darkseq_knobrng");
    bindKnob (reset, state, "seq_reset");
    bindKnob (pShift, state, "seq_pshift");
    dir1.attachWithModSlots (state, "darkseq_dir1");
    dir2.attachWithModSlots (state, "darkseq_dir2");
    oct1.attachWithModSlots (state, "darkseq_oct1");
    oct2.attachWithModSlots (state, "darkseq_oct2");
    // Shares its parameter with the knobRange knob, so a change through either control shows in
    // both.
    knobRangeButton.attachWithModSlots (state, "darkseq_knobrng");
}

void DarkSeq_CtrlPanel::paint (juce::Graphics& g)
{
    const auto colour = palette->getColour (colourSlot + 5);
    g.fillAll (colour);
    // The path stays empty until resized has run; before that only the plain fill is drawn.
    if (! background.isEmpty())
    {
        g.setColour (kwshade::lighten (colour, 0.8333333f));
        g.fillPath (background);
    }
}

void DarkSeq_CtrlPanel::resized()
{
    const int W = getWidth(), H = getHeight();
    const int g = juce::jmax (1, kwTrunc (0.013f * (float) H));
    const int gx = kwTrunc (0.085f * (float) W), gw = juce::jmax (0, W - 2 * gx);
    const int labelH = kwTrunc (0.038f * (float) H), selH = kwTrunc (0.061f * (float) H);
    const int tail = juce::jmax (1, kwTrunc (0.022f * (float) H));
    const auto round = [] (float v) { return (int) std::lround (v); };

    // One half's label, direction and octave selectors from y; returns the group's bottom.
    auto group = [&] (juce::Label& label, DarkSeqDirTpButton& dir, DarkSeqDirTpButton& oct, int y)
    {
        label.setBounds (gx, y, gw, labelH);
        dir.setBounds (gx, label.getBottom() + g, gw, selH);
        oct.setBounds (gx, dir.getBottom() + g, gw, selH);
        return oct.getBottom() + tail;
    };

    // With W = 210 and H = 600, g is 7, labelH 22, selH 36 and tail 13. The group starts at 9, its
    // selectors at 38 and 81, and bottom1 is 130.
    const int bottom1 = group (stepLabel1, dir1, oct1, g + round (0.01f * (float) W));
    const float fx = 0.03f * (float) W, fw = 0.94f * (float) W;
    const float top1 = juce::jmin ((float) bottom1, 0.01f * (float) W);
    const juce::Rectangle<float> frame1 (fx, top1, fw, (float) bottom1 - top1);
    // Starts 9% of the first frame's height below it: 130 + 0.09 * 127.9 is about 141.5, so the
    // second group starts at 149 and bottom2 is 270.
    const juce::Rectangle<float> frame2 (fx, frame1.getBottom() + 0.09f * frame1.getHeight(), fw, frame1.getHeight());

    const int bottom2 = group (stepLabel2, dir2, oct2, g + round (frame2.getY()));
    // Shares its top with frame2 but reaches down to the real end of the second group. The overlap
    // fills as one shape, as tall as the taller of the two.
    const juce::Rectangle<float> frame3 (fx, frame2.getY(), fw, juce::jmax (0.0f, (float) bottom2 - frame2.getY()));

    background.clear();
    for (auto& f : { frame1, frame2, frame3 })
        background.addRoundedRectangle (f, 2.0f);

    const auto pathBounds = background.getBounds();
    const auto [left, right] = columns (0.11f);
    const int kh = kwTrunc (0.158f * (float) H);
    const int gap = juce::jmax (1, kwTrunc (0.018f * (float) H));
    // Continuing the example, the path ends at 2 + 268 = 270; adding the gap of 10 and 4 more puts
    // the first knob row at 284. With kh = 94 the others follow at 388 and 492.
    int y = round (pathBounds.getY()) + round (pathBounds.getHeight()) + gap + kwTrunc (0.113f * (float) selH);
    for (auto [l, r] : { std::pair<juce::Component*, juce::Component*> { &shuffle, &pShift }, { &velo, &gate }, { &knobRange, &reset } })
    {
        place (l, left, y, kh);
        place (r, right, y, kh);
        y += kh + gap;
    }
}
