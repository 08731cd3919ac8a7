/*
 * Hosts the rows and controls of one unit's step LFO and carries out the operations that span
 * several rows. Rotating, randomising and clearing read the loop window once and then work within
 * it; locked steps are passed over by the last two. Commands come in as direct calls or as a
 * number in a Value shared with the editor model. The step row owns the column geometry that the
 * other rows line up with, so it is laid out before them. Colour changes reach the children
 * through an asynchronous update.
 */
#include "KwMod_StepLfoPanel.h"
#include "editor/KwDesktopServices.h"

#include "KwModRandomize.h"
#include "plugin/KwEditorModel.h"

#include <cmath>

namespace kwslfo
{
// Keeps each step's x and width but fits y and height to the asking row: a column at x 40, 20
// wide, becomes { 40, 0, 20, 16 } in a row 16 high. x carries over because the rows share one left
// edge. A row not yet inside the panel gets an empty array.
juce::Array<juce::Rectangle<int>> columnsForRow (juce::Component& row)
{
    juce::Array<juce::Rectangle<int>> columns;
    if (auto* editor = row.findParentComponentOfClass<KwMod_StepLfoPanel>())
        for (auto r : editor->getStepColumns())
            columns.add (r.withY (0).withHeight (row.getHeight()));
    return columns;
}
} // namespace kwslfo

KwMod_StepLfoPanel::KwMod_StepLfoPanel (KwEditorModel& model, int unit)
    : KwStepLfo_PresetMenuHandler (*this),
      record (model.getModulationRecords().stepLfo[(size_t) juce::jlimit (0, kNumModUnits - 1, unit)]),
      unitIndex (juce::jlimit (0, kNumModUnits - 1, unit))
{
    mainColour = palette->getColour (94);
    // referTo makes this Value share the model's source, so a command written there arrives in
    // valueChanged.
    commandValue.referTo (model.modulePanels().stepLfoCommandValue[(size_t) unitIndex]);
    commandValue.addListener (this);
    amountValue.referTo (model.modulePanels().stepLfoAmountValue[(size_t) unitIndex]);

    auto add = [this] (KwMarlune2_GuiBase& child)
    {
        addAndMakeVisible (child);
        child.setMainColour (mainColour);
    };
    add (wavePalette);
    add (stepRow);
    stepRow.attachCurrentStepValue (model.published().stepLfoStepValue[(size_t) unitIndex]);
    add (lockRow);
    add (rateRow);
    add (onOffRow);
    add (controlPanel);
    setOpaque (true);
    triggerAsyncUpdate();
}

KwMod_StepLfoPanel::~KwMod_StepLfoPanel()
{
    commandValue.removeListener (this);
    stopTimer (0);
}

void KwMod_StepLfoPanel::bindStepLfoPanel (juce::AudioProcessorValueTreeState& state, int unit)
{
    unitIndex = juce::jlimit (0, kNumModUnits - 1, unit);
    const auto p = "mod" + juce::String (unitIndex + 1);
    wavePalette.attachParameters (state, p + "_slfo_wave");
    stepRow.attachParameters (state, p + "_slfo_w", p + "_slfo_vl");
    lockRow.attachParameters (state, p + "_slfo_lk");
    rateRow.attachParameters (state, p + "_slfo_m1_r", p + "_slfo_m2_r");
    onOffRow.attachParameters (state, p + "_slfo_on");
    controlPanel.attachParameters (state, p + "_slfo_start", p + "_slfo_size", p + "_slfo_spd",
                                   p + "_slfo_stepratemode", p + "_slfo_swg");
    // Rate mode, locks and dimming are read back from the child controls, so these steps must
    // follow the attachments.
    rateRow.setRateMode (controlPanel.getRateModeButton().getToggleState() ? 1 : 0);
    refreshStepLocks();
    refreshWindowDimming();
}

juce::Array<juce::Rectangle<int>> KwMod_StepLfoPanel::getStepColumns() const
{
    return stepRow.getStepColumns();
}

//==============================================================================
void KwMod_StepLfoPanel::shiftSteps (bool toRight)
{
    // One window serves the four rows, so a step's value, wave, switch, rate and lock move
    // together.
    const auto w = getLoopWindow();
    stepRow.rotateWindow (toRight, w.start, w.size);
    onOffRow.rotateWindow (toRight, w.start, w.size);
    rateRow.rotateWindow (toRight, w.start, w.size);
    lockRow.rotateWindow (toRight, w.start, w.size);
}

