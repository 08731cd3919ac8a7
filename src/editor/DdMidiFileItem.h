#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "plugin/KwEditorModel.h"
#include "lookandfeel/GuiColourPalette.h"
#include "lookandfeel/KwSharedInstance.h"

// The recorder's drag icon: a press writes the last finished take as "file.mid" into the
// instance's own temporary folder and starts a system drag of that file. A file that
// could not be written completely is never dragged; the info bar says so.
class DdMidiFileItem : public juce::Component,
                       public juce::DragAndDropContainer,
                       public juce::SettableTooltipClient
{
public:
    DdMidiFileItem (KwEditorModel& model, juce::Colour iconColour);
    ~DdMidiFileItem() override;

    void resized() override;
    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override {}

    // Writes the take and starts the drag; false when nothing was dragged.
    bool writeAndDragTake();

    static constexpr const char* kFileName = "file.mid";
    static constexpr const char* kWriteFailedText = "The recording could not be written as a MIDI file.";
    // The page with the note, in a 512 by 512 box.
    static juce::Path iconShape();

    KwShared<GuiColourPalette> palette;
    juce::Colour iconColour;
    juce::Colour backgroundColour { 0xff202020 };
    juce::Path icon;
    juce::Rectangle<int> itemBounds;
    juce::Rectangle<float> itemBoundsF;

private:
    KwEditorModel& model;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DdMidiFileItem)
};
