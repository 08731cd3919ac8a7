#pragma once

#include "KwMidiFxPanelBase.h"
#include "NoteEcho_StepCtrlPanel.h"
#include "lookandfeel/KwCLAF_FramedButtons.h"
#include "lookandfeel/KwCLAF_NumberBoxes.h"

#include <memory>
#include <vector>

class MidiFxNoteEchoData;

// The Note Echo unit: delay time (synced or free, one place for both), offset, repeats and
// pitch step over the three step rows; the repeat count decides how many steps are live.
class KwMidiFX_NoteEcho : public KwMidiFxPanelBase
{
public:
    explicit KwMidiFX_NoteEcho (KwEditorModel& model);
    ~KwMidiFX_NoteEcho() override;

    // Power, the five boxes, Sync and the 24 step controls, then the power state.
    void attachNoteEchoParameters();

    void resetToDefaults() override;
    void afterMinimiseToggled() override;
    void refreshFromTree (const juce::ValueTree& unitTree) override;
    void setPowered (bool on) override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void layoutNoteEchoControls();

    // Sync on shows the synced delay box, off the free one.
    void onSyncStateChanged();
    // Repeats + 1 steps are live.
    void onRepeatChanged();

    KwShared<KwCLAF_MinMaxNumbBoxSlider> boxLook;
    KwShared<KwCLAF_SyncButton> syncLook;
    juce::Rectangle<double> boxArea;
    NoteEcho_StepCtrlPanel stepRows;
    juce::Label delayLabel;
    juce::Slider delayBox, delayFreeBox;
    juce::TextButton syncButton;
    juce::Label offsetLabel;
    juce::Slider offsetBox;
    juce::Label repeatLabel;
    juce::Slider repeatBox;
    juce::Label pitchLabel;
    juce::Slider pitchBox;
    std::vector<std::unique_ptr<juce::SliderParameterAttachment>> boxAttachments;
    std::unique_ptr<juce::ButtonParameterAttachment> syncAttachment;

private:
    MidiFxNoteEchoData* dataModel = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwMidiFX_NoteEcho)
};
