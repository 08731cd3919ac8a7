#pragma once
#include "KwEnvPointsControlField.h"

// The velocity curve's grid (quarters and sixteenths) with the curve field on top. The
// grid is drawn once per resize into an image. While disabled (unit off) only the grid
// shows. Message thread only.
class VeloShapePanel : public KwMarlune2_GuiBase
{
public:
    VeloShapePanel (juce::ValueTree curveTree, juce::UndoManager* undoManager);

    void paint (juce::Graphics&) override;
    void resized() override;
    void enablementChanged() override;

    KwEnvPointsControlField& getField() noexcept { return field; }
    juce::Rectangle<int> getFieldArea() const noexcept { return fieldArea; }

private:
    void renderGridImage();

    KwEnvPointsControlField field;
    juce::Rectangle<int> fieldArea;
    juce::Rectangle<float> fieldAreaExact;
    juce::Path coarsePath, finePath;
    juce::Image gridImage;
    juce::CriticalSection imageLock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeloShapePanel)
};
