/*
 * Builds a narrow column of controls: nine row buttons, two shift arrows and a rotary slider. The
 * row buttons act through the page that encloses them, which they look up on each press, handing
 * it their row number and the plugin's parameters. The constructor dresses the controls, resized()
 * places them by fractions of the panel's size, and refreshPaletteColours() recolours them from
 * the palette. The column itself holds no step values.
 */
#include "M5816Seq_RndPanel.h"
#include "lookandfeel/KwComponentColours.h"

#include "KwMarl2_M5816Panel.h"
#include "lookandfeel/KwColourShades.h"
#include "editor/PluginEditor.h"

void M5816Seq_RndPanel::KwRndRstButton::mouseDown (const juce::MouseEvent& e)
{
    // Both are searched for upwards through the parents at the time of the press, so a button
    // outside such a page or a plugin editor does nothing.
    auto* page = findParentComponentOfClass<KwMarl2_M5816Panel>();
    auto* editor = findParentPluginEditor (this);
    if (page == nullptr || editor == nullptr)
        return;
    // A press without the right button takes the randomise branch, the middle button included.
    if (e.mods.isRightButtonDown())
        page->initialiseRow (rowIndex, editor->getModel().getParameters());
    else
        page->randomiseRow (rowIndex, editor->getModel().getParameters());
}

M5816Seq_RndPanel::M5816Seq_RndPanel()
{
    for (int r = 0; r < 9; ++r)
    {
        auto& b = rButtons[(size_t) r];
        // The index is what a press hands to the page, so button order and row order must stay the
        // same.
        b.rowIndex = r;
        addAndMakeVisible (b);
        b.setButtonText ("R");
        b.setTooltip ("Left click = Randomize the step values, Right click = initialize the step values");
        kwWearLook (b, &rButtonLook.get());
        b.setOpaque (true);
    }
    for (auto* b : { &leftArrow, &rightArrow })
    {
        addAndMakeVisible (*b);
        kwWearLook (*b, &arrowLook.get());
        b->setOpaque (true);
    }
    leftArrow.setTooltip ("Shifts the step values left");
    rightArrow.setTooltip ("Shifts the step values right");
    installShiftHandlers<KwMarl2_M5816Panel> (leftArrow, rightArrow);

    addAndMakeVisible (range);
    range.setName ("Range");
    range.setComponentID ("Range");
    range.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    kwWearLook (range, &rangeLook.get());
    range.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    // JUCE measures these angles clockwise from the top, so 1.3 pi to 2.7 pi is a sweep of 1.4 pi
    // (252 degrees), symmetrical about the top; the last argument stops a drag at either end.
    range.setRotaryParameters (juce::MathConstants<float>::pi * 1.3f, juce::MathConstants<float>::pi * 2.7f, true);
    range.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    // An interval of 0 leaves the slider continuous.
    range.setRange (0.0, 1.0, 0.0);
    range.setValue (1.0, juce::dontSendNotification);
    range.setDoubleClickReturnValue (true, 1.0);
    range.setOpaque (true);
    setOpaque (true);
}

M5816Seq_RndPanel::~M5816Seq_RndPanel()
{
    // The controls let go of their looks before the members that hold those looks are destroyed.
    for (auto& b : rButtons)
        b.setLookAndFeel (nullptr);
    leftArrow.setLookAndFeel (nullptr);
    rightArrow.setLookAndFeel (nullptr);
    range.setLookAndFeel (nullptr);
}

void M5816Seq_RndPanel::resized()
{
    const int w = getWidth(), h = getHeight();
    const int x = (int) ((float) w * 0.1f);
    const int width = w - 2 * x;
    const int bh = juce::jmax (0, (int) ((float) h * 0.06f));
    rButtonRects[0] = { x, (int) ((float) h * 0.13f), width, bh };
    const float ys[] = { 0.365f, 0.44f, 0.513f, 0.615f };
    // These four rows are unevenly spaced, so row r takes its top from ys[r - 1].
    for (int r = 1; r <= 4; ++r)
        rButtonRects[(size_t) r] = { x, (int) ((float) h * ys[r - 1]), width, bh };
    const int h5 = (int) ((float) bh * 0.8f);
    rButtonRects[5] = { x, (int) ((float) h * 0.7f), width, h5 };
    const int gap = juce::jmax (1, (int) ((float) h5 * 0.45f));
    // Each of these rows hangs from the one above, so row 5 must be placed first. With h = 505, h5
    // is 24 and the gap 10: row 5 covers 353 to 377 and row 6 starts at 387.
    for (int r = 6; r <= 8; ++r)
        rButtonRects[(size_t) r] = { x, rButtonRects[(size_t) r - 1].getBottom() + gap, width, h5 };

    const int ah = juce::jmax (0, (int) ((float) h5 * 1.1f));
    // The right arrow takes what the left one leaves, so an odd width loses no pixel: 41 splits
    // into 20 and 21.
    const int a = juce::jmin (width, (int) ((float) width * 0.5f));
    leftArrowRect = { x, (int) ((float) h * 0.023f), a, ah };
    rightArrowRect = { x + a, leftArrowRect.getY(), width - a, ah };
    rangeRect = { x, rButtonRects[8].getBottom() + (int) ((float) h * 0.02f), width, juce::jmax (0, (int) ((float) h5 * 0.9f)) };

    for (size_t r = 0; r < 9; ++r)
        rButtons[r].setBounds (rButtonRects[r]);
    leftArrow.setBounds (leftArrowRect);
    rightArrow.setBounds (rightArrowRect);
    range.setBounds (rangeRect);
}

void M5816Seq_RndPanel::refreshPaletteColours()
{
    // Fetched first because paint() and the controls below all use it.
    panelColour = palette->getColour (colourSlot + 9);
    for (juce::TextButton* b : { (juce::TextButton*) &leftArrow, (juce::TextButton*) &rightArrow })
    {
        kwcolours::set (*b, { { juce::TextButton::buttonOnColourId, accentColour },
                              { juce::TextButton::buttonColourId, panelColour },
                              { juce::TextButton::textColourOffId, palette->getColour (colourSlot + 57) },
                              { juce::TextButton::textColourOnId, accentColour } });
    }
    for (auto& b : rButtons)
    {
        kwcolours::set (b, { { juce::TextButton::buttonOnColourId, accentColour },
                             { juce::TextButton::buttonColourId, panelColour },
                             { juce::TextButton::textColourOffId, palette->getColour (colourSlot + 57) },
                             { juce::TextButton::textColourOnId, accentColour } });
    }
    kwcolours::set (range, { { juce::Slider::backgroundColourId, panelColour },
                             { juce::Slider::trackColourId, panelColour },
                             { juce::Slider::textBoxOutlineColourId, panelColour },
                             { juce::Slider::textBoxTextColourId, kwshade::darken (palette->getColour (colourSlot + 1), 0.58823526f) } });
    repaint();
}
