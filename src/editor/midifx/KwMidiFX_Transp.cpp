/*
 * Keeps a transpose knob and a key strip showing the same amount, and shows the key range taken
 * from the MIDI map. A chosen key sets the knob synchronously; the knob's change is then passed
 * back to the strip through an asynchronous update, so several changes in a row end in one
 * selection. The strip counts positions from 0 to 24 and the knob semitones from -12 to 12, an
 * offset of 12 that both directions must share. The range label follows the map's tree by a
 * listener, independent of the knob.
 */
#include "KwMidiFX_Transp.h"
#include "lookandfeel/KwComponentColours.h"

#include "KwMidiFxLayout.h"
#include "plugin/HostInfo.h"
#include "editor/KwParameterAttachment.h"
#include "lookandfeel/KwColourShades.h"

KwMidiFX_Transp::KwMidiFX_Transp (KwEditorModel& model)
    : KwMidiFxPanelBase (model, &model.getEffectModel<MidiFxTranspData>()),
      midiMapTree (model.getMidiMapState())
{
    titleLabel.setText ("Transpose", juce::dontSendNotification);
    presetExtension = ".midifxtp";
    widthRatio = 0.27;

    const auto e111 = palette->getColour (111), e112 = palette->getColour (112);
    addAndMakeVisible (knob);
    auto& main = knob.getMainKnob();
    main.setName ("TP");
    main.setTooltip ("Transposes the incoming midi notes");
    knob.setModKnobAccentColour (e112);
    for (int k = 0; k < 2; ++k)
        knob.getSlot (k).setModSlotOutlineColour (palette->getColour (119));
    kwcolours::set (main, juce::Slider::thumbColourId, palette->getColour (118));
    main.addListener (this);

    kwfxlayout::setUpValueLabel (valueLabel, *this, &tpLabelLook.get(), main);

    addAndMakeVisible (keyStrip);
    keyStrip.setBackgroundColour (e111);
    // Position 12 is no transposition, so position 19 sets +7 and position 0 sets -12. The
    // notification is needed to reach the knob's listeners; without it the parameter would not
    // learn of the key.
    keyStrip.onKeyChosen = [this] (int position)
    {
        knob.getMainKnob().setValue (juce::jlimit (-12, 12, position - 12), juce::sendNotificationSync);
    };

    addAndMakeVisible (midiCtrlButton);
    midiCtrlButton.setButtonText ("MidiCtrl");
    kwWearLook (midiCtrlButton, &midiCtrlLook.get());
    midiCtrlButton.setClickingTogglesState (true);
    midiCtrlButton.setTooltip ("If active, you can control transpose value by midi note input");
    kwcolours::set (midiCtrlButton, { { juce::TextButton::buttonColourId, e112 },
                                      { juce::TextButton::buttonOnColourId, juce::Colour (0xffdddddd) },
                                      { juce::TextButton::textColourOffId, kwshade::lighten (e112, 0.8f) },
                                      { juce::TextButton::textColourOnId, juce::Colour (0xffdddddd) } });
    midiCtrlButton.setOpaque (true);
    // Also runs when the toggle is flipped by its attachment, so the range label follows the
    // parameter as well as the mouse.
    midiCtrlButton.onClick = [this] { keyRangeLabel.setVisible (midiCtrlButton.getToggleState()); };

    addAndMakeVisible (keyRangeLabel);
    keyRangeLabel.setText ("--------", juce::dontSendNotification);
    kwWearLook (keyRangeLabel, &keyRangeLook.get());
    keyRangeLabel.setJustificationType (juce::Justification::centredLeft);
    kwcolours::set (keyRangeLabel, { { juce::Label::backgroundColourId, e112 },
                                     { juce::Label::textColourId, kwshade::lighten (e111, 0.43478262f) } });
    keyRangeLabel.setOpaque (true);

    // JUCE registers a listener on this ValueTree object and not on the data it shares, so the
    // tree has to be kept as a member. A temporary copy would take the registration with it.
    midiMapTree.addListener (this);
    setOpaque (true);
    // Replaces the dashes at once, as the listener reports later changes and not the value the
    // tree holds now.
    updateTransposeKeyRangeLabel();
}

KwMidiFX_Transp::~KwMidiFX_Transp()
{
    // The pending update is dropped first, so handleAsyncUpdate cannot run on a panel that is
    // being taken apart. The attachment and listeners follow while the controls they refer to
    // still exist.
    cancelPendingUpdate();
    midiCtrlAttachment.reset();
    midiMapTree.removeListener (this);
    knob.getMainKnob().removeListener (this);
    for (juce::Component* c : { (juce::Component*) &valueLabel, (juce::Component*) &midiCtrlButton,
                                (juce::Component*) &keyRangeLabel })
        c->setLookAndFeel (nullptr);
}

void KwMidiFX_Transp::attachTransposeParameters()
{
    attachPowerButton ("fx_tp_onoff");
    knob.bindModulatableKnob (editorModel.getParameters(), "fx_tp");
    // Requests a strip update even if binding left the knob's value unchanged, a case in which
    // sliderValueChanged is not called.
    cancelPendingUpdate();
    triggerAsyncUpdate();
    setPowered (isPowered());
    midiCtrlAttachment.reset();
    midiCtrlAttachment = kwAttachParameter<juce::ButtonParameterAttachment> (editorModel.getParameters(),
                                                                             "fx_tp_midictrl", midiCtrlButton);
    // Set by hand because onClick stays silent when the parameter agrees with the toggle's present
    // state; the label was made visible in the constructor, while the button starts off.
    keyRangeLabel.setVisible (midiCtrlButton.getToggleState());
}

