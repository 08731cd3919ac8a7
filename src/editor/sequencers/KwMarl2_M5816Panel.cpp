/*
 * Runs a sixteen-step page whose rows are bound to parameters by id prefix. Shifting, randomising
 * and initialising hold the page lock and work with the step lock flags kept by the KwStepLockPage
 * base. The R actions turn a row number into one or more StepRow descriptions and hand them to
 * kwrnd, which writes the parameters. Layout computes one set of columns, shares it among the
 * rows, then divides the height from top to bottom. The amount of randomising comes from the Range
 * knob, whose value is kept in the UI tree.
 */
#include "KwMarl2_M5816Panel.h"

#include "KwRowRandomiser.h"

namespace
{
// The parameters an R button's row covers.
std::vector<kwrnd::StepRow> rowParameters (int row)
{
    using kwrnd::stepIds;
    // The braces give ids, low, high, whole numbers, toggle and the number of modulation slots
    // that initialising clears. An unknown row gives an empty list, so the callers' loops do
    // nothing.
    switch (row)
    {
        // Whole semitones above the base note, as the other pitch rows draw them.
        case 0: return { { stepIds ("m5816_pitch"), 0.0f, 11.0f, true, false, 2 } };
        case 1: return { { stepIds ("m5816_oct"), -2.0f, 2.0f, true, false, 1 } };
        case 2: return { { stepIds ("m5816_velo"), 0.0f, 1.0f, false, false, 1 } };
        case 3: return { { stepIds ("m5816_gate"), 0.0f, 1.0f, false, false, 1 } };
        case 4:
        {
            // Step action spans eight lists: one count, four on/off switches and three
            // connections. They must be randomised together, under the same locks, for a step to
            // be treated as a unit.
            std::vector<kwrnd::StepRow> rows { { stepIds ("m5816_scount"), 0.0f, 6.0f, true, false, 0 } };
            // The suffix follows the step number, so step 1 with j = 2 gives
            // m5816_step1_subonoff2.
            for (int j = 1; j <= 4; ++j)
                rows.push_back ({ stepIds ("m5816_step", "_subonoff" + juce::String (j)), 0.0f, 1.0f, true, true, 0 });
            for (int j = 1; j <= 3; ++j)
                rows.push_back ({ stepIds ("m5816_step", "_subconnect" + juce::String (j)), 0.0f, 1.0f, true, true, 0 });
            return rows;
        }
        case 5: return { { stepIds ("m5816_sld"), 0.0f, 1.0f, true, true, 0 } };
        case 6: return { { stepIds ("m5816_skip"), 0.0f, 1.0f, true, true, 0 } };
        case 7: return { { stepIds ("m5816_on"), 0.0f, 1.0f, true, true, 0 } };
        case 8: return { { stepIds ("m5816_prob"), 0.0f, 1.0f, false, false, 0 } };
        default: return {};
    }
}
} // namespace

KwMarl2_M5816Panel::KwMarl2_M5816Panel (juce::Value& playPosition) : KwStepLockPage (2), ledRow (playPosition)
{
    for (juce::Component* c : std::initializer_list<juce::Component*> { &pitchRow, &octaveRow, &skipRow, &velocityRow, &gateRow,
                                                                        &stepActRow, &slideRow, &onOffRow, &lockRow, &probRow,
                                                                        &ledRow, &rndPanel })
        addAndMakeVisible (c);
    rndPanel.range.onValueChange = [this]
    {
        // Until the attach call supplies a tree, uiState is invalid and a turn of the knob is not
        // stored.
        if (uiState.isValid())
            uiState.setProperty (rangeProperty, rndPanel.range.getValue(), nullptr);
    };
    setOpaque (true);
}

// The callback captures this and uses uiState, which is destroyed before rndPanel because it is
// declared later. Clearing it first keeps a late notification from reaching a dead member.
KwMarl2_M5816Panel::~KwMarl2_M5816Panel() { rndPanel.range.onValueChange = nullptr; }

