/*
 * Runs two halves of eight units as one sixteen-step page. The play position arrives through a
 * juce::Value listener and moves the lit LED, and a watch on the knob range parameter renames the
 * notes. Randomising goes through parameter IDs, whereas shifting reads and writes the controls
 * themselves. attachDarkPageParameters has to run before randomising has an effect.
 */
#include "KwMarl2_DarkPanel.h"

#include "editor/KwShown.h"
#include "KwRowRandomiser.h"
#include "KwSeqPageShared.h"
#include "lookandfeel/KwColourShades.h"
#include "sequencers/DarkParamBlock.h"

#include <cmath>

KwMarl2_DarkPanel::KwMarl2_DarkPanel (const juce::Value& position)
{
    addAndMakeVisible (upperHalf);
    addAndMakeVisible (lowerHalf);
    // referTo shares the caller's value source, so changes made there reach valueChanged().
    playPosition.referTo (position);
    playPosition.addListener (this);
    for (int i = 0; i < 8; ++i)
    {
        upperHalf.getUnit (i).setStepIndex (i);
        lowerHalf.getUnit (i).setStepIndex (i + 8);
    }
    setOpaque (true);
}

KwMarl2_DarkPanel::~KwMarl2_DarkPanel()
{
    // The watch's callback captures this, so it is removed before the page comes apart.
    knobRangeWatch.reset();
    playPosition.removeListener (this);
}

void KwMarl2_DarkPanel::attachDarkPageParameters (juce::AudioProcessorValueTreeState& state)
{
    boundState = &state;
    for (int s = 0; s < numSteps; ++s)
        getStep (s).attachStepParameters (state);

    // The note labels name what the engine plays, which depends on the knob range.
    knobRangeWatch.reset();
    if (auto* p = state.getParameter ("darkseq_knobrng"))
    {
        knobRangeWatch = std::make_unique<juce::ParameterAttachment> (*p, [this] (float v)
        {
            // Rounded and limited to 0..4, the five knob ranges.
            knobRange = juce::jlimit (0, 4, juce::roundToInt (v));
            refreshNoteNames();
        });
        // Runs the callback at once, so knobRange holds the parameter's value before anyone
        // changes it.
        knobRangeWatch->sendInitialUpdate();
    }
    // Covers the case where the parameter doesn't exist: the names are then shown under the range
    // already held.
    refreshNoteNames();
}

void KwMarl2_DarkPanel::refreshNoteNames()
{
    for (int s = 0; s < numSteps; ++s)
        getStep (s).showNoteName (knobRange);
}

void KwMarl2_DarkPanel::valueChanged (juce::Value&)
{
    // A hidden page skips the update and leaves lastStep as it was, so the next change after
    // showing still turns off the LED lit earlier.
    if (! kwIsShown (*this))
        return;
    const double v = (double) playPosition.getValue();
    // The double is limited before the cast because converting an out-of-range value to int is
    // undefined. 3.7 gives step 3, -0.5 gives -1, 16 gives 15, and NaN or infinity gives -1,
    // meaning no step.
    const int b = std::isfinite (v) ? juce::jlimit (-1, 15, (int) std::floor (juce::jlimit (-2.0, 16.0, v))) : -1;
    followPlayedStep (b);
}

void KwMarl2_DarkPanel::followPlayedStep (int b)
{
    if (b < 0 && b != lastStep)
    {
        upperHalf.setStepLed (-1, false);
        lowerHalf.setStepLed (-1, false);
    }
    // Moving from step 7 to 8 lights unit 0 of the lower half, then turns off unit 7 of the upper
    // one. A repeated step changes nothing.
    if (b >= 0 && b != lastStep)
    {
        (b < 8 ? upperHalf : lowerHalf).setStepLed (b % 8, true);
        if (lastStep >= 0)
            (lastStep < 8 ? upperHalf : lowerHalf).setStepLed (lastStep % 8, false);
    }
    lastStep = b;
}

void KwMarl2_DarkPanel::randomiseOrInitialiseRow (bool upper, int row, bool initialise)
{
    // The all-rows choice ignores upper and covers both halves, one row at a time.
    if (row == DarkSeq_RndPanel::allRow)
    {
        for (auto* half : { &upperHalf, &lowerHalf })
            for (int r = 0; r < DarkSeq_RndPanel::allRow; ++r)
                randomiseRowOf (*half, r, initialise);
        return;
    }
    randomiseRowOf (getHalf (upper), row, initialise);
}