void KwMidiFX_Transp::resetToDefaults()
{
    resetHeaderToDefaults();
    // Zero semitones. The strip is not touched here, since it follows through the slider listener
    // and the pending update.
    knob.resetModulatableKnob (0.0);
}

void KwMidiFX_Transp::refreshFromTree (const juce::ValueTree& unitTree)
{
    refreshHeaderFromTree (unitTree);
    refreshModulatableKnobFromTree (knob, unitTree, "fx_tp");
}

void KwMidiFX_Transp::setPowered (bool on)
{
    knob.setEnabled (on);
    // The read-out disappears when the unit is off, while the strip stays visible, faded to 35
    // percent and disabled.
    valueLabel.setVisible (on);
    keyStrip.setEnabled (on);
    keyStrip.setAlpha (on ? 1.0f : 0.35f);
}

void KwMidiFX_Transp::sliderValueChanged (juce::Slider*)
{
    // Cancelling before triggering leaves one update pending however often the knob moves, and
    // that update reads the value current at the time it runs.
    cancelPendingUpdate();
    triggerAsyncUpdate();
}

void KwMidiFX_Transp::handleAsyncUpdate()
{
    // The cast cuts towards zero: 2.9 selects position 14, and -0.5 selects the middle position
    // 12.
    keyStrip.selectKey ((int) knob.getMainKnob().getValue() + 12);
}

// Neither the tree nor the property is checked, so a change to another entry of the map also
// rewrites the label; the text is simply worked out anew.
void KwMidiFX_Transp::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&)
{
    updateTransposeKeyRangeLabel();
}

// A base of 60 names notes 60 and 84. The upper end is held within 0 to 127, so a base of 110 ends
// at 127. Without the property the base is 129, which is passed on as it is for the lower name,
// while the upper one again becomes 127.
void KwMidiFX_Transp::updateTransposeKeyRangeLabel()
{
    const int base = midiMapTree.hasProperty ("midimap_tp") ? (int) midiMapTree["midimap_tp"] : 129;
    keyRangeLabel.setText (noteNameForHost (base) + " to " + noteNameForHost (juce::jlimit (0, 127, base + 24)),
                           juce::dontSendNotification);
}

void KwMidiFX_Transp::paint (juce::Graphics& g)
{
    paintUnitWithPlate (g, platePath);
}

void KwMidiFX_Transp::resized()
{
    layoutUnitHeader();
    layoutTransposePanel();
}

// Works from the bottom up: the strip is placed first, because its top edge decides how high the
// plate is, and the plate then decides where the knob sits. Fractions are cut off at each step.
void KwMidiFX_Transp::layoutTransposePanel()
{
    platePath.clear();
    if (isMinimised())
        return;
    const int x0 = contentArea.getX(), y0 = contentArea.getY(), W = contentArea.getWidth(), H = contentArea.getHeight();
    const auto f = [] (float k, int v) { return (int) (k * (float) v); };

    // Lower zone: the key strip.
    const int E = juce::jmin (H, f (0.4f, H)), U = H - E;
    const int R = juce::jmax (E - 2 * f (0.1f, E), 0);
    const int Hs = R - juce::jmin (R, f (0.12f, R));
    const int Ws = 1 + (int) (15.0 * juce::jmax (0.0641 * juce::jmax (W - 2 * f (0.08f, E), 0), 2.0));
    const juce::Rectangle<int> strip (x0 + W / 2 - Ws / 2, y0 + H - E + f (0.1f, E) + f (0.07f, Hs), Ws, Hs);
    keyStrip.setBounds (strip);

    // Upper zone: the knob on its plate, the read-out at its right.
    const int A = f (0.735f, U), B = f (0.105f, A);
    const int V = U - juce::jmin (U, f (0.09f, U));
    const int Kx = x0 + W / 2 + B - A / 2;
    const int Wk = juce::jmax (A - 2 * B, 0);
    const int T = juce::jmin (y0 + U / 2 + B - V / 2, y0 + U - 2);
    const int Hk = y0 + U - 2 - T;

    const float G = (float) (strip.getY() - y0);
    const juce::Rectangle<float> plate ((float) x0 + 0.03f * (float) W, (float) y0 + 0.07f * G, 0.94f * (float) W, 0.86f * G);
    platePath.addRoundedRectangle (plate, 2.0f);
    const auto p = plate.toNearestInt();
    knob.setBounds (p.getX() + p.getWidth() / 2 - Wk / 2, p.getY() + p.getHeight() / 2 - Hk / 2, Wk, Hk);

    const int P = p.getRight(), Q = Kx + Wk;
    // The read-out sits in the middle of the space between the knob's column and the plate's edge:
    // a space of 90 loses 20 on each side and leaves 50. If the column reaches past the plate, the
    // width is 0.
    const int Y = juce::jmax (P - Q, 0);
    valueLabel.setBounds (juce::jmin (P, Q) + f (0.23f, Y), T + f (0.3f, Hk), juce::jmax (Y - 2 * f (0.23f, Y), 0),
                          juce::jmax (Hk - 2 * f (0.3f, Hk), 0));

    const int s = juce::jmin (U, f (0.23f, U));
    const int L = x0 + f (0.07f, W);
    // The vertical position is a share of the width and counts from the panel's top edge, not from
    // y0; the range label below uses the same start plus the button's size.
    midiCtrlButton.setBounds (L, f (0.075f, W), s, s);
    const int rightEdge = Kx - f (0.3f, s);
    keyRangeLabel.setBounds (juce::jmin (rightEdge, L), f (0.075f, W) + s + f (0.5f, s), juce::jmax (rightEdge - L, 0),
                             juce::jmax (f (0.8f, s), 0));
}
