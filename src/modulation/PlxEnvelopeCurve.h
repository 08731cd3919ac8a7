#pragma once
#include "ModParamBlocks.h"
#include <juce_graphics/juce_graphics.h>
#include <juce_data_structures/juce_data_structures.h>
#include <array>
#include <vector>

// The envelope's curve through its points, as its editor draws it, and the sampling of
// that curve into the engine's 1024-value loop table. The editor builds it from the points
// where they sit on screen; the engine side builds it from the stored factors placed in a
// field of the editor's own size, so an envelope plays the same with or without an editor.
// Message thread only (builds paths).
namespace PlxEnvelopeCurve
{
    constexpr int kTableSize = PlxEnvTableShare::kTableSize;
    using Table = std::array<float, kTableSize>;

    // The field the stored points are placed in: the editor's field at scale 1.
    constexpr int kFieldWidth = 698, kFieldHeight = 191;

    // A point's side in a field of this height.
    int pointSizeFor (int fieldHeight) noexcept;

    // A point's bounds in the field, from its factors (y from the top edge).
    juce::Rectangle<int> placePoint (float xFactor, float yFactor, int fieldWidth, int fieldHeight, int pointSize) noexcept;

    // The x the points are put in order by, left to right.
    inline int orderX (const juce::Rectangle<int>& r) noexcept { return r.getX() + r.getWidth() / 2; }

    struct PlacedPoint
    {
        juce::Rectangle<int> bounds;
        bool isBreak = true;
    };

    // The open curve through points already in orderX order: from below the bottom-left
    // corner, through the points (break points as corners, curve points bending it), to
    // below the bottom-right corner.
    juce::Path buildCurve (const std::vector<PlacedPoint>& ordered, int fieldWidth, int fieldHeight);

    // The closed curve's height at 1024 evenly spaced x positions, as 0..1 (1 at the top).
    void sampleCurve (const juce::Path& closedCurve, float fieldWidth, float fieldHeight, Table& table);

    // The table of an envelope tree (children with "xfactor", "yfactor", "breakflag").
    // False, table untouched, for a tree without children. Children without a usable
    // position are skipped; when none is left the curve is the initial flat line at 0.
    bool sampleTree (const juce::ValueTree& envelopeTree, Table& table);

    // Installs into both of the record's tables the table of its envelope tree, as an editor
    // of those points would sample it; no editor needed. False, tables untouched, for a tree
    // without points.
    bool installTableFromPoints (PlxEnvTableShare& record);

    // Restores a record from what a saved document holds of it: its points tree (invalid
    // when the document has none) and its table text. The points are the envelope: the
    // table is sampled from them as their editor would. Only a document without points
    // keeps its stored table; a text that does not decode to a whole table leaves the
    // table as it is.
    void restoreRecord (PlxEnvTableShare& record, const juce::ValueTree& savedPoints, const juce::String& savedTable);
}
