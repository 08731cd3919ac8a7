#include "FxMouseKit.h"
#include "lookandfeel/KwColourShades.h"
#include "editor/KwMarlune2_MainPanel.h"
#include "editor/midifx/KwMidiFxRackQuery.h"
#include "editor/midifx/MapEditor.h"
#include "midifx/MidiFxScaleData.h"
#include "support/PanelHarness.h"
#include "support/gui/ComponentRender.h"

namespace
{
using Entries = MapEditor::Entries;

// 122 x 132 gives cells of exactly 10 x 10 starting at (1, 1).
constexpr int kW = 122, kH = 132;

// Row 0 is at the bottom, so y falls as the row rises: column 3, row 3 is (36, 96), and row 12 has
// its centre at y 6.
juce::Point<int> cellCentre (int column, int row) { return { 6 + 10 * column, 6 + 10 * (12 - row) }; }

struct MapEditorFixture : ::testing::Test
{
    MapEditorFixture() { editor.setBounds (0, 0, kW, kH); }

    juce::Colour base() const { return editor.palette->getColour (111); }
    // Expected colours are derived from the same palette entry, so the pixel checks follow the
    // look in use instead of fixed values.
    juce::Colour valueColour() const { return kwshade::lighten (base(), 0.2857143f); }
    juce::Colour shadeColour() const { return kwshade::darken (base(), 0.5555556f); }
    juce::String storedText() const { return scaleTree.getProperty ("scale_map").toString(); }

    // The row lit in each column of a rendering, -1 where none is.
    Entries litRows()
    {
        const auto image = kwtest::render (editor);
        Entries rows;
        for (int c = 0; c < 12; ++c)
        {
            // The marker equals the map's own value for an empty column, so the result can be
            // compared directly with the entries. Were two rows lit in a column, the upper one
            // would be reported.
            rows[(size_t) c] = -1;
            for (int r = 0; r < 13; ++r)
            {
                const auto p = cellCentre (c, r);
                if (kwtest::sameColour (kwtest::pixel (image, p.x, p.y), valueColour(), 1))
                    rows[(size_t) c] = r;
            }
        }
        return rows;
    }

    kwtest::DefaultLook look;
    // Members are built in this order and destroyed in reverse: the tree must exist before the
    // data and the editor that are given it. A ValueTree is a handle to shared content, so
    // storedText() sees what is written through other handles.
    juce::ValueTree scaleTree { "scale" };
    MidiFxScaleData scaleData { scaleTree };
    MapEditor editor { scaleTree, &scaleData };
};
} // namespace

TEST_F (MapEditorFixture, GridGeometryAndDefaultDiagonal)
{
    EXPECT_EQ (editor.getCellRect (0, 0), juce::Rectangle<double> (1, 121, 10, 10));
    EXPECT_EQ (editor.getCellRect (11, 12), juce::Rectangle<double> (111, 1, 10, 10));
    // The identity lights row c in column c, a rising diagonal; row 12 stays dark.
    EXPECT_EQ (litRows(), ScaleMapText::identity());
    // No stored text at first: the identity is applied and stored.
    EXPECT_EQ (storedText(), ScaleMapText::identityText());

    const auto image = kwtest::render (editor);
    // Value cells are inset by one pixel: the cell's corner shows the grid or the ground.
    EXPECT_FALSE (kwtest::sameColour (kwtest::pixel (image, 1, 121), valueColour(), 1));
}

TEST_F (MapEditorFixture, ClicksSetMoveAndRemoveAnEntry)
{
    fxmouse::leftClick (editor, cellCentre (3, 3));  // the lit cell: removed
    EXPECT_EQ (editor.getMapEntries()[3], -1);
    EXPECT_EQ (storedText(), "SCALE:0 1 2 -1 4 5 6 7 8 9 10 11");
    EXPECT_EQ (scaleData.map[3], -1);                // the processor's listener route
    EXPECT_EQ (litRows()[3], -1);

    // A click on a dark cell sets the entry, so the same point works as a toggle.
    fxmouse::leftClick (editor, cellCentre (3, 3));  // back
    EXPECT_EQ (editor.getMapEntries()[3], 3);

    fxmouse::leftClick (editor, cellCentre (3, 12)); // another row of the column
    EXPECT_EQ (editor.getMapEntries()[3], 12);
    EXPECT_EQ (litRows()[3], 12);
    EXPECT_EQ (storedText(), "SCALE:0 1 2 12 4 5 6 7 8 9 10 11");

    fxmouse::leftClick (editor, cellCentre (11, 0)); // right half of the grid
    EXPECT_EQ (editor.getMapEntries()[11], 0);
}