void KwMarl2_M5816Panel::attachM5816PageParameters (juce::AudioProcessorValueTreeState& state, juce::ValueTree ui)
{
    pitchRow.attachRowParameters (state, "m5816_pitch");
    octaveRow.attachRowParameters (state, "m5816_oct");
    velocityRow.attachRowParameters (state, "m5816_velo");
    gateRow.attachRowParameters (state, "m5816_gate");
    stepActRow.attachRowParameters (state);
    slideRow.attachRowParameters (state, "m5816_sld");
    skipRow.attachRowParameters (state, "m5816_skip");
    onOffRow.attachRowParameters (state, "m5816_on");
    probRow.attachRowParameters (state, "m5816_prob");

    uiState = ui;
    // Full range until the user turns it; nothing is stored before that.
    const auto stored = uiState.isValid() ? uiState.getProperty (rangeProperty) : juce::var();
    // Sent without notification, so loading does not run onValueChange and write the default of
    // 1.0 into the tree.
    rndPanel.range.setValue (stored.isVoid() ? 1.0 : (double) stored, juce::dontSendNotification);
}

// Holds the page lock across the whole move, so code that takes the same lock cannot see some rows
// shifted and others not.
void KwMarl2_M5816Panel::shiftSteps (bool right)
{
    const juce::ScopedLock sl (pageLock);
    pitchRow.shiftStepValues (right);
    for (auto* row : { &octaveRow, &velocityRow, &gateRow })
        row->shiftStepValues (right);
    stepActRow.shiftStepValues (right);
    for (auto* row : { &skipRow, &slideRow, &onOffRow })
        row->shiftStepValues (right);
    probRow.shiftStepValues (right);

    // The flags move with the lock buttons, so what is shown is what the R buttons honour.
    auto flags = getStepLockFlags();
    // The flags were copied before the lock row moves and are written back in full afterwards. The
    // result is therefore exactly one rotation, whatever the row's own buttons do to the flags
    // meanwhile.
    kwseq::rotateSteps (flags, right);
    lockRow.shiftStepValues (right);
    for (int i = 0; i < 16; ++i)
        setStepLock (i, flags[(size_t) i]);
}

// One copy of the locks and one amount serve all the lists of a row, so a locked step keeps every
// one of its values.
void KwMarl2_M5816Panel::randomiseRow (int row, juce::AudioProcessorValueTreeState& state)
{
    const juce::ScopedLock sl (pageLock);
    const auto locks = getStepLockFlags();
    const auto amount = (float) rndPanel.range.getValue();
    for (auto& r : rowParameters (row))
        kwrnd::randomiseRow (state, random, r, locks, amount);
}

// Locks are honoured here as well: a locked step keeps its values and its modulation slots.
void KwMarl2_M5816Panel::initialiseRow (int row, juce::AudioProcessorValueTreeState& state)
{
    const juce::ScopedLock sl (pageLock);
    const auto locks = getStepLockFlags();
    for (auto& r : rowParameters (row))
        kwrnd::initialiseRow (state, r, locks);
}

void KwMarl2_M5816Panel::visibilityChanged()
{
    probRow.enableValuePopups();
    ledRow.showCurrentStep();
}

