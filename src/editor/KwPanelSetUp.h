#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "lookandfeel/KwColourShades.h"

class KwMarlune2_GuiBase;

// The label and toggle set-up the bottom pages share: a label of the owner's panel
// colour with the light text; a toggle on the owner's panel colour.
void setUpPanelLabel (KwMarlune2_GuiBase& owner, juce::Label& label, const juce::String& text, juce::LookAndFeel* labelLook);
void setUpPanelToggleButton (KwMarlune2_GuiBase& owner, juce::Button& button, const juce::String& text,
                             const juce::String& tooltip, juce::LookAndFeel* look);

// A key-zone note of the MIDI-map tree; a missing property reads as fallback.
int kwMidiMapNote (const juce::ValueTree& midiMap, const juce::Identifier& property, int fallback);

// Trunc of a single-precision product, as every layout here rounds.
inline int kwTrunc (float v) noexcept { return (int) v; }
