#pragma once

// What the sequencer area offers the Mod page: a unit strip's window button asks the
// enclosing host to show or hide that unit's editor in the floating window.
class KwModWindowHost
{
public:
    virtual ~KwModWindowHost() = default;
    // unitIndex 0..3: opens the window on that unit, closes it when it already shows that
    // unit, switches it to that unit otherwise.
    virtual void toggleFloatingModWindow (int unitIndex) = 0;
};
