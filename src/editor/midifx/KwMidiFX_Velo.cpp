/*
 * Edits the velocity unit: a curve field, a random amount and a target range. The number boxes
 * work through parameters, whereas the curve lives in a ValueTree and is therefore copied into
 * saved state and presets by extra steps. Finished curve tables arrive in receiveCurveTable, wait
 * in a pending buffer and are handed to the unit's data by a short timer, so a quick series of
 * edits results in one hand-over.
 */
#include "KwMidiFX_Velo.h"

#include "KwMidiFxNumbBoxes.h"
#include "midifx/MidiFxVeloData.h"

namespace
{
// Random, high, low: attachVelocityParameters indexes this table and refreshFromTree walks it
// beside an array of boxes, so all three must keep the same order.
const char* const veloBoxIds[] = { "fx_vel_rnd", "fx_vel_rnghi", "fx_vel_rnglo" };
}

KwMidiFX_Velo::KwMidiFX_Velo (KwEditorModel& model)
    : KwMidiFxPanelBase (model, &model.getEffectModel<MidiFxVeloData>()),
      curveArea (model.getEffectModel<MidiFxVeloData>().getCurveTree(), &model.getUndoManager()),
      curveTree (model.getEffectModel<MidiFxVeloData>().getCurveTree()),
      undoManager (&model.getUndoManager()),
      veloData (model.getEffectModel<MidiFxVeloData>())
{
    presetExtension = ".midifxvel";
    titleLabel.setText ("Velocity", juce::dontSendNotification);
    widthRatio = 0.345;

    const auto base = palette->getColour (111);
    const auto setUpLabel = [this] (juce::Label& label, const juce::String& text, juce::Justification j,
                                    juce::Colour background, juce::Colour textColour, bool visible)
    {
        // A label that is not added has no parent and is not drawn, but it is still given its
        // look. That is why the destructor also clears the two help labels.
        if (visible)
            addAndMakeVisible (label);
        kwfxboxes::setUpUnitLabel (label, &unitLabelLook.get(), text, j, background, textColour);
    };
    const auto setUpBox = [this] (KwModulatableNumbBox& box) { kwfxboxes::setUpUnitNumbBox (*this, box); };

    const auto plate = palette->getColour (112);
    const auto rangeText = kwshade::darken (palette->getColour (90), 0.7407407f);
    addAndMakeVisible (curveArea);
    setUpLabel (rndLabel, "Rnd", juce::Justification::centred, plate, kwshade::lighten (base, 0.43478262f), true);
    setUpBox (rndBox);
    setUpLabel (rangeLabel, "Target Velo Range:", juce::Justification::centredLeft, plate, rangeText, true);
    // The field's tooltip carries the same help; the layout has no room for these.
    setUpLabel (helpLabels[0], "Right-click a blank > add a point", juce::Justification::centredLeft, base, rangeText, false);
    setUpLabel (helpLabels[1], "Right-click a point: break > curve > delete", juce::Justification::centredLeft, base, rangeText, false);
    setUpLabel (hiLabel, "Hi", juce::Justification::centred, plate, palette->getColour (90), true);
    setUpBox (hiBox);
    setUpLabel (loLabel, "Lo", juce::Justification::centred, plate, palette->getColour (90), true);
    setUpBox (loBox);
    setOpaque (true);
}

KwMidiFX_Velo::~KwMidiFX_Velo()
{
    // Stops the callback before the members it uses go away; a table still waiting at this point
    // is not handed over.
    stopTimer (handOverTimer);
    for (auto* l : { &rndLabel, &rangeLabel, &hiLabel, &loLabel, &helpLabels[0], &helpLabels[1] })
        l->setLookAndFeel (nullptr);
}

void KwMidiFX_Velo::attachVelocityParameters()
{
    auto& state = editorModel.getParameters();
    attachPowerButton ("fx_vel_onoff");
    rndBox.attachToParameters (state, veloBoxIds[0]);
    hiBox.attachToParameters (state, veloBoxIds[1]);
    loBox.attachToParameters (state, veloBoxIds[2]);
    setPowered (isPowered());
}

