/*
 * Builds the page from a display, three slider rows and three number boxes, and binds them to
 * their parameters. A resize places the children and rebuilds the separator path, which painting
 * then only strokes. A palette refresh hands the page's colour slot down to the children before
 * they reload their colours.
 */
#include "KwMarl2_HexaPanel.h"

#include "lookandfeel/KwColourShades.h"

namespace
{
struct BoxSpec
{
    const char* title;
    const char* tooltip;
    const char* id;
};

// Read by index beside boxes, in the constructor for texts and in attachHexaPageParameters for
// ids, so it needs one entry per box, in the boxes' left-to-right order.
const BoxSpec boxSpecs[] = {
    { "Trigger Prob", "Set the trigger probability value, 0~100%", "hexa_trigprob" },
    { "Slur/Tie Prob", "Set the slur/tie probability value, 0~100%", "hexa_slurprob" },
    { "Accent Prob", "Set the accent probability value, 0~100%", "hexa_accprob" },
};
} // namespace

KwMarl2_HexaPanel::KwMarl2_HexaPanel (const juce::Value& playPosition) : display (playPosition)
{
    separator.setUsingNonZeroWinding (true);
    for (size_t i = 0; i < boxes.size(); ++i)
        boxes[i] = std::make_unique<HexaSeq_NumbBox> (boxSpecs[i].title, boxSpecs[i].tooltip);

    addAndMakeVisible (ringRow);
    addAndMakeVisible (centreRow);
    addAndMakeVisible (octaveRow);
    addAndMakeVisible (display);
    for (auto& box : boxes)
        addAndMakeVisible (*box);
    setOpaque (true);
}

void KwMarl2_HexaPanel::attachHexaPageParameters (juce::AudioProcessorValueTreeState& state)
{
    for (size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->getNumberBox().attachToParameters (state, boxSpecs[i].id);
    display.attachHexaPitchKnobs (state);
    for (auto* row : { &ringRow, &centreRow, &octaveRow })
        row->attachHexaStepSliders (state);
}

void KwMarl2_HexaPanel::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
    g.setColour (kwshade::darken (backgroundColour, 0.7407407f));
    g.strokePath (separator, juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

void KwMarl2_HexaPanel::resized()
{
    // The display takes a strip as wide as the shorter side. At 600 x 300, m is 300, so the left
    // area A is also 300 wide and the horizontal rule lies at e = 240.
    const int W = getWidth(), H = getHeight();
    const int m = juce::jmin (W, H);
    display.setBounds (W - m, 0, m, H);
    const int A = W - m;

    const int e = juce::jmin (H, (int) (0.8 * H));
    const int A2 = A - juce::jmin (2, A);
    separator.clear();
    // Each segment is added as a closed outline half a pixel thick, which paint() then strokes one
    // pixel wide.
    separator.addLineSegment ({ (float) A, 0.0f, (float) A, (float) H }, 0.5f);
    separator.addLineSegment ({ 0.0f, (float) e, (float) A2, (float) e }, 0.5f);

    const int k = (int) (0.06 * e);
    const int hr = juce::jmax (0, e - 2 * k);
    const int w1 = juce::jmin (A2, (int) (0.29 * A2));
    // The outer rows get 29% each and the centre row the rest. With A2 = 298, w1 and w3 are 86 and
    // mid is 126; the gap g2 = 6 then leaves the centre row 114 wide at x = 92.
    const int w3 = juce::jmin (w1, A2 - w1);
    const int mid = A2 - w1 - w3;
    const int g = juce::jmax (1, (int) (0.05 * w1));
    const int g2 = (int) (0.05 * mid);
    ringRow.setBounds (juce::jmin (g, w1), k, w1 - juce::jmin (g, w1), hr);
    octaveRow.setBounds (A2 - w3, k, w3 - juce::jmin (g, w3), hr);
    centreRow.setBounds (w1 + g2, k, juce::jmax (0, mid - 2 * g2), hr);

    const int yb = e + juce::jmin (1, H - e);
    const int hb = H - e - juce::jmin (1, H - e);
    const int kb = (int) (0.07 * hb);
    const int hb2 = juce::jmax (0, hb - 2 * kb);
    const int t = juce::jmin (hb2, (int) (0.1 * hb2));
    const int wb = juce::jmax (0, A2 - 2);
    const int bw = (int) (0.16 * wb), s = (int) (0.08 * wb);
    // Centres three boxes and two gaps. With wb = 296, bw is 47 and s is 23, so x = 1 + 109 / 2 =
    // 55 and the boxes start at 55, 125 and 195.
    const int x = 1 + (wb - 3 * bw - 2 * s) / 2;
    for (int i = 0; i < 3; ++i)
        boxes[(size_t) i]->setBounds (x + i * (bw + s), yb + kb + t, bw, hb2 - t);
}

void KwMarl2_HexaPanel::refreshPaletteColours()
{
    backgroundColour = palette->getColour (colourSlot + 9);
    std::initializer_list<KwMarlune2_GuiBase*> children = { &display, &ringRow, &centreRow, &octaveRow,
                                                            boxes[0].get(), boxes[1].get(), boxes[2].get() };
    for (auto* child : children)
    {
        child->colourSlot = colourSlot;
        child->refreshPaletteColours();
    }
    repaint();
}
