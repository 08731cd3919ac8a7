/*
 * Links eight radio toggles, a slider that holds the bound parameter's value, and currentIndex,
 * the wave number the LFO page reads. A click is pushed to the slider at once, while a slider
 * change lights the toggles later, through handleAsyncUpdate. Both routes ask the enclosing
 * LfoUnitPanel to redraw its curve, the slider's own one only after bindLfoWaveformSelector has
 * set its callback.
 */
#include "LFO_WaveformButton.h"
#include "lookandfeel/KwComponentColours.h"

#include "LfoUnitPanel.h"
#include "editor/KwParameterAttachment.h"

const juce::StringArray& LFO_WaveformButton::waveTexts()
{
    // The position in this list is the parameter value, and LfoDisplayWaveTables keeps its curves
    // in the same order, so a reordering must be made in both places.
    static const juce::StringArray texts { "Sin", "Tri", "ExpLog", "Up", "UpC1", "UpDown", "RectUp", "Rnd" };
    return texts;
}

LFO_WaveformButton::LFO_WaveformButton()
{
    const auto on = palette->getColour (94 + colourSlot), off = palette->getColour (89);
    using B = juce::Button;
    // Buttons 0 to 3 form the top row and 4 to 7 the bottom one; edges that touch a neighbour are
    // marked as connected.
    const int edges[numWaves] = {
        B::ConnectedOnRight | B::ConnectedOnBottom,
        B::ConnectedOnLeft | B::ConnectedOnRight | B::ConnectedOnBottom,
        B::ConnectedOnLeft | B::ConnectedOnRight | B::ConnectedOnBottom,
        B::ConnectedOnLeft | B::ConnectedOnBottom,
        B::ConnectedOnRight | B::ConnectedOnTop,
        B::ConnectedOnLeft | B::ConnectedOnRight | B::ConnectedOnTop,
        B::ConnectedOnLeft | B::ConnectedOnRight | B::ConnectedOnTop,
        B::ConnectedOnLeft | B::ConnectedOnTop,
    };
    for (int i = 0; i < numWaves; ++i)
    {
        auto& b = buttons[(size_t) i];
        addAndMakeVisible (b);
        b.setButtonText (waveTexts()[i]);
        b.setRadioGroupId (1000);
        kwWearLook (b, &*waveformButtonLook);
        b.setClickingTogglesState (true);
        b.setToggleState (false, juce::dontSendNotification);
        b.setTooltip ("Waveform: Changes the LFO waveform");
        b.setOpaque (true);
        kwcolours::set (b, { { juce::TextButton::buttonOnColourId, on },
                             { juce::TextButton::buttonColourId, off },
                             { juce::TextButton::textColourOnId, off },
                             { juce::TextButton::textColourOffId, on } });
        b.addListener (this);
        b.setConnectedEdges (edges[i]);
    }
    slider.setName ("Waveform");
    slider.setRange (0.0, numWaves - 1, 1.0);
    slider.addListener (this);
    currentIndex = juce::jlimit (0, numWaves - 1, (int) slider.getValue());
    buttons[(size_t) currentIndex].setToggleState (true, juce::dontSendNotification);
    setOpaque (true);
}

LFO_WaveformButton::~LFO_WaveformButton()
{
    // Drops a queued update first, so that handleAsyncUpdate cannot run on a selector that is
    // being taken apart.
    cancelPendingUpdate();
    attachment.reset();
    slider.removeListener (this);
    for (auto& b : buttons)
        b.setLookAndFeel (nullptr);
}

void LFO_WaveformButton::bindLfoWaveformSelector (juce::AudioProcessorValueTreeState& state, const juce::String& id)
{
    attachment.reset();
    attachment = kwAttachParameter<juce::SliderParameterAttachment> (state, id, slider);
    slider.onValueChange = [this] { scheduleOwnerRefresh(); };
    for (auto& b : buttons)
        b.setComponentID (id);
    // Called directly so that the toggles and currentIndex match the parameter on return, without
    // waiting for the message loop.
    handleAsyncUpdate();
}

void LFO_WaveformButton::scheduleOwnerRefresh()
{
    if (auto* page = findParentComponentOfClass<LfoUnitPanel>())
        page->scheduleDisplayRefresh();
}

void LFO_WaveformButton::buttonClicked (juce::Button*)
{
    // The argument is ignored and the lit toggle is looked up instead. If none is lit, as can
    // happen while the radio group switches over, the slider keeps its value.
    for (int i = 0; i < numWaves; ++i)
    {
        if (buttons[(size_t) i].getToggleState())
        {
            slider.setValue ((double) i, juce::sendNotificationSync);
            currentIndex = i;
            break;
        }
    }
    scheduleOwnerRefresh();
}

void LFO_WaveformButton::handleAsyncUpdate()
{
    const int k = (int) slider.getValue();
    for (int i = 0; i < numWaves; ++i)
        buttons[(size_t) i].setToggleState (i == k, juce::dontSendNotification);
    currentIndex = juce::jlimit (0, numWaves - 1, k);
}

void LFO_WaveformButton::applyMainColour (const juce::Colour& colour)
{
    const auto dark = palette->getColour (89);
    for (auto& b : buttons)
    {
        kwcolours::set (b, { { juce::TextButton::buttonOnColourId, colour },
                             { juce::TextButton::buttonColourId, dark },
                             { juce::TextButton::textColourOffId, palette->getColour (94 + colourSlot) },
                             { juce::TextButton::textColourOnId, dark } });
    }
    repaint();
}

void LFO_WaveformButton::paint (juce::Graphics& g)
{
    g.fillAll (palette->getColour (89));
}

void LFO_WaveformButton::computeLayout()
{
    const int W = getWidth(), H = getHeight();
    // For 210 by 60 pixels a button is 50 by 28, the left margin is 5 and the rows start at 3 and
    // 31. Rounding down keeps the grid inside the panel.
    const int cw = (int) (0.245 * (W - 2)), ch = (int) (0.49 * (H - 2));
    const int x0 = (int) ((W - 4 * cw) * 0.5), y0 = 1 + (int) ((H - 2 * ch) * 0.5);
    for (int r = 0; r < 2; ++r)
        for (int j = 0; j < 4; ++j)
            buttonAreas[(size_t) (4 * r + j)] = { x0 + j * cw, y0 + r * ch, cw, ch };
}

void LFO_WaveformButton::resized()
{
    computeLayout();
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i].setBounds (buttonAreas[i]);
    currentIndex = juce::jlimit (0, numWaves - 1, (int) slider.getValue());
    scheduleOwnerRefresh();
}