TEST_F (MapEditorFixture, ClickOffTheCellsWritesTheSameTextAndTellsNoListener)
{
    // The text is written once before the counter starts, so a difference in the stored text at
    // this point would not be counted.
    editor.formatScaleMap();
    fxmouse::PropertyCounter counter (scaleTree);
    // Cells cover x 1 to 120 and y 1 to 130, so x 0 and the point (121, 131) both fall just
    // outside.
    fxmouse::leftClick (editor, { 0, 50 });          // the one-pixel margin
    fxmouse::leftClick (editor, { 121, 131 });       // right of the last column
    // ValueTree calls its listeners only when a property's value differs, so writing equal text
    // goes unnoticed.
    EXPECT_EQ (counter.changes, 0);
    EXPECT_EQ (editor.getMapEntries(), ScaleMapText::identity());
    EXPECT_EQ (storedText(), ScaleMapText::identityText());
}

TEST_F (MapEditorFixture, ReaderKeepsExactlyTwelveEntriesAndStoresTheTextUnchanged)
{
    struct Case { const char* text; Entries expected; };
    // Entries are limited to -1 to 12, so -5 becomes -1 and 99 becomes 12. A token that is not a
    // number, such as x, reads 0, whereas a column with no token at all gets its own index.
    const Case cases[] = {
        { "SCALE:-5 1 2 3 4 5 6 7 8 9 10 99", { -1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12 } },
        { "SCALE:0  2 3 4 5 6 7 8 9 10 11", { 0, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 } },   // empty token reads 0
        { "abcdef0 0 2 2 4 5 5 7 7 9 9 11", { 0, 0, 2, 2, 4, 5, 5, 7, 7, 9, 9, 11 } },    // any prefix
        { "SCALE:1 1 1 1 1 1 1 1 1 1 1 1 7 7 7", { 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1 } }, // extra tokens ignored
        { "SCALE:5 x 7", { 5, 0, 7, 3, 4, 5, 6, 7, 8, 9, 10, 11 } },                        // missing: identity
    };
    for (const auto& c : cases)
    {
        editor.parseScaleMap (c.text);
        EXPECT_EQ (editor.getMapEntries(), c.expected) << c.text;
        // Limits apply to the entries only: the text keeps its -5 and 99, it is not rewritten from
        // the parsed map.
        EXPECT_EQ (storedText(), c.text);
    }
    EXPECT_EQ (scaleData.getMapText(), "SCALE:5 x 7");

    // An empty text changes nothing and writes nothing.
    editor.parseScaleMap ({});
    // Entry 1 is still the 0 read from x in the last case; a fall back to the identity would have
    // made it 1.
    EXPECT_EQ (editor.getMapEntries()[1], 0);
    EXPECT_EQ (storedText(), "SCALE:5 x 7");

    editor.resetScaleMap();
    EXPECT_EQ (storedText(), ScaleMapText::identityText());
    EXPECT_EQ (litRows(), ScaleMapText::identity());
}

TEST_F (MapEditorFixture, ShadingCrossesBlackInputAndOutputKeysOfTheRoot)
{
    // Collects (column, row) pairs column by column. The cross lambda below builds its list in the
    // same order, which lets the two vectors be compared directly.
    const auto shadedCells = [this]
    {
        const auto image = kwtest::render (editor);
        std::vector<std::pair<int, int>> cells;
        for (int c = 0; c < 12; ++c)
            for (int r = 0; r < 13; ++r)
            {
                const auto p = cellCentre (c, r);
                if (kwtest::sameColour (kwtest::pixel (image, p.x, p.y), shadeColour(), 2))
                    cells.emplace_back (c, r);
            }
        return cells;
    };
    const auto cross = [] (std::vector<int> set)
    {
        std::vector<std::pair<int, int>> cells;
        for (int c : set)
            for (int r : set)
                cells.emplace_back (c, r);
        return cells;
    };

    // A lit cell would hide the shade beneath it, so the map is emptied before the pixels are
    // read.
    editor.parseScaleMap ("SCALE:-1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1"); // no lit cell on top
    EXPECT_EQ (shadedCells(), cross ({ 1, 3, 6, 8, 10 }));
    editor.setMapRoot (2);
    // The root shifts both axes: a key k is black when (k + 2) % 12 is 1, 3, 6, 8 or 10. Key 4
    // gives 6 and key 11 gives 1, so the set becomes 1, 4, 6, 8, 11.
    EXPECT_EQ (shadedCells(), cross ({ 1, 4, 6, 8, 11 }));
}

