/*
 * Builds one half of the Dark sequencer's steps: eight step units in a row, with a narrow strip of
 * randomise and shift buttons to their left. A row button looks up the enclosing Dark page when it
 * is used and hands the work over, so the strip stores no pointer to the page. The half is fixed
 * at construction and decides whether the strip's last row shows All or the shift buttons. Palette
 * changes run from the half panel down to the units and the strip, slot first.
 */
#include "DarkSeq_UpperBottomPanel.h"
#include "lookandfeel/KwComponentColours.h"

#include "KwMarl2_DarkPanel.h"
#include "KwSeqPageServices.h"
#include "lookandfeel/KwColourShades.h"

DarkSeq_RndPanel::DarkSeq_RndPanel (bool upper)
    : upperHalf (upper)
{
    // Same order as the Row enum, since r indexes the names, the buttons, the labels and the row
    // sent to the page.
    static const char* const names[numRows] = { "Pitch", "Button1", "Button2", "All" };
    for (int r = 0; r < numRows; ++r)
    {
        // The array owns the button; b is only borrowed. The second argument is 0 for the upper
        // half and 1 for the lower.
        auto* b = randomButtons.add (new KwRndRstButton (r, upper ? 0 : 1));
        b->setButtonText ("R");
        b->setTooltip (KwRndRstButton::defaultTooltip);
        b->setOpaque (true);
        kwWearLook (*b, &*randomLook);
        b->onRandomiseOrInitialise = [this, r] (int mode)
        {
            // Outside a Dark page the lookup gives null and the action does nothing. Mode 1
            // arrives as true, other modes as false.
            if (auto* page = findParentComponentOfClass<KwMarl2_DarkPanel>())
                page->randomiseOrInitialiseRow (upperHalf, r, mode == 1);
        };
        auto& l = rowLabels[(size_t) r];
        l.setText (names[r], juce::dontSendNotification);
        l.setJustificationType (juce::Justification::centred);
        l.setOpaque (true);
        kwWearLook (l, &*labelLook);
        // The lower half still creates its All button and label, so the arrays stay full and the
        // getters valid for each row, but it does not show them.
        if (r != allRow || upper)
        {
            addAndMakeVisible (b);
            addAndMakeVisible (l);
        }
    }
    shiftLeft.setButtonText ("<");
    shiftLeft.setTooltip ("Shifts the step values left");
    shiftRight.setButtonText (">");
    shiftRight.setTooltip ("Shifts the step values right");
    for (auto* b : { &shiftLeft, &shiftRight })
    {
        b->setOpaque (true);
        kwWearLook (*b, &*arrowLook);
        if (! upper)
            addAndMakeVisible (b);
    }
    installShiftHandlers<KwMarl2_DarkPanel> (shiftLeft, shiftRight);
    setOpaque (true);
}

DarkSeq_RndPanel::~DarkSeq_RndPanel()
{
    for (auto* b : randomButtons)
        b->setLookAndFeel (nullptr);
    for (auto& l : rowLabels)
        l.setLookAndFeel (nullptr);
    shiftLeft.setLookAndFeel (nullptr);
    shiftRight.setLookAndFeel (nullptr);
}

void DarkSeq_RndPanel::paint (juce::Graphics& g)
{
    g.fillAll (panelColour);
}

void DarkSeq_RndPanel::resized()
{
    const int w = getWidth(), h = getHeight();
    const int mx = (int) (0.01 * w), iw = w - 2 * mx;
    // The label takes what the button's 33% leaves, with one pixel between them. At w = 110 the
    // label is 73 wide from x = 1 and the button 34 wide from x = 75.
    const int labelW = iw - (int) (0.33 * iw);
    const int rx = mx + labelW + 1, rw = juce::jmax (0, juce::jmin (iw, (int) (0.33 * iw)) - 1);
    const int hh = h - 2 * (int) (0.03 * h);
    const int rh = juce::jmax (0, juce::jmin (hh, (int) (0.12 * hh)));
    int g = (int) (0.045 * h);
    if (g < 2)
        g = 1;

    // Each row starts from the one above, so this order must stay. Pitch is followed by an extra
    // row height and a wider gap. At h = 210, rh = 23 and g = 9 give tops of 17, 90, 131 and 172.
    int ys[numRows];
    ys[pitchRow] = (int) (0.083 * h);
    ys[button1Row] = ys[pitchRow] + 2 * rh + 3 * g;
    ys[button2Row] = ys[button1Row] + rh + 2 * g;
    ys[allRow] = ys[button2Row] + rh + 2 * g;
    for (int r = 0; r < numRows; ++r)
    {
        const bool shown = r != allRow || upperHalf;
        randomButtons[r]->setBounds (shown ? juce::Rectangle<int> (rx, ys[r], rw, rh) : juce::Rectangle<int>());
        rowLabels[(size_t) r].setBounds (shown ? juce::Rectangle<int> (mx, ys[r], juce::jmax (0, labelW), rh) : juce::Rectangle<int>());
    }

    // The shift buttons sit where the upper half has its All row. They share 80% of the strip's
    // width, centred, and the right one takes an odd pixel. The height is cut so that they end
    // within 98.5% of the panel.
    if (! upperHalf)
    {
        const int span = rx + rw - mx;
        const int total = (int) (0.8 * span), x = mx + (int) (0.1 * span);
        const int y = ys[allRow];
        const int bh = juce::jmax (0, juce::jmin ((int) (0.145 * h), (int) (0.985 * h) - y));
        shiftLeft.setBounds (x, y, total / 2, bh);
        shiftRight.setBounds (x + total / 2, y, total - total / 2, bh);
    }
}

