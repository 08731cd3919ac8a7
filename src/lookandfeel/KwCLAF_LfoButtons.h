#pragma once

#include "KwCLAF_Base.h"
#include "KwSharedInstance.h"
#include "WaveShapePathLibrary.h"

// The option toggles of the LFO and Prob LFO panels: "Sync", "Phi", "Exp", "Sat"
// and "SC" as symbols on the option face; "----" is a button without function.
class KwCLAF_LfoButton : public KwCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;
};

// The LFO wave names in the order of the library's LFO icons, and the step wave
// names in the order of its step icons.
const juce::StringArray& kwLfoWaveNames();
const juce::StringArray& kwStepWaveNames();
// The position of name in names; a name not in the list counts as the first, "Sin".
int kwWaveIndex (const juce::StringArray& names, const juce::String& name);

// The LFO panel's waveform buttons: the stroked icon of the wave the text names,
// on the option face.
class KwCLAF_WaveformButton : public KwCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;

    KwShared<WaveShapePathLibrary> waveShapes;
    // Set by each background for the icon drawn right after it.
    float strokeThickness = 1.0f;
    const juce::StringArray lfoWaveNames = kwLfoWaveNames();
};