void KwMarl2_DarkPanel::randomiseRowOf (DarkSeq_UpperBottomPanel& half, int row, bool initialise)
{
    if (boundState == nullptr)
        return;
    static const char* const prefixes[] = { "darkseq_pitch", "darkseq_buttona", "darkseq_buttonb" };
    if (! juce::isPositiveAndBelow (row, 3))
        return;
    kwrnd::StepRow stepRow;
    std::array<bool, 16> locked {};
    for (int i = 0; i < DarkSeq_UpperBottomPanel::numUnits; ++i)
    {
        auto& unit = half.getUnit (i);
        // IDs use the page-wide step number, so the lower half gets 9 to 16. The lock flags are
        // filled in the same order as the IDs, by position in the half, and the last eight stay
        // false.
        stepRow.ids.add (prefixes[row] + juce::String (unit.getStepIndex() + 1));
        locked[(size_t) i] = unit.isLocked();
    }
    stepRow.low = 0.0f;
    // A random flow is Continue or Jump, never Stop: a drawn Stop halts the pattern for good,
    // so Stop stays a choice made by hand.
    using Step = DarkSnapshotRecord;
    // Pitch is drawn continuously from 0 to 1; the two button rows are drawn as whole states from
    // 0 up to the limit given here.
    stepRow.high = row == 0 ? 1.0f : row == 1 ? (float) Step::skip : (float) Step::jump;
    stepRow.whole = row != 0;
    stepRow.slotCount = row == 0 ? 2 : 0;
    if (initialise)
        kwrnd::initialiseRow (*boundState, stepRow, {});
    else
        kwrnd::randomiseRow (*boundState, random, stepRow, locked, 1.0f);
}

void KwMarl2_DarkPanel::shiftSteps (int direction)
{
    struct StepRecord { ModKnobValues pitch; double a, b; bool locked; };
    // All steps are read before any is written; moving values in place would overwrite a neighbour
    // that hasn't been copied yet. The rotation wraps, so a right shift brings step 16 to step 1.
    std::array<StepRecord, numSteps> records;
    for (int s = 0; s < numSteps; ++s)
    {
        auto& unit = getStep (s);
        unit.pitchKnob.getModKnobAndSlotValues (records[(size_t) s].pitch);
        records[(size_t) s].a = unit.stateButtons.buttonASlider.getValue();
        records[(size_t) s].b = unit.stateButtons.buttonBSlider.getValue();
        records[(size_t) s].locked = unit.isLocked();
    }
    kwseq::rotateSteps (records, direction == 1);
    for (int s = 0; s < numSteps; ++s)
    {
        auto& unit = getStep (s);
        const auto& r = records[(size_t) s];
        unit.pitchKnob.setModKnobAndSlotValues (r.pitch);
        // Notified synchronously, so listeners hear each new value before the loop goes on. The
        // lock changes silently.
        unit.stateButtons.buttonASlider.setValue (r.a, juce::sendNotificationSync);
        unit.stateButtons.buttonBSlider.setValue (r.b, juce::sendNotificationSync);
        unit.lockButton.setToggleState (r.locked, juce::dontSendNotification);
    }
}

void KwMarl2_DarkPanel::paint (juce::Graphics& g)
{
    g.fillAll (panelColour);
    g.setColour (outlineColour);
    g.strokePath (outline, juce::PathStrokeType (1.5f));
}

void KwMarl2_DarkPanel::resized()
{
    const float W = (float) getWidth(), H = (float) getHeight();
    // W = 1000 and H = 400 give margins of 5: the halves are 990 by 190 at y = 5 and y = 205.
    // Their contents sit 2 pixels further in, which leaves room for the 1.5-pixel outline.
    const float dx = juce::jmax (1.0f, 0.005f * W), dy = juce::jmax (1.0f, 0.025f * H / 2.0f);
    const auto upper = juce::Rectangle<float> (dx, dy, W - 2 * dx, H / 2 - 2 * dy);
    const auto lower = juce::Rectangle<float> (dx, H / 2 + dy, W - 2 * dx, H / 2 - 2 * dy);
    auto inner = [] (juce::Rectangle<float> r)
    {
        const auto n = r.toNearestInt();
        return juce::Rectangle<int> (n.getX() + 2, n.getY() + 2, juce::jmax (0, n.getWidth() - 4), juce::jmax (0, n.getHeight() - 4));
    };
    upperHalf.setBounds (inner (upper));
    lowerHalf.setBounds (inner (lower));
    outline.clear();
    outline.addRoundedRectangle (upper, 2.0f);
    outline.addRoundedRectangle (lower, 2.0f);
}

void KwMarl2_DarkPanel::refreshPaletteColours()
{
    for (auto* half : { &upperHalf, &lowerHalf })
    {
        half->colourSlot = colourSlot;
        half->refreshPaletteColours();
    }
    panelColour = palette->getColour (colourSlot + 9);
    outlineColour = kwshade::darken (panelColour, 20.0f / 27.0f);
    repaint();
}
