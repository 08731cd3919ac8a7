/*
 * Edits a row of pitch bars with one mouse gesture and shows each bar's note name below it. The
 * bars' main sliders ignore the mouse; the row finds the bar under the pointer, remembers it in
 * current and forwards events to its slider. A changed value comes back through onValueChange,
 * which rewrites the label. The rectangles that resized() stores serve both layout and hit
 * testing, so setStepColumns() runs it at once.
 */
#include "Step16Seq_Pitchx16Panel.h"
#include "lookandfeel/KwComponentColours.h"

#include "KwSeqPageShared.h"
#include "KwStepRow.h"
#include "editor/KwMarlune2_MainPanel.h"
#include "lookandfeel/KwColourShades.h"

Step16Seq_Pitchx16Panel::Step16Seq_Pitchx16Panel()
{
    setTooltip ("Set the step pitch value");
    for (int i = 0; i < numSteps; ++i)
    {
        auto& bar = bars[(size_t) i];
        bar.setModKnobCompactLayout (true);
        auto& main = bar.getMainKnob();
        main.setName ("Pitch");
        main.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        main.setSliderStyle (juce::Slider::LinearBarVertical);
        main.setTooltip ("Set the step pitch value");
        main.setLookAndFeel (&*barLook);
        main.setInterceptsMouseClicks (false, false);
        // The index is captured by value, so each bar updates its own label on any notified
        // change, be it from the mouse or a shift.
        main.onValueChange = [this, i] { showNoteName (i); };
        // The slots stay clickable; everything else reaches the row.
        bar.setInterceptsMouseClicks (false, true);
        addAndMakeVisible (bar);

        auto& label = labels[(size_t) i];
        label.setText ("C", juce::dontSendNotification);
        label.setJustificationType (juce::Justification::centred);
        label.setOpaque (true);
        label.setLookAndFeel (&*labelLook);
        addAndMakeVisible (label);
    }
    setOpaque (true);
}

Step16Seq_Pitchx16Panel::~Step16Seq_Pitchx16Panel()
{
    // A component does not own the look set on it, so bars and labels let go of theirs before the
    // shared looks are released.
    for (auto& bar : bars)
        bar.getMainKnob().setLookAndFeel (nullptr);
    for (auto& label : labels)
        label.setLookAndFeel (nullptr);
}

void Step16Seq_Pitchx16Panel::attachRowParameters (juce::AudioProcessorValueTreeState& state)
{
    for (int i = 0; i < numSteps; ++i)
        bars[(size_t) i].bindModulatableKnob (state, "step16_pitch" + juce::String (i + 1));
    // A bar whose value stays the same on binding sends no onValueChange, so its label would keep
    // the "C" from the constructor.
    refreshNoteNames();
}

void Step16Seq_Pitchx16Panel::setStepColumns (const juce::Array<juce::Rectangle<int>>& c)
{
    columns = c;
    // New columns need not change the panel's size, and without a size change JUCE would not call
    // resized().
    resized();
}

void Step16Seq_Pitchx16Panel::shiftStepValues (bool towardsHigherSteps)
{
    // All bars are read into records before the first is written, so a step's value and slots move
    // together and none is lost.
    std::array<ModKnobValues, numSteps> records;
    for (int i = 0; i < numSteps; ++i)
        bars[(size_t) i].getModKnobAndSlotValues (records[(size_t) i]);
    kwseq::rotateSteps (records, towardsHigherSteps);
    for (int i = 0; i < numSteps; ++i)
        bars[(size_t) i].setModKnobAndSlotValues (records[(size_t) i]);
}

void Step16Seq_Pitchx16Panel::refreshNoteNames()
{
    for (int i = 0; i < numSteps; ++i)
        showNoteName (i);
}

void Step16Seq_Pitchx16Panel::showNoteName (int step)
{
    const double v = bars[(size_t) step].getMainKnob().getValue();
    labels[(size_t) step].setText (KwMarlune2_MainPanel::pitchStepNoteName (v, this), juce::dontSendNotification);
}

KwModulatableKnob* Step16Seq_Pitchx16Panel::barAt (juce::Point<int> p)
{
    // The label strip and the space between columns belong to no bar and give null.
    for (int i = 0; i < numSteps; ++i)
        if (barRects[(size_t) i].contains (p))
            return &bars[(size_t) i];
    return nullptr;
}

