#pragma once

#include "KwMidiFxPanelBase.h"
#include "VeloShapePanel.h"
#include "editor/modulation/KwModulatableNumbBox.h"

#include <array>

class MidiFxVeloData;

// The Velocity unit: the curve editor on the left, the "Rnd" box and the target velocity
// range ("Hi", "Lo") at the right. The table the curve editor samples reaches the
// Velocity model through timer 0. Message thread only.
class KwMidiFX_Velo : public KwMidiFxPanelBase
{
public:
    using Table = KwEnvPointsControlField::Table;
    enum TimerIds { handOverTimer = 0 };

    explicit KwMidiFX_Velo (KwEditorModel& model);
    ~KwMidiFX_Velo() override;

    // Power to "fx_vel_onoff", the boxes and their slots to their parameters, then the power state.
    void attachVelocityParameters();

    void resetToDefaults() override;
    void storeStateToTree (juce::ValueTree& parent) override;
    void refreshFromTree (const juce::ValueTree& unitTree) override;
    void setPowered (bool on) override;
    std::unique_ptr<juce::XmlElement> createPresetXml (const juce::String& name) override;

    // From the curve field after each sampling: kept, and handed over 10 ms later.
    void receiveCurveTable (const Table& table);
    void timerCallback (int timerId) override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void layoutVelocityPanel();

    KwEnvPointsControlField& getCurveField() noexcept { return curveArea.getField(); }

    VeloShapePanel curveArea;
    juce::Label rndLabel, rangeLabel;
    KwModulatableNumbBox rndBox { "----", 2 }, hiBox { "----", 2 }, loBox { "----", 2 };
    juce::Label hiLabel, loLabel;
    std::array<juce::Label, 2> helpLabels;
    Table pendingCurveTable {};
    juce::Path rangeBoxesPath;

private:
    // The data model's tree with the curve as its last child and the header state.
    juce::ValueTree copyUnitTreeWithCurve();

    juce::ValueTree curveTree;
    juce::UndoManager* undoManager;
    MidiFxVeloData& veloData;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwMidiFX_Velo)
};