void KwMidiFX_Velo::resetToDefaults()
{
    resetHeaderToDefaults();
    rndBox.resetModNumbBoxValue (0.0);
    hiBox.resetModNumbBoxValue (1.0);
    loBox.resetModNumbBoxValue (0.0);
    // The curve has no parameter among the three boxes, so it needs its own reset.
    getCurveField().resetCurveToDefault();
}

// Writes the current values into the model's tree first, as the copy would otherwise hold older
// ones. The additions go to the deep copy, leaving the live tree without them. The curve is copied
// too, because a ValueTree node can have just one parent. The null undo manager keeps saving out
// of the undo history.
juce::ValueTree KwMidiFX_Velo::copyUnitTreeWithCurve()
{
    veloData.writeFxValuesToTree();
    auto copy = veloData.modelTree.createCopy();
    copy.appendChild (curveTree.createCopy(), nullptr);
    // Power and minimised state are stored as the texts "1" and "0".
    copy.setProperty (powerPropertyName, isPowered() ? "1" : "0", nullptr);
    copy.setProperty (minimisedPropertyName, isMinimised() ? "1" : "0", nullptr);
    return copy;
}

void KwMidiFX_Velo::storeStateToTree (juce::ValueTree& parent)
{
    parent.appendChild (copyUnitTreeWithCurve(), nullptr);
}

std::unique_ptr<juce::XmlElement> KwMidiFX_Velo::createPresetXml (const juce::String& name)
{
    auto xml = copyUnitTreeWithCurve().createXml();
    // createXml returns null for an invalid tree, and the caller then receives that null. The name
    // is set on the XML alone, so state saved by storeStateToTree does not carry it.
    if (xml != nullptr)
        xml->setAttribute ("presetname", name);
    return xml;
}

void KwMidiFX_Velo::refreshFromTree (const juce::ValueTree& unitTree)
{
    refreshHeaderFromTree (unitTree);

    KwModulatableNumbBox* boxes[] = { &rndBox, &hiBox, &loBox };
    for (int b = 0; b < 3; ++b)
        kwfxboxes::refreshNumbBoxFromTree (*boxes[b], unitTree, veloBoxIds[b]);

    // A preset without a curve keeps the current one; an empty curve becomes the straight line.
    const auto curve = unitTree.getChildWithName ("velocurve");
    if (curve.isValid() && curveTree.isValid())
    {
        // Replaces the content of the existing tree instead of assigning another one, so whoever
        // else refers to this node sees the new curve. It goes through the undo manager, which
        // makes loading a curve undoable. The field's points are rebuilt afterwards, since they
        // have to match the new children.
        curveTree.copyPropertiesAndChildrenFrom (curve, undoManager);
        getCurveField().rebuildPointsFromTree();
    }
}

void KwMidiFX_Velo::setPowered (bool on)
{
    curveArea.setEnabled (on);
    // Asks for a redraw even when the enabled state did not change, so the field is painted anew
    // after each power update.
    curveArea.repaint();
    rndBox.setEnabled (on);
    hiBox.setEnabled (on);
    loBox.setEnabled (on);
}

// Keeps a copy, so the caller's table need not outlive the call. The address test skips copying
// the buffer onto itself.
void KwMidiFX_Velo::receiveCurveTable (const Table& table)
{
    if (&table != &pendingCurveTable)
        pendingCurveTable = table;
    // Starting a running timer begins its 10 ms again. Tables arriving at 0, 4 and 8 ms thus lead
    // to one hand-over at about 18 ms, with the last table.
    startTimer (handOverTimer, 10);
}

void KwMidiFX_Velo::timerCallback (int timerId)
{
    if (timerId != handOverTimer)
        return;
    // JUCE timers repeat until stopped, so this makes the hand-over happen once for each burst.
    stopTimer (handOverTimer);
    veloData.handOverCurve (pendingCurveTable);
}

void KwMidiFX_Velo::paint (juce::Graphics& g)
{
    g.fillAll (palette->getColour (111));
    paintUnitWithPlate (g, isMinimised() ? juce::Path() : rangeBoxesPath);
}

void KwMidiFX_Velo::resized()
{
    layoutUnitHeader();
    layoutVelocityPanel();
}

