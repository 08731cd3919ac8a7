#pragma once

#include "KwModPairSelector.h"

// A Dark row's direction (">", "<", "?") or, in octave mode, its octave ("-1", "0", "+1"),
// with the parameter's two modulation slots beside the three buttons.
class DarkSeqDirTpButton : public KwModPairSelector
{
public:
    DarkSeqDirTpButton();

    // Texts and tooltips of the mode.
    void setDirectionMode (bool direction);
    bool isDirectionMode() const noexcept { return directionMode; }

private:
    bool directionMode = true;
    juce::StringArray texts;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DarkSeqDirTpButton)
};
