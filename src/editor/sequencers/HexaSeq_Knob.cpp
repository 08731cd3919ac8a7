/*
 * Shapes a modulatable knob for the hexagon: the main knob above, two slots side by side below,
 * and the value shown as a pitch name.
 */
#include "HexaSeq_Knob.h"
#include "lookandfeel/KwComponentColours.h"

#include "KwSeqPageServices.h"

HexaSeq_Knob::HexaSeq_Knob()
{
    mainKnob.setOpaque (false);
    mainKnob.setTooltip ("Set the pitch value");
    // The sweep covers 1.1 pi, or 198 degrees, centred on 2 pi, which is straight up.
    mainKnob.setRotaryParameters (juce::MathConstants<float>::pi * 1.45f, juce::MathConstants<float>::pi * 2.55f, true);
    installPitchNameHandler (mainKnob);
    setOpaque (false);
}

void HexaSeq_Knob::refreshPitchNoteName()
{
    showPitchNoteName (mainKnob);
}

void HexaSeq_Knob::resized()
{
    const int w2 = juce::jmax (0, getWidth() - 2), h2 = juce::jmax (0, getHeight() - 2);
    const int sb = juce::jmin (h2, (int) (0.37 * h2));
    mainKnob.setBounds (1, 1, w2, h2 - sb);

    const int kx = (int) (0.18 * w2), ky = (int) (0.12 * sb);
    const int ws = juce::jmax (0, w2 - 2 * kx);
    int hs = juce::jmax (0, sb - 2 * ky);
    if (hs > 0)
        hs -= 1;
    const int ys = 1 + h2 - sb + ky;
    // Slots are square while the width allows; the second gets what the first leaves. At 90 by 90,
    // ws is 58 and hs is 25, so both are 25 wide.
    const int a1 = juce::jmin (hs, ws);
    const int a2 = juce::jmin (hs, ws - a1);
    slots[0].setBounds (1 + kx, ys, a1, hs);
    slots[1].setBounds (1 + w2 - kx - a2, ys, juce::jmax (0, a2), hs);
}

void HexaSeq_Knob::refreshPaletteColours()
{
    kwcolours::set (mainKnob, juce::Slider::backgroundColourId, juce::Colour (0x00000000));
    repaint();
}
