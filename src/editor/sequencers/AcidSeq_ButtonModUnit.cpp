/*
 * Shows four rows for one step, each a label beside a pair of modulation slots. Every slot is tied
 * to a source and a depth parameter whose IDs are built from the row's prefix, the step number and
 * the slot number. The eight slots can also be read and written as one array, which lets the row
 * panel move them between steps. Palette colours are looked up relative to colourSlot, so that
 * must be set before refreshPaletteColours runs.
 */
#include "AcidSeq_ButtonModUnit.h"
#include "lookandfeel/KwComponentColours.h"

#include "KwSeqPageServices.h"

namespace
{
// The row index p selects from both tables and also from labels and pairs, so their order must
// stay the same.
const char* const pairTexts[] = { "Oct", "Acc", "Sld", "Prob" };
// The Acid engine applies the seq_on modulation to the step's probability.
const char* const pairPrefixes[] = { "seq_oct", "seq_acc", "seq_sld", "seq_on" };
} // namespace

AcidSeq_ButtonModUnit::AcidSeq_ButtonModUnit()
{
    const auto c = palette->getColour (colourSlot + 9);
    // Scales a channel to 10/13 in integer arithmetic: 255 becomes 196. The product is computed as
    // int, so it does not wrap at 8 bits.
    auto dim = [] (juce::uint8 v) { return (juce::uint8) (v * 10 / 13); };
    const juce::Colour depth (dim (c.getRed()), dim (c.getGreen()), dim (c.getBlue()), c.getAlpha());
    for (int p = 0; p < numPairs; ++p)
    {
        auto* label = labels.add (new juce::Label ({}, pairTexts[p]));
        label->setJustificationType (juce::Justification::centred);
        label->setOpaque (true);
        kwWearLook (*label, &*labelLook);
        addAndMakeVisible (label);

        // release() hands the pair over to the OwnedArray, which deletes it.
        auto* pair = pairs.add (makeButtonUnitModPair().release());
        pair->setModKnobPairDepthColour (depth);
        addAndMakeVisible (pair);
    }
    setOpaque (true);
}

AcidSeq_ButtonModUnit::~AcidSeq_ButtonModUnit()
{
    // JUCE expects no component to be using a look when it is deleted, so the labels let go while
    // labelLook is still held.
    for (auto* label : labels)
        label->setLookAndFeel (nullptr);
}

void AcidSeq_ButtonModUnit::bindButtonModPairs (juce::AudioProcessorValueTreeState& state, int stepNumber)
{
    for (int p = 0; p < numPairs; ++p)
    {
        // For p = 3, step 5 and k = 0 the IDs are seq_on5_modsrc1 and seq_on5_moddep1.
        const auto id = pairPrefixes[p] + juce::String (stepNumber);
        for (int k = 0; k < 2; ++k)
        {
            const auto n = juce::String (k + 1);
            pairs[p]->getSlot (k).bindModSlot (state, id + "_modsrc" + n, id + "_moddep" + n);
        }
    }
}

AcidSeq_ButtonModUnit::SlotValues AcidSeq_ButtonModUnit::getSlotValues() const
{
    SlotValues v;
    for (int p = 0; p < numPairs; ++p)
        for (int k = 0; k < 2; ++k)
        {
            auto& slot = pairs[p]->getSlot (k);
            // Slots are stored pair by pair: p = 2, k = 1 lands at index 5. setSlotValues uses the
            // same formula and must change with it.
            v[(size_t) (p * 2 + k)] = { slot.getSource(), slot.getDepth() };
        }
    return v;
}

void AcidSeq_ButtonModUnit::setSlotValues (const SlotValues& v)
{
    for (int p = 0; p < numPairs; ++p)
        for (int k = 0; k < 2; ++k)
        {
            auto& slot = pairs[p]->getSlot (k);
            slot.setSource (v[(size_t) (p * 2 + k)].first);
            slot.setDepth (v[(size_t) (p * 2 + k)].second);
        }
}

void AcidSeq_ButtonModUnit::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

void AcidSeq_ButtonModUnit::resized()
{
    const int w = getWidth(), h2 = juce::jmax (0, getHeight() - 2);
    const int rowH = (int) (0.215 * h2);
    const int gap = h2 < 2 ? 1 : juce::jmax (1, (int) (0.038 * h2));
    // Centres the four rows and three gaps in the height less a pixel at each end. A height of 102
    // gives h2 = 100, rows of 21 and gaps of 3, 93 in all, so the first row starts at 4.
    const int y0 = 1 + (h2 - (numPairs * rowH + (numPairs - 1) * gap)) / 2;
    // A width of 114 gives a label 42 wide from x = 2, and the pair takes the remaining 69 pixels
    // from x = 45.
    const int labelW = (int) (0.39 * (w - 4));
    const int pairX = 2 + labelW + 1;
    for (int p = 0; p < numPairs; ++p)
    {
        const int y = y0 + p * (rowH + gap);
        labelRects[(size_t) p] = { 2, y, juce::jmax (0, labelW), rowH };
        pairRects[(size_t) p] = { pairX, y, juce::jmax (0, w - pairX), rowH };
        labels[p]->setBounds (labelRects[(size_t) p]);
        pairs[p]->setBounds (pairRects[(size_t) p]);
    }
}

void AcidSeq_ButtonModUnit::refreshPaletteColours()
{
    backgroundColour = palette->getColour (colourSlot + 9);
    for (int p = 0; p < numPairs; ++p)
    {
        kwcolours::set (*labels[p], { { juce::Label::backgroundColourId, backgroundColour },
                                      { juce::Label::textColourId, palette->getColour (colourSlot + 53) } });
        pairs[p]->setModKnobPairSlotColour (backgroundColour);
        // Replaces the dimmed depth colour set in the constructor.
        pairs[p]->setModKnobPairDepthColour (palette->getColour (colourSlot + 25));
    }
    repaint();
}
