/*
 * Runs sixteen pitch knobs and keeps a note name label under each. A knob's change handler
 * rewrites its own label, and refreshPitchNoteNames rewrites all of them when the names may change
 * without a knob moving. The step columns are stored first and turned into bounds by resized,
 * while refreshPaletteColours supplies the colours, which the constructor leaves unset.
 */
#include "M5816Seq_Pitchx16Panel.h"
#include "lookandfeel/KwComponentColours.h"

#include "editor/KwMarlune2_MainPanel.h"
#include "editor/KwPanelSetUp.h"

M5816Seq_Pitchx16Panel::M5816Seq_Pitchx16Panel()
{
    for (int i = 0; i < 16; ++i)
    {
        auto& knob = knobs[(size_t) i];
        addAndMakeVisible (knob);
        auto& main = knob.getMainKnob();
        main.setName ("Pitch");
        knob.setModKnobSideLayout (true);
        kwWearLook (main, &knobLook.get());
        main.setTooltip ("Set the pitch value");
        main.onValueChange = [this, i] { showNoteName (i); };

        auto& label = labels[(size_t) i];
        addAndMakeVisible (label);
        label.setText ("C", juce::dontSendNotification);
        kwWearLook (label, &labelLook.get());
        label.setJustificationType (juce::Justification::centred);
        label.setOpaque (true);
    }
    setOpaque (true);
}

// The widgets drop their looks before any member is destroyed. The looks are declared ahead of the
// widgets, so they are also released after them.
M5816Seq_Pitchx16Panel::~M5816Seq_Pitchx16Panel()
{
    for (size_t i = 0; i < 16; ++i)
    {
        knobs[i].getMainKnob().setLookAndFeel (nullptr);
        labels[i].setLookAndFeel (nullptr);
    }
}

// Only stores the columns; they take effect at the next resized, which JUCE does not call by
// itself if the panel's size stays the same.
void M5816Seq_Pitchx16Panel::setStepColumns (const juce::Array<juce::Rectangle<int>>& c)
{
    if (&c != &columns)
        columns = c;
}

void M5816Seq_Pitchx16Panel::attachRowParameters (juce::AudioProcessorValueTreeState& state, const juce::String& prefix)
{
    for (int i = 0; i < 16; ++i)
        knobs[(size_t) i].bindModulatableKnob (state, prefix + juce::String (i + 1));
    // A parameter equal to the knob's present value causes no change callback, so its label would
    // otherwise keep the "C" from the constructor.
    refreshPitchNoteNames();
}

// Reads all steps before writing any, since writing in place would overwrite a value its neighbour
// still needs. To the right, step 3 takes step 2's values and step 1 takes step 16's.
void M5816Seq_Pitchx16Panel::shiftStepValues (bool right)
{
    for (size_t i = 0; i < 16; ++i)
        knobs[i].getModKnobAndSlotValues (shiftBuffer[i]);
    kwseq::rotateSteps (shiftBuffer, right);
    for (size_t i = 0; i < 16; ++i)
        knobs[i].setModKnobAndSlotValues (shiftBuffer[i]);
}

// The step must be within 0..15; unlike getKnob, this does not clamp it.
void M5816Seq_Pitchx16Panel::showNoteName (int step)
{
    auto& main = knobs[(size_t) step].getMainKnob();
    labels[(size_t) step].setText (KwMarlune2_MainPanel::pitchStepNoteName (main.getValue(), this), juce::dontSendNotification);
}

void M5816Seq_Pitchx16Panel::refreshPitchNoteNames()
{
    for (int i = 0; i < 16; ++i)
        showNoteName (i);
}

// Columns 40 wide and 100 high in a panel of height 80 give kh 57 and t 2: the knob covers 2 to
// 57, and the label starts at 58 with width 38 and height 22. The missing pixels leave the panel
// colour visible around the label. A step without a column goes to x 0, and without columns all
// widths are 0.
void M5816Seq_Pitchx16Panel::resized()
{
    const auto first = columns.isEmpty() ? juce::Rectangle<int>() : columns.getReference (0);
    const int cw = first.getWidth(), ch = first.getHeight(), H = getHeight();
    const int kh = juce::jmin (H, kwTrunc ((float) cw * 1.43f));
    const int t = juce::jmin (kh, juce::jmax (2, kwTrunc ((float) ch * 0.019f)));
    for (int i = 0; i < 16; ++i)
    {
        const int x = i < columns.size() ? columns.getReference (i).getX() : 0;
        knobRects[(size_t) i] = { x, t, juce::jmax (0, cw), juce::jmax (0, kh - t) };
        labelRects[(size_t) i] = { x + 1, kh + 1, juce::jmax (0, cw - 2), juce::jmax (0, H - kh - 1) };
        knobs[(size_t) i].setBounds (knobRects[(size_t) i]);
        labels[(size_t) i].setBounds (labelRects[(size_t) i]);
    }
}

void M5816Seq_Pitchx16Panel::refreshPaletteColours()
{
    panelColour = palette->getColour (colourSlot + 9);
    for (size_t i = 0; i < 16; ++i)
    {
        auto& knob = knobs[i];
        knob.setModKnobAccentColour (panelColour);
        kwcolours::set (knob.getMainKnob(), { { juce::Slider::thumbColourId, palette->getColour (colourSlot + 13) },
                                              { juce::Slider::rotarySliderOutlineColourId, palette->getColour (colourSlot + 17) } });
        for (int k = 0; k < 2; ++k)
        {
            knob.getSlot (k).setModSlotColour (palette->getColour (colourSlot + 25));
            knob.getSlot (k).setModSlotOutlineColour (palette->getColour (colourSlot + 25));
        }
        kwcolours::set (labels[i], { { juce::Label::backgroundColourId, palette->getColour (colourSlot + 45) },
                                     { juce::Label::textColourId, palette->getColour (colourSlot + 49) } });
    }
    // The background colour is a plain member that paint reads, so a new value shows only after a
    // repaint.
    repaint();
}
