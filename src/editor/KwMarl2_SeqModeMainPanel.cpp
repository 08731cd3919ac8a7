#include "KwMarl2_SeqModeMainPanel.h"

KwMarl2_SeqModeMainPanel::KwMarl2_SeqModeMainPanel (KwEditorModel& m, int slot)
    : model (m), uiState (m.getUiState())
{
    colourSlot = slot;
    setOpaque (true);
    refreshPaletteColours();
}

KwMarl2_SeqModeMainPanel::~KwMarl2_SeqModeMainPanel() = default;

void KwMarl2_SeqModeMainPanel::refreshPaletteColours()
{
    panelColour = palette->getColour (colourSlot + 1);
    repaint();
}

void KwMarl2_SeqModeMainPanel::paint (juce::Graphics& g) { g.fillAll (panelColour); }

void KwMarl2_SeqModeMainPanel::selectBottomPage (int index)
{
    shownBottomPage = juce::jlimit (0, 3, index);
    uiState.setProperty ("modsnapwndw", shownBottomPage, nullptr);
}