TEST_F (MapEditorFixture, DisabledEditorDrawsItsCellsDarker)
{
    juce::Component parent;
    parent.addAndMakeVisible (editor);
    // A JUCE component counts as disabled when a parent is, so the editor's own flag is never
    // touched here.
    parent.setEnabled (false);
    const auto image = kwtest::render (editor);
    // Column 4 is lit at row 4 by the identity map, so this pixel lies in a value cell.
    const auto p = cellCentre (4, 4);
    EXPECT_TRUE (kwtest::sameColour (kwtest::pixel (image, p.x, p.y), kwshade::darken (valueColour(), 1.0f / 1.43f), 1));
}

TEST_F (MapEditorFixture, StoredTextIsShownAtConstruction)
{
    scaleTree.setProperty ("scale_map", "SCALE:0 0 2 2 4 5 5 7 7 9 9 11", nullptr);
    // A second editor on the same tree must take over the text that was there before it was built.
    MapEditor second (scaleTree, &scaleData);
    EXPECT_EQ (second.getMapEntries(), (Entries { 0, 0, 2, 2, 4, 5, 5, 7, 7, 9, 9, 11 }));

    scaleTree.removeProperty ("scale_map", nullptr);
    second.refreshScaleMapFromTree();
    EXPECT_EQ (second.getMapEntries(), ScaleMapText::identity());

    // The default state's empty text leaves the identity and writes nothing.
    scaleTree.setProperty ("scale_map", "", nullptr);
    MapEditor third (scaleTree, &scaleData);
    EXPECT_EQ (third.getMapEntries(), ScaleMapText::identity());
    EXPECT_EQ (storedText(), "");
}

//==============================================================================
namespace
{
// The rack's answer about its Scale unit, until the rack is built.
struct RackStandIn : juce::Component, KwMidiFxRackQuery
{
    bool hasPoweredUnit (MidiFxType type) const override { return type == MidiFxType::scale && scalePowered; }
    bool scalePowered = false;
};
}

TEST (MapEditorPublishing, MainPanelNamesPitchesAfterAPoweredScaleUnitOnly)
{
    kwtest::DefaultLook look;
    PanelHarness<KwMarlune2_MainPanel> main ({ 0, 0, 1140, 650 });
    RackStandIn rack;
    main.panel.addAndMakeVisible (rack);
    auto scaleTree = main.model().getEffectModel<MidiFxScaleData>().getScaleTree();
    MapEditor editor (scaleTree, &main.model().getEffectModel<MidiFxScaleData>());
    rack.addAndMakeVisible (editor);

    // The editor is passed along with the step, and the name depends on where that editor sits and
    // on the rack's answer.
    const auto stepName = [&] (int step) { return KwMarlune2_MainPanel::pitchStepNoteName (step, &editor); };

    rack.scalePowered = true;
    editor.parseScaleMap ("SCALE:0 0 2 2 4 5 5 7 7 9 9 -1");
    // Step 1 is mapped to 0 and so reads C; step 11 is mapped to -1 and has no note to name.
    EXPECT_EQ (stepName (1), "C");
    EXPECT_EQ (stepName (11), "--");

    rack.scalePowered = false;    // off: the identity, whatever the editor shows
    // The flag is a plain bool that informs nobody, so the change has to be published by hand.
    editor.publishScaleToMainPanel();
    EXPECT_EQ (stepName (1), "C#");
    EXPECT_EQ (stepName (11), "B");

    rack.scalePowered = true;
    // Writing the map out publishes it too: step 1 reads C again without a separate publish call.
    editor.formatScaleMap();
    EXPECT_EQ (stepName (1), "C");

    rack.removeChildComponent (&editor);   // no rack at all: the identity too
    main.panel.addAndMakeVisible (editor);
    editor.publishScaleToMainPanel();
    EXPECT_EQ (stepName (1), "C#");
}