// Takes the curve's square from the left of contentArea and narrows that area to the rest, so it
// expects a fresh full area on each run. The rows on the right are measured from the whole
// component's width and height instead.
void KwMidiFX_Velo::layoutVelocityPanel()
{
    rangeBoxesPath.clear();
    if (isMinimised())
        return;

    const auto f = [] (float k, int v) { return (int) (k * (float) v); };
    const auto place = [] (juce::Component& c, int x, int y, int w, int h)
    {
        // A width or height of zero or less becomes an empty rectangle, so a control without room
        // vanishes instead of getting a negative size.
        c.setBounds (w > 0 && h > 0 ? juce::Rectangle<int> (x, y, w, h) : juce::Rectangle<int>());
    };
    const int cx = contentArea.getX(), cy = contentArea.getY(), cw = contentArea.getWidth(), ch = contentArea.getHeight();
    const int W = getWidth(), H = getHeight();

    // The curve's square; contentArea keeps the rest.
    const int s = juce::jmin (cw, ch);
    contentArea = { cx + s, cy, cw - s, ch };
    // For a width of 400 and a height of 210, s is 210 and m 6: the curve gets 198 by 198 pixels
    // and curveRight is cx + 199.
    const int m = juce::jmax (2, f (0.03f, ch));
    place (curveArea, cx + 1, cy + m, juce::jmax (0, s - 2 * m), juce::jmax (0, ch - 2 * m));
    const int curveRight = cx + 1 + juce::jmax (0, s - 2 * m);

    const int g = juce::jmax (2, f (0.012f, W));
    const int rh = juce::jmax (0, f (0.125f, H));
    // T is the top of the random row, the sum of three shares of the full height: for H = 260 it
    // is 18 + 39 + 10 = 67, and rh is 32.
    const int T = f (0.07f, H) + juce::jmax (0, f (0.15f, H)) + f (0.04f, H);

    const int D = curveRight + g, L = W - g - 2;
    // The column between curve and right margin is split into label, gap and box. For F = 150 that
    // is 36, 11 and 103. If the curve leaves no room, F is 0 and the labels and boxes of this
    // column get empty bounds.
    const int E = juce::jmin (D, L), F = juce::jmax (0, L - D);
    const int G = juce::jmin (F, f (0.245f, F));
    const int boxX = E + G + f (0.1f, F - G);
    const int boxW = juce::jmax (0, (F - G) - f (0.1f, F - G));

    place (rndLabel, E, T, G, rh);
    place (rndBox, boxX, T, boxW, rh);

    // The rows below hang on each other: with H 260, y2 is 125, hiY 168 and loY 213. Changing one
    // gap moves all that follow.
    const int y2 = T + rh + f (0.1f, H);
    const int rh2 = juce::jmax (0, f (0.105f, H));
    const int rangeX = juce::jmin (W - g, D);
    // One fifth of the label's last width stays free at its right.
    const int rangeW = juce::jmax (0, (W - g - rangeX) - juce::roundToInt ((float) rangeLabel.getWidth() * 0.2f));
    place (rangeLabel, rangeX, y2, rangeW, rh2);

    const int hiY = y2 + rh2 + f (0.065f, H);
    const int loY = hiY + rh + f (0.05f, H);
    place (hiLabel, E, hiY, G, rh);
    place (hiBox, boxX, hiY, boxW, rh);
    place (loLabel, E, loY, G, rh);
    place (loBox, boxX, loY, boxW, rh);

    // The plates start at the curve's right edge, not at the labels, and end with the boxes. The
    // random row's plate reaches 27 percent of rh beyond it above and below: with T 67 and rh 32
    // it runs from 59 to 107.
    const float left = (float) curveRight, right = (float) (boxX + boxW);
    const float rangeTop = (float) (y2 - f (0.35f, rh2)), rangeBottom = (float) (loY + rh + f (0.5f, rh));
    const float rndTop = (float) (T - f (0.27f, rh)), rndBottom = (float) (T + rh + f (0.27f, rh));
    // Without width there is nothing to draw, and the path stays empty as cleared above.
    if (right > left)
    {
        rangeBoxesPath.addRoundedRectangle (left, rangeTop, right - left, rangeBottom - rangeTop, 2.0f);
        rangeBoxesPath.addRoundedRectangle (left, rndTop, right - left, rndBottom - rndTop, 2.0f);
    }
}
