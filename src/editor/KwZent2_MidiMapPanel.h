#pragma once
#include "lookandfeel/KwMarlune2_GuiBase.h"

// The MIDI map editor's content: the keyboard with the three mapped zones and their
// start-note boxes. For now a placeholder; the MIDI-map work fills it in.
class KwZent2_MidiMapPanel : public KwMarlune2_GuiBase
{
public:
    explicit KwZent2_MidiMapPanel (juce::ValueTree midiMapState);
    ~KwZent2_MidiMapPanel() override;

    void paint (juce::Graphics&) override;

private:
    juce::ValueTree mapTree;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwZent2_MidiMapPanel)
};
