/*
 * Arranges an envelope drawing field, a position bar and two help labels, and passes the main
 * colour on to them. The field works on the record given to the constructor. All areas derive from
 * one frame computed in computeLayout, which resized runs before placing the children.
 */
#include "KwPLX_EnvPanel.h"
#include "render/KwWidgetBuffer.h"
#include "lookandfeel/KwComponentColours.h"

#include "KwMod2_PlxPanel.h"
#include "lookandfeel/KwColourShades.h"

KwPLX_EnvPanel::KwPLX_EnvPanel (PlxEnvTableShare& record) : field (record)
{
    addAndMakeVisible (field);
    addAndMakeVisible (posBar);
    setupEnvHelpLabel (*this, *descriptLabelLook, helpLabels[0], "add break point = right click");
    setupEnvHelpLabel (*this, *descriptLabelLook, helpLabels[1], "break point -> curve point -> delete point = right click on it");
    setOpaque (true);
    kwpaint::bufferToImage (*this);
}

KwPLX_EnvPanel::~KwPLX_EnvPanel()
{
    for (auto& l : helpLabels)
        l.setLookAndFeel (nullptr);
}

void KwPLX_EnvPanel::setMainColour (const juce::Colour& colour)
{
    KwMarlune2_GuiBase::setMainColour (colour);
    field.setMainColour (colour);
    posBar.setMainColour (colour);
    // The help text takes a lightened, partly transparent shade of the main colour, so it has to
    // be set again whenever that colour changes.
    for (auto& l : helpLabels)
        kwcolours::set (l, juce::Label::textColourId, kwshade::lighten (colour, 0.6666667f).withAlpha ((juce::uint8) 0xb2));
    repaint();
}

void KwPLX_EnvPanel::paint (juce::Graphics& g)
{
    g.fillAll (palette->getColour (5));
}

void KwPLX_EnvPanel::computeLayout()
{
    const float W = (float) getWidth(), H = (float) getHeight();
    const float m = 0.051f * H;
    const float hh = juce::jmax (H - 2.0f * m, 0.0f);
    const float o = juce::jmin (juce::jmax (1.0f, 0.025f * H), hh);
    const float h = (hh - o) - juce::jmin (hh - o, 0.08f * H);
    // F is the frame the other areas are measured from. For 400 x 200: m = 10.2, o = 5 and h =
    // 158.6, so F is 380 x 159 at (10, 15).
    const juce::Rectangle<int> F (juce::roundToInt (m), juce::roundToInt (m + o),
                                  juce::roundToInt (juce::jmax (W - 2.0f * m, 0.0f)), juce::roundToInt (h));
    // A frame under 5 pixels either way empties the field, but F itself stays as the base for bar
    // and labels.
    fieldArea = (F.getWidth() < 5 || F.getHeight() < 5) ? F.withSize (0, 0) : F.reduced (2);

    int u = (int) (0.022f * H);
    if (u < 2) u = 1;
    const int strip = juce::jmax (F.getY() - 2 * u, 0);
    // In the same example u = 4 and strip = 7, so the bar is 5 high at y = 5.
    barArea = { F.getX(), juce::jmin (F.getY() - u, u) + 1, F.getWidth(), strip <= 2 ? 0 : strip - 2 };

    const int top = juce::jmin (getHeight() - 1, F.getBottom() + 1);
    const int lh = juce::jmax (getHeight() - 1 - top, 0);
    const int w1 = (int) (0.34f * (float) F.getWidth());
    labelAreas[0] = { F.getX(), top, w1, lh };
    const int x2 = F.getX() + w1 + 1;
    labelAreas[1] = { x2, top, juce::jmax (0, (int) (0.93f * W) - x2), lh };
}

void KwPLX_EnvPanel::resized()
{
    computeLayout();
    field.setBounds (fieldArea);
    posBar.setBounds (barArea);
    for (size_t i = 0; i < helpLabels.size(); ++i)
        helpLabels[i].setBounds (labelAreas[i]);
}

void shiftEnvelopePoints (KwPLX_EnvPanel& editor, int direction)
{
    // Any direction other than 1 counts as right.
    editor.getField().shiftPlxEnvelope (direction == 1);
}
