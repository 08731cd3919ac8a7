#pragma once

#include "editor/modulation/KwModulatableKnob.h"
#include "lookandfeel/KwCLAF_NumberBoxes.h"
#include "lookandfeel/KwMarlune2_GuiBase.h"

// One controller strip of the Midi Ctrl unit ("MW", "AT" or "PB"): a modulatable value
// knob over its range box ("Rng") and, except on pitch bend, its minimum box ("Min").
class MidiCtrlUnit : public KwMarlune2_GuiBase
{
public:
    explicit MidiCtrlUnit (const juce::String& name);
    ~MidiCtrlUnit() override;

    bool hasMinBox() const { return unitName != "PB"; }
    // "fx_midictrl_mw" and so on: the knob's ID, the boxes add "max" and "min".
    juce::String parameterStem() const { return "fx_midictrl_" + unitName.toLowerCase(); }

    void attachMidiCtrlUnit (juce::AudioProcessorValueTreeState& state);
    void resetMidiCtrlUnit();
    void refreshMidiCtrlUnitFromTree (const juce::ValueTree& unitTree);

    void paint (juce::Graphics&) override;
    void resized() override { layoutMidiCtrlUnit(); }
    void layoutMidiCtrlUnit();

    KwShared<KwCLAF_MinMaxNumbBoxSlider> boxLook;
    const juce::String unitName;
    juce::Slider rangeBox, minBox;
    KwModulatableKnob valueKnob;
    // Declared after the boxes, so released before them.
    juce::OwnedArray<juce::SliderParameterAttachment> unitAttachments;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiCtrlUnit)
};
