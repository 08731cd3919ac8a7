/*
 * Draws and edits a table that gives each of twelve input columns one output row or none, and
 * passes every change on. parseScaleMap takes a map in as text, while mouseDown and resetScaleMap
 * change the entries directly and store them through formatScaleMap; each of these routes also
 * publishes to the main panel. Painting only uses paths built beforehand: resized computes the
 * cells, the path builders read them, and a builder does nothing until the cells exist. A new root
 * rebuilds the shading, a new entry the lit cells.
 */
#include "MapEditor.h"
#include "KwMidiFX_Scaler.h"
#include "KwMidiFxRackQuery.h"
#include "lookandfeel/KwColourShades.h"
#include "render/KwWidgetBuffer.h"
#include "editor/KwMarlune2_MainPanel.h"
#include "midifx/MidiFxScaleData.h"

namespace
{
const juce::Identifier& scaleMapProp() { static const juce::Identifier i ("scale_map"); return i; }

// Folds the number into 0..11 first; the added 12 covers C++'s negative remainders, so -1 becomes
// 11 and 13 becomes 1.
constexpr bool isBlackKey (int pitchClass) noexcept
{
    constexpr bool black[12] = { false, true, false, true, false, false, true, false, true, false, true, false };
    return black[((pitchClass % 12) + 12) % 12];
}
}

MapEditor::MapEditor (juce::ValueTree tree, MidiFxScaleData* data)
    : scaleTree (std::move (tree)), scaleData (data)
{
    for (int j = 0; j < numColumns; ++j)
    {
        columnBlackMask[(size_t) j] = isBlackKey (j);
        // Indexed by root, then row. The sum j + k reaches 23 and wraps, so row 12 always has the
        // colour of row 0.
        for (int k = 0; k < numRows; ++k)
            rowBlackMasks[(size_t) j][(size_t) k] = isBlackKey (j + k);
    }

    auto text = ScaleMapText::identityText();
    if (scaleTree.isValid() && scaleTree.hasProperty (scaleMapProp()))
        text = scaleTree.getProperty (scaleMapProp()).toString();
    // There are no cells and no parent yet, so this call only loads the entries, the model and the
    // tree. The paths follow in resized, the publishing in the posted call below.
    parseScaleMap (text);

    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    setOpaque (true);
    // Every change of the map or its root repaints, so the grid may draw from a picture.
    kwpaint::bufferToImage (*this);

    // Once the editor holds us, the main panel learns the map; skipped when we are gone.
    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<MapEditor> (this)]
    {
        if (safe != nullptr)
            safe->publishScaleToMainPanel();
    });
}

MapEditor::~MapEditor()
{
    // The map is kept; nothing is published, the panels around may already be going.
    if (scaleTree.isValid())
        scaleTree.setProperty (scaleMapProp(), ScaleMapText::write (mapEntries), nullptr);
}

juce::Rectangle<double> MapEditor::getCellRect (int column, int row) const
{
    if (! hasAllCells() || column < 0 || column >= numColumns || row < 0 || row >= numRows)
        return {};
    // Cells lie column by column, thirteen to a column, in the order resized adds them: column 2,
    // row 3 is index 29.
    return cellRects[(size_t) (column * numRows + row)];
}

//==============================================================================
void MapEditor::parseScaleMap (const juce::String& text)
{
    // An empty text skips to the repaint and the publishing, so the main panel still gets the
    // entries in force.
    if (text.isNotEmpty())
    {
        mapEntries = ScaleMapText::read (text);
        if (scaleData != nullptr)
            scaleData->setScaleMapText (text);
        buildHighlightPath();
        buildValuePath();
        if (scaleTree.isValid())
            scaleTree.setProperty (scaleMapProp(), text, nullptr);
    }
    repaint();
    publishScaleToMainPanel();
}

