#pragma once
#include "editor/DdMidiFileItem.h"
#include "editor/KwDisplayFrames.h"
#include "plugin/KwEditorModel.h"
#include "editor/RecLengKnob.h"
#include "lookandfeel/KwCLAF_MenuLabels.h"
#include "lookandfeel/KwCLAF_NumberBoxes.h"
#include "lookandfeel/KwCLAF_SymbolButtons.h"
#include "lookandfeel/KwMarlune2_GuiBase.h"

// The MIDI recorder's panel in the effect rack: the arm button, the record length and,
// once a take is ready, the icon to drag it out as a MIDI file. It learns that the audio
// thread cleared the armed flag (a take ended) only by reading it on the editor's frames.
class KwMarl2_RecorderPanel : public KwMarlune2_GuiBase,
                              public juce::DragAndDropContainer
{
public:
    // Binds the knob to record_leng (with the parameters' undo manager) and its text.
    explicit KwMarl2_RecorderPanel (KwEditorModel& model);
    ~KwMarl2_RecorderPanel() override;

    void mouseDown (const juce::MouseEvent&) override {}
    void paint (juce::Graphics&) override;
    void resized() override { computeLayout(); }
    void computeLayout() override;
    void handleAsyncUpdate() override;
    void valueChanged (juce::Value&) override;

    // One frame's read of the armed flag, while a take is followed: once the audio thread
    // has cleared it, the button goes off and a finished take is offered.
    void followTake();
    bool isFollowingTake() const noexcept { return followingTake; }

    juce::TextButton& getRecordButton() noexcept { return recordButton; }
    RecLengKnob& getLengthKnob() noexcept { return knob; }
    DdMidiFileItem& getDragIcon() noexcept { return dragIcon; }
    juce::Label& getHint() noexcept { return hint; }

    // Frames between reads of the armed flag: 300 ms on a 60 Hz display; the end of a take
    // needs no quicker answer.
    static constexpr int kTakeFrames = 18;

    KwShared<KwCLAF_SecLabel4> labelLook;
    KwShared<KwCLAF_RecButton> buttonLook;
    KwShared<KwCLAF_NumbBoxSliderNoLabel> knobLook;

private:
    void recordButtonClicked();
    void showDragIconIfTakeReady();
    void followRecordingState();

    juce::Label title, lengthLabel, hint;
    juce::TextButton recordButton;
    RecLengKnob knob;
    DdMidiFileItem dragIcon;
    juce::Value recordingState;
    KwEditorModel& model;
    std::unique_ptr<juce::SliderParameterAttachment> lengthAttachment;
    bool followingTake = false;
    KwDisplayFrames::Subscription frames { *this, kTakeFrames, [this] { followTake(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwMarl2_RecorderPanel)
};
