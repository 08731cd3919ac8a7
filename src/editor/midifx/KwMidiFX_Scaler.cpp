/*
 * Puts the Scale unit's controls together, ties them to their parameters and places them. When the
 * root knob changes, its value goes through getRoot to a key from 0 to 11, then to the note label
 * and the map, and last the scale is published to the main panel. Power changes and clicks on the
 * shift button end in the same publishing call. Until attachScaleParameters has run, the controls
 * show what the constructor gave them. Layout fills a plate path that paint draws later, so the
 * two share that state.
 */
#include "KwMidiFX_Scaler.h"
#include "lookandfeel/KwComponentColours.h"

#include "editor/KwParameterAttachment.h"
#include "lookandfeel/KwColourShades.h"
#include "midifx/MidiFxScaleData.h"

#include <cmath>

// The map editor is declared ahead of scaleData and so is built first. It therefore takes its tree
// and data pointer straight from the model, as scaleData is not yet bound at that point.
KwMidiFX_Scaler::KwMidiFX_Scaler (KwEditorModel& model)
    : KwMidiFxPanelBase (model, &model.getEffectModel<MidiFxScaleData>()),
      mapEditor (model.getEffectModel<MidiFxScaleData>().getScaleTree(), &model.getEffectModel<MidiFxScaleData>()),
      scaleData (model.getEffectModel<MidiFxScaleData>())
{
    presetExtension = ".midifxscale";
    titleLabel.setText ("Scale", juce::dontSendNotification);
    widthRatio = 0.295;

    const auto base = palette->getColour (111);

    addAndMakeVisible (mapEditor);
    addAndMakeVisible (rootLabel);
    kwWearLook (rootLabel, &numbLabelLook.get());
    rootLabel.setText ("C", juce::dontSendNotification);
    rootLabel.setJustificationType (juce::Justification::centredRight);
    kwcolours::set (rootLabel, { { juce::Label::textColourId, palette->getColour (90) },
                                 { juce::Label::backgroundColourId, palette->getColour (112) } });
    rootLabel.setOpaque (true);

    addAndMakeVisible (rootKnob);
    rootKnob.getMainKnob().setName ("Root");
    rootKnob.setModKnobAccentColour (palette->getColour (112));
    kwcolours::set (rootKnob.getMainKnob(), juce::Slider::thumbColourId, palette->getColour (118));
    for (int k = 0; k < 2; ++k)
        rootKnob.getSlot (k).setModSlotOutlineColour (palette->getColour (119));
    rootKnob.getMainKnob().setTooltip ("Sets the root key");
    // Plain assignment to the callback: a second assignment elsewhere would replace rootChanged,
    // and label and map would stop following the knob.
    rootKnob.getMainKnob().onValueChange = [this] { rootChanged(); };

    addAndMakeVisible (rootShiftButton);
    kwWearLook (rootShiftButton, &rootShiftLook.get());
    rootShiftButton.setButtonText (juce::String ("Root") + "\n" + "Shift");
    rootShiftButton.setTooltip ("Transpose the incoming notes with root value then applys the scale filter");
    rootShiftButton.setClickingTogglesState (true);
    rootShiftButton.setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight
                                       | juce::Button::ConnectedOnTop | juce::Button::ConnectedOnBottom);
    kwcolours::set (rootShiftButton, { { juce::TextButton::buttonOnColourId, kwshade::lighten (base, 0.33333334f) },
                                       { juce::TextButton::textColourOnId, kwshade::darken (base, 0.6666667f) },
                                       { juce::TextButton::buttonColourId, kwshade::darken (base, 0.4f) },
                                       { juce::TextButton::textColourOffId, kwshade::lighten (base, 0.7692308f) } });
    // JUCE also fires onClick when setToggleState changes the state with a notification, so a
    // reset or a loaded preset that flips the toggle publishes the scale as a mouse click does.
    rootShiftButton.onClick = [this] { mapEditor.publishScaleToMainPanel(); };
    rootShiftButton.setOpaque (true);

    for (int i = 0; i < 2; ++i)
    {
        auto& b = presetStepButtons[(size_t) i];
        addAndMakeVisible (b);
        kwWearLook (b, &arrowLook.get());
        b.setButtonText (i == 0 ? "<" : ">");
        b.setTooltip ("Cycle through scale preset files");
        kwcolours::set (b, { { juce::TextButton::buttonOnColourId, kwshade::lighten (base, 0.58823526f) },
                             { juce::TextButton::buttonColourId, palette->getColour (112) },
                             { juce::TextButton::textColourOffId, kwshade::lighten (base, 0.5f) },
                             { juce::TextButton::textColourOnId, kwshade::darken (base, 0.5f) } });
        // The index is captured by value because the loop variable is gone when the click comes.
        // Button 0, "<", passes false and button 1, ">", passes true.
        b.onClick = [this, i] { stepUnitPreset (i == 1); };
        b.setOpaque (true);
    }
    // An opaque component must cover its whole area itself, which is why paint starts with
    // fillAll.
    setOpaque (true);
}

