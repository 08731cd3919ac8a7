#pragma once
#include "editor/KwEditorModel.h"
#include "lookandfeel/KwMarlune2_GuiBase.h"

// The sequencer area below the top bar: the control and clock panels, the six sequencer
// pages, the type selector, the bottom-page selector and the bottom pages, and the floating
// modulation window. For now a placeholder of the right size that keeps the hooks the
// editor shell calls; the sequencer-area work fills it in.
class KwMarl2_SeqModeMainPanel : public KwMarlune2_GuiBase
{
public:
    KwMarl2_SeqModeMainPanel (KwEditorModel& model, int colourSlot);
    ~KwMarl2_SeqModeMainPanel() override;

    void paint (juce::Graphics&) override;
    void resized() override { computeLayout(); }
    void refreshPaletteColours() override;

    // Makes bottom page index (clamped to 0..3: "Mod", "Snap", "Trig Mode", "Midi Map") the
    // shown one and keeps it in the UI state as "modsnapwndw".
    void selectBottomPage (int index);
    int getShownBottomPage() const noexcept { return shownBottomPage; }

    // Hooks of the editor shell, empty until the pages exist:
    // the Hexa page's pitch knobs name their steps again (after a scale change or a page switch);
    void refreshSequencerNoteNames() {}
    // the floating modulation editors clear their envelopes (initialise-all);
    void resetFloatingUnitEnvelopes() {}
    // after a state load: the floating modulation editors refresh 30 ms later and the macro
    // buttons read their modes again.
    void refreshAfterStateLoad() {}

    KwEditorModel& getModel() noexcept { return model; }

private:
    KwEditorModel& model;
    juce::ValueTree uiState;
    int shownBottomPage = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwMarl2_SeqModeMainPanel)
};
