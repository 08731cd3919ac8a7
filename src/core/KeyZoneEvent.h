#pragma once

// One incoming key that fell into a MIDI key zone during the block.
struct KeyZoneEvent
{
    enum Zone { transpose = 0, snapshot = 1, trigger = 2 };

    int zone = transpose;
    int samplePosition = 0; // the MIDI event's position in the block
    int on = 0;             // 1 note-on, 0 note-off
    int key = 0;            // MIDI note number
};