KwMidiFX_Scaler::~KwMidiFX_Scaler()
{
    // The attachment listens to the button, so it goes first; the widgets then drop their looks
    // while the shared look objects still exist.
    rootShiftAttachment.reset();
    rootLabel.setLookAndFeel (nullptr);
    rootShiftButton.setLookAndFeel (nullptr);
    for (auto& b : presetStepButtons)
        b.setLookAndFeel (nullptr);
}

// Truncates the knob's value and clamps it to a key: 4.9 gives 4, 12.0 gives 11 and -3.0 gives 0.
// NaN and infinity give 0, tested before the cast because converting them to int is undefined. The
// const_cast serves a plain read, so the method can stay const.
int KwMidiFX_Scaler::getRoot() const
{
    const auto v = const_cast<KwModulatableKnob&> (rootKnob).getMainKnob().getValue();
    return std::isfinite (v) ? juce::jlimit (0, 11, (int) v) : 0;
}

// Can be called again to bind anew. The power button is attached before isPowered is read, and the
// knob is bound before getRoot is.
void KwMidiFX_Scaler::attachScaleParameters()
{
    auto& state = editorModel.getParameters();
    attachPowerButton ("fx_scale_onoff");
    rootKnob.bindModulatableKnob (state, "fx_scale_root");
    // Assignment alone would construct the new attachment while the old one was still listening to
    // the button; the reset leaves one at a time.
    rootShiftAttachment.reset();
    rootShiftAttachment = kwAttachParameter<juce::ButtonParameterAttachment> (state, "fx_scale_rootshft", rootShiftButton);

    // A knob that already holds the bound value reports no change, so rootChanged cannot be relied
    // on here and label and map are set directly. Publishing is left to setPowered below, which
    // has to come after the map has its root.
    const int r = getRoot();
    rootLabel.setText (noteNames[r], juce::dontSendNotification);
    mapEditor.setMapRoot (r);
    setPowered (isPowered());
}

// The map receives the root before it publishes; in the other order the main panel would be told
// of the scale with the previous root.
void KwMidiFX_Scaler::rootChanged()
{
    const int r = getRoot();
    rootLabel.setText (noteNames[r], juce::dontSendNotification);
    mapEditor.setMapRoot (r);
    mapEditor.publishScaleToMainPanel();
}

void KwMidiFX_Scaler::resetToDefaults()
{
    resetHeaderToDefaults();
    titleLabel.setText ("Scale", juce::dontSendNotification);
    rootKnob.resetModulatableKnob (0.0);
    // The synchronous notification lets the attachment write the parameter and onClick publish. A
    // toggle that is already off sends nothing.
    rootShiftButton.setToggleState (false, juce::sendNotificationSync);
    mapEditor.resetScaleMap();
}

void KwMidiFX_Scaler::refreshFromTree (const juce::ValueTree& unitTree)
{
    refreshHeaderFromTree (unitTree);
    // The preset's root, its slots and the shift come back too, as for every modulatable control.
    refreshModulatableKnobFromTree (rootKnob, unitTree, "fx_scale_root");
    // A tree without the property leaves the toggle as it is. Values read back from XML are
    // strings, which JUCE turns into a bool: "1" is on, "0" is off.
    if (unitTree.hasProperty ("fx_scale_rootshft"))
        rootShiftButton.setToggleState ((bool) unitTree.getProperty ("fx_scale_rootshft"), juce::sendNotificationSync);
    if (unitTree.hasProperty ("fx_scale_table"))
        mapEditor.parseScaleMap (unitTree.getProperty ("fx_scale_table").toString());
}