void Step16Seq_Pitchx16Panel::forward (KwModulatableKnob* bar, const juce::MouseEvent& e,
                                       void (juce::Slider::*what) (const juce::MouseEvent&))
{
    // Callers may pass null for "no bar", so they need no check of their own.
    if (bar == nullptr)
        return;
    // The slider expects positions in its own space, so the event is converted before the chosen
    // handler is called.
    auto& main = bar->getMainKnob();
    (main.*what) (e.getEventRelativeTo (&main));
}

void Step16Seq_Pitchx16Panel::mouseEnter (const juce::MouseEvent& e)
{
    current = barAt (e.getPosition());
    forward (current, e, &juce::Slider::mouseEnter);
    if (current != nullptr)
        current->getMainKnob().repaint();
}

void Step16Seq_Pitchx16Panel::mouseDown (const juce::MouseEvent& e)
{
    current = barAt (e.getPosition());
    forward (current, e, &juce::Slider::mouseDown);
}

void Step16Seq_Pitchx16Panel::mouseDrag (const juce::MouseEvent& e)
{
    // Only x picks the bar, and it is held inside the outer edges: with lowestX = 5, a drag to x =
    // -20 still probes 5. As y is fixed at the row's middle, dragging above or below the row keeps
    // the bar.
    const juce::Point<int> probe (juce::jlimit (lowestX, juce::jmax (lowestX, highestX), e.x), rowMiddle);
    auto* bar = barAt (probe);
    if (bar == current)
    {
        forward (current, e, &juce::Slider::mouseDrag);
        return;
    }
    // The old bar gets its release before the new one gets a press, so each slider sees a complete
    // gesture. Over a space between columns bar is null: the old bar is released, and the next bar
    // reached starts afresh.
    forward (current, e, &juce::Slider::mouseUp);
    current = bar;
    forward (current, e, &juce::Slider::mouseDown);
}

void Step16Seq_Pitchx16Panel::mouseUp (const juce::MouseEvent& e)
{
    forward (current, e, &juce::Slider::mouseUp);
    // With no current bar, a later event cannot reach a slider whose gesture has ended.
    current = nullptr;
}

void Step16Seq_Pitchx16Panel::mouseExit (const juce::MouseEvent& e)
{
    forward (current, e, &juce::Slider::mouseExit);
    current = nullptr;
}

void Step16Seq_Pitchx16Panel::paint (juce::Graphics& g)
{
    g.fillAll (panelColour);
}

void Step16Seq_Pitchx16Panel::resized()
{
    const int h = getHeight();
    // The top margin is 1.9 % of the height, but results below 3 become 2: h = 200 gives 3, h =
    // 150 gives 2.
    int g = (int) (0.019 * h);
    if (g < 3)
        g = 2;
    // The bars end at b and the labels start one pixel lower. At h = 150, b is 124: bars run from
    // 2 to 124 and labels take the 25 pixels from 125.
    const int b = juce::jmin (h, (int) (0.83 * h));
    const auto cells = kwsteprow::cellsFor (columns, h);
    for (int i = 0; i < numSteps; ++i)
    {
        const auto& c = cells[(size_t) i];
        barRects[(size_t) i] = { c.getX(), g, c.getWidth(), juce::jmax (0, b - g) };
        labelRects[(size_t) i] = { c.getX(), b + 1, c.getWidth(), juce::jmax (0, h - b - 1) };
        bars[(size_t) i].setBounds (barRects[(size_t) i]);
        labels[(size_t) i].setBounds (labelRects[(size_t) i]);
    }
    // One pixel inside the outer cells, because a rectangle does not contain its right edge.
    lowestX = cells[0].getX() + 1;
    highestX = cells[numSteps - 1].getRight() - 1;
    rowMiddle = h / 2;
}

void Step16Seq_Pitchx16Panel::refreshPaletteColours()
{
    const int s = colourSlot;
    panelColour = palette->getColour (s + 9);
    for (int i = 0; i < numSteps; ++i)
    {
        auto& bar = bars[(size_t) i];
        bar.setModKnobAccentColour (palette->getColour (s + 9));
        kwcolours::set (bar.getMainKnob(), { { juce::Slider::thumbColourId, kwshade::lighten (palette->getColour (s + 13), 0.4545454f) },
                                             { juce::Slider::rotarySliderOutlineColourId, palette->getColour (s + 17) } });
        // Each bar has two modulation slots, and both take the same outline colour.
        for (int k = 0; k < 2; ++k)
            bar.getSlot (k).setModSlotOutlineColour (palette->getColour (s + 25));
        labels[(size_t) i].setColour (juce::Label::backgroundColourId, palette->getColour (s + 45));
        labels[(size_t) i].setColour (juce::Label::textColourId, palette->getColour (s + 49));
    }
    repaint();
}
