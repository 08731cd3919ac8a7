#pragma once

#include "KwMidiFxPanelBase.h"
#include "myMidiKeyComp2.h"
#include "editor/modulation/KwModulatableKnob.h"
#include "lookandfeel/KwCLAF_IconButtons.h"
#include "lookandfeel/KwCLAF_TextLabels.h"
#include "midifx/MidiFxTranspData.h"

// The Transpose unit: a modulatable knob (-12..+12 semitones), its read-out, the same amount
// on a two-octave key strip, and the "MidiCtrl" switch with the key range that the MIDI
// map gives the transpose input.
class KwMidiFX_Transp : public KwMidiFxPanelBase,
                        private juce::ValueTree::Listener
{
public:
    explicit KwMidiFX_Transp (KwEditorModel& model);
    ~KwMidiFX_Transp() override;

    // Power to "fx_tp_onoff", the knob to "fx_tp", "MidiCtrl" to "fx_tp_midictrl".
    void attachTransposeParameters();

    void resetToDefaults() override;
    void refreshFromTree (const juce::ValueTree& unitTree) override;
    void setPowered (bool on) override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void layoutTransposePanel();

    void sliderValueChanged (juce::Slider*) override;
    void handleAsyncUpdate() override;
    // "<note> to <note + 24>" from the map's transpose base note.
    void updateTransposeKeyRangeLabel();

    KwShared<KwCLAF_TpLabel> tpLabelLook;
    KwShared<KwCLAF_MidiCtrlButton> midiCtrlLook;
    KwShared<KwCLAF_SnapButtonLabel> keyRangeLook;
    KwModulatableKnob knob;
    juce::Label valueLabel;
    myMidiKeyComp2 keyStrip;
    juce::Path platePath;
    juce::TextButton midiCtrlButton;
    juce::Label keyRangeLabel;

private:
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;

    juce::ValueTree midiMapTree;
    std::unique_ptr<juce::ButtonParameterAttachment> midiCtrlAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwMidiFX_Transp)
};
