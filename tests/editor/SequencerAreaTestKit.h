#pragma once

#include "ShellTestKit.h"

#include "editor/KwMarl2_SeqModeMainPanel.h"

namespace kwshell
{
// The editor opened on a real processor, with a way to its sequencer area and pages.
struct AreaRig : ShellRig
{
    AreaRig() { open(); }
    KwMarl2_SeqModeMainPanel& area() { return *main().getSequencerArea(); }
    KwMarl2_SnapMainPanel& snap() { return area().getSnapPanel(); }
    KwMarl2_MidiTrigMainPanel& trig() { return area().getTrigPanel(); }
    ClockSetPanel& clock() { return area().getClockPanel(); }
};
} // namespace kwshell
