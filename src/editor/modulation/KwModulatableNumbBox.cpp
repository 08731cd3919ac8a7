/*
 * Lays out and drives a number box with up to two modulation slots at its right, and a separate
 * pair of slots that has no main control. The box writes its main value with synchronous
 * notification and passes sources and depths on to its slots, exchanging whole states through the
 * same five-field array as the knob. Both slot objects exist whatever the slot count, so the count
 * decides which are shown, bound and given space. In both classes resized first recomputes the
 * rectangles and then places the children from them.
 */
#include "KwModulatableNumbBox.h"
#include "lookandfeel/KwComponentColours.h"
#include "editor/KwParameterAttachment.h"

KwModulatableNumbBox::KwModulatableNumbBox (const juce::String& name, int count) : slotCount (count)
{
    accentColour = juce::Colour (0xff202020);
    addAndMakeVisible (numberBox);
    numberBox.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    kwWearLook (numberBox, &*defaultLook);
    numberBox.setName (name);
    numberBox.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    numberBox.setRotaryParameters (juce::MathConstants<float>::pi * 1.3f, juce::MathConstants<float>::pi * 2.7f, true);
    numberBox.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    numberBox.setPopupMenuEnabled (true);
    numberBox.setOpaque (true);
    const auto background = palette->getColour (colourSlot + 5);
    kwcolours::set (numberBox, juce::Slider::backgroundColourId, background);

    for (int k = 0; k < 2; ++k)
    {
        slots[(size_t) k].slotIndex = k;
        // Only the first slotCount slots become children. In a one-slot box the second slot still
        // exists and can be reached through getSlot, but it has no parent and attachToParameters
        // leaves it unbound.
        if (k < slotCount)
        {
            addAndMakeVisible (slots[(size_t) k]);
            slots[(size_t) k].setModSlotColour (background);
        }
    }
    setOpaque (true);
}

KwModulatableNumbBox::~KwModulatableNumbBox()
{
    // Releases the attachment before the slider it refers to, then takes the shared look off the
    // slider.
    mainAttachment.reset();
    numberBox.setLookAndFeel (nullptr);
}

void KwModulatableNumbBox::attachToParameters (juce::AudioProcessorValueTreeState& state, const juce::String& id)
{
    // Drops the old binding before the new one is made, so that two attachments are not listening
    // to the slider at once.
    mainAttachment.reset();
    mainAttachment = kwAttachSliderKeepingTexts (state, id, numberBox);
    // The jmin keeps the index inside the two-element array, even for a larger count.
    for (int k = 0; k < juce::jmin (2, slotCount); ++k)
    {
        const auto n = juce::String (k + 1);
        slots[(size_t) k].bindModSlot (state, id + "_modsrc" + n, id + "_moddep" + n);
    }
}

void KwModulatableNumbBox::setModNumbBoxAccentColour (juce::Colour colour)
{
    accentColour = colour;
    kwcolours::set (numberBox, juce::Slider::backgroundColourId, colour);
    for (auto& slot : slots)
        slot.setModSlotColour (colour);
    repaint();
}

// These three setters touch the box alone; the accent fill and the slots keep their colours.
// setModNumbBoxAccentColour is the one that changes all of them together.
void KwModulatableNumbBox::setModNumbBoxBackground (juce::Colour c) { numberBox.setColour (juce::Slider::backgroundColourId, c); }
void KwModulatableNumbBox::setModNumbBoxTextColour (juce::Colour c) { numberBox.setColour (juce::Slider::textBoxTextColourId, c); }
void KwModulatableNumbBox::setModNumbBoxOutlineColour (juce::Colour c) { numberBox.setColour (juce::Slider::textBoxOutlineColourId, c); }

void KwModulatableNumbBox::setModNumbBoxDepthColour (juce::Colour colour)
{
    for (auto& slot : slots)
        slot.setModSlotOutlineColour (colour);
}

void KwModulatableNumbBox::useMinMaxNumbBoxLook()
{
    kwWearLook (numberBox, &*minMaxLook);
}

void KwModulatableNumbBox::resetModNumbBoxValue (double value)
{
    numberBox.setValue (value, juce::sendNotificationSync);
    for (auto& slot : slots)
    {
        slot.setDepth (0.0);
        slot.setSource (0);
    }
}

void KwModulatableNumbBox::setModNumbBoxValueAt (int index, double value)
{
    // Indices outside 0 to 4 do nothing. Sources are cut to whole numbers, so 2.9 selects source
    // 2.
    switch (index)
    {
        case 0: numberBox.setValue (value, juce::sendNotificationSync); break;
        case 1: slots[0].setDepth (value); break;
        case 2: slots[1].setDepth (value); break;
        case 3: slots[0].setSource ((int) value); break;
        case 4: slots[1].setSource ((int) value); break;
        default: break;
    }
}

void KwModulatableNumbBox::setModNumbBoxAndSlotValues (const ModKnobValues& v)
{
    numberBox.setValue (v[4], juce::sendNotificationSync);
    slots[0].setSource ((int) v[3]);
    slots[0].setDepth (v[2]);
    // With one slot, [0] and [1] are ignored here and left unwritten by the getter, so an array
    // meant to be read in full needs those two fields set beforehand.
    if (slotCount == 2)
    {
        slots[1].setSource ((int) v[1]);
        slots[1].setDepth (v[0]);
    }
}

