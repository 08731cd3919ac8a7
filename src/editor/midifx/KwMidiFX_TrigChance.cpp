/*
 * Shows and edits which notes are targets and with what chance, through three number boxes and a
 * strip of twelve keys. Attaching, resetting and loading each go through the same controls: the
 * header first, then the boxes, then the keys. The boxes are matched to their parameters by
 * position in an id table. The layout also builds the plate path that paint draws behind the rows.
 */
#include "KwMidiFX_TrigChance.h"

#include "KwMidiFxNumbBoxes.h"
#include "midifx/MidiFxNoteChanceData.h"

namespace
{
// The order is a contract: chance, high, low. attachChanceParameters uses the indices directly and
// refreshFromTree pairs them with its own array, so a changed order here needs the same change in
// both.
const char* const chanceBoxIds[] = { "fx_chance_ch", "fx_chance_tarhi", "fx_chance_tarlo" };
}

KwMidiFX_TrigChance::KwMidiFX_TrigChance (KwEditorModel& model)
    : KwMidiFxPanelBase (model, &model.getEffectModel<MidiFxNoteChanceData>()),
      chanceData (model.getEffectModel<MidiFxNoteChanceData>())
{
    presetExtension = ".midifxchance";
    titleLabel.setText ("Chance", juce::dontSendNotification);
    widthRatio = 0.2;

    const auto base = palette->getColour (111);
    addAndMakeVisible (keyStrip);
    keyStrip.setBackgroundColour (base);

    for (auto* box : { &chanceBox, &hiBox, &loBox })
        kwfxboxes::setUpUnitNumbBox (*this, *box);

    // The look handed to each label is not a member of this class but comes from the base panel,
    // so the destructor has to detach the labels added here.
    const auto setUpLabel = [this] (juce::Label& label, const char* text, juce::Justification j,
                                    juce::Colour background, juce::Colour textColour)
    {
        addAndMakeVisible (label);
        kwfxboxes::setUpUnitLabel (label, &unitLabelLook.get(), text, j, background, textColour);
    };
    const auto plate = palette->getColour (112), e90 = palette->getColour (90);
    setUpLabel (chanceLabel, "Chance", juce::Justification::centred, plate, kwshade::lighten (base, 0.43478262f));
    setUpLabel (targetKeysLabel, "Target Keys", juce::Justification::centredLeft, base, kwshade::darken (e90, 0.7692308f));
    setUpLabel (rangeLabel, "Target Pitch Range:", juce::Justification::centredLeft, plate, kwshade::darken (e90, 0.7407407f));
    setUpLabel (hiLabel, "Hi", juce::Justification::centred, plate, e90);
    setUpLabel (loLabel, "Lo", juce::Justification::centred, plate, e90);
    setOpaque (true);
}

KwMidiFX_TrigChance::~KwMidiFX_TrigChance()
{
    for (auto* l : { &chanceLabel, &targetKeysLabel, &rangeLabel, &hiLabel, &loLabel })
        l->setLookAndFeel (nullptr);
}

void KwMidiFX_TrigChance::attachChanceParameters()
{
    auto& state = editorModel.getParameters();
    attachPowerButton ("fx_chance_onoff");
    chanceBox.attachToParameters (state, chanceBoxIds[0]);
    hiBox.attachToParameters (state, chanceBoxIds[1]);
    loBox.attachToParameters (state, chanceBoxIds[2]);
    // Passes the ids' common beginning; refreshTargetKeysFromTree builds the full ids from the
    // same text with a number from 1 to 12 behind it.
    keyStrip.attachKeys (state, "fx_chance_tarkey");
    // Comes last, since isPowered should reflect the power button after it has been attached.
    setPowered (isPowered());
}

void KwMidiFX_TrigChance::resetToDefaults()
{
    resetHeaderToDefaults();
    // The defaults open the target range fully, from 0.0 to 1.0, with a chance of 1.0 and all
    // twelve keys on. The keys notify synchronously so that their listeners hear of it; a key that
    // is already on sends nothing.
    chanceBox.resetModNumbBoxValue (1.0);
    hiBox.resetModNumbBoxValue (1.0);
    loBox.resetModNumbBoxValue (0.0);
    for (int p = 0; p < 12; ++p)
        keyStrip.keyAt (p).setToggleState (true, juce::sendNotificationSync);
}

void KwMidiFX_TrigChance::refreshFromTree (const juce::ValueTree& unitTree)
{
    refreshHeaderFromTree (unitTree);

    KwModulatableNumbBox* boxes[] = { &chanceBox, &hiBox, &loBox };
    for (int b = 0; b < 3; ++b)
        kwfxboxes::refreshNumbBoxFromTree (*boxes[b], unitTree, chanceBoxIds[b]);
    refreshTargetKeysFromTree (unitTree);
}

// Ids count from 1 while positions count from 0, so position 0 reads "fx_chance_tarkey1" and
// position 11 reads "fx_chance_tarkey12". A value of exactly 0.5 is off. A key without a property
// keeps its state, so a partial tree changes just the keys it names.
void KwMidiFX_TrigChance::refreshTargetKeysFromTree (const juce::ValueTree& unitTree)
{
    const auto apply = [&] (int position)
    {
        const juce::String id ("fx_chance_tarkey" + juce::String (position + 1));
        if (unitTree.hasProperty (id))
            keyStrip.keyAt (position).setToggleState ((double) unitTree.getProperty (id) > 0.5, juce::sendNotificationSync);
    };
    for (int p : myMidiKeyComp::whitePositions) apply (p);
    for (int p : myMidiKeyComp::blackPositions) apply (p);
}

