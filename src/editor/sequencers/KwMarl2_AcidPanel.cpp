/*
 * Assembles the sixteen-step page from separate row components that share one set of column
 * rectangles. resized() computes those columns once and hands them to the rows, which keeps the
 * steps aligned vertically. attachAcidPageParameters binds the rows and stores the state that
 * randomiseOrInitialiseRow later writes through. Shifting and randomising both hold the page lock,
 * and the lock row decides which steps randomising may change.
 */
#include "KwMarl2_AcidPanel.h"

#include "KwRowRandomiser.h"

KwMarl2_AcidPanel::KwMarl2_AcidPanel (const juce::Value& playPosition) : KwStepLockPage (0), ledStrip (playPosition)
{
    random.setSeedRandomly();
    for (juce::Component* c : std::initializer_list<juce::Component*> { &pitchOctRow, &accentRow, &slideRow, &triggerRow,
                                                                        &lockRow, &probRow, &buttonModRow, &ledStrip })
        addAndMakeVisible (c);
    ledStrip.toBack();
    addAndMakeVisible (rndPanel);
    setOpaque (true);
}

KwMarl2_AcidPanel::~KwMarl2_AcidPanel() = default;

void KwMarl2_AcidPanel::attachAcidPageParameters (juce::AudioProcessorValueTreeState& s)
{
    // Kept for randomiseOrInitialiseRow, which does nothing until this is set. The lock row isn't
    // attached to a parameter here.
    state = &s;
    pitchOctRow.attachPitchOctParameters (s);
    accentRow.attachRowParameters (s, "seq_acc");
    slideRow.attachRowParameters (s, "seq_sld");
    triggerRow.attachRowParameters (s, "seq_on");
    probRow.attachRowParameters (s, "seq_prob");
    buttonModRow.attachButtonModParameters (s);
}

void KwMarl2_AcidPanel::shiftSteps (int direction)
{
    const bool right = direction == 1;
    // Held over all rows, so code that takes the same lock can't see some rows shifted and others
    // not. The lock row moves too, so a lock stays with its step's values.
    const juce::ScopedLock sl (getPageLock());
    pitchOctRow.shiftStepValues (right);
    for (auto* row : { &accentRow, &slideRow, &triggerRow, &lockRow })
        row->shiftStepValues (right);
    probRow.shiftStepValues (right);
    buttonModRow.shiftStepValues (right);
}

// Draws within each row's parameter range: whole semitones and octaves, on/off switches,
// any probability. Initialising resets locked steps too.
void KwMarl2_AcidPanel::randomiseOrInitialiseRow (int row, int mode)
{
    // slots is the number of modulation slots handled along with the value. Probability has 0, and
    // is also the one row drawn as a continuous value.
    struct RowSpec { const char* prefix; float low, high; bool whole, toggle; int slots; };
    static const RowSpec rows[] = { { "seq_pitch", 0, 12, true, false, 2 }, { "seq_oct", -2, 2, true, false, 2 },
                                    { "seq_acc", 0, 1, true, true, 2 },    { "seq_sld", 0, 1, true, true, 2 },
                                    { "seq_on", 0, 1, true, true, 2 },     { "seq_prob", 0, 1, false, false, 0 } };
    if (state == nullptr || ! juce::isPositiveAndBelow (row, (int) std::size (rows)))
        return;
    const auto& r = rows[row];
    kwrnd::StepRow stepRow;
    stepRow.ids = kwrnd::stepIds (r.prefix);
    stepRow.low = r.low;
    stepRow.high = r.high;
    stepRow.whole = r.whole;
    stepRow.toggle = r.toggle;
    stepRow.slotCount = r.slots;

    const juce::ScopedLock sl (getPageLock());
    // Initialising passes an empty set where randomising passes the lock flags.
    if (mode == 1)
        kwrnd::initialiseRow (*state, stepRow, {});
    else
        kwrnd::randomiseRow (*state, random, stepRow, getStepLockFlags(), 1.0f);
}

void KwMarl2_AcidPanel::refreshAcidNoteNames()
{
    pitchOctRow.refreshNoteNames();
}

void KwMarl2_AcidPanel::visibilityChanged()
{
    probRow.enableValuePopups();
}

