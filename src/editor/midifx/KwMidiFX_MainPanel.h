#pragma once
#include "editor/KwEditorModel.h"
#include "lookandfeel/KwMarlune2_GuiBase.h"

// The MIDI-effect rack with the recorder panel, in the bottom area. For now a placeholder
// of the right size that keeps the hooks the editor shell calls; the rack work fills it in.
class KwMidiFX_MainPanel : public KwMarlune2_GuiBase
{
public:
    explicit KwMidiFX_MainPanel (KwEditorModel& model);
    ~KwMidiFX_MainPanel() override;

    void paint (juce::Graphics&) override;
    void resized() override { computeLayout(); }

    // Hooks of the editor shell, empty until the rack exists:
    // initialise-all: every unit back to its defaults and out of the rack, unless the rack is locked;
    void clearRackUnlessLocked() {}
    // after a state load: the units show the loaded curves, maps and titles.
    void refreshRackUnitDisplays() {}

    KwEditorModel& getModel() noexcept { return model; }

private:
    KwEditorModel& model;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwMidiFX_MainPanel)
};
