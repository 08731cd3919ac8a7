/*
 * Shows three controller strips side by side, each on a rounded frame, below the unit header.
 * attachMidiCtrlParameters binds the power button and strips and then applies the power state.
 * Reset and refresh treat the header first and the strips after it, while layout places the strips
 * and rebuilds the frames that paint draws.
 */
#include "KwMidiFX_MidiCtrl.h"

#include "midifx/MidiFxMidiCtrlData.h"

KwMidiFX_MidiCtrl::KwMidiFX_MidiCtrl (KwEditorModel& model)
    : KwMidiFxPanelBase (model, &model.getEffectModel<MidiFxMidiCtrlData>()),
      dataModel (&model.getEffectModel<MidiFxMidiCtrlData>())
{
    presetExtension = ".midifxmidictrl";
    titleLabel.setText ("Midi Ctrl", juce::dontSendNotification);
    widthRatio = 0.25;
    for (auto* strip : { &mwUnit, &pbUnit, &atUnit })
        addAndMakeVisible (*strip);
    setOpaque (true);
}

KwMidiFX_MidiCtrl::~KwMidiFX_MidiCtrl() = default;

void KwMidiFX_MidiCtrl::attachMidiCtrlParameters()
{
    attachPowerButton ("fx_midictrl_onoff");
    for (auto* strip : { &mwUnit, &pbUnit, &atUnit })
        strip->attachMidiCtrlUnit (editorModel.getParameters());
    setPowered (isPowered());
}

void KwMidiFX_MidiCtrl::resetToDefaults()
{
    resetHeaderToDefaults();
    for (auto* strip : { &mwUnit, &pbUnit, &atUnit })
        strip->resetMidiCtrlUnit();
}

void KwMidiFX_MidiCtrl::refreshFromTree (const juce::ValueTree& unitTree)
{
    refreshHeaderFromTree (unitTree);
    for (auto* strip : { &mwUnit, &pbUnit, &atUnit })
        strip->refreshMidiCtrlUnitFromTree (unitTree);
}

void KwMidiFX_MidiCtrl::setPowered (bool on)
{
    for (auto* strip : { &mwUnit, &pbUnit, &atUnit })
        strip->setEnabled (on);
}

void KwMidiFX_MidiCtrl::paint (juce::Graphics& g)
{
    g.fillAll (palette->getColour (111));
    paintUnitWithPlate (g, unitFrames);
}

void KwMidiFX_MidiCtrl::resized()
{
    layoutUnitHeader();
    layoutMidiCtrlStrips();
}

void KwMidiFX_MidiCtrl::layoutMidiCtrlStrips()
{
    // Emptied before the minimised check, so no frames from the full size remain to be painted.
    unitFrames.clear();
    if (isMinimised())
        return;

    const auto A = contentArea;
    const int m = (int) ((float) getHeight() * 0.085f);
    const int top = A.getY() + m, h = juce::jmax (0, A.getHeight() - 2 * m);
    const int c = juce::jmax (0, A.getWidth());
    const int l = (int) ((float) c * 0.265f), g = (int) ((float) c * 0.06f);

    // Centres three strips and two gaps. With c = 410, l is 108 and g is 24, which leaves 38, so
    // the first strip starts 19 in.
    int x = A.getX() + (int) ((float) (c - 3 * l - 2 * g) * 0.5f);
    for (auto* strip : { &mwUnit, &pbUnit, &atUnit })
    {
        strip->setBounds (x, top, l, h);
        x += l + g;
    }

    // Every frame has the size of the mod-wheel strip's, grown about its centre.
    const auto frame = mwUnit.getBounds().toFloat().withSizeKeepingCentre ((float) l * 1.12f, (float) h * 1.15f);
    // Each frame is 12% wider than its strip. For l = 108 that adds about 6.5 pixels a side, so
    // frames across a gap of 24 stay about 11 apart.
    for (auto* strip : { &mwUnit, &pbUnit, &atUnit })
        unitFrames.addRoundedRectangle (frame.withCentre (strip->getBounds().toFloat().getCentre()), 2.0f);
}
