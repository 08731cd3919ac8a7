#pragma once

#include "KwMidiFxPanelBase.h"
#include "MidiCtrlUnit.h"

class MidiFxMidiCtrlData;

// The Midi Ctrl unit: mod wheel, pitch bend and aftertouch strips, left to right, each on
// a rounded frame.
class KwMidiFX_MidiCtrl : public KwMidiFxPanelBase
{
public:
    explicit KwMidiFX_MidiCtrl (KwEditorModel& model);
    ~KwMidiFX_MidiCtrl() override;

    // Power to "fx_midictrl_onoff", each strip's knob with its slots and its boxes, then
    // the power state.
    void attachMidiCtrlParameters();

    void resetToDefaults() override;
    void refreshFromTree (const juce::ValueTree& unitTree) override;
    void setPowered (bool on) override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void layoutMidiCtrlStrips();

    MidiCtrlUnit mwUnit { "MW" }, pbUnit { "PB" }, atUnit { "AT" };
    juce::Path unitFrames;

private:
    MidiFxMidiCtrlData* const dataModel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwMidiFX_MidiCtrl)
};
