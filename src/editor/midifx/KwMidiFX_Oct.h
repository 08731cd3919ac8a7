#pragma once

#include "KwMidiFxPanelBase.h"
#include "editor/modulation/KwModulatableKnob.h"
#include "lookandfeel/KwCLAF_TextLabels.h"
#include "midifx/MidiFxOctData.h"

// The Octave unit: one modulatable knob (-2..+2 octaves) and its read-out ("+1 oct").
class KwMidiFX_Oct : public KwMidiFxPanelBase
{
public:
    explicit KwMidiFX_Oct (KwEditorModel& model);
    ~KwMidiFX_Oct() override;

    // Power to "fx_oct_onoff", the knob and its slots to "fx_oct", then the power state.
    void attachOctaveParameters();

    void resetToDefaults() override;
    void refreshFromTree (const juce::ValueTree& unitTree) override;
    void setPowered (bool on) override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void layoutOctavePanel();

    KwShared<KwCLAF_OctLabel> octLabelLook;
    KwModulatableKnob knob;
    juce::Label valueLabel;
    juce::Path backgroundPath;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwMidiFX_Oct)
};
