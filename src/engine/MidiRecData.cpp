/*
 * Feeds host parameter position 0 into the shared record length, clamped to 0..128 bars.
 */
#include "MidiRecData.h"

void MidiRecData::buildFxIdsAndTree()
{
    parameterIds.clear();
    bindings.clear();
    parameterIds.add ("record_leng");
}

void MidiRecData::setFxParameter (int position, float value) noexcept
{
    if (position == 0)
        recordLength.store (juce::jlimit (0, 128, toInt (value)));
}