void KwMarl2_AcidPanel::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

void KwMarl2_AcidPanel::resized()
{
    const int H = getHeight();
    auto inner = getLocalBounds().reduced (1);
    // Each cut below takes a share of what the previous cuts left, so changing their order changes
    // the sizes.
    inner.removeFromBottom (juce::jmax (1, (int) (0.01 * H)));
    inner.removeFromRight ((int) (0.006 * inner.getWidth()));

    auto strip = inner.removeFromLeft ((int) (0.038 * inner.getWidth()));
    auto led = inner.removeFromTop ((int) (0.059 * inner.getHeight()));
    led.removeFromTop (1);

    const int width = inner.getWidth();
    // Sixteen columns with one-pixel gaps, centred: width = 1000 gives c = 61, a total of 16 * 61
    // + 15 = 991, and a first column 4 pixels in.
    const int c = (int) (0.0615 * width);
    const int firstX = inner.getX() + (width - 16 * c - 15) / 2;
    const int lastRight = firstX + 15 * (c + 1) + c;
    led = juce::Rectangle<int>::leftTopRightBottom (firstX, led.getY(), lastRight, led.getBottom() - 1);
    // On a narrow page the rounded columns can be wider than inner: at width = 488 they need 495
    // and start 3 pixels to its left. The strip then gives way so that it doesn't cover the first
    // step.
    if (strip.getRight() >= firstX)
        strip.setRight (firstX - 1);

    // Positions are relative to inner's left edge, where the step rows start.
    stepColumns.clearQuick();
    for (int i = 0; i < kwsteprow::numSteps; ++i)
        stepColumns.add ({ firstX + i * (c + 1) - inner.getX(), 0, c, inner.getHeight() });

    rndPanel.setBounds (strip);
    // Columns are handed out before setBounds, since JUCE may run a child's resized() from inside
    // that call.
    ledStrip.setStepColumns (stepColumns);
    ledStrip.setBounds (led);

    for (auto* row : { &accentRow, &slideRow, &triggerRow, &lockRow })
        row->setStepColumns (stepColumns);
    pitchOctRow.setStepColumns (stepColumns);
    buttonModRow.setStepColumns (stepColumns);
    probRow.setStepColumns (stepColumns);

    int g = (int) (0.016 * H);
    if (g < 3)
        g = 2;
    auto rows = inner;
    pitchOctRow.setBounds (rows.removeFromTop ((int) (0.41 * rows.getHeight())));
    // For 450 pixels and g = 7, pitch takes 184 and the next three rows 35 each, gap included.
    // Probability then gets 19 from the trigger row's net height of 28, the modulation row 118,
    // and the lock row the last 23 after a one-pixel gap.
    const int I = (int) (0.133 * rows.getHeight());
    int triggerHeight = 0;
    for (auto* row : { &accentRow, &slideRow, &triggerRow })
    {
        auto r = rows.removeFromTop (juce::jmin (rows.getHeight(), I));
        r.removeFromTop (juce::jmin (g, r.getHeight()));
        row->setBounds (r);
        triggerHeight = r.getHeight();
    }
    auto prob = rows.removeFromTop (juce::jmin (rows.getHeight(), (int) (0.68 * triggerHeight)));
    prob.removeFromTop (juce::jmin (g, prob.getHeight()));
    probRow.setBounds (prob);
    auto mods = rows.removeFromTop ((int) (0.835 * rows.getHeight()));
    mods.removeFromTop (juce::jmin (2, mods.getHeight()));
    buttonModRow.setBounds (mods);
    rows.removeFromTop (juce::jmin (1, rows.getHeight()));
    lockRow.setBounds (rows);
}

void KwMarl2_AcidPanel::refreshPaletteColours()
{
    for (KwMarlune2_GuiBase* child : std::initializer_list<KwMarlune2_GuiBase*> {
             &ledStrip, &pitchOctRow, &accentRow, &slideRow, &triggerRow, &buttonModRow, &lockRow, &rndPanel, &probRow })
    {
        // Set before the call, as a child's refresh looks up its colours by its own colourSlot.
        child->colourSlot = colourSlot;
        child->refreshPaletteColours();
    }
    backgroundColour = palette->getColour (colourSlot + 9);
    repaint();
}
