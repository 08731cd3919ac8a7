/*
 * Shows the harmonizer unit as a header above a column of voice rows on one rounded plate. Each
 * row gets its index in the constructor and is bound later by attachHarmonizerParameters, which
 * ends by applying the power state. Reset, refresh and power loop over the rows, and layout
 * rebuilds the plate path that paint draws.
 */
#include "KwMidiFX_Harmonizer.h"

KwMidiFX_Harmonizer::KwMidiFX_Harmonizer (KwEditorModel& model)
    : KwMidiFxPanelBase (model, &model.getEffectModel<MidiFxHarmonizerData>())
{
    presetExtension = ".midifxharm";
    titleLabel.setText ("Harmonizer", juce::dontSendNotification);
    widthRatio = 0.3;
    for (int i = 0; i < (int) voices.size(); ++i)
    {
        addAndMakeVisible (voices[(size_t) i]);
        voices[(size_t) i].setVoiceIndex (i);
    }
    setOpaque (true);
}

void KwMidiFX_Harmonizer::attachHarmonizerParameters()
{
    attachPowerButton ("fx_harm_onoff");
    for (auto& voice : voices)
        voice.attachVoiceParameters (editorModel.getParameters());
    setPowered (isPowered());
}

void KwMidiFX_Harmonizer::resetToDefaults()
{
    resetHeaderToDefaults();
    for (auto& voice : voices)
        voice.resetVoice();
}

void KwMidiFX_Harmonizer::refreshFromTree (const juce::ValueTree& unitTree)
{
    refreshHeaderFromTree (unitTree);
    for (auto& voice : voices)
        voice.refreshVoiceFromTree (unitTree);
}

void KwMidiFX_Harmonizer::setPowered (bool on)
{
    for (auto& voice : voices)
        voice.setEnabled (on);
}

void KwMidiFX_Harmonizer::paint (juce::Graphics& g)
{
    paintUnitWithPlate (g, platePath);
}

void KwMidiFX_Harmonizer::resized()
{
    layoutUnitHeader();
    layoutHarmonizerPanel();
}

void KwMidiFX_Harmonizer::layoutHarmonizerPanel()
{
    // Cleared before the minimised check, so a minimised unit keeps no plate from its earlier
    // size.
    platePath.clear();
    if (isMinimised())
        return;
    const int x0 = contentArea.getX(), y0 = contentArea.getY(), W = contentArea.getWidth(), H = contentArea.getHeight();
    const int h = (int) (0.131f * (float) H);
    const int g = juce::jmax ((int) (0.026f * (float) H), 1);
    const int inset = (int) (0.029f * (float) W);
    const int rowWidth = juce::jmax (W - 2 * inset, 0);
    // Centres six rows and five gaps. With H = 400, h is 52 and g is 10, which leaves 38, so the
    // first row starts 19 down and the last ends at 381.
    int y = y0 + (int) ((H - 6 * h - 5 * g) * 0.5);
    for (auto& voice : voices)
    {
        voice.setBounds (x0 + inset, y, rowWidth, h);
        y += h + g;
    }
    platePath.addRoundedRectangle ((float) x0 + 0.02f * (float) W, (float) y0 + 0.015f * (float) H,
                                   juce::jmax (0.96f * (float) W, 0.0f), juce::jmax (0.97f * (float) H, 0.0f), 2.0f);
}
