#pragma once

#include "EnvControlPoint.h"
#include "lookandfeel/KwMarlune2_GuiBase.h"
#include "modulation/ModParamBlocks.h"

#include <vector>

// The envelope's drawing field: the points, the curve through them, the sampling of the
// curve into the engine's 1024-value table (100 ms after the last repaint) and the store
// of the page state into the unit's envelope tree (200 ms after that).
class KwPLX_EnvPointsControlField : public KwMarlune2_GuiBase,
                                    public juce::ComponentListener
{
public:
    explicit KwPLX_EnvPointsControlField (PlxEnvTableShare& record);
    ~KwPLX_EnvPointsControlField() override;

    static constexpr int tableSize = PlxEnvTableShare::kTableSize;
    static constexpr int sampleTimer = 0, storeTimer = 1;
    static constexpr int sampleDelayMs = 100, storeDelayMs = 200;

    void resetPlxEnvelopeToInit();
    void randomizePlxEnvelope();
    void shiftPlxEnvelope (bool left);
    void writePointsToTree();
    // Far more than anyone draws; every repaint and drag step costs per point.
    static constexpr int maxPoints = 256;
    // Nothing happens for a missing element. An element without (usable) points gives the
    // initial point, so the envelope never runs empty. Takes the first maxPoints usable
    // points and gives how many more there were.
    int loadPointsFromXml (const juce::XmlElement* xml);
    // An envelope document from the clipboard; anything else changes nothing. The error
    // message is the user's notice: a refusal, or the points left out of a pasted one.
    juce::Result loadPointsFromText (const juce::String& text);
    void reloadPlxEnvelopeFromState();
    std::unique_ptr<juce::XmlElement> createPlxPresetXml (const juce::String& name);
    juce::String createPlxPresetText (const juce::String& name);

    // The curve of the current points (sorts them first), as paint draws it.
    juce::Path buildCurvePath();
    // Samples the last painted curve into the table and hands it to the engine.
    void sampleEnvelopeTable();
    const std::vector<float>& getEnvelopeTable() const noexcept { return envelopeTable; }

    int getNumPoints() const noexcept { return points.size(); }
    EnvControlPoint* getPoint (int i) const noexcept { return points[i]; }
    // A point at these factors, as a load makes it.
    EnvControlPoint& addPoint (float x, float y, bool isBreak);
    int getPointSize() const noexcept { return pointSize; }

    juce::Value& getPresetNameValue() noexcept { return presetNameValue; }
    PlxEnvTableShare& getRecord() noexcept { return record; }
    juce::ValueTree getEnvelopeTree() const { return envelopeTree; }

    void applyMainColour (const juce::Colour&) override;
    void computeLayout() override;
    void resized() override;
    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override {}
    void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;
    void timerCallback (int timerId) override;

private:
    void placePoints();
    void renderGridImage();
    void clearPoints();
    void setFactorsFromCentre (EnvControlPoint& p, float cx, float cy) const;
    void writeTreeLocked (const juce::XmlElement* attributesFrom);

    PlxEnvTableShare& record;
    juce::ValueTree envelopeTree;
    juce::OwnedArray<EnvControlPoint> points;
    juce::CriticalSection pointLock;
    std::vector<float> envelopeTable;
    juce::Value presetNameValue;
    int pointSize = 1;
    float lineThickness = 1.0f;
    juce::Path curvePath, closedCurve, mainGrid, fineGrid;
    juce::Image gridImage;
    juce::Random random;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwPLX_EnvPointsControlField)
};