void KwMidiFX_TrigChance::setPowered (bool on)
{
    chanceBox.setEnabled (on);
    hiBox.setEnabled (on);
    loBox.setEnabled (on);
    keyStrip.setEnabled (on);
    // The strip is faded as well as disabled; the boxes are left to show their disabled state
    // themselves.
    keyStrip.setAlpha (on ? 1.0f : 0.35f);
}

void KwMidiFX_TrigChance::paint (juce::Graphics& g)
{
    // The component is declared opaque, so the whole area has to be filled before the plates are
    // drawn.
    g.fillAll (palette->getColour (111));
    paintUnitWithPlate (g, backgroundPlate);
}

void KwMidiFX_TrigChance::resized()
{
    layoutUnitHeader();
    layoutChancePanel();
}

// Places the rows from top to bottom, each starting from the end of the one before, and gives the
// key strip whatever height remains. When minimised it returns with an empty plate and leaves the
// children where they were.
void KwMidiFX_TrigChance::layoutChancePanel()
{
    backgroundPlate.clear();
    if (isMinimised())
        return;

    const auto f = [] (float k, int v) { return (int) (k * (float) v); };
    const int x0 = contentArea.getX(), y0 = contentArea.getY(), W = contentArea.getWidth(), H = contentArea.getHeight();

    // Columns.
    const int d = x0 + f (0.05f, W);
    const int C = juce::jmax (W - 2 * f (0.05f, W), 0);
    const int e = juce::jmin (C, f (0.29f, C));
    const int fg = juce::jmin (C - e, f (0.06f, C - e));
    const int bx = d + e + fg, bw = juce::jmax (C - e - fg, 0);

    // Rows; m and the strip's bottom count from the panel's top edge.
    const int E = juce::jmin (H, f (0.4f, H));
    const int o = juce::jmax (f (0.122f, H), 0);
    const int m = f (0.048f, H);

    chanceLabel.setBounds (d, m, e, o);
    chanceBox.setBounds (bx, m, C - e - fg, o);

    const int u = m + o + f (0.09f, H);
    // This is the upper limit of the zone kept for the keys. In a low panel it can lie above u;
    // the range row then moves up to it and its height q becomes 0. With H 310 and y0 30, u is 78,
    // a 210 and q 36.
    const int a = y0 + H - f (0.02f, H) - E;
    const int r = juce::jmin (u, a);
    const int q = juce::jmin (juce::jmax (a - u, 0), f (0.28f, juce::jmax (a - u, 0)));

    const int yh = r + q + f (0.045f, H);
    hiLabel.setBounds (d, yh, e, o);
    hiBox.setBounds (bx, yh, bw, o);
    // In the same example the Hi row starts at 127 and, with o at 37 and a gap of 9, the Lo row
    // starts at 173.
    const int yl = yh + o + f (0.25f, o);
    loLabel.setBounds (d, yl, e, o);
    loBox.setBounds (bx, yl, bw, o);

    const int L = juce::jmin (d + 1, bx + bw - 1);
    rangeLabel.setBounds (L, r, bx + bw - 1 - L, q);

    int O = juce::jmax (E - 2 * f (0.1f, E), 0);
    O = O - juce::jmin (O, f (0.06f, O));
    // Seven units of at least 2 pixels plus 1, so 15 is the least width. The side margin is taken
    // from E, a height, and not from W: with W 200 and E 124 the inner width is 176 and R is 173.
    const int R = 1 + (int) (7.0 * juce::jmax (0.1401 * (double) juce::jmax (W - 2 * f (0.1f, E), 0), 2.0));
    const int S = x0 + W / 2 - R / 2;

    const int X = yl + o + f (0.038f, H);
    const int t = juce::jmin (O, q);
    targetKeysLabel.setBounds (S, X, R, t);

    // B is the strip's bottom edge. Capping Z at B keeps the height from going negative when the
    // rows above use up the panel. Here Z is 266 and B 299, which leaves 33 pixels for the keys.
    const int B = f (0.965f, H);
    const int Z = juce::jmin (B, X + t + f (0.25f, t));
    keyStrip.setBounds (S, Z, R, B - Z);

    const float pad = juce::jmax (0.03f * (float) W, 1.0f);
    const float px = (float) x0 + pad, pw = juce::jmax ((float) W - 2.0f * pad, 0.0f);
    // Both plates reach g pixels beyond their rows. The first encloses the chance row, the second
    // runs from the range label down to the end of the Lo row, so all row positions must be known
    // by now.
    const int g = f (0.238f, o);
    backgroundPlate.addRoundedRectangle (px, (float) (m - g), pw, (float) (o + 2 * g), 2.0f);
    backgroundPlate.addRoundedRectangle (px, (float) (r - g), pw, (float) ((yl + o + g) - (r - g)), 2.0f);
}
