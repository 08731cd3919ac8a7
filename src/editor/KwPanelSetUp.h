#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

class KwMarlune2_GuiBase;

// Each of red, green and blue from c to 255 - (255 - c) * k, truncated; alpha kept.
juce::Colour kwLightened (juce::Colour c, float k) noexcept;

// The label and toggle set-up the bottom pages share: a label of the owner's panel
// colour with the light text; a toggle on the owner's panel colour.
void setUpPanelLabel (KwMarlune2_GuiBase& owner, juce::Label& label, const juce::String& text, juce::LookAndFeel* labelLook);
void setUpPanelToggleButton (KwMarlune2_GuiBase& owner, juce::Button& button, const juce::String& text,
                             const juce::String& tooltip, juce::LookAndFeel* look);

// The name of a key-zone note held in the MIDI-map tree: a missing property reads as
// fallback, a negative key as 0, and a zone switched off (above 127) as "--------".
int kwMidiMapNote (const juce::ValueTree& midiMap, const juce::Identifier& property, int fallback);
juce::String kwMidiMapNoteName (int key);

// Trunc of a single-precision product, as every layout here rounds.
inline int kwTrunc (float v) noexcept { return (int) v; }
