#pragma once

#include "GlobalStepButton.h"
#include "ResetKnob.h"
#include "editor/modulation/KwModulatableKnob.h"
#include "lookandfeel/KwCLAF_KnobLooks.h"
#include "lookandfeel/KwMarlune2_GuiBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

// The value text of a control-panel knob by its name: "Clk Mul", "Shuffle", "Velo",
// "Gate", "Acc", "Reset", "P-Shift", "Start", "Size", "Knob Range". Empty for other names.
juce::String seqCtrlValueText (const juce::String& knobName, double value);

// What the six sequencer control panels share: the knob look, the knob set-up and binding,
// and the two-column grid they lay their knobs on. The panels only lay out and paint; the
// widgets talk to the parameters.
class KwSeqCtrlPanelBase : public KwMarlune2_GuiBase
{
public:
    KwSeqCtrlPanelBase();
    ~KwSeqCtrlPanelBase() override;

    void paint (juce::Graphics&) override;

protected:
    // Adds the knob with its name, tooltip, cursor, look and colours; side puts the slots
    // in a column at its right.
    void setUpKnob (KwModulatableKnob& knob, const juce::String& name, const juce::String& tooltip, bool side);
    void setUpSwitch (juce::Component& widget);
    // Binds the knob and its two slots to id and installs its value text.
    static void bindKnob (KwModulatableKnob& knob, juce::AudioProcessorValueTreeState& state, const juce::String& id);

    // The usable height: the band at the top taken off.
    int usableHeight() const noexcept;
    struct Column { int x, width; };
    // Left and right columns, each inset by k x the left column's width.
    std::pair<Column, Column> columns (float k) const noexcept;
    static void place (juce::Component* c, Column col, int y, int h);

    // Two knob rows, the switch strip right below them (its top left empty), then the
    // Reset row: fractions of the usable height, the strip of the knob height.
    struct GridMeasures { float inset, firstRow, knobHeight, gap, strip; };
    void layoutKnobsOverSwitches (const GridMeasures& m, juce::Component& l1, juce::Component& r1, juce::Component& l2,
                                  juce::Component& r2, juce::Component& leftSwitch, juce::Component& rightSwitch,
                                  juce::Component& reset);

    KwShared<KwCLAF_SeqCtrlKnob> knobLook;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwSeqCtrlPanelBase)
};
