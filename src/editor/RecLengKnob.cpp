/*
 * Turns a left press on the slider into a number entry in a call-out box, and formats its value as
 * text. After a press a 300 ms timer polls the pointer, so the knob gets one last repaint when the
 * pointer has left it.
 */
#include "RecLengKnob.h"
#include "lookandfeel/KwComponentColours.h"
#include "lookandfeel/KwDialogWindows.h"
#include "editor/KwRecLengCountWndw.h"
#include "editor/PluginEditor.h"

RecLengKnob::RecLengKnob() { setTooltip ("Sets the recording length. 0~128"); }

void RecLengKnob::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
        return;
    openRecordLengthEntry (*this);
    startTimer (300);
}

void RecLengKnob::timerCallback()
{
    if (! isMouseOverOrDragging())
    {
        stopTimer();
        repaint();
    }
}

// The cast drops the fraction, so 3.7 reads "3 Bar"; only an exact 0 gives the dashes.
juce::String recordLengthText (double value)
{
    if (value == 0.0)
        return "----";
    return juce::String ((int) value) + " Bar";
}

juce::CallOutBox* openRecordLengthEntry (juce::Slider& knob)
{
    KwShared<GuiColourPalette> palette;
    auto* editor = findParentPluginEditor (&knob);
    if (editor == nullptr)
        return nullptr;

    auto window = std::make_unique<KwRecLengCountWndw> ("Enter the record length (0~128)", palette->getColour (5),
                                                        juce::Colour (0xffdddddd), knob);
    // Both sides follow the editor's height: at 650 the entry is 162 x 84.
    const auto h = (float) editor->getHeight();
    window->setSize ((int) (0.25f * h), (int) (0.13f * h));
    auto& box = kwLaunchCallOutInEditor (std::move (window), knob, *editor);
    box.setAlwaysOnTop (true);
    kwcolours::set (box, 0x1000af0, palette->getColour (5));
    kwCloseWithOwner (box, knob);
    return &box;
}