// Publishes when switching off as well as on, so the main panel hears of both. The note name is
// hidden instead of being greyed like the other controls.
void KwMidiFX_Scaler::setPowered (bool on)
{
    mapEditor.setEnabled (on);
    mapEditor.repaint();
    rootKnob.setEnabled (on);
    rootShiftButton.setEnabled (on);
    rootLabel.setVisible (on);
    mapEditor.publishScaleToMainPanel();
}

void KwMidiFX_Scaler::paint (juce::Graphics& g)
{
    g.fillAll (palette->getColour (111));
    paintUnitWithPlate (g, backgroundPath);
}

void KwMidiFX_Scaler::resized()
{
    layoutUnitHeader();
    layoutScalePanel();
}

// Expects contentArea to span the whole body of the unit. It narrows that area to the part right
// of the map, so a second run without a fresh area would place everything inside the narrowed one.
// When minimised, the plate is emptied and the children keep their last bounds.
void KwMidiFX_Scaler::layoutScalePanel()
{
    backgroundPath.clear();
    if (isMinimised())
        return;

    const int X = contentArea.getX(), Y = contentArea.getY(), W = contentArea.getWidth(), H = contentArea.getHeight();
    // The cast cuts the fraction off, so small sizes lose their gaps: 0.05 of 19 is 0.
    const auto f = [] (float k, int v) { return (int) (k * (float) v); };

    // 1. The map's square; contentArea keeps what lies right of it.
    const int s = juce::jmin (W, H);
    contentArea = { X + s, Y, W - s, H };

    // 2.-3. The map editor.
    int g = f (0.038f, H);
    if (g < 3) g = 2;
    const int side = juce::jmax (s - 2 * g, 0);
    int m = f (0.02f, side);
    if (m < 2) m = 1;
    mapEditor.setBounds (X + g + m, Y + g, side, juce::jmax (H - 2 * g, 0));

    // 4.-5. The right-hand column.
    const int e = juce::jmin (X + W, X + g + m + side);
    const int r = juce::jmax (X + W - e, 0);
    const int raX = e + f (0.1f, r);
    const int raW = juce::jmax (r - 2 * f (0.1f, r), 0);
    const int C = raW - f (0.05f, raW);
    const int D = f (0.6f, C);
    const int y1 = Y + f (0.03f, H);
    const int hin = juce::jmax (H - 2 * f (0.03f, H), 0);
    const int G = f (0.18f, hin);

    // 6. The preset arrows.
    const int I = juce::jmax (D - 2 * f (0.1f, D), 0);
    const int x0 = raX + f (0.1f, D);
    const int arrowTop = y1 + f (0.15f, G);
    const int arrowH = juce::jmax (G - 2 * f (0.15f, G), 0);
    // Both arrows get the same width and the rest becomes the gap: for I = 41 each is 18 wide with
    // 5 pixels between them.
    const int leftW = f (0.45f, I);
    const int rightW = juce::jmin (I - leftW, leftW);
    presetStepButtons[0].setBounds (x0, arrowTop, leftW, arrowH);
    presetStepButtons[1].setBounds (x0 + I - rightW, arrowTop, rightW, arrowH);

    // 7. The root's name.
    rootLabel.setBounds (raX + D - 1, y1, C - D, G - f (0.1f, G));

    // 8. The root knob.
    const int Q = juce::jmax (f (0.515f, H), 0);
    const int kw = f (0.69f, Q);
    const int g2 = G - f (0.1f, G);
    const int knobX = raX + raW / 2 - kw / 2;
    const int knobY = y1 + g2 + f (0.07f, g2);
    rootKnob.setBounds (knobX, knobY, kw, Q);

    // 9. The root-shift toggle below it.
    const int U = juce::jmax (Y + H - (knobY + Q), 0);
    const int U2 = juce::jmax (U - 2 * f (0.15f, U), 0);
    rootShiftButton.setBounds (knobX + 2, juce::jmin (Y + H, knobY + Q) + f (0.15f, U),
                               kw < 5 ? 0 : kw - 4, U2 - f (0.15f, U2));

    // 10. The plate behind the right-hand column.
    const float pw = (float) getWidth(), ph = (float) getHeight();
    const float er = (float) mapEditor.getRight();
    const float a = juce::jmax (pw - er, 0.0f);
    backgroundPath.addRoundedRectangle (juce::jmin (pw, er) + 0.07f * a, 0.025f * ph,
                                        juce::jmax (0.86f * a, 0.0f), juce::jmax (0.95f * ph, 0.0f), 2.0f);
}
