#pragma once
#include "KwSeqEngBase.h"

// Holds the slot of a sequencer type that is not available yet: every step is a rest.
class KwRestEngine : public KwSeqEngBase
{
public:
    void generateStep (std::vector<SeqNoteEvent>* events, bool&, bool&, int, double, int,
                       std::atomic<int>*, double, int&, int, int, int,
                       const SeqCtrlSnapshotRecord*, int) override
    {
        if (events != nullptr)
            events->push_back (SeqNoteEvent::rest());
    }
};
