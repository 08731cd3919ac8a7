/*
 * Lays out the trigger page and keeps its note name in step with the MIDI map tree. The
 * constructor fills the labels and starts listening to the tree; the power button and the mode
 * selector follow their parameters only after attachMidiTrigPanel has been called. The note text
 * comes from the same formatter as the map page, so both pages name a key alike.
 */
#include "KwMarl2_MidiTrigMainPanel.h"
#include "KwPanelSetUp.h"
#include "KwMarl2_MidiMapMainPanel.h"

KwMarl2_MidiTrigMainPanel::KwMarl2_MidiTrigMainPanel (const juce::ValueTree& midiMapState) : midiMap (midiMapState)
{
    panelColour = palette->getColour (colourSlot + 5);
    addAndMakeVisible (modeSelector);
    setUpPanelLabel (*this, titleLabel, "Midi Trigger", &labelLook.get());
    setUpPanelLabel (*this, captionLabel, "Trig Note", &labelLook.get());
    setUpPanelLabel (*this, noteLabel, "--", &labelLook.get());
    captionLabel.setJustificationType (juce::Justification::centred);
    noteLabel.setJustificationType (juce::Justification::centred);

    const char* texts[] = { "Mode1: The Trig note will start/stop the sequence",
                            "Mode2: When the trig note is held down, the sequence will play",
                            "Mode3: Each trig note increases the clock by one increment" };
    // texts needs one entry for each label in modeTexts.
    for (size_t i = 0; i < modeTexts.size(); ++i)
    {
        setUpPanelLabel (*this, modeTexts[i], texts[i], &textLook.get());
    }
    setUpPanelToggleButton (*this, powerButton, "Power", {}, &powerLook.get());
    midiMap.addListener (this);
    refreshTrigNoteLabel();
    setOpaque (true);
}

KwMarl2_MidiTrigMainPanel::~KwMarl2_MidiTrigMainPanel()
{
    // The attachment refers to the power button, so it is released before anything else.
    powerAttachment.reset();
    midiMap.removeListener (this);
}

void KwMarl2_MidiTrigMainPanel::attachMidiTrigPanel (juce::AudioProcessorValueTreeState& state)
{
    // Dropping the old attachment first lets this be called again, and leaves the button unbound
    // when the parameter does not exist.
    powerAttachment.reset();
    if (state.getParameter ("miditrig_onoff") != nullptr)
        powerAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (state, "miditrig_onoff", powerButton);
    modeSelector.attach (state, "miditrig_mode");
}

void KwMarl2_MidiTrigMainPanel::refreshTrigNoteLabel()
{
    // Column 2 gives a single note name rather than a range, or dashes for a key outside 0..127.
    noteLabel.setText (KwMarl2_MidiMapMainPanel::rangeText (2, kwMidiMapNote (midiMap, "midimap_trig", 48)),
                       juce::dontSendNotification);
}

void KwMarl2_MidiTrigMainPanel::resized()
{
    const int W = getWidth(), H = getHeight();
    // With H = 210 the margin is 6 and H1 198; T is 75, S 68 and R 123, so the lower band runs
    // from 81 to 204.
    const int m = juce::jmax (1, kwTrunc (0.03f * (float) H));
    const int H1 = juce::jmax (0, H - 2 * m);
    const int T = juce::jmin (H1, kwTrunc (0.38f * (float) H1));
    const int S = T - kwTrunc (0.1f * (float) T);
    const int R = H1 - T;
    const int lowerY = m + T;

    const int W1 = juce::jmax (0, W - 2);
    // With W = 500, W1 is 498 and the columns are LW 110, MW 77 and DW 311, which add up to W1.
    const int RW = juce::jmin (W1, kwTrunc (0.78f * (float) W1));
    const int LW = W1 - RW;
    const int MW = juce::jmin (RW, kwTrunc (0.2f * (float) RW));
    const int DW = RW - MW;

    const int titleX = kwTrunc (0.07f * (float) W);
    titleLabel.setBounds (titleX, m, LW - kwTrunc (0.25f * (float) LW), S);
    // Kept inside the page, left of the title where there is room.
    const int side = juce::jmin (S, W);
    powerButton.setBounds (juce::jlimit (0, juce::jmax (0, W - side), titleX - kwTrunc (1.5f * (float) S)), m, side, side);

    // The height R2 gives up is added above the selector, so it sits low in the band.
    const int R2 = juce::jmin (R, kwTrunc (0.92f * (float) R));
    const int h2 = R2 - kwTrunc (0.038f * (float) R2);
    const int cut = kwTrunc (0.1f * (float) h2);
    modeSelector.setBounds (2, lowerY + (R - R2) + cut, juce::jmax (0, LW - 2), juce::jmax (0, h2 - 2 * cut));

    captionLabel.setBounds (LW + 1, m, MW, S);
    noteLabel.setBounds (LW + 1, lowerY + kwTrunc (0.1f * (float) R), MW, juce::jmax (0, R - 2 * kwTrunc (0.1f * (float) R)));

    const int d = kwTrunc (0.035f * (float) DW);
    const int Lh = kwTrunc (0.3f * (float) H1), g = kwTrunc (0.03f * (float) H1);
    // The three texts are centred over the full height: for H1 = 198, Lh is 59 and g 5, the stack
    // is 187 high and starts at 6 + 5 = 11.
    const int y0 = m + (H1 - 3 * Lh - 2 * g) / 2;
    for (int i = 0; i < 3; ++i)
        modeTexts[(size_t) i].setBounds (LW + 1 + MW + d, y0 + i * (Lh + g), juce::jmax (0, DW - d), Lh);
}
