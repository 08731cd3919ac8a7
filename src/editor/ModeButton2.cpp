/*
 * Keeps the bound parameter, the current button and the visible sequencer page in step. A
 * parameter change arrives through the hidden slider in sliderValueChanged, while a click goes
 * through selectByClick, which writes that slider. Both end in showPage, which looks for the page
 * area among the parents and does nothing if there is none.
 */
#include "ModeButton2.h"
#include "lookandfeel/KwComponentColours.h"
#include "KwPanelSetUp.h"
#include "PluginEditor.h"
#include "KwMarl2_SeqModeMainPanel.h"

ModeButton2::ModeButton2() : KwButtonSelector ("SeqMode")
{
    currentIndex = -1;   // nothing is current until seq_mode is bound
    // Sums of JUCE's connected-edge flags (left 1, right 2, top 4, bottom 8): 10 joins the
    // top-left button to its right and lower neighbours.
    static constexpr int edges[] = { 10, 11, 9, 6, 7, 5 };
    for (int i = 0; i < 6; ++i)
    {
        auto& b = addSelectorButton (std::make_unique<juce::TextButton>(), &look.get(), palette->getColour (colourSlot + 1));
        b.setTooltip ("Changes the sequencer mode");
        b.setButtonText (captions[i]);
        b.setConnectedEdges (edges[i]);
    }
}

void ModeButton2::attachSeqMode (juce::AudioProcessorValueTreeState& state)
{
    attach (state, "seq_mode");
    showPage();
}

void ModeButton2::refreshPaletteColours()
{
    for (auto* b : buttons)
        kwcolours::set (*b, juce::TextButton::buttonColourId, palette->getColour (colourSlot + 1));
    repaint();
}

void ModeButton2::paint (juce::Graphics& g) { g.fillAll (palette->getColour (colourSlot + 1)); }

void ModeButton2::computeLayout()
{
    const int W = juce::jmax (0, getWidth()), H = juce::jmax (0, getHeight());
    const int d = kwTrunc (0.32f * (float) W);
    // The 2 stands for the two one-pixel gaps: W = 310 gives d = 99, x0 = 5 and columns at 5, 105
    // and 205.
    const int x0 = kwTrunc ((float) (W - 3 * d - 2) * 0.5f);
    const int e = kwTrunc (0.48f * (float) H);
    const int y0 = kwTrunc ((float) (H - 2 * e - 1) * 0.5f);
    for (int i = 0; i < buttons.size(); ++i)
        buttons[i]->setBounds (x0 + (i % 3) * (d + 1), y0 + (i / 3) * (e + 1), d, e);
}

// The type follows the parameter at once: the page must not lag behind automation.
void ModeButton2::sliderValueChanged (juce::Slider*)
{
    if (showIndex ((int) hiddenSlider.getValue()))
        showPage();
}

void ModeButton2::selectByClick (int i)
{
    const int index = captions.indexOf (buttons[i]->getButtonText());
    if (index >= 0 && index != currentIndex)
    {
        // Set first, because the synchronous notification below runs the slider's listeners before
        // setValue returns.
        currentIndex = index;
        hiddenSlider.setValue ((double) index, juce::sendNotificationSync);
    }
    showPage();
}

void ModeButton2::showPage()
{
    if (auto* area = findParentSeqModeMainPanel (this))
        area->selectSequencerPage (currentIndex);
}