void KwMarl2_M5816Panel::resized()
{
    const int W = getWidth(), H = getHeight();
    int f = juce::jmax (0, H - 2);
    if (f > 0)
        f = juce::jmax (0, f - juce::jmax (1, (int) ((float) H * 0.01f)));
    int s = juce::jmax (0, W - 2);
    s -= (int) ((float) s * 0.006f);

    // At a width of 1000, s is 993 and c is 37, so the rows start at x0 = 38 and are 956 wide.
    const int c = juce::jmin (s, (int) ((float) s * 0.038f));
    rndBounds = { 1, 1, c, f };
    const int x0 = 1 + c, area = s - c;

    const int u = juce::jmin (f, (int) ((float) f * 0.053f));
    int e = u + 2;
    f -= u;

    // Sixteen columns with fifteen one-pixel gaps are centred in the area. For 956, w is 58 and
    // the block takes 943, so firstX = 38 + 6 = 44.
    const int w = (int) ((float) area * 0.0615f);
    const int firstX = x0 + (int) ((float) (area - 16 * w - 15) * 0.5f);
    juce::Array<juce::Rectangle<int>> absolute;
    for (int i = 0; i < 16; ++i)
        absolute.add ({ firstX + i * (w + 1), e, w, f });

    ledBounds = { firstX, 2, absolute.getLast().getRight() - firstX, juce::jmax (0, u - 2) };
    if (rndBounds.getRight() >= firstX)
        rndBounds.setWidth (juce::jmax (0, firstX - 1 - rndBounds.getX()));

    // Moves the columns from page to row coordinates: a column at page x 44 becomes 6 in a row
    // starting at 38.
    columns.clearQuick();
    for (auto& col : absolute)
        columns.add (col.translated (-rndBounds.getRight(), -absolute.getFirst().getY()));

    // The columns go in before any bounds are set, so a row's resized() set off by a new size runs
    // after they have arrived.
    pitchRow.setStepColumns (columns);
    for (auto* row : { &octaveRow, &velocityRow, &gateRow })
        row->setStepColumns (columns);
    stepActRow.setStepColumns (columns);
    for (auto* row : { &skipRow, &slideRow, &onOffRow, &lockRow })
        row->setStepColumns (columns);
    probRow.setStepColumns (columns);
    ledRow.setStepColumns (columns);

    auto rowRect = [x0, area] (int y, int h) { return juce::Rectangle<int> (x0, y, area, juce::jmax (0, h)); };

    // From here e is the next free y and f the height left. Each slot is added to one and taken
    // from the other, so their sum stays fixed. At a height of 600 the pitch row starts at e = 33
    // with f = 561 and takes 179.
    const int p = juce::jmin (f, (int) ((float) f * 0.32f));
    pitchBounds = rowRect (e, p);
    e += p;
    f -= p;

    const int L = juce::jmax (2, (int) ((float) H * 0.017f));
    const int M = juce::jmax (0, (int) ((float) f * 0.11f));
    for (auto* row : { &octaveRow, &velocityRow, &gateRow })
    {
        // The gap L comes out of the slot, not on top of it: a slot of 42 with L = 10 gives a row
        // 32 high. rowRect turns a negative height into zero.
        const int slot = juce::jmin (f, M);
        row->setBounds (rowRect (e + L, slot - L));
        e += slot;
        f -= slot;
    }

    const int U = juce::jmin (f, (int) ((float) M * 1.76f));
    const int v = (int) ((float) U * 0.09f);
    stepActRow.setBounds (U - 2 * v < 1 ? rowRect (e + v, 0) : rowRect (e + v + 1, U - 2 * v - 1));
    e += U;
    f -= U;

    // Computed once before the loop, so the three button rows get equal slots although f shrinks;
    // the minimum guards the last ones when little height is left.
    const int X = (int) ((float) f * 0.23f);
    for (auto* b : { &slideBounds, &skipBounds, &onOffBounds })
    {
        const int slot = juce::jmin (f, X);
        const int trim = juce::jmin (slot, L);
        *b = rowRect (e + trim, slot - trim);
        e += slot;
        f -= slot;
    }

    const int ph = juce::jmin (f, (int) ((float) onOffBounds.getHeight() * 0.69f));
    probBounds = rowRect (e + juce::jmin (ph, L), ph - juce::jmin (ph, L));
    e += ph;
    f -= ph;
    // The lock row takes whatever remains, which absorbs the rounding of the rows above.
    lockBounds = rowRect (e + juce::jmin (f, L), f - juce::jmin (f, L));

    pitchRow.setBounds (pitchBounds);
    skipRow.setBounds (skipBounds);
    slideRow.setBounds (slideBounds);
    onOffRow.setBounds (onOffBounds);
    lockRow.setBounds (lockBounds);
    ledRow.setBounds (ledBounds);
    rndPanel.setBounds (rndBounds);
    probRow.setBounds (probBounds);
}

void KwMarl2_M5816Panel::refreshPaletteColours()
{
    for (KwMarlune2_GuiBase* child : std::initializer_list<KwMarlune2_GuiBase*> { &ledRow, &rndPanel, &pitchRow, &skipRow, &slideRow,
                                                                               &onOffRow, &lockRow, &octaveRow, &velocityRow,
                                                                               &gateRow, &stepActRow, &probRow })
    {
        // This page looks up its own colour through colourSlot, so the children get the slot
        // before they are told to refresh.
        child->colourSlot = colourSlot;
        child->refreshPaletteColours();
    }
    panelColour = palette->getColour (colourSlot + 9);
    repaint();
}
