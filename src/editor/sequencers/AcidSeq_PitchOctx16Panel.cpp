/*
 * Builds sixteen steps of pitch knob, note label and octave slider, and keeps the label in line
 * with its knob. A knob change runs showNoteName, which turns the value into a name; attaching
 * parameters does the same once per step. Pitch and octave values live in the controls themselves,
 * so shiftStepValues reads them from there and writes them back rotated. The layout depends on the
 * columns handed to setStepColumns, which resized turns into cells.
 */
#include "AcidSeq_PitchOctx16Panel.h"
#include "lookandfeel/KwComponentColours.h"

#include "editor/KwParameterAttachment.h"

// Built once on first use and shared by all panels. It has 13 entries because pitch 12 is the C an
// octave above pitch 0.
const juce::StringArray& AcidSeq_PitchOctx16Panel::noteNames()
{
    static const juce::StringArray names { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B", "C" };
    return names;
}

AcidSeq_PitchOctx16Panel::AcidSeq_PitchOctx16Panel()
{
    for (int i = 0; i < kwsteprow::numSteps; ++i)
    {
        auto* knob = knobs.add (new KwModulatableKnob());
        knob->setModKnobCompactLayout (true);
        auto& main = knob->getMainKnob();
        main.setName ("Pitch");
        main.setTooltip ("Set the step pitch value");
        kwWearLook (main, &*knobLook);
        // Captures the step index by value, so the handler still knows its step after the loop has
        // ended.
        main.onValueChange = [this, i] { showNoteName (i); };
        addAndMakeVisible (knob);

        auto* oct = octSliders.add (new OctSlider());
        oct->setTooltip ("Sets the step octave +/- 2octaves");
        oct->setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
        kwWearLook (*oct, &*octLook);
        oct->setOpaque (true);
        addAndMakeVisible (oct);

        auto* label = noteLabels.add (new juce::Label ({}, "C"));
        label->setJustificationType (juce::Justification::centred);
        label->setOpaque (true);
        kwWearLook (*label, &*labelLook);
        addAndMakeVisible (label);
    }
    setOpaque (true);
}

// Attachments refer to the sliders, so they go first. The looks are then taken off, so that no
// control still points to one while the members are destroyed.
AcidSeq_PitchOctx16Panel::~AcidSeq_PitchOctx16Panel()
{
    attachments.clear();
    for (auto* knob : knobs)
        knob->getMainKnob().setLookAndFeel (nullptr);
    for (auto* oct : octSliders)
        oct->setLookAndFeel (nullptr);
    for (auto* label : noteLabels)
        label->setLookAndFeel (nullptr);
}

void AcidSeq_PitchOctx16Panel::showNoteName (int step)
{
    const int pitch = juce::jlimit (0, 12, juce::roundToInt (knobs[step]->getMainKnob().getValue()));
    noteLabels[step]->setText (noteNames()[pitch], juce::dontSendNotification);
}

void AcidSeq_PitchOctx16Panel::refreshNoteNames()
{
    for (int i = 0; i < kwsteprow::numSteps; ++i)
        showNoteName (i);
}

// Only stores the columns. The controls move at the next resized(), which JUCE calls by itself
// only when the size changes.
void AcidSeq_PitchOctx16Panel::setStepColumns (const kwsteprow::Columns& c)
{
    if (&c != &columns)
        columns = c;
}

void AcidSeq_PitchOctx16Panel::attachPitchOctParameters (juce::AudioProcessorValueTreeState& state)
{
    // Drops the old attachments first, so that attaching again never leaves two of them driving
    // one slider.
    attachments.clear();
    for (int i = 0; i < kwsteprow::numSteps; ++i)
    {
        const auto n = juce::String (i + 1);
        knobs[i]->bindModulatableKnob (state, "seq_pitch" + n);
        if (auto a = kwAttachParameter<juce::SliderParameterAttachment> (state, "seq_oct" + n, *octSliders[i]))
            attachments.add (a.release());
        // Needed because a slider reports no change when the parameter already equals its value,
        // and the label would then keep its old text.
        showNoteName (i);
    }
}

void AcidSeq_PitchOctx16Panel::shiftStepValues (bool towardsHigherSteps)
{
    struct Record
    {
        ModKnobValues knob {};
        double octave = 0.0;
    };
    // All steps are copied before any is written; moving values in place would overwrite a
    // neighbour that has not been read yet.
    std::array<Record, kwsteprow::numSteps> records;
    for (int i = 0; i < kwsteprow::numSteps; ++i)
    {
        knobs[i]->getModKnobAndSlotValues (records[(size_t) i].knob);
        records[(size_t) i].octave = octSliders[i]->getValue();
    }
    kwsteprow::rotateSteps (records, towardsHigherSteps);
    for (int i = 0; i < kwsteprow::numSteps; ++i)
    {
        knobs[i]->setModKnobAndSlotValues (records[(size_t) i].knob);
        // Synchronous notification lets the attached parameter take the new octave before the loop
        // goes on.
        octSliders[i]->setValue (records[(size_t) i].octave, juce::sendNotificationSync);
    }
}

void AcidSeq_PitchOctx16Panel::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

void AcidSeq_PitchOctx16Panel::resized()
{
    const int rh = getHeight();
    const int columnHeight = columns.isEmpty() ? 0 : columns.getReference (0).getHeight();
    int f = (int) (0.019 * columnHeight);
    if (f < 3)
        f = 2;
    const auto cells = kwsteprow::cellsFor (columns, rh);
    for (int i = 0; i < kwsteprow::numSteps; ++i)
    {
        const auto& c = cells[(size_t) i];
        const int cw = c.getWidth();
        const int knobH = juce::jmin (rh, (int) (1.43 * cw));
        knobRects[(size_t) i] = { c.getX(), f, cw, juce::jmax (0, knobH - f) };
        const int labelH = (int) (0.28 * knobH);
        const int labelTop = knobH + 1;
        labelRects[(size_t) i] = { c.getX() + 1, labelTop, juce::jmax (0, cw - 2), juce::jmax (0, labelH - 1) };
        // With cw = 40, rh = 120 and f = 3, knobH is 57 and labelH 15: the knob spans 3 to 57, the
        // label 58 to 72, and the octave slider starts at 76 with height 43.
        const int octTop = knobH + labelH + f + 1;
        octRects[(size_t) i] = { c.getX(), octTop, cw, juce::jmax (0, rh - octTop - 1) };

        knobs[i]->setBounds (knobRects[(size_t) i]);
        noteLabels[i]->setBounds (labelRects[(size_t) i]);
        octSliders[i]->setBounds (octRects[(size_t) i]);
    }
}

void AcidSeq_PitchOctx16Panel::refreshPaletteColours()
{
    // Palette entries are offsets from colourSlot, so a change of slot moves the whole set. Entry
    // +9 also colours the knob accent and the slider background, which ties them to the panel.
    backgroundColour = palette->getColour (colourSlot + 9);
    for (int i = 0; i < kwsteprow::numSteps; ++i)
    {
        auto& knob = *knobs[i];
        knob.setModKnobAccentColour (palette->getColour (colourSlot + 9));
        kwcolours::set (knob.getMainKnob(), juce::Slider::thumbColourId, palette->getColour (colourSlot + 13));
        knob.setModKnobOutlineColour (palette->getColour (colourSlot + 17));
        knob.getSlot (0).setModSlotOutlineColour (palette->getColour (colourSlot + 25));
        knob.getSlot (1).setModSlotOutlineColour (palette->getColour (colourSlot + 25));

        auto& label = *noteLabels[i];
        kwcolours::set (label, { { juce::Label::backgroundColourId, palette->getColour (colourSlot + 45) },
                                 { juce::Label::textColourId, palette->getColour (colourSlot + 49) } });

        auto& oct = *octSliders[i];
        kwcolours::set (oct, { { juce::Slider::backgroundColourId, palette->getColour (colourSlot + 9) },
                               { juce::Slider::thumbColourId, accentColour },
                               { juce::Slider::rotarySliderOutlineColourId, palette->getColour (colourSlot + 29) },
                               { juce::Slider::rotarySliderFillColourId, palette->getColour (colourSlot + 9) } });
    }
    repaint();
}
