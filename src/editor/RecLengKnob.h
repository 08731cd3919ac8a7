#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "lookandfeel/GuiColourPalette.h"
#include "lookandfeel/KwSharedInstance.h"

// The recorder's length knob: never dragged; a press opens the number entry.
class RecLengKnob : public juce::Slider,
                    public juce::Timer
{
public:
    RecLengKnob();

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override {}
    void mouseEnter (const juce::MouseEvent&) override { repaint(); }
    void mouseExit (const juce::MouseEvent&) override { repaint(); }
    void timerCallback() override;

    KwShared<GuiColourPalette> palette;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RecLengKnob)
};

// "----" for 0 (128 bars), otherwise the whole bars and " Bar".
juce::String recordLengthText (double value);

// The number entry in a call-out box on the desktop, pointing at the knob and sized from
// the editor; nothing when the knob is not inside an editor. The box, or null.
juce::CallOutBox* openRecordLengthEntry (juce::Slider& knob);
