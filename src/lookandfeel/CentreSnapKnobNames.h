#pragma once

#include <juce_core/juce_core.h>

// The knob names drawn and snapped as bipolar. One list per loaded module, held
// through KwShared<CentreSnapKnobNames> by the panel base and the knob looks.
class CentreSnapKnobNames
{
public:
    CentreSnapKnobNames();

    // Exact, case-sensitive.
    bool contains (const juce::String& knobName) const noexcept { return names.contains (knobName); }
    const juce::StringArray& getNames() const noexcept { return names; }

private:
    const juce::StringArray names;

    JUCE_DECLARE_WEAK_REFERENCEABLE (CentreSnapKnobNames)
    JUCE_DECLARE_NON_COPYABLE (CentreSnapKnobNames)
};

juce::StringArray makeBipolarKnobNames();
