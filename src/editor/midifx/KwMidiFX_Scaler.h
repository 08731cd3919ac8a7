#pragma once

#include "KwMidiFxPanelBase.h"
#include "MapEditor.h"
#include "editor/modulation/KwModulatableKnob.h"
#include "lookandfeel/KwCLAF_IconButtons.h"
#include "lookandfeel/KwCLAF_TextButtons.h"
#include "lookandfeel/KwCLAF_TextLabels.h"

class MidiFxScaleData;

// The Scale unit: the map editor on the left; at the right the root knob with its note
// name, the root-shift toggle and two buttons that step through the unit's presets.
class KwMidiFX_Scaler : public KwMidiFxPanelBase
{
public:
    explicit KwMidiFX_Scaler (KwEditorModel& model);
    ~KwMidiFX_Scaler() override;

    // Power to "fx_scale_onoff", the knob and its slots to "fx_scale_root", the toggle to
    // "fx_scale_rootshft"; then the root reaches label and map, and the power state applies.
    void attachScaleParameters();

    void resetToDefaults() override;
    void refreshFromTree (const juce::ValueTree& unitTree) override;
    void setPowered (bool on) override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void layoutScalePanel();

    // The root knob's value as a key, 0..11.
    int getRoot() const;
    bool isRootShifted() const { return rootShiftButton.getToggleState(); }

    KwShared<KwCLAF_NumbLabel> numbLabelLook;
    KwShared<KwCLAF_RootShiftButton> rootShiftLook;
    KwShared<KwCLAF_ArrowButton> arrowLook;

    MapEditor mapEditor;
    juce::Label rootLabel;
    KwModulatableKnob rootKnob;
    juce::TextButton rootShiftButton;
    std::array<juce::TextButton, 2> presetStepButtons;
    juce::Path backgroundPath;
    const juce::StringArray noteNames { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };

private:
    void rootChanged();

    MidiFxScaleData& scaleData;
    std::unique_ptr<juce::ButtonParameterAttachment> rootShiftAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwMidiFX_Scaler)
};
