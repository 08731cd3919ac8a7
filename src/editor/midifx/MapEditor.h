#pragma once
#include "lookandfeel/KwMarlune2_GuiBase.h"
#include "midifx/ScaleMapText.h"

#include <array>
#include <vector>

class MidiFxScaleData;

// The Scale unit's map, drawn as twelve input columns by thirteen output rows with one lit
// cell per column; a click sets, moves or (on the lit cell) removes a column's entry. It
// keeps scale_map of the "scale" tree and the Scale model up to date and tells the main
// panel the map in use, so pitch names follow it. Message thread only.
class MapEditor : public KwMarlune2_GuiBase
{
public:
    using Entries = ScaleMapText::Entries;

    MapEditor (juce::ValueTree scaleTree, MidiFxScaleData* scaleData);
    ~MapEditor() override;

    // Applies a map text (an empty one changes nothing) and stores it unchanged.
    void parseScaleMap (const juce::String& text);
    // Writes the entries into scale_map and publishes.
    void formatScaleMap();
    // The root (0..11, callers clamp) only moves the shading.
    void setMapRoot (int root);
    void resetScaleMap();
    // After the plug-in state was replaced: shows the stored map.
    void refreshScaleMapFromTree();
    // The main panel gets this map, root and shift while a powered Scale unit is in the
    // rack, the identity map otherwise.
    void publishScaleToMainPanel();

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    const Entries& getMapEntries() const noexcept { return mapEntries; }
    int getRootIndex() const noexcept { return rootIndex; }
    // Column 0..11, row 0 (bottom) .. 12 (top); empty before the first layout.
    juce::Rectangle<double> getCellRect (int column, int row) const;

    static constexpr int numColumns = 12, numRows = 13;

private:
    void buildGridPath();
    void buildHighlightPath();
    void buildValuePath();
    bool hasAllCells() const noexcept { return cellRects.size() == (size_t) (numColumns * numRows); }

    Entries mapEntries = ScaleMapText::identity();
    const Entries identityEntries = ScaleMapText::identity();
    int rootIndex = 0;
    std::vector<juce::Rectangle<double>> cellRects;
    std::array<double, numColumns> columnRightEdges {};
    std::array<std::array<bool, numRows>, numColumns> rowBlackMasks {};
    std::array<bool, numColumns> columnBlackMask {};
    juce::Path gridPath, highlightPath, valuePath;
    juce::ValueTree scaleTree;
    MidiFxScaleData* scaleData = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MapEditor)
};
