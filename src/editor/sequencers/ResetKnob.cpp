/*
 * Stands in front of its main slider for the mouse: hover, drag and release are passed on, while a
 * press opens a call-out box for typing the count. The entry needs both the sequencer area and the
 * editor among the knob's parents.
 */
#include "ResetKnob.h"
#include "lookandfeel/KwComponentColours.h"

#include "editor/KwMarl2_SeqModeMainPanel.h"
#include "editor/PluginEditor.h"
#include "lookandfeel/KwDialogWindows.h"

ResetKnob::ResetKnob()
{
    setTooltip ("Set the clock reset count, after this count the sequencer re-start from the start step");
    // The knob takes the presses over its main slider.
    mainKnob.setInterceptsMouseClicks (false, false);
}

// Events are converted to the main slider's coordinates, since it takes no mouse input of its own.
void ResetKnob::mouseMove (const juce::MouseEvent& e) { mainKnob.mouseMove (e.getEventRelativeTo (&mainKnob)); }
void ResetKnob::mouseUp (const juce::MouseEvent& e) { mainKnob.mouseUp (e.getEventRelativeTo (&mainKnob)); }

void ResetKnob::mouseEnter (const juce::MouseEvent& e)
{
    if (knobArea.contains (e.getPosition()))
    {
        mainKnob.mouseEnter (e.getEventRelativeTo (&mainKnob));
        mainKnob.repaint();
    }
}

void ResetKnob::mouseExit (const juce::MouseEvent& e)
{
    // Unlike entering, leaving is passed on without testing the knob area, as the pointer is
    // outside by then.
    mainKnob.mouseExit (e.getEventRelativeTo (&mainKnob));
    mainKnob.repaint();
}

void ResetKnob::mouseDown (const juce::MouseEvent& e)
{
    if (knobArea.contains (e.getPosition()) && ! e.mods.isRightButtonDown())
        openCountEntry();
}

void ResetKnob::mouseDrag (const juce::MouseEvent& e)
{
    if (! e.mods.isRightButtonDown())
        mainKnob.mouseDrag (e.getEventRelativeTo (&mainKnob));
}

juce::CallOutBox* ResetKnob::openCountEntry()
{
    auto* area = findParentSeqModeMainPanel (this);
    auto* editor = findParentPluginEditor (this);
    // The area gives the size and the editor hosts the box, so without either one nothing is
    // built.
    if (area == nullptr || editor == nullptr)
        return nullptr;

    auto popup = std::make_unique<KwResetCountWndw> ("Enter the reset count (0~1024)", palette->getColour (colourSlot + 5),
                                                     juce::Colour (0xffdddddd), mainKnob);
    const auto h = (float) area->getHeight();
    // Both sides scale with the area's height: 400 gives an entry of 140 by 72.
    popup->setSize ((int) (0.35f * h), (int) (0.18f * h));
    // The popup pointer is empty after the move; from here on only the box is used.
    auto& box = kwLaunchCallOutInEditor (std::move (popup), mainKnob, *editor);
    box.setAlwaysOnTop (true);
    kwcolours::set (box, juce::BubbleComponent::backgroundColourId, palette->getColour (5));
    kwCloseWithOwner (box, *this);
    return &box;
}