void MapEditor::formatScaleMap()
{
    // The tree tells its listeners (the processor among them) only when the text changed.
    if (scaleTree.isValid())
        scaleTree.setProperty (scaleMapProp(), ScaleMapText::write (mapEntries), nullptr);
    publishScaleToMainPanel();
}

void MapEditor::setMapRoot (int root)
{
    // rootIndex selects a row of rowBlackMasks, so it has to stay within 0..11. The entries do not
    // depend on it, and neither the tree nor the main panel is told here.
    rootIndex = juce::jlimit (0, 11, root);
    buildHighlightPath();
    repaint();
}

void MapEditor::resetScaleMap()
{
    mapEntries = identityEntries;
    // Rebuilt here because formatScaleMap only stores and publishes.
    buildValuePath();
    formatScaleMap();
    repaint();
}

void MapEditor::refreshScaleMapFromTree()
{
    // A tree without scale_map gives the identity map, whereas a stored empty text leaves the
    // present entries.
    parseScaleMap (scaleTree.getProperty (scaleMapProp(), ScaleMapText::identityText()).toString());
}

void MapEditor::publishScaleToMainPanel()
{
    auto* main = findParentComponentOfClass<KwMarlune2_MainPanel>();
    if (main == nullptr)
        return;

    const auto* rack = findParentComponentOfClass<KwMidiFxRackQuery>();
    // The power is read at this moment only, so switching the unit on or off reaches the main
    // panel with the next publish.
    if (rack != nullptr && rack->hasPoweredUnit (MidiFxType::scale))
    {
        const auto* unit = findParentComponentOfClass<KwMidiFX_Scaler>();
        main->setScaleMirror (unit != nullptr && unit->isRootShifted(), unit != nullptr ? unit->getRoot() : 0, mapEntries);
    }
    else
    {
        main->setScaleMirror (false, 0, identityEntries);
    }
}

//==============================================================================
void MapEditor::resized()
{
    // The loop below appends, so the old cells must go first: a second layout would otherwise
    // leave 312 cells, and hasAllCells expects exactly 156.
    cellRects.clear();
    const int w = getWidth(), h = getHeight();
    // One pixel on each side is left for the frame. At 122 by 132 a cell is 10 by 10: row 0 starts
    // at y 121, row 12 at y 1, and column 0 ends at x 11.
    const double cw = (double) juce::jmax (w - 2, 0) / numColumns;
    const double ch = (double) juce::jmax (h - 2, 0) / numRows;

    for (int c = 0; c < numColumns; ++c)
    {
        for (int r = 0; r < numRows; ++r)
            cellRects.emplace_back (1.0 + c * cw, 1.0 + (12 - r) * ch, cw, ch);
        columnRightEdges[(size_t) c] = 1.0 + (c + 1) * cw;
    }

    if (w > 0 && h > 0)
    {
        buildGridPath();
        buildHighlightPath();
        buildValuePath();
    }
}

void MapEditor::buildGridPath()
{
    if (! hasAllCells())
        return;

    juce::Path p;
    p.addRectangle (1.0f, 1.0f, (float) juce::jmax (getWidth() - 2, 0), (float) juce::jmax (getHeight() - 2, 0));

    const auto left = (float) cellRects.front().getX();
    const auto right = (float) getCellRect (11, 0).getRight();
    // Stops one short because the top of row 12 is already the frame's edge; the column loop
    // leaves out its last right edge for the same reason.
    for (int r = 0; r < numRows - 1; ++r)
    {
        const auto y = (float) getCellRect (0, r).getY();
        p.addLineSegment ({ left, y, right, y }, 0.5f);
    }

    const auto bottom = (float) getCellRect (0, 0).getBottom();
    const auto top = (float) getCellRect (0, 12).getY();
    for (int c = 0; c < numColumns - 1; ++c)
    {
        const auto x = (float) columnRightEdges[(size_t) c];
        p.addLineSegment ({ x, bottom, x, top }, 0.5f);
    }
    gridPath = p;
}

