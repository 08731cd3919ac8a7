#pragma once
#include "engine/MidiRecorder.h"
#include "midifx/MidiFxDataModelBase.h"

// The recorder's settings as a data model: the record length from its host parameter and
// the flags the editor's recorder panel sets and polls (the editor model hands the
// recording state on to its Value).
class MidiRecData : public MidiFxDataModelBase,
                    public MidiRecFlags
{
public:
    void buildFxIdsAndTree() override;
    void setFxParameter (int position, float value) noexcept override;
    void writeFxValuesToTree() override {}
};
