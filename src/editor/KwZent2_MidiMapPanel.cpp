#include "KwZent2_MidiMapPanel.h"

KwZent2_MidiMapPanel::KwZent2_MidiMapPanel (juce::ValueTree midiMapState) : mapTree (midiMapState)
{
    setOpaque (true);
}

KwZent2_MidiMapPanel::~KwZent2_MidiMapPanel() = default;

void KwZent2_MidiMapPanel::paint (juce::Graphics& g) { g.fillAll (juce::Colour (0xff2e3d4a)); }