void KwMod_StepLfoPanel::randomizeOrClearRow (int row, bool randomize, float amount)
{
    if (! juce::isPositiveAndBelow (row, 4))
        return;
    // NaN or infinity becomes 0, so such an amount makes a randomise do nothing. A clear still
    // goes ahead, whatever the amount.
    amount = std::isfinite (amount) ? juce::jlimit (0.0f, 1.0f, amount) : 0.0f;
    // Nothing moves by a randomise of amount 0.
    if (randomize && amount <= 0.0f)
        return;

    onOffRandom.setSeedRandomly();
    const auto w = getLoopWindow();
    std::array<bool, 16> locks {};
    lockRow.getLockStates (locks);

    for (auto step : kwslfo::windowSteps (w.start, w.size))
    {
        // Each row is randomised around its own setting, so a partial randomise stays near it.
        // The draw happens for locked steps too: what the others get does not hang on the locks.
        float centre = 0.0f;
        switch (row)
        {
            case 0: centre = (float) stepRow.getStepValue (step); break;
            // Inverse of the floor (v * 12.99) below, aimed at the middle of the wave's slot: wave
            // 6 gives 6.5 / 12.99 = 0.5004, which maps back to 6.
            case 1: centre = ((float) stepRow.getStepWave (step) + 0.5f) / 12.99f; break;
            case 3: centre = (float) rateRow.getRateBox (step).getValue(); break;
            default: break;
        }
        const float v = row == 2 ? 0.0f : randomizedValue (valueRandom, centre, amount, 0.0f, 1.0f);
        if (locks[(size_t) step])
            continue;

        switch (row)
        {
            case 0: stepRow.setStepValue (step, randomize ? (double) v : 0.0); break;
            // The factor 12.99 keeps v = 1 at wave 12 instead of 13. Clearing also selects 12.
            case 1: stepRow.setStepWave (step, randomize ? juce::jlimit (0, 12, (int) std::floor (v * 12.99f)) : 12); break;
            case 2:
                // Clearing switches the step on. For a partial randomise, amount is the chance
                // that a step is redrawn at all: at 0.3 about 30% are, and as half of those draw
                // the state they had, about 15% change.
                if (! randomize)
                    onOffRow.setStepOn (step, true);
                else if (amount >= 1.0f || onOffRandom.nextFloat() < amount)
                    onOffRow.setStepOn (step, onOffRandom.nextBool());
                break;
            case 3:
                if (randomize && amount < 1.0f)
                {
                    // The note value around its own item, the factor around its own value.
                    const int id = juce::jmax (1, rateRow.getRateMenu (step).getSelectedId());
                    // Same slot-centre idea as for the waves: id 13 gives 12.5 / 25 = 0.5, and 0.5
                    // * 25 + 1 = 13.5 truncates back to 13.
                    const float menuCentre = ((float) (id - 1) + 0.5f) / 25.0f;
                    const float m = randomizedValue (valueRandom, menuCentre, amount, 0.0f, 1.0f);
                    rateRow.getRateBox (step).setValue (v, juce::sendNotificationSync);
                    rateRow.getRateMenu (step).setSelectedId (juce::jlimit (1, 26, (int) (m * 25.0f + 1.0f)),
                                                              juce::sendNotificationSync);
                }
                else
                    rateRow.setStepRate (step, v, randomize);
                break;
            default: break;
        }
    }
}

void KwMod_StepLfoPanel::refreshStepLocks()
{
    // The step row works from a copy of the locks, so this must run again after the lock row
    // changes.
    lockRow.getLockStates (lockCopy);
    stepRow.setLockStates (lockCopy);
}

void KwMod_StepLfoPanel::refreshWindowDimming()
{
    const auto w = getLoopWindow();
    stepRow.dimOutsideWindow (w.start, w.size);
    lockRow.dimOutsideWindow (w.start, w.size);
    rateRow.dimOutsideWindow (w.start, w.size);
    onOffRow.dimOutsideWindow (w.start, w.size);
}

void KwMod_StepLfoPanel::timerCallback (int timerId)
{
    if (timerId != 0)
        return;
    // Makes timer 0 a one-shot: it dims once per start.
    stopTimer (0);
    refreshWindowDimming();
}

void KwMod_StepLfoPanel::valueChanged (juce::Value& v)
{
    if (! v.refersToSameSourceAs (commandValue))
        return;
    const auto command = commandValue.getValue();
    // Void means that no command has been written yet.
    if (command.isVoid())
        return;
    const int c = (int) command;
    // Command 0 randomises and 1 clears. Comparing as double rejects fractions, which the cast
    // would otherwise turn into a command: 0.5 would become 0.
    if ((double) c != (double) command || (c != 0 && c != 1))
        return;
    const float a = (float) (double) amountValue.getValue();
    for (int row = 0; row < 4; ++row)
        randomizeOrClearRow (row, c == 0, a);
    // A Value reports changes only, so without this reset the same command could not be sent
    // twice. The -1 comes back through this method and is dropped by the check above.
    commandValue = -1;
}

