#pragma once

#include "KwPLX_EnvPointsControlField.h"
#include "KwPLX_PosBar.h"
#include "lookandfeel/KwMod2_CLAF_LabelsMenus.h"

// The envelope editor area: the drawing field, the position bar above it and two help
// lines below.
class KwPLX_EnvPanel : public KwMarlune2_GuiBase
{
public:
    explicit KwPLX_EnvPanel (PlxEnvTableShare& record);
    ~KwPLX_EnvPanel() override;

    KwPLX_EnvPointsControlField& getField() noexcept { return field; }
    KwPLX_PosBar& getPosBar() noexcept { return posBar; }
    juce::Value& getPositionValue() noexcept { return posBar.getPositionValue(); }
    juce::Value& getPresetNameValue() noexcept { return field.getPresetNameValue(); }
    juce::Label& getHelpLabel (int i) noexcept { return helpLabels[(size_t) juce::jlimit (0, 1, i)]; }

    void setMainColour (const juce::Colour&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void computeLayout() override;

    KwShared<KwMod2_CLAF_DescriptLabel> descriptLabelLook;

private:
    KwPLX_EnvPointsControlField field;
    KwPLX_PosBar posBar;
    std::array<juce::Label, 2> helpLabels;
    juce::Rectangle<int> fieldArea, barArea;
    std::array<juce::Rectangle<int>, 2> labelAreas;
};

// Moves every point by 1 % of the loop: direction 1 left, 0 right.
void shiftEnvelopePoints (KwPLX_EnvPanel& editor, int direction);
