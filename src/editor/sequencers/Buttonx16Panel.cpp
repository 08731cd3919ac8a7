/*
 * Lets one mouse gesture set many step toggles. The buttons ignore the mouse, so the panel
 * receives the events, finds the button at that point and hands it to the KwTogglePaintRow base,
 * which handles press, drag and hover. Ordinary rows are tied to parameters by
 * attachRowParameters, while a "Lock" row gets its handlers in the constructor instead.
 */
#include "Buttonx16Panel.h"
#include "lookandfeel/KwComponentColours.h"

#include "KwSeqPageServices.h"
#include "lookandfeel/KwColourShades.h"
#include "editor/KwParameterAttachment.h"

Buttonx16Panel::Buttonx16Panel (int m, const juce::String& buttonText, const juce::String& tooltip)
    : mode (m), lockRow (buttonText == "Lock")
{
    for (int i = 0; i < kwsteprow::numSteps; ++i)
    {
        auto& b = buttons[(size_t) i];
        addAndMakeVisible (b);
        b.setButtonText (buttonText);
        kwWearLook (b, &*stepButtonLook);
        // Without this the buttons would take the clicks themselves and a drag could not cross
        // from one to the next.
        b.setInterceptsMouseClicks (false, false);
        b.setClickingTogglesState (true);
        b.setTooltip (tooltip);
        b.setOpaque (true);
        if (lockRow)
            installLockRowHandler (b, mode, i);
    }
    setOpaque (true);
    // The panel carries the tooltip as well, because the mouse is over it and not over the buttons
    // as far as JUCE is concerned.
    setTooltip (tooltip);
}

Buttonx16Panel::~Buttonx16Panel()
{
    attachments.clear();
    for (auto& b : buttons)
        b.setLookAndFeel (nullptr);
}

void Buttonx16Panel::setStepColumns (const kwsteprow::Columns& c)
{
    if (&c != &columns)
        columns = c;
}

void Buttonx16Panel::attachRowParameters (juce::AudioProcessorValueTreeState& state, const juce::String& prefix)
{
    if (lockRow)
        return;
    attachments.clear();
    // Steps count from 0 here but from 1 in the ids. A step for which no attachment comes back is
    // skipped; otherwise the array takes ownership.
    for (int i = 0; i < kwsteprow::numSteps; ++i)
        if (auto a = kwAttachParameter<juce::ButtonParameterAttachment> (state, prefix + juce::String (i + 1), buttons[(size_t) i]))
            attachments.add (a.release());
}

void Buttonx16Panel::shiftStepValues (bool towardsHigherSteps)
{
    std::array<bool, kwsteprow::numSteps> states;
    for (int i = 0; i < kwsteprow::numSteps; ++i)
        states[(size_t) i] = buttons[(size_t) i].getToggleState();
    // Rotates a full copy, so no state is overwritten before it has been read.
    kwsteprow::rotateSteps (states, towardsHigherSteps);
    for (int i = 0; i < kwsteprow::numSteps; ++i)
        buttons[(size_t) i].setToggleState (states[(size_t) i], juce::sendNotificationSync);
}

void Buttonx16Panel::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

void Buttonx16Panel::resized()
{
    cells = kwsteprow::cellsFor (columns, getHeight());
    // Half the height, a y inside the cells that mouseDrag uses in place of the pointer's own.
    rowY = juce::jmax (0, getHeight()) / 2;
    for (int i = 0; i < kwsteprow::numSteps; ++i)
        buttons[(size_t) i].setBounds (cells[(size_t) i]);
}

void Buttonx16Panel::refreshPaletteColours()
{
    backgroundColour = palette->getColour (colourSlot + 9);
    for (auto& b : buttons)
    {
        kwcolours::set (b, { { juce::TextButton::buttonOnColourId, accentColour },
                             { juce::TextButton::buttonColourId, palette->getColour (colourSlot + 33) },
                             { juce::TextButton::textColourOffId, palette->getColour (colourSlot + 41) },
                             { juce::TextButton::textColourOnId, palette->getColour (colourSlot + 37) } });
    }
    repaint();
}

// Takes a point in panel coordinates, the same ones the button bounds use. Returns null between or
// outside the cells, so the callers pass null on.
juce::TextButton* Buttonx16Panel::findButtonAt (juce::Point<int> p)
{
    for (auto& b : buttons)
        if (b.getBounds().contains (p))
            return &b;
    return nullptr;
}

void Buttonx16Panel::mouseDown (const juce::MouseEvent& e) { pressOn (findButtonAt (e.getPosition())); }
// Uses rowY so that a drag straying above or below the row still reaches the step at its x.
void Buttonx16Panel::mouseDrag (const juce::MouseEvent& e) { dragOnto (findButtonAt ({ e.x, rowY })); }
void Buttonx16Panel::mouseUp (const juce::MouseEvent&) { release(); }
void Buttonx16Panel::mouseMove (const juce::MouseEvent& e) { hoverOnto (findButtonAt (e.getPosition())); }
void Buttonx16Panel::mouseEnter (const juce::MouseEvent& e) { enterOnto (findButtonAt (e.getPosition())); }
void Buttonx16Panel::mouseExit (const juce::MouseEvent&) { leaveRow(); }