//==============================================================================
void KwMod_StepLfoPanel::askOverwrite (juce::Component& parent, std::function<void (bool)> answer)
{
    KwDesktopServices::get().askOkCancel ("Overwrite existing file?", &parent, std::move (answer));
}

void KwMod_StepLfoPanel::showPresetFolderWarning (juce::Component& parent)
{
    KwDesktopServices::get().showWarning ("Preset folder not found", &parent);
}

void KwMod_StepLfoPanel::presetFolderNotFound()
{
    showPresetFolderWarning (*this);
}

//==============================================================================
void KwMod_StepLfoPanel::paint (juce::Graphics& g)
{
    g.fillAll (palette->getColour (colourSlot + 5));
}

void KwMod_StepLfoPanel::computeLayout()
{
    // At W = 810 and H = 410 the palette spans y 20 to 56, steps 72 to 237, locks 242 to 266,
    // on/off 271 to 295, rates 300 to 342 and controls 357 to 405.
    const int W = getWidth(), H = getHeight();
    auto t = [] (double f, int v) { return (int) (f * v); };
    auto nonNeg = [] (int v) { return juce::jmax (0, v); };

    paletteArea = { t (0.0035, W), t (0.05, H), nonNeg (W - 2 * t (0.0035, W)), nonNeg (t (0.09, H)) };

    const int rowX = t (0.002, W), rowW = nonNeg (W - 2 * t (0.002, W));
    const int stepTop = paletteArea.getBottom() + juce::jmax (1, t (0.04, H));
    const int stepBottom = t (0.58, H);
    // In a very low panel the top can pass the bottom; at H = 1 they are 1 and 0. The row then
    // collapses to zero height instead of going negative.
    stepRowArea = stepTop <= stepBottom ? juce::Rectangle<int> (rowX, stepTop, rowW, stepBottom - stepTop)
                                        : juce::Rectangle<int> (rowX, stepBottom, rowW, 0);
    const int g = juce::jlimit (1, 5, t (0.052, stepRowArea.getHeight()));

    lockRowArea = { rowX, stepRowArea.getBottom() + g, rowW, nonNeg (t (0.15, stepRowArea.getHeight())) };

    const int y0 = H - t (0.141, H), y1 = t (0.99, H);
    // The inner jmin keeps the top from passing y1, so the control height cannot fall below 0.
    const int controlTop = y0 + juce::jmin (juce::jmax (1, t (0.012, H)), y1 - y0);
    controlArea = { t (0.004, W), controlTop, nonNeg (t (0.992, W) - t (0.004, W)), nonNeg (y1 - controlTop) };

    // B is the floor for the on/off and rate rows: on/off takes 35% of the space down to it, and
    // rates take the rest after a gap.
    const int B = y0 - juce::jmax (1, t (0.027, H));
    const int onOffTop = juce::jmin (lockRowArea.getBottom() + g, B);
    onOffRowArea = { rowX, onOffTop, rowW, nonNeg (t (0.35, B - onOffTop)) };
    const int rateTop = onOffRowArea.getBottom() + g;
    rateRowArea = { rowX, rateTop, rowW, nonNeg (B - rateTop) };
}

void KwMod_StepLfoPanel::resized()
{
    computeLayout();
    // The step row first: the other rows copy its columns.
    stepRow.setBounds (stepRowArea);
    wavePalette.setBounds (paletteArea);
    lockRow.setBounds (lockRowArea);
    onOffRow.setBounds (onOffRowArea);
    rateRow.setBounds (rateRowArea);
    controlPanel.setBounds (controlArea);
    // setBounds calls resized() only when a row's own size changes, so rows are told explicitly to
    // pick up the new columns.
    for (juce::Component* row : std::initializer_list<juce::Component*> { &lockRow, &onOffRow, &rateRow })
        row->resized();
}

void KwMod_StepLfoPanel::attachToEditorHook()
{
    stepRow.attachToEditorHook();
}

void KwMod_StepLfoPanel::applyMainColour (const juce::Colour&)
{
    // Several changes in quick succession merge into one pass, which uses mainColour as it stands
    // then.
    triggerAsyncUpdate();
}

void KwMod_StepLfoPanel::handleAsyncUpdate()
{
    for (KwMarlune2_GuiBase* child : std::initializer_list<KwMarlune2_GuiBase*> { &stepRow, &wavePalette, &lockRow,
                                                                                  &onOffRow, &rateRow, &controlPanel })
        child->setMainColour (mainColour);
}
