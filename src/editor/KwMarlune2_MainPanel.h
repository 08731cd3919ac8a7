#pragma once
#include "plugin/KwEditorModel.h"
#include "editor/KwMarlune2_BottomPanel.h"
#include "editor/KwMarlune2_MenuPanel.h"
#include "editor/KwMarl2_SeqModeMainPanel.h"
#include "editor/midifx/KwMidiFX_MainPanel.h"
#include "lookandfeel/KwMarlune2_GuiBase.h"

#include <array>

// The editor's only content: from top to bottom the top bar, the sequencer area, and the
// bottom area of the effect rack (with the recorder) and the info bar, which the top bar's
// "Bottom" button hides and shows. It also mirrors the active Scale effect, so the sequencer
// pages can name pitch steps after it.
class KwMarlune2_MainPanel : public KwMarlune2_GuiBase
{
public:
    explicit KwMarlune2_MainPanel (KwEditorModel& model);
    ~KwMarlune2_MainPanel() override;

    void paint (juce::Graphics&) override;
    void resized() override { computeLayout(); }
    void computeLayout() override;
    void timerCallback (int timerId) override;

    // The Scale effect's root shift, root (0..11) and note map (entry i the pitch class that
    // pitch class i becomes, -1 removed). The pages' note names follow 100 ms later.
    void setScaleMirror (bool rootShift, int root, const std::array<int, 12>& map);
    // The name of a pitch step (0..12) under the scale mirrored by the main panel above
    // asking; without one the step's own name. "--" for a removed note.
    static juce::String pitchStepNoteName (double step, const juce::Component* asking);

    bool isBottomAreaShown() const;

    KwMarlune2_MenuPanel& getTopBar() noexcept { return topBar; }
    KwMarlune2_BottomPanel& getInfoBar() noexcept { return infoBar; }
    KwMidiFX_MainPanel& getRack() noexcept { return rack; }
    KwMarl2_SeqModeMainPanel* getSequencerArea() const noexcept { return sequencerArea.get(); }

    // What the last layout gave the top bar, the sequencer area and the rack.
    juce::Rectangle<int> topBarArea, sequencerAreaBounds, rackArea;

    enum TimerIds { noteNameTimer = 0 };

private:
    KwEditorModel& model;
    KwMidiFX_MainPanel rack;
    KwMarlune2_BottomPanel infoBar;
    KwMarlune2_MenuPanel topBar;
    juce::ValueTree uiState;
    bool mirrorRootShift = false;
    int mirrorRoot = 0;
    std::array<int, 12> mirrorMap { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 };
    std::unique_ptr<KwMarl2_SeqModeMainPanel> sequencerArea;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwMarlune2_MainPanel)
};
