#pragma once
#include "ControlPoint.h"
#include "MyConstrainer.h"
#include "lookandfeel/KwMarlune2_GuiBase.h"

#include <array>

// The velocity curve's field: right-click a blank to add a break point, right-click an
// inner point to make it a curve point and again to delete it, drag points with the left
// button (the end points only vertically). The points live in the curve tree, edited in
// place through the undo manager; 300 ms after the last repaint the drawn curve is sampled
// into a 1024-value table and handed to the Velocity unit around it. x is the input
// velocity, y from the top the output velocity (top = 1). Message thread only.
class KwEnvPointsControlField : public KwMarlune2_GuiBase,
                                public juce::ComponentListener,
                                public juce::SettableTooltipClient
{
public:
    static constexpr int tableSize = 1024;
    using Table = std::array<float, tableSize>;
    enum TimerIds { samplingTimer = 0 };

    KwEnvPointsControlField (juce::ValueTree curveTree, juce::UndoManager* undoManager);
    ~KwEnvPointsControlField() override;

    // Shows the tree's points. Values are clamped into the field, the end points sit on the
    // edges as break points; a tree with fewer than two points gets the default curve.
    void rebuildPointsFromTree();
    // The straight default curve, in the editor and the tree.
    void resetCurveToDefault();
    void applyMainColour (const juce::Colour& colour) override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override {}
    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback (int timerId) override;
    void componentMovedOrResized (juce::Component&, bool, bool) override { repaint(); }

    int getNumPoints() const noexcept { return points.size(); }
    ControlPoint* getPoint (int index) const noexcept { return points[index]; }
    int getDraggedPointRole() const noexcept { return draggedRole; }
    const Table& getCurveTable() const noexcept { return curveTable; }
    const juce::Path& getCurvePath() const noexcept { return curvePath; }
    int getPointSize() const noexcept { return pointSize; }

private:
    ControlPoint* makePoint (float x, float y, bool isBreak, int role);
    void layoutPoints();
    void sortPoints();
    void buildCurvePath();
    void renderCurveTable();
    void handOverCurveTable();
    void buildDefaultCurve();
    ControlPoint* findPointAt (juce::Point<int> pos) const;
    void addPointAt (juce::Point<int> pos);
    void demoteOrDeletePoint (ControlPoint& point);
    void storeDraggedPoint();
    void deleteAllPoints();

    juce::OwnedArray<ControlPoint> points;
    juce::ValueTree curveTree;
    juce::UndoManager* undoManager = nullptr;
    ControlPoint* draggedPoint = nullptr;
    int draggedIndex = -1;
    int draggedRole = ControlPoint::innerPoint;
    juce::CriticalSection fieldLock;
    int pointSize = 0;
    float thickness = 1.0f;
    juce::Path curvePath, sampledPath;
    Table curveTable {};
    juce::ComponentDragger dragger;
    MyConstrainer constrainer { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwEnvPointsControlField)
};