void KwModulatableNumbBox::getModNumbBoxAndSlotValues (ModKnobValues& v) const
{
    v[4] = numberBox.getValue();
    v[3] = (double) slots[0].getSource();
    v[2] = slots[0].getDepth();
    if (slotCount == 2)
    {
        v[1] = (double) slots[1].getSource();
        v[0] = slots[1].getDepth();
    }
}

void KwModulatableNumbBox::enablementChanged()
{
    for (auto& slot : slots)
        slot.setEnabled (isEnabled());
}

void KwModulatableNumbBox::paint (juce::Graphics& g)
{
    g.fillAll (accentColour);
}

void KwModulatableNumbBox::resized()
{
    computeLayout();
    numberBox.setBounds (boxArea);
    // computeLayout adds one rectangle per laid-out slot; a slot without one gets empty bounds
    // instead of an index past the end.
    for (int k = 0; k < 2; ++k)
        slots[(size_t) k].setBounds (k < slotRects.size() ? slotRects[k] : juce::Rectangle<int>());
}

void KwModulatableNumbBox::computeLayout()
{
    const int W = getWidth(), H = getHeight();
    boxArea = { 0, 0, W, H };
    slotRects.clear();

    if (slotCount == 2)
    {
        // The slots come first: a box narrower than 1.9 times its height leaves the number field
        // no width. For 120 x 20, s = 38, so the field is 82 wide and the slots are 16 x 18 at x =
        // 84 and x = 101.
        const int s = juce::jmin (W, (int) (H * 1.9));
        boxArea.setWidth (W - s);
        const juce::Rectangle<int> first (W - s + 2, 1, juce::jmax (0, (int) (juce::jmax (0, s - 2) * 0.45)), juce::jmax (0, H - 2));
        slotRects.add (first);
        slotRects.add (first.withX (first.getRight() + 1));
    }
    else if (slotCount == 1)
    {
        // One pixel is held back from the width, then a square of the full height is set aside for
        // the slot. For 100 x 20: rest = 99, side = 20, free = 79, the field is 76 wide and the
        // slot is 18 x 18 at x = 80.
        const int rest = W - juce::jmin (1, W);
        const int side = juce::jmin (rest, H);
        const int free = rest - side;
        boxArea.setWidth (free - juce::jmin (free, (int) (free * 0.05)));
        slotRects.add ({ 1 + free, 1, juce::jmax (0, side - 2), juce::jmax (0, H - 2) });
    }
}

//==============================================================================
KwPairOfModKnobs::KwPairOfModKnobs (bool side) : sideBySide (side)
{
    accentColour = juce::Colour (0xff202020);
    const auto background = palette->getColour (colourSlot + 5);
    for (int k = 0; k < 2; ++k)
    {
        auto& slot = slots[(size_t) k];
        slot.slotIndex = k;
        addAndMakeVisible (slot);
        slot.setModSlotColour (background);
    }
    setOpaque (true);
}

void KwPairOfModKnobs::setModKnobPairSlotColour (juce::Colour colour)
{
    // The slot colour also becomes the panel's own fill, so the gaps around the slots match them.
    accentColour = colour;
    for (auto& slot : slots)
        slot.setModSlotColour (colour);
    repaint();
}

void KwPairOfModKnobs::setModKnobPairDepthColour (juce::Colour colour)
{
    for (auto& slot : slots)
        slot.setModSlotOutlineColour (colour);
    repaint();
}

void KwPairOfModKnobs::paint (juce::Graphics& g)
{
    g.fillAll (accentColour);
}

void KwPairOfModKnobs::resized()
{
    computeLayout();
    // Indexed without a size check, which relies on computeLayout adding exactly two rectangles in
    // either arrangement.
    for (int k = 0; k < 2; ++k)
        slots[(size_t) k].setBounds (slotRects[k]);
}

void KwPairOfModKnobs::computeLayout()
{
    const int W = getWidth(), H = getHeight();
    const int cx = W / 2, cy = H / 2;
    slotRects.clear();
    if (! sideBySide)
    {
        // The margin comes from half the height here, but from the full height in the side-by-side
        // case. For 60 x 100 stacked, cy = 50 and m = 2, giving two 56 x 46 slots at y = 2 and y =
        // 52.
        const int m = (int) (0.05 * cy);
        const juce::Rectangle<int> first (m, m, juce::jmax (0, W - 2 * m), juce::jmax (0, cy - 2 * m));
        slotRects.add (first);
        slotRects.add (first.withY (cy + m));
    }
    else
    {
        // For 100 x 40 side by side, cx = 50 and m = 2, giving two 46 x 36 slots at x = 2 and x =
        // 52.
        const int m = (int) (0.05 * H);
        const juce::Rectangle<int> first (m, m, juce::jmax (0, cx - 2 * m), juce::jmax (0, H - 2 * m));
        slotRects.add (first);
        slotRects.add (first.withX (cx + m));
    }
}