void DarkSeq_RndPanel::refreshPaletteColours()
{
    const int s = colourSlot;
    panelColour = palette->getColour (s + 9);
    auto dress = [&] (juce::Button& b)
    {
        kwcolours::set (b, { { juce::TextButton::buttonOnColourId, accentColour },
                             { juce::TextButton::buttonColourId, panelColour },
                             { juce::TextButton::textColourOffId, palette->getColour (s + 57) },
                             { juce::TextButton::textColourOnId, accentColour } });
    };
    for (auto* b : randomButtons)
        dress (*b);
    dress (shiftLeft);
    dress (shiftRight);
    for (auto& l : rowLabels)
    {
        // Entry 111 is read without the slot offset, so the row names take the same palette entry
        // in each slot.
        kwcolours::set (l, { { juce::Label::backgroundColourId, panelColour },
                             { juce::Label::textColourId, kwshade::darken (palette->getColour (111), 10.0f / 23.0f) } });
    }
    repaint();
}

//==============================================================================
DarkSeq_UpperBottomPanel::DarkSeq_UpperBottomPanel (bool upper)
    : upperHalf (upper), rndPanel (upper)
{
    for (auto& u : units)
        addAndMakeVisible (u);
    addAndMakeVisible (rndPanel);
    setOpaque (true);
}

void DarkSeq_UpperBottomPanel::setStepLed (int index, bool on)
{
    if (index < 0)
    {
        for (auto& u : units)
            u.led.setOn (false);
        return;
    }
    // The index counts within this half, so step 9 is index 0 of the lower panel. Other LEDs keep
    // their state, so a moving light needs the old one switched off too. Indexes from 8 up are
    // ignored.
    if (index < numUnits)
        units[(size_t) index].led.setOn (on);
}

void DarkSeq_UpperBottomPanel::paint (juce::Graphics& g)
{
    g.fillAll (panelColour);
}

void DarkSeq_UpperBottomPanel::resized()
{
    const int w = getWidth(), h = getHeight();
    const int mx = (int) (0.008 * w), my = (int) (0.041 * h);
    const int iw = juce::jmax (0, w - 2 * mx), ih = juce::jmax (0, h - 2 * my);
    const int stripW = juce::jmin (iw, (int) (0.07 * iw));
    rndPanel.setBounds (mx, my, stripW, ih);

    const int d = juce::jmax (0, iw - stripW - 1);
    int r = (int) (0.111 * d);
    if (r < 1)
        r = 0;
    const int o = (int) (0.013 * d);
    // Pixels lost to rounding are split around the row of units. At w = 1010, d = 924, r = 102 and
    // o = 12 use 900 pixels, so 12 are left on each side and the first unit starts at x = 90.
    const int x0 = mx + stripW + 1 + (d - 8 * r - 7 * o) / 2;
    for (int i = 0; i < numUnits; ++i)
        units[(size_t) i].setBounds (x0 + i * (r + o), my, r, ih);
}

void DarkSeq_UpperBottomPanel::refreshPaletteColours()
{
    for (auto& u : units)
    {
        // Each child reads its own slot while refreshing, so the slot has to be copied first.
        u.colourSlot = colourSlot;
        u.refreshPaletteColours();
    }
    rndPanel.colourSlot = colourSlot;
    rndPanel.refreshPaletteColours();
    panelColour = palette->getColour (colourSlot + 9);
    repaint();
}