void MapEditor::buildHighlightPath()
{
    if (! hasAllCells())
        return;

    juce::Path p;
    const auto& rowMask = rowBlackMasks[(size_t) rootIndex];
    for (int c = 0; c < numColumns; ++c)
    {
        // A cell is shaded only where both its column and its row are black keys counted from the
        // root. With root 2, columns 1, 4, 6, 8 and 11 pass, and so do rows 1, 4, 6, 8 and 11.
        if (! columnBlackMask[(size_t) ((c + rootIndex) % 12)])
            continue;
        for (int r = 0; r < numRows; ++r)
            if (rowMask[(size_t) r])
                p.addRectangle (getCellRect (c, r).toFloat());
    }
    highlightPath = p;
}

void MapEditor::buildValuePath()
{
    if (! hasAllCells())
        return;

    juce::Path p;
    for (int c = 0; c < numColumns; ++c)
    {
        const int e = mapEntries[(size_t) c];
        if (e < 0)
            continue;
        // An entry above 12 has no cell of its own and is drawn in the top row. The inset of one
        // pixel keeps the lines around the cell visible, so a 10 by 10 cell is lit 8 by 8.
        const auto cell = getCellRect (c, juce::jmin (e, 12));
        p.addRectangle ((float) cell.getX() + 1.0f, (float) cell.getY() + 1.0f,
                        (float) juce::jmax (0.0, cell.getWidth() - 2.0),
                        (float) juce::jmax (0.0, cell.getHeight() - 2.0));
    }
    valuePath = p;
}

void MapEditor::paint (juce::Graphics& g)
{
    const auto base = palette->getColour (111);
    // Has to cover the whole area, since the constructor declared the component opaque.
    g.fillAll (base);

    if (! gridPath.isEmpty())
    {
        g.setColour (kwshade::lighten (base, 0.7692308f));
        g.strokePath (gridPath, juce::PathStrokeType (0.7f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }
    // The order of the layers matters: the shading covers the grid lines inside its cells, and the
    // lit cells go over both.
    if (! highlightPath.isEmpty())
    {
        g.setColour (kwshade::darken (base, 0.5555556f));
        g.fillPath (highlightPath);
    }
    if (! valuePath.isEmpty())
    {
        auto colour = kwshade::lighten (base, 0.2857143f);
        if (! isEnabled())
            colour = kwshade::darken (colour, 1.0f / 1.43f);
        g.setColour (colour);
        g.fillPath (valuePath);
    }
}

void MapEditor::mouseDown (const juce::MouseEvent& e)
{
    if (cellRects.empty())
        return;

    const auto pos = e.getPosition();
    const double x = pos.x, y = pos.y;
    // Picks a half first, so at most six edges are compared. At width 122, edge 5 is 61: a press
    // at x 45 searches columns 0 to 5 and stops at column 4, whose edge is 51.
    const int first = x <= columnRightEdges[5] ? 0 : 6;

    int column = -1;
    for (int c = first; c < first + 6; ++c)
        if (columnRightEdges[(size_t) c] >= x) { column = c; break; }

    if (column >= 0)
    {
        for (int r = numRows - 1; r >= 0; --r)
        {
            const auto cell = getCellRect (column, r);
            // The column was chosen by its right edge alone, so this test also rejects presses on
            // the border around the cells.
            if (x >= cell.getX() && x < cell.getRight() && y >= cell.getY() && y < cell.getBottom())
            {
                auto& entry = mapEntries[(size_t) column];
                // With row 7 lit, a press on row 7 stores -1 and a press on row 4 stores 4; the
                // column holds a single entry, so the old row needs no clearing.
                entry = entry == r ? -1 : r;
                buildValuePath();
                repaint();
                break;
            }
        }
    }
    // Runs even when no cell was hit; the text is then unchanged and the tree stays silent, but
    // the main panel is told again.
    formatScaleMap();
}
