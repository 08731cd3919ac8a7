#include "KwMidiFX_MainPanel.h"

KwMidiFX_MainPanel::KwMidiFX_MainPanel (KwEditorModel& m) : model (m)
{
    setOpaque (true);
}

KwMidiFX_MainPanel::~KwMidiFX_MainPanel() = default;

void KwMidiFX_MainPanel::paint (juce::Graphics& g) { g.fillAll (panelColour); }
