/*
 * Turns the clicks of four toggle buttons into page changes of the bottom area. The constructor
 * gives each button its index, and onClick hands that index to the sequencer area.
 * selectPageButton takes the same route by switching a button on with notification, so the panel
 * keeps no page number of its own.
 */
#include "BottomModSelPanel.h"
#include "lookandfeel/KwComponentColours.h"
#include "editor/KwMarl2_SeqModeMainPanel.h"
#include "editor/PluginEditor.h"

BottomModSelPanel::BottomModSelPanel()
{
    static const char* const tooltips[] = { "Modulation control panel", "Snapshot panel", "Midi trigger panel",
                                            "Midi map panel" };
    for (int i = 0; i < (int) buttons.size(); ++i)
    {
        auto& b = buttons[(size_t) i];
        addAndMakeVisible (b);
        b.setRadioGroupId (kRadioGroup);
        kwWearLook (b, &iconLook.get());
        b.setClickingTogglesState (true);
        b.setOpaque (true);
        kwcolours::set (b, { { juce::TextButton::buttonColourId, palette->getColour (5) },
                             { juce::TextButton::buttonOnColourId, juce::Colour (0xd9ffffff) },
                             { juce::TextButton::textColourOffId, juce::Colour (0x2effffff) },
                             { juce::TextButton::textColourOnId, juce::Colour (0xffdddddd) } });
        b.getProperties().set ("iconindex", i);
        // The area is looked up at click time, because the panel has no parent yet while it is
        // being built. When none is found, the click changes no page.
        b.onClick = [this, i]
        {
            if (auto* area = findParentSeqModeMainPanel (this))
                area->selectBottomPage (i);
        };
        b.setTooltip (tooltips[i]);
    }
    setOpaque (true);
}

BottomModSelPanel::~BottomModSelPanel() = default;

void BottomModSelPanel::selectPageButton (int index)
{
    // An index outside 0 to 3 is ignored, and a button that is already on sends no click.
    if (index >= 0 && index < (int) buttons.size())
        buttons[(size_t) index].setToggleState (true, juce::sendNotification);
}

void BottomModSelPanel::paint (juce::Graphics& g) { g.fillAll (palette->getColour (colourSlot + 5)); }

void BottomModSelPanel::resized()
{
    // At 202 pixels wide, w is 200, bw 90 and gx 14; x0 becomes 4, so the columns start at 4 and
    // 108 and leave 4 pixels on either side.
    const int w = juce::jmax (0, getWidth() - 2), h = juce::jmax (0, getHeight() - 2);
    const int bw = (int) (0.45f * (float) w), bh = (int) (0.45f * (float) h);
    const int gx = juce::jmax (1, (int) (0.07f * (float) w)), gy = juce::jmax (1, (int) (0.07f * (float) h));
    const int x0 = 1 + (w - 2 * bw - gx) / 2, y0 = 1 + (h - 2 * bh - gy) / 2;
    buttons[0].setBounds (x0, y0, bw, bh);
    buttons[1].setBounds (x0 + bw + gx, y0, bw, bh);
    buttons[2].setBounds (x0, y0 + bh + gy, bw, bh);
    buttons[3].setBounds (x0 + bw + gx, y0 + bh + gy, bw, bh);
}
