/*
 * Runs a sixteen-step page bound to one parameter state, which is remembered so that the R actions
 * can reach it later. Those actions pick a row description from a table and let kwrnd write the
 * values, under the page lock that shifting also takes. Layout splits the height from the top
 * down, then gives the rows and the LED strip separate column sets, as they start at different x
 * positions.
 */
#include "KwMarl2_Step16Panel.h"

#include "KwRowRandomiser.h"

KwMarl2_Step16Panel::KwMarl2_Step16Panel (const juce::Value& playPosition)
    : KwStepLockPage (3), ledStrip (playPosition)
{
    for (juce::Component* c : std::initializer_list<juce::Component*> { &pitchRow, &octaveRow, &velocityRow, &gateRow,
                                                                        &stepActionRow, &lockRow, &probabilityRow,
                                                                        &ledStrip, &rndPanel })
        addAndMakeVisible (c);
    setOpaque (true);
}

void KwMarl2_Step16Panel::attachStep16PageParameters (juce::AudioProcessorValueTreeState& state)
{
    // Only a pointer is kept, so the state must outlive this page's use of it.
    boundState = &state;
    pitchRow.attachRowParameters (state);
    octaveRow.attachRowParameters (state, "step16_oct");
    velocityRow.attachRowParameters (state, "step16_velo");
    gateRow.attachRowParameters (state, "step16_gate");
    stepActionRow.attachRowParameters (state);
    probabilityRow.attachRowParameters (state, "step16_prob");
}

// Only 1 shifts right; any other value shifts left. Parameter rows and lock buttons move under one
// lock, so a step's lock stays with its values.
void KwMarl2_Step16Panel::shiftSteps (int direction)
{
    const juce::ScopedLock sl (getPageLock());
    const bool right = direction == 1;
    pitchRow.shiftStepValues (right);
    octaveRow.shiftStepValues (right);
    velocityRow.shiftStepValues (right);
    gateRow.shiftStepValues (right);
    // The lock row's click handlers move the page's flags with its buttons.
    lockRow.shiftStepValues (right);
    probabilityRow.shiftStepValues (right);
    // A step's action moves with its notes.
    stepActionRow.shiftStepValues (right);
}

void KwMarl2_Step16Panel::randomiseOrInitialiseRow (int row, int mode)
{
    // Before the attach call there are no parameters to write, so the request is dropped.
    if (boundState == nullptr)
        return;
    struct RowIds { const char* prefix; bool whole; float low, high; int slots; };
    // Indexed directly by row, so the order must match the numbering of the R buttons. The bounds
    // are inclusive: pitch at full amount draws one of 13 values, 0 to 12.
    static const RowIds rows[Step16Seq_RndPanel::numRows] = {
        { "step16_pitch", true, 0.0f, 12.0f, 2 },
        { "step16_oct", true, -2.0f, 2.0f, 1 },
        { "step16_velo", false, 0.0f, 1.0f, 1 },
        { "step16_gate", false, 0.0f, 1.0f, 1 },
        { "step16_stepact", true, 0.0f, 7.0f, 0 },
        { "step16_prob", false, 0.0f, 1.0f, 0 },
    };
    if (! juce::isPositiveAndBelow (row, (int) Step16Seq_RndPanel::numRows))
        return;
    const auto& r = rows[row];
    kwrnd::StepRow stepRow;
    stepRow.ids = kwrnd::stepIds (r.prefix);
    stepRow.low = r.low;
    stepRow.high = r.high;
    stepRow.whole = r.whole;
    stepRow.slotCount = r.slots;

    const juce::ScopedLock sl (getPageLock());
    // The empty braces make an array of sixteen false flags, so initialising resets locked steps
    // too. Randomising passes the real flags, and its amount of 1.0 draws over the full range
    // without regard to the current value.
    if (mode == 1)
        kwrnd::initialiseRow (*boundState, stepRow, {});
    else
        kwrnd::randomiseRow (*boundState, random, stepRow, getStepLockFlags(), 1.0f);
}

void KwMarl2_Step16Panel::paint (juce::Graphics& g)
{
    g.fillAll (panelColour);
}

