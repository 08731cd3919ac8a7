/*
 * Supplies the one fixed name list that the exact-match lookup searches.
 */
#include "CentreSnapKnobNames.h"

juce::StringArray makeBipolarKnobNames()
{
    return { "Oct", "TP", "Shift", "Shuffle", "P-Shift", "Clk Mul" };
}

CentreSnapKnobNames::CentreSnapKnobNames() : names (makeBipolarKnobNames()) {}
