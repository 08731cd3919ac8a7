/*
 * Shows the octave shift as one modulatable knob with a value label below it, both on a rounded
 * plate. The constructor dresses the controls, attachOctaveParameters binds them, and reset,
 * refresh and power then act through the knob. Layout builds the plate into backgroundPath, and
 * paint only draws that path.
 */
#include "KwMidiFX_Oct.h"
#include "lookandfeel/KwComponentColours.h"

#include "KwMidiFxLayout.h"
#include "lookandfeel/KwColourShades.h"

KwMidiFX_Oct::KwMidiFX_Oct (KwEditorModel& model)
    : KwMidiFxPanelBase (model, &model.getEffectModel<MidiFxOctData>())
{
    presetExtension = ".midifxoct";
    titleLabel.setText ("Octave", juce::dontSendNotification);
    widthRatio = 0.12;

    addAndMakeVisible (knob);
    knob.getMainKnob().setName ("Oct");
    knob.setModKnobAccentColour (palette->getColour (112));
    for (int k = 0; k < 2; ++k)
        knob.getSlot (k).setModSlotOutlineColour (palette->getColour (119));
    kwcolours::set (knob.getMainKnob(), juce::Slider::thumbColourId, palette->getColour (118));
    knob.getMainKnob().setTooltip ("Shift the octave of incoming midi notes +/- 2.");

    kwfxlayout::setUpValueLabel (valueLabel, *this, &octLabelLook.get(), knob.getMainKnob());
    setOpaque (true);
}

KwMidiFX_Oct::~KwMidiFX_Oct()
{
    valueLabel.setLookAndFeel (nullptr);
}

void KwMidiFX_Oct::attachOctaveParameters()
{
    attachPowerButton ("fx_oct_onoff");
    knob.bindModulatableKnob (editorModel.getParameters(), "fx_oct");
    setPowered (isPowered());
}

void KwMidiFX_Oct::resetToDefaults()
{
    resetHeaderToDefaults();
    knob.resetModulatableKnob (0.0);
}

void KwMidiFX_Oct::refreshFromTree (const juce::ValueTree& unitTree)
{
    refreshHeaderFromTree (unitTree);
    refreshModulatableKnobFromTree (knob, unitTree, "fx_oct");
}

// Switched off, the knob stays visible but disabled, while the read-out disappears.
void KwMidiFX_Oct::setPowered (bool on)
{
    knob.setEnabled (on);
    valueLabel.setVisible (on);
}

void KwMidiFX_Oct::paint (juce::Graphics& g)
{
    paintUnitWithPlate (g, backgroundPath);
}

void KwMidiFX_Oct::resized()
{
    layoutUnitHeader();
    layoutOctavePanel();
}

void KwMidiFX_Oct::layoutOctavePanel()
{
    // Cleared before the early return, so a minimised unit paints no plate.
    backgroundPath.clear();
    if (isMinimised())
        return;
    const auto C = contentArea;
    const int W = getWidth(), H = getHeight();
    // For a panel and content width of 120, m is 10, the knob is 100 wide and starts 10 pixels in.
    // Its height comes from the content width as well, here 138, not from the panel's height.
    const int m = juce::jmax (1, (int) ((float) W * 0.09f));
    const int kw = juce::jmax (0, C.getWidth() - 2 * m);
    const int kx = C.getX() + C.getWidth() / 2 - kw / 2;
    const int top = (int) ((float) H * 0.12f), kh = (int) ((float) C.getWidth() * 1.15f);
    knob.setBounds (kx, top, kw, kh);

    const float cw = (float) C.getWidth(), ch = (float) C.getHeight();
    const juce::Rectangle<float> plate ((float) C.getX() + 0.06f * cw, (float) C.getY() + 0.035f * ch,
                                        juce::jmax (0.0f, cw - 0.12f * cw), juce::jmax (0.0f, ch - 0.07f * ch));
    backgroundPath.addRoundedRectangle (plate, 2.0f);

    // The label takes the gap between knob and plate bottom, less 15 percent at each end. With pb
    // = 190 and kb = 160, g is 30 and v is 4, so it starts at 164 and is 22 high. A knob reaching
    // past the plate leaves a height of 0.
    const int pb = kwfxlayout::roundHalfEven (plate.getY()) + kwfxlayout::roundHalfEven (plate.getHeight());
    const int kb = top + kh;
    const int g = juce::jmax (0, pb - kb);
    const int v = (int) (0.15f * (float) g);
    valueLabel.setBounds (kx + 1, juce::jmin (pb, kb) + v, juce::jmax (0, kw - 2), juce::jmax (0, g - 2 * v));
}
