#pragma once

#include "editor/modulation/KwModulatableKnob.h"

// The reset-count knob: not dragged to a value; a press on the knob opens a number entry
// (0..1024) in a call-out box. Its modulation slots keep their own mouse handling.
class ResetKnob : public KwModulatableKnob,
                  public juce::SettableTooltipClient
{
public:
    ResetKnob();

    void mouseMove (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    // The entry sized from the sequencer area, pointing at the knob; null (and nothing
    // shown) outside a sequencer area.
    juce::CallOutBox* openCountEntry();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ResetKnob)
};
