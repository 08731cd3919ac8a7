#pragma once

#include "KwCLAF_Base.h"

// The option toggles of the LFO and Prob LFO panels: "Sync", "Phi", "Exp", "Sat"
// and "SC" as symbols on the option face; "----" is a button without function.
class KwCLAF_LfoButton : public KwCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;
};
