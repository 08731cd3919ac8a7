/*
 * Groups a modulatable knob with a range box and, except for pitch bend, a minimum box, and ties
 * them to parameters that share one name stem. Attaching, resetting and refreshing from a tree
 * each go through the same controls, so a control added to one of them belongs in the others too.
 */
#include "MidiCtrlUnit.h"

#include "KwMidiFxNumbBoxes.h"
#include "KwMidiFxPanelBase.h"
#include "editor/KwParameterAttachment.h"

MidiCtrlUnit::MidiCtrlUnit (const juce::String& name) : unitName (name)
{
    kwfxboxes::setUpControllerKnob (*this, valueKnob, unitName);
    kwfxboxes::setUpMinMaxBox (*this, rangeBox, &boxLook.get(), "Rng");
    // Pitch bend has no minimum: its box stays out of the strip.
    if (hasMinBox())
        kwfxboxes::setUpMinMaxBox (*this, minBox, &boxLook.get(), "Min");
    setOpaque (true);
}

MidiCtrlUnit::~MidiCtrlUnit()
{
    // The attachments go first, while the boxes they are tied to still exist. The boxes then let
    // go of boxLook, because a look must not be destroyed while a component still uses it.
    unitAttachments.clear();
    rangeBox.setLookAndFeel (nullptr);
    minBox.setLookAndFeel (nullptr);
}

void MidiCtrlUnit::attachMidiCtrlUnit (juce::AudioProcessorValueTreeState& state)
{
    const auto stem = parameterStem();
    valueKnob.bindModulatableKnob (state, stem);
    // Dropped before new ones are made, so a second call does not leave a box tied twice.
    unitAttachments.clear();
    if (auto a = kwAttachSliderKeepingTexts (state, stem + "max", rangeBox))
        unitAttachments.add (a.release());
    if (hasMinBox())
        if (auto a = kwAttachSliderKeepingTexts (state, stem + "min", minBox))
            unitAttachments.add (a.release());
}

void MidiCtrlUnit::resetMidiCtrlUnit()
{
    valueKnob.resetModulatableKnob (0.0);
    // Notifies synchronously, so listeners have dealt with the new value before the reset returns.
    rangeBox.setValue (1.0, juce::sendNotificationSync);
    if (hasMinBox())
        minBox.setValue (0.0, juce::sendNotificationSync);
}

void MidiCtrlUnit::refreshMidiCtrlUnitFromTree (const juce::ValueTree& unitTree)
{
    const auto stem = parameterStem();
    KwMidiFxPanelBase::refreshModulatableKnobFromTree (valueKnob, unitTree, stem);
    // The box labelled "Rng" is kept under the stem plus "max". A property the tree lacks leaves
    // its box as it was.
    if (const juce::Identifier id (stem + "max"); unitTree.hasProperty (id))
        rangeBox.setValue ((double) unitTree[id], juce::sendNotificationSync);
    if (const juce::Identifier id (stem + "min"); hasMinBox() && unitTree.hasProperty (id))
        minBox.setValue ((double) unitTree[id], juce::sendNotificationSync);
}

void MidiCtrlUnit::paint (juce::Graphics& g)
{
    g.fillAll (palette->getColour (112));
}

void MidiCtrlUnit::layoutMidiCtrlUnit()
{
    const int W = getWidth(), H = getHeight();
    const int kh = juce::jmin (H, (int) ((float) H * 0.605f));
    valueKnob.setBounds (0, 0, W, kh);

    // With a height of 100 the knob takes 60 and r is 40, which gives gap 4, g1 2, rr 38 and half
    // 19. The cells then start at 66 and 85, each 15 high, and the second ends exactly at 100.
    const int r = H - kh;
    const int gap = juce::jmax (1, (int) ((float) r * 0.11f));
    const int g1 = juce::jmin (r, (int) ((float) r * 0.05f));
    const int rr = r - g1;
    const int half = juce::jmin (rr, (int) ((float) rr * 0.5f));

    // A cell without width or height drops out of the list, and the next one moves up.
    juce::Array<juce::Rectangle<int>> cells;
    for (const juce::Rectangle<int> cell : { juce::Rectangle<int> (0, kh + g1 + gap, W, juce::jmax (0, half - gap)),
                                             juce::Rectangle<int> (0, kh + g1 + half + gap, W, juce::jmax (0, rr - half - gap)) })
        if (! cell.isEmpty())
            cells.add (cell);

    // An index past the end of the list gives an empty rectangle, which leaves that box without
    // any area.
    const auto cellAt = [&] (int i) { return i < cells.size() ? cells[i].reduced (1) : juce::Rectangle<int>(); };
    rangeBox.setBounds (cellAt (0));
    minBox.setBounds (cellAt (1));
}