void KwMarl2_Step16Panel::resized()
{
    const int H = getHeight();
    int x = 1, y = 1, w = juce::jmax (0, getWidth() - 2), h = juce::jmax (0, H - 2);
    int bottomTrim = juce::jmax (1, (int) (0.01 * H));
    if (bottomTrim < 2)
        bottomTrim = 1;
    h = juce::jmax (0, h - bottomTrim);
    w = juce::jmax (0, w - (int) (0.006 * w));

    // At 1000 x 600, w is 993 and h is 592, so the left column is 37 wide, the rows start at rx =
    // 38 with rw = 956, and the LEDs get 31.
    const int panelW = (int) (0.038 * w);
    const int rx = x + panelW, rw = juce::jmax (0, w - panelW);
    const int ledH = (int) (0.053 * h);

    // For rw = 956, c is 58 and first is (956 - 928 - 15) / 2 = 6, which centres the sixteen
    // columns and their one-pixel gaps.
    const int c = (int) (0.0615 * rw);
    const int first = (rw - 16 * c - 15) / 2;
    juce::Array<juce::Rectangle<int>> columns, ledColumns;
    for (int i = 0; i < numSteps; ++i)
    {
        // Row columns count from the row's left edge, so they include the offset first. The strip
        // itself begins at the first column, so its columns begin at 0.
        columns.add ({ first + i * (c + 1), 0, c, 0 });
        ledColumns.add ({ i * (c + 1), 0, c, 0 });
    }
    const int firstX = rx + first, lastRight = firstX + 16 * c + 15;
    ledStrip.setBounds (firstX, y + 1, juce::jmax (0, lastRight - firstX), juce::jmax (0, ledH - 2));
    rndPanel.setBounds (x, y, juce::jmax (0, juce::jmin (panelW, firstX - 1 - x)), h);

    const int G = juce::jmax (2, (int) (0.014 * H));
    int top = y + ledH;
    const int bottom = H - 1;
    // The gap is taken from the row's own height, while top moves on by the full height. A slot of
    // 44 with G = 8 gives a row 36 high.
    auto take = [&] (juce::Component& row, int height, bool gap)
    {
        const int g = gap ? G : 0;
        row.setBounds (rx, top + g, rw, juce::jmax (0, height - g));
        top += height;
    };
    // Shares are taken of what is left, not of the whole, so the order of the calls matters. At a
    // height of 600, h1 is 567, pitch takes 209, and boxRow is an eighth of the remaining 358, cut
    // to 44.
    const int h1 = bottom - top;
    take (pitchRow, (int) (0.37 * h1), false);
    const int h2 = bottom - top;
    const int boxRow = (int) (0.125 * h2);
    take (octaveRow, boxRow, true);
    take (velocityRow, boxRow, true);
    take (gateRow, boxRow, true);
    const int h3 = bottom - top;
    take (stepActionRow, (int) (0.79 * h3), true);
    take (probabilityRow, juce::jmin (bottom - top, juce::roundToInt (0.6 * boxRow)), true);
    // Last in line, so it takes the rest, rounding included.
    take (lockRow, juce::jmax (0, bottom - top), true);

    // The rows lay their cells out from the columns, whether or not their size changed.
    pitchRow.setStepColumns (columns);
    octaveRow.setStepColumns (columns);
    velocityRow.setStepColumns (columns);
    gateRow.setStepColumns (columns);
    stepActionRow.setStepColumns (columns);
    lockRow.setStepColumns (columns);
    probabilityRow.setStepColumns (columns);
    ledStrip.setStepColumns (ledColumns);
    // The bounds were set before the columns, and setBounds calls resized() only on a new size, so
    // these rows are laid out again explicitly.
    for (juce::Component* row : std::initializer_list<juce::Component*> { &octaveRow, &velocityRow, &gateRow, &lockRow,
                                                                          &probabilityRow })
        row->resized();
}

void KwMarl2_Step16Panel::refreshPaletteColours()
{
    for (KwMarlune2_GuiBase* p : std::initializer_list<KwMarlune2_GuiBase*> { &pitchRow, &octaveRow, &velocityRow, &gateRow,
                                                                             &stepActionRow, &lockRow, &probabilityRow,
                                                                             &ledStrip, &rndPanel })
    {
        p->colourSlot = colourSlot;
        p->refreshPaletteColours();
    }
    panelColour = palette->getColour (colourSlot + 9);
    repaint();
}

void KwMarl2_Step16Panel::visibilityChanged()
{
    probabilityRow.enableValuePopups();
}
