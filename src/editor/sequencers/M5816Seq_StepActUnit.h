#pragma once

#include "KwSeqPageShared.h"
#include "lookandfeel/KwCLAF_MenuLabels.h"
#include "lookandfeel/KwComboBox.h"
#include "lookandfeel/KwMarlune2_GuiBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

// How one step is divided: its count ("/4".."x4", item ids 1..7) and its sub-steps, each on
// or off, neighbours joined or not. The unit keeps the count box and the seven switches
// hidden (they carry the step's parameters) and draws them; a press opens the Step Action
// Editor at the unit, whose controls edit the unit's.
class M5816Seq_StepActUnit : public KwMarlune2_GuiBase
{
public:
    class StepActPopupWndw;

    explicit M5816Seq_StepActUnit (int stepIndex);
    ~M5816Seq_StepActUnit() override;

    // Count box to m5816_scount<n>, switches to m5816_step<n>_subonoff<j> / _subconnect<j>.
    void attachUnitParameters (juce::AudioProcessorValueTreeState& state);

    StepActRecord readRecord() const;
    // With notification, so the parameters follow; the unit redraws at once.
    void writeRecord (const StepActRecord& record);

    // The editor in a call-out box pointing at the unit; null when it cannot be shown.
    juce::CallOutBox* openStepActEditor();

    // "Count /4" .. "Count x4" for item ids 1..7 (0 reads as 1).
    static juce::String unitText (int itemId);
    static int subStepCount (int itemId);
    static void addStepCountItems (juce::ComboBox& box);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void refreshPaletteColours() override;
    void timerCallback (int id) override;
    void buttonClicked (juce::Button*) override;
    void comboBoxChanged (juce::ComboBox*) override;

    KwComboBox& getStepCountBox() noexcept { return stepCount; }
    juce::TextButton& getSubSwitch (int j) noexcept { return subSwitches[(size_t) juce::jlimit (0, 3, j)]; }
    juce::TextButton& getConnectSwitch (int j) noexcept { return connectSwitches[(size_t) juce::jlimit (0, 2, j)]; }
    juce::Colour getBackground() const noexcept { return panelColour; }

    const int stepIndex;
    juce::Path shape;
    juce::Rectangle<int> textArea, stripArea;
    juce::Array<juce::Rectangle<double>> subStepRects;

private:
    KwComboBox stepCount;
    std::array<juce::TextButton, 4> subSwitches;
    std::array<juce::TextButton, 3> connectSwitches;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> countAttachment;
    juce::OwnedArray<juce::AudioProcessorValueTreeState::ButtonAttachment> switchAttachments;
    juce::Image stripImage;
    juce::CriticalSection unitLock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (M5816Seq_StepActUnit)
};

// The strip of sub-steps of a count with n sub-steps: runs of joined sub-steps are one box,
// on or off as their first sub-step; with one sub-step its box is filled whatever its switch.
// Drawn over the whole image in colour (the image is first filled with background).
void renderStepActStrip (juce::Image& image, juce::Colour background, const juce::Array<juce::Rectangle<double>>& rects,
                         const std::array<bool, 4>& on, const std::array<bool, 3>& connect);

// Shared set-up of the unit's and the editor's switches.
void setUpStepActSwitch (juce::TextButton& b, bool connect, juce::Colour base);

// The enlarged editor of one step.
class M5816Seq_StepActUnit::StepActPopupWndw : public KwMarlune2_GuiBase
{
public:
    StepActPopupWndw (int colourSlot, M5816Seq_StepActUnit& owner);
    ~StepActPopupWndw() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback (int id) override;

    KwShared<KwCLAF_ParamLabel> labelLook;
    KwShared<KwCLAF_SeqStepMenu> menuLook;
    KwShared<KwCLAF_StepActButton> switchLook;
    KwShared<KwCLAF_CloseButton> closeLook;

    juce::Label title, countLabel;
    KwComboBox stepCount;
    std::array<juce::TextButton, 4> subSwitches;
    std::array<juce::TextButton, 3> connectSwitches;
    juce::TextButton closeButton;

    juce::Array<juce::Rectangle<double>> stripRects;
    juce::Rectangle<int> stripArea;

private:
    // Copies the editor's controls into the unit's, with notification.
    void pushToOwner();

    juce::Component::SafePointer<M5816Seq_StepActUnit> owner;
    std::array<bool, 4> onStates {};
    std::array<bool, 3> connectStates {};
    juce::Image stripImage;
    juce::CriticalSection editorLock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StepActPopupWndw)
};
